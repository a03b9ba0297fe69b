#pragma once

#include "Base/Environment.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// What the performance run makes of one measured scenario, and the report's fixed French lines.
// Numbers are written with a point whatever the process locale.
namespace PerfFigures {

struct Frames {
    // Milliseconds between consecutive frame stamps, in stamp order.
    std::vector<double> intervals;
    // The display's frame interval, milliseconds.
    double budget = 0;
    // The longest interval, 0 with fewer than two stamps.
    double longest = 0;
    // The intervals, less one occurrence of the longest, above one and a half budgets: one long
    // frame (a page's first layout, say) is expected and left out.
    std::vector<double> hitches;
    // Over the hitches: each one's length in budgets, rounded half away from zero, less one.
    int dropped = 0;
};

// `stamps` in seconds, `frameDuration` in seconds.
Frames frames(const std::vector<double>& stamps, double frameDuration);

// "%.<decimals>f" in the C locale.
std::string fixed(double value, int decimals);
// The shortest decimal text that reads back as the same number: 0.25, 1.6.
std::string shortest(double value);

// "Ranquill <version> · <app or ?> · une image toutes les 16.7 ms".
std::string header(const std::optional<std::string>& appName, double frameDuration);
// "<name> : image la plus longue 67 ms, puis 0 à-coups (0 images sautées) · CPU de l'app 12 ms",
// then " · WindowServer 3 ms" when the display server's time was read.
std::string scenarioLine(std::string_view name, const Frames& frames, double appMilliseconds,
                         std::optional<double> serverMilliseconds);

// The CPU time this process has used, user and system, in milliseconds.
double cpuMilliseconds();
// User and system time of a /proc/<pid>/stat text, in milliseconds; none when it does not parse.
std::optional<double> statMilliseconds(std::string_view stat, long ticksPerSecond);
// The display server's process: the peer of a fresh connection to the X display of `DISPLAY`
// (platform "xcb") or to the Wayland socket (platform "wayland"); none on any other platform, a
// remote display or when no server answers.
std::optional<std::int64_t> displayServerPID(std::string_view platform,
                                             const Environment& environment);
// The CPU time that process has used so far, in milliseconds; none without it.
std::optional<double> processMilliseconds(std::optional<std::int64_t> pid);

} // namespace PerfFigures

} // namespace tallisk
