/*
 * Turns raw measurements into the performance report's numbers and text, and reads the CPU times
 * behind them from Linux. This process asks getrusage about itself; the display server is found by
 * connecting to its socket, asking the kernel for the peer's pid and reading that pid's stat file
 * under /proc. Both CPU times are running totals, so a caller reads them before and after a
 * scenario and subtracts. A server time that cannot be found or parsed comes back empty rather
 * than as 0, and the scenario line then leaves it out.
 */
#include "Perf/PerfFigures.h"

#include "Base/AppIdentity.h"
#include "Base/Version.h"

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace tallisk::PerfFigures {

namespace {

// An unset variable and one set to nothing both give an empty string, so callers treat the two
// alike.
std::string valueOf(const Environment& environment, std::string_view name)
{
    const auto found = environment.find(name);
    return found == environment.end() ? std::string() : found->second;
}

// The pid of whoever listens on the Unix socket at `path` (a leading NUL names an abstract one).
std::optional<std::int64_t> peerOf(const std::string& path)
{
    sockaddr_un address{};
    // One byte of sun_path must stay free: the zeroed address then ends a file path with its NUL.
    if (path.empty() || path.size() >= sizeof(address.sun_path)) return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), path.size());
    const int socketFD = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socketFD < 0) return std::nullopt;
    std::optional<std::int64_t> pid;
    // Counts the path's own bytes and not the whole structure. In an abstract name the bytes up to
    // this length all belong to the name, so trailing zeros would name another socket.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
    if (::connect(socketFD, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
        // The kernel fills in the peer's credentials for a connected Unix socket, so nothing of
        // the display protocol has to be spoken. The connection is closed right after.
        ucred credentials{};
        socklen_t size = sizeof(credentials);
        if (::getsockopt(socketFD, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
            credentials.pid > 0) {
            pid = credentials.pid;
        }
    }
    ::close(socketFD);
    return pid;
}

// ":1", ":1.0" and "unix:1" name the local display 1; a host name is a remote display.
std::optional<std::string> localDisplayNumber(std::string_view display)
{
    const auto colon = display.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto host = display.substr(0, colon);
    if (!host.empty() && host != "unix") return std::nullopt;
    auto number = display.substr(colon + 1);
    // Drops the screen part: "1.0" becomes "1". Without a point, find gives npos and substr keeps
    // the whole text.
    number = number.substr(0, number.find('.'));
    // The empty test is needed beside the digit test, since all_of is true for an empty range and
    // ":" would pass.
    if (number.empty() ||
        !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::string(number);
}

} // namespace

// Stamps 0, 0.067, 0.117 and 0.134 with a frame of 0.0167 give intervals of 67, 50 and 17 ms. The
// 67 is set aside as the longest, 50 is above the limit of about 25 and counts as a hitch, and 50
// / 16.7 rounds to 3, so 2 frames were dropped.
Frames frames(const std::vector<double>& stamps, double frameDuration)
{
    Frames out;
    out.budget = frameDuration * 1000;
    for (std::size_t i = 1; i < stamps.size(); ++i)
        out.intervals.push_back((stamps[i] - stamps[i - 1]) * 1000);
    if (out.intervals.empty()) return out;
    // A copy, so that taking out the longest leaves the reported intervals whole.
    std::vector<double> rest = out.intervals;
    const auto longest = std::max_element(rest.begin(), rest.end());
    out.longest = *longest;
    rest.erase(longest);
    for (const double interval : rest) {
        if (interval <= 1.5 * out.budget) continue;
        out.hitches.push_back(interval);
        out.dropped += static_cast<int>(std::lround(interval / out.budget)) - 1;
    }
    return out;
}

std::string fixed(double value, int decimals)
{
    // to_chars ignores the locale, where printf could write a comma. A number too long for the
    // buffer gives "?" instead of cut-off digits.
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, decimals);
    if (error != std::errc()) return "?";
    return std::string(buffer.data(), end);
}

std::string shortest(double value)
{
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error != std::errc()) return "?";
    return std::string(buffer.data(), end);
}

std::string header(const std::optional<std::string>& appName, double frameDuration)
{
    return std::string(Brand::name) + " " + std::string(Tallisk::version) + " \u00B7 " +
           appName.value_or("?") + " \u00B7 une image toutes les " +
           fixed(frameDuration * 1000, 1) + " ms";
}

std::string scenarioLine(std::string_view name, const Frames& frames, double appMilliseconds,
                         std::optional<double> serverMilliseconds)
{
    std::string line =
        std::string(name) + " : image la plus longue " + fixed(frames.longest, 0) + " ms, puis " +
        std::to_string(frames.hitches.size()) + " \u00E0-coups (" + std::to_string(frames.dropped) +
        " images saut\u00E9es) \u00B7 CPU de l'app " + fixed(appMilliseconds, 0) + " ms";
    if (serverMilliseconds) line += " \u00B7 WindowServer " + fixed(*serverMilliseconds, 0) + " ms";
    return line;
}

double cpuMilliseconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto milliseconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) * 1000 + static_cast<double>(time.tv_usec) / 1000;
    };
    return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

std::optional<double> statMilliseconds(std::string_view stat, long ticksPerSecond)
{
    // The command name stands in parentheses and may itself hold spaces and parentheses: the
    // fields that follow start after the last ")".
    const auto close = stat.rfind(')');
    // sysconf answers -1 when it fails, so the tick rate is tested before it is used as a divisor.
    if (close == std::string_view::npos || ticksPerSecond <= 0) return std::nullopt;
    std::istringstream fields{std::string(stat.substr(close + 1))};
    std::vector<std::string> after;
    for (std::string field; fields >> field;)
        after.push_back(field);
    // Fields 14 and 15 of the line (user and system time in ticks) are the 12th and 13th after
    // the name, which is field 2.
    if (after.size() < 13) return std::nullopt;
    double ticks = 0;
    for (const std::size_t index : {std::size_t{11}, std::size_t{12}}) {
        std::uint64_t value = 0;
        const std::string& text = after[index];
        // The whole field must be digits: from_chars stops quietly at the first other character,
        // so the end is compared as well.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
        ticks += static_cast<double>(value);
    }
    // With 100 ticks a second, 250 user and 50 system ticks make 3000 ms.
    return ticks * 1000 / static_cast<double>(ticksPerSecond);
}

std::optional<std::int64_t> displayServerPID(std::string_view platform,
                                             const Environment& environment)
{
    if (platform == "xcb") {
        const auto number = localDisplayNumber(valueOf(environment, "DISPLAY"));
        if (!number) return std::nullopt;
        const std::string path = "/tmp/.X11-unix/X" + *number;
        // The socket file is tried first, then the abstract socket of the same name, which has no
        // file and is marked by a leading NUL.
        if (const auto pid = peerOf(path)) return pid;
        return peerOf(std::string(1, '\0') + path);
    }
    if (platform == "wayland") {
        std::string socket = valueOf(environment, "WAYLAND_DISPLAY");
        if (socket.empty()) socket = "wayland-0";
        // An absolute WAYLAND_DISPLAY is used as it stands; a plain name is looked up in the
        // runtime directory, and without that directory there is nothing to connect to.
        if (socket.front() != '/') {
            const std::string runtime = valueOf(environment, "XDG_RUNTIME_DIR");
            if (runtime.empty()) return std::nullopt;
            socket = runtime + "/" + socket;
        }
        return peerOf(socket);
    }
    return std::nullopt;
}

std::optional<double> processMilliseconds(std::optional<std::int64_t> pid)
{
    if (!pid) return std::nullopt;
    std::ifstream file("/proc/" + std::to_string(*pid) + "/stat");
    std::string stat;
    // Fails when the process has ended since its pid was found, as its /proc entry goes with it.
    if (!std::getline(file, stat)) return std::nullopt;
    return statMilliseconds(stat, ::sysconf(_SC_CLK_TCK));
}

} // namespace tallisk::PerfFigures
