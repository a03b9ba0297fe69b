#pragma once

#include "Base/Environment.h"
#include "Platform/SleepInhibitor.h"

#include <QObject>
#include <QPointer>
#include <QRect>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAbstractScrollArea;
class QWidget;

namespace tallisk {

class AppModel;
class ModelClock;
class Preferences;

// The performance run: with nobody at the machine it drives the main window through fixed
// scenarios, measures how smoothly it draws and writes a short French report to the file that
// TALLISK_PERF names; or, with TALLISK_PERF_ONLY=snapshot, brings one page on screen, may act on
// a copy of the data, pictures it and describes what it saw. Every path ends in `finish`, which
// writes the report and quits the application.
//
// Frames are stamped from the main window's update requests (and its own paints), the budget is
// the screen's refresh interval. Main thread only; the run deletes itself when it ends.
class PerfRun final : public QObject {
public:
    struct Hooks {
        // The overview's and keyword table's remembered layout, which two page codes set.
        Preferences* preferences = nullptr;
        // The run's waits; the system's monotonic clock when none.
        std::shared_ptr<ModelClock> clock;
        // Ends the application; QCoreApplication::quit when empty.
        std::function<void()> quit;
    };

    // The report file TALLISK_PERF names, a relative path taken from the current folder; none
    // when the variable is absent. An empty value still asks for a run.
    static std::optional<std::filesystem::path> requested(const Environment& environment);

    PerfRun(AppModel& model, std::filesystem::path report, Environment environment, Hooks hooks);
    ~PerfRun() override;

    // Keeps the computer awake and starts the run; returns at once.
    void start();

    // One drawn frame: `timestamp` in seconds on a monotonic clock, `duration` the display's
    // frame interval in seconds (kept only when above zero).
    void frame(double timestamp, double duration);
    // Measures one scenario for `seconds`: runs `action` once at its start and `step` at every
    // frame, then appends its line.
    QCoro::Task<> measure(std::string name, double seconds, std::function<void()> action = nullptr,
                          std::function<void()> step = nullptr);
    // Gives the window its frame back, appends `note` as the last line, writes the report
    // (atomically, a failure ignored) and quits.
    void finish(std::optional<std::string> note = std::nullopt);

    const std::vector<std::string>& lines() const { return m_lines; }
    double frameDuration() const { return m_frameDuration; }

    // The first visible plain window wider than 600 points; dialogs, sheets, tools and popups
    // never count.
    static QWidget* mainWindow();
    // Shows the first hidden plain window wider than 600 points: the main window, closed.
    static void askForWindow();

    // The scroll area that holds the page: of those with more than a point to scroll, the one
    // of the largest area, the first met on a tie; none when nothing scrolls.
    static QAbstractScrollArea* pageScrollView(QWidget& window);
    // A per-frame step that moves the page `pointsPerFrame` towards its end, turns back there
    // and back again at the top.
    static std::function<void()> scroller(QWidget& window, double pointsPerFrame);
    static void scrollToEnd(QWidget& window);
    // A per-frame step that walks the pointer down a line 640 points from the window's left
    // edge, from 775 to 120 points above its bottom edge, then starts again at 780.
    static std::function<void()> pointerSweeper(QWidget& window);

    // The picture files beside the report: its path without its last extension, then `extension`.
    std::filesystem::path besideReport(const std::string& extension) const;

private:
    QCoro::Task<> run();
    QCoro::Task<> sleep(double seconds);
    // Tests `ready` up to `tests` times, sleeping `interval` after each test that finds it unmet.
    QCoro::Task<> pollFor(int tests, std::chrono::milliseconds interval,
                          std::function<bool()> ready);
    std::optional<std::string> variable(std::string_view name) const;

    QCoro::Task<> snapshotSetUp(QWidget& window);
    QCoro::Task<> snapshotFlow(QWidget& window, std::string page);
    QCoro::Task<> astroStep(QWidget& window);
    QCoro::Task<> followStep(QWidget& window);
    QCoro::Task<> pictureStep(QWidget& window, const std::string& page);
    void describe();
    // Pictures `window` from the screen into `file`; false when the capture failed.
    static bool captureTo(QWidget& window, const std::filesystem::path& file);

    QCoro::Task<> scenarios(QWidget& window);
    QCoro::Task<> entranceFlow(QWidget& window);
    QCoro::Task<> storeFlow();
    // "Passer à Google Play (n)", then "Revenir à l'App Store (n)".
    QCoro::Task<> storeSwitch(int n);
    QCoro::Task<> fullFlow(QWidget& window);

    AppModel& m_model;
    std::filesystem::path m_report;
    Environment m_environment;
    Hooks m_hooks;
    std::shared_ptr<ModelClock> m_clock;

    std::vector<std::string> m_lines;
    std::vector<double> m_stamps;
    double m_frameDuration = 1.0 / 60;
    std::function<void()> m_onFrame;
    // Stamps the window's frames while the run holds it.
    std::unique_ptr<QObject> m_frameWatch;
    LogindSleepLocks m_locks;
    std::unique_ptr<SleepInhibitor> m_activity;
    // The main window and the geometry it had before the run moved it.
    QPointer<QWidget> m_window;
    std::optional<QRect> m_personFrame;
    bool m_finished = false;
};

} // namespace tallisk
