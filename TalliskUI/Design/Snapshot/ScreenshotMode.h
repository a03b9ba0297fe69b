#pragma once

#include "Base/Environment.h"
#include "Theme/Palette.h"

#include <QObject>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QImage;
class QWidget;

namespace tallisk {

// The screenshot mode's fixed waits after sizing, scrolling and copying.
struct ScreenshotWaits {
    std::chrono::milliseconds afterSize{1000};
    std::chrono::milliseconds afterScroll{2000};
    std::chrono::milliseconds afterCopy{1000};
};

struct ScreenshotHooks {
    // Copies the current page's table to the clipboard.
    std::function<void()> copyTable;
    // Asks the application to end; QCoreApplication::quit when not given.
    std::function<void()> quit;
};

// A whole value read as a C-locale floating-point number: optional sign, digits with a point, an
// optional exponent. Spaces, units, a decimal comma, an empty value and values that are not finite
// give none.
std::optional<double> harnessNumber(std::string_view text);

struct SnapshotSize {
    double width = 0;
    double height = 0;
    bool operator==(const SnapshotSize&) const = default;
};

// "1440x900": cut at every lower-case "x", empty pieces and pieces that are not numbers dropped;
// usable only when exactly two numbers remain.
std::optional<SnapshotSize> snapshotSize(std::string_view text);

// The screenshot mode's choices, read once from the environment. TALLISK_SNAPSHOT switches it on
// and names the PNG file; the report goes beside it with ".txt" appended.
struct ScreenshotSettings {
    static constexpr double kDefaultDelay = 12;

    std::filesystem::path picture;
    double delay = kDefaultDelay;
    std::optional<Appearance> appearance;
    std::optional<SnapshotSize> size;
    std::optional<double> scroll;
    // TALLISK_SNAPSHOT_PAGE: a page code (see the model's `PageCodes`) that the application
    // brings on screen once its data is open. The delay then counts from when it has.
    std::optional<std::string> page;
    bool copyTable = false;
    bool quit = false;

    // None when TALLISK_SNAPSHOT is absent: the mode is off.
    static std::optional<ScreenshotSettings> from(const Environment& environment);
    std::filesystem::path report() const;
    bool operator==(const ScreenshotSettings&) const = default;
};

// Pictures the main window with nobody at the machine: waits, sizes, scrolls, copies the page's
// table when asked, captures the window from the screen (or, failing that, renders it) with the
// popups and sheets open over it, writes the PNG and a text report of the capture method and the
// view tree, and may quit. The picture is exactly the size asked. Every failure is absorbed: a
// missing picture or report leaves its part out. Runs on the main thread without blocking it;
// the object deletes itself when the run ends.
class ScreenshotMode final : public QObject {
public:
    using Waits = ScreenshotWaits;
    using Hooks = ScreenshotHooks;

    // Does the quick set-up at once (the appearance) and starts the run; does nothing and returns
    // null when the environment does not ask for a picture.
    static ScreenshotMode* startIfAsked(const Environment& environment, Hooks hooks = {},
                                        Waits waits = {});

    // The application has brought the asked page on screen: with a page asked, the delay starts
    // now (and not before the window is sized).
    void pageApplied();

    // The main window: the visible top-level window wider than 600 points that is no sheet,
    // dialog or popup (those are laid over its picture).
    static QWidget* captureWindow();
    // "capture: <method>", then the view tree, joined by line feeds, none after the last.
    static std::string report(const std::string& method, const QWidget* window);

private:
    ScreenshotMode(ScreenshotSettings settings, Hooks hooks, Waits waits);
    void after(std::chrono::milliseconds wait, void (ScreenshotMode::*step)());
    void sizeWindow();
    void mainWait();
    void scrollPage();
    void copyTable();
    void capture();
    void finish();
    // The window from the screen, else rendered; `method` (when given) names how.
    static QImage picture(QWidget& window, std::string* method);

    ScreenshotSettings m_settings;
    Hooks m_hooks;
    Waits m_waits;
    bool m_sized = false;
    bool m_waitsForPage = false;
};

} // namespace tallisk
