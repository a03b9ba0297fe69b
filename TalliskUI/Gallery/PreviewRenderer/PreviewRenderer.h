#pragma once

#include "Base/TalliskError.h"
#include "Competitors/NameWatchDetail.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace tallisk {

struct Calendar;
struct KeywordDetailModel;
class ProposerModel;
struct StoreHistoryModel;
struct TodayModel;

// Pictures of screens for developers: each draws a view at a fixed size in points into a PNG of
// twice as many pixels each way, in the interface language and its locale (en_GB or fr_FR), with
// the application's fonts; in the light appearance unless a preview says otherwise. The
// benchmarks time how long a screen takes to render. Nothing in the program calls them: `make
// shots` and the benchmark programs do. Main thread only.
namespace PreviewRenderer {

class Failure final : public TalliskError {
public:
    enum class Case { noImage, write };
    // The view drew nothing (an empty size) or the picture could not be encoded.
    static Failure noImage();
    // The file could not be written; `message` says why.
    static Failure write(const std::filesystem::path& file, const std::string& message);
    Case failureCase() const noexcept { return m_case; }

private:
    Failure(Case failureCase, std::string text);
    Case m_case;
};

// The whole name-watch page of a detail, laid out from the top without scrolling or animation,
// its actions doing nothing.
void nameWatch(const NameWatchDetail& detail, const std::optional<std::string>& outside, bool dark,
               double width, double height, const std::filesystem::path& to);
// The to-watch panel of a day's readings at the top of the frame, in the panel of every page
// with a 24-point margin; the rest of the frame in the page colour.
void toWatch(const TodayModel& model, std::optional<int> limit, bool dark, double width,
             double height, const std::filesystem::path& to);
// Any view. Replaces an existing file; writes nothing when it throws.
void write(QWidget& view, bool dark, double width, double height, const std::filesystem::path& to);
// Any view, in the light appearance whatever the system's or the application's.
void write(QWidget& view, double width, double height, const std::filesystem::path& to);

// The day's readings laid out whole, without scrolling, its actions doing nothing.
void today(const TodayModel& model, double width, double height, const std::filesystem::path& to);
// The keyword's page over 30 days, laid out whole, without notes or local word.
void keyword(const KeywordDetailModel& model, const Calendar& calendar, double width, double height,
             const std::filesystem::path& to);
// The traffic page laid out whole, without the archive's controls.
void storeHistory(const StoreHistoryModel& model, double width, double height,
                  const std::filesystem::path& to);
// The proposer page of the model's app as it stands, counted as released, laid out whole, its
// controls doing nothing.
void proposer(const ProposerModel& model, double width, double height,
              const std::filesystem::path& to);
// The store connections section with no keyring and no database, 24 points from every edge.
void storeConnections(double width, double height, const std::filesystem::path& to);
// The assistant set-up panel at the top of the frame, for a copy installed in a sample folder.
void aiAssistant(double width, double height, const std::filesystem::path& to);

// The sample folder of an installed copy that the assistant preview shows, wherever the program
// itself runs from.
inline constexpr std::string_view kSampleInstall = "/usr/local/lib/ranquill";

// Milliseconds per render of a benchmark, one entry per run in run order.
struct Timing {
    // Building the screen and rendering it once.
    std::vector<double> fresh;
    // Rendering again a screen that has rendered before.
    std::vector<double> again;
};

// Builds a screen afresh.
using MakeView = std::function<std::unique_ptr<QWidget>()>;
// Renders `runs` fresh screens, then one screen `runs` more times after an untimed first render
// (which happens even for 0 runs). Nothing is written. A negative count counts as 0.
Timing benchmark(const MakeView& make, double width, double height, int runs);
// The today preview's screen in a frame of 1180 by 3200 points.
Timing benchmarkToday(const TodayModel& model, int runs);
// The keyword preview's screen in a frame of 1180 by 1600 points.
Timing benchmarkKeyword(const KeywordDetailModel& model, const Calendar& calendar, int runs);

// A duration of the monotonic clock in milliseconds, fractions kept.
double milliseconds(std::chrono::steady_clock::duration elapsed);
// The milliseconds from `since` to now.
double milliseconds(std::chrono::steady_clock::time_point since);

} // namespace PreviewRenderer

} // namespace tallisk
