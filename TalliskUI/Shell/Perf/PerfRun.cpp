/*
 * Carries out the performance run as a coroutine over the live main window, then asks the
 * application to quit. start launches run, which waits for data and a window, gives the window a
 * fixed frame, sets a FrameWatch on it and goes on to the snapshot flow or the timed scenarios.
 * The watch feeds frame, which gathers stamps; measure clears them, lets time pass and makes a
 * report line of them. The window may close during a wait, so it is tested again afterwards.
 * finish puts the window back, writes the lines and deletes the object.
 */
#include "Perf/PerfRun.h"

#include "AppModel/AppModel.h"
#include "Perf/PerfFigures.h"
#include "Platform/AtomicWrite.h"
#include "ReadModels/Overview.h"
#include "ReadModels/Today.h"
#include "Snapshot/ScreenshotMode.h"
#include "Snapshot/Snapshot.h"
#include "StartUp/PageCodes.h"
#include "Work/ModelClock.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <functional>

namespace tallisk {

namespace {

constexpr int kMainWindowMinimumWidth = 600;
constexpr QRect kRunFrame(60, 60, 1180, 900);

// The steady clock does not jump when the system time is set. Its zero point is arbitrary, so just
// the differences between stamps mean something.
double monotonicSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Stamps every frame the window draws: its update requests, through which every repaint of its
// widgets reaches the screen, and the paints of the window itself. A paint within a millisecond
// of the request that caused it is the same frame.
class FrameWatch final : public QObject {
public:
    FrameWatch(QWidget& window, std::function<void(double, double)> frame)
        : m_window(&window), m_frame(std::move(frame))
    {
        window.installEventFilter(this);
    }
    ~FrameWatch() override
    {
        // The window may be destroyed before its watch; the QPointer is null by then.
        if (m_window) m_window->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window &&
            (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Paint)) {
            const double now = monotonicSeconds();
            // After a request at 10.0000 s, its paint at 10.0004 is skipped and the next request
            // at 10.0167 counts. The starting value of -1 lets the first event through.
            if (now - m_last >= 0.001) {
                m_last = now;
                const QScreen* screen = m_window->screen();
                const double rate = screen != nullptr ? screen->refreshRate() : 0;
                // A screen without a known rate sends 0, which makes frame keep the duration it
                // had.
                m_frame(now, rate > 0 ? 1 / rate : 0);
            }
        }
        // False lets the event go on to the window; true would swallow it and stop the drawing
        // being measured.
        return false;
    }

private:
    QPointer<QWidget> m_window;
    std::function<void(double, double)> m_frame;
    double m_last = -1;
};

} // namespace

std::optional<std::filesystem::path> PerfRun::requested(const Environment& environment)
{
    const auto found = environment.find("TALLISK_PERF");
    if (found == environment.end()) return std::nullopt;
    // Made absolute at once, so a later change of working directory does not move the report.
    return std::filesystem::absolute(std::filesystem::path(found->second));
}

PerfRun::PerfRun(AppModel& model, std::filesystem::path report, Environment environment,
                 Hooks hooks)
    : m_model(model), m_report(std::move(report)), m_environment(std::move(environment)),
      m_hooks(std::move(hooks)),
      m_clock(m_hooks.clock ? m_hooks.clock : std::make_shared<SystemModelClock>())
{
}

PerfRun::~PerfRun() = default;

void PerfRun::start()
{
    m_activity = std::make_unique<SleepInhibitor>(m_locks, "TALLISK_PERF");
    // The task is dropped on purpose: the coroutine runs on by itself, and finish ends the object
    // with deleteLater. The object must therefore live on the heap.
    static_cast<void>(run());
}

void PerfRun::frame(double timestamp, double duration)
{
    m_stamps.push_back(timestamp);
    if (duration > 0) m_frameDuration = duration;
    if (m_onFrame) m_onFrame();
}

// The name and both functions are taken by value because the coroutine still needs them after its
// wait, when a caller's references could be gone.
QCoro::Task<> PerfRun::measure(std::string name, double seconds, std::function<void()> action,
                               std::function<void()> step)
{
    // The display server is read once per process: its pid does not change.
    static const std::optional<std::int64_t> server =
        PerfFigures::displayServerPID(QGuiApplication::platformName().toStdString(), m_environment);
    const double appBefore = PerfFigures::cpuMilliseconds();
    const auto serverBefore = PerfFigures::processMilliseconds(server);
    // Cleared, and the step set, before the action, so frames drawn from the action onward belong
    // to this scenario and not to what came before.
    m_stamps.clear();
    m_onFrame = std::move(step);
    if (action) action();
    co_await sleep(seconds);
    m_onFrame = nullptr;
    const auto frames = PerfFigures::frames(m_stamps, m_frameDuration);
    const auto serverAfter = PerfFigures::processMilliseconds(server);
    const double appAfter = PerfFigures::cpuMilliseconds();
    std::optional<double> serverSpent;
    // Both readings are needed: a server that was not found, or that ended meanwhile, gives no
    // figure.
    if (serverBefore && serverAfter) serverSpent = *serverAfter - *serverBefore;
    m_lines.push_back(PerfFigures::scenarioLine(name, frames, appAfter - appBefore, serverSpent));
}

void PerfRun::finish(std::optional<std::string> note)
{
    // Just the first call counts, so the report is written and the quit requested once.
    if (m_finished) return;
    m_finished = true;
    // The watch goes before the window is moved back, so that move adds no stamps.
    m_frameWatch.reset();
    if (m_window && m_personFrame) m_window->setGeometry(*m_personFrame);
    if (note) m_lines.push_back(std::move(*note));
    std::string text;
    for (const std::string& line : m_lines)
        text += line + "\n";
    try {
        writeAtomically(m_report, text);
    } catch (const std::exception&) {
        // A report that cannot be written is left out; the application still ends.
    }
    if (m_activity) m_activity->release();
    if (m_hooks.quit) {
        m_hooks.quit();
    } else {
        QCoreApplication::quit();
    }
    // Deferred because the calling coroutine is still running inside this object and has yet to
    // return.
    deleteLater();
}

QWidget* PerfRun::mainWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // The exact window type leaves out dialogs, popups and tool tips, and the width leaves out
        // small windows.
        if (window->isVisible() && window->windowType() == Qt::Window &&
            window->frameGeometry().width() > kMainWindowMinimumWidth) {
            return window;
        }
    }
    return nullptr;
}

void PerfRun::askForWindow()
{
    // The program has no command that opens another main window: the run shows the closed one.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() && window->windowType() == Qt::Window &&
            window->width() > kMainWindowMinimumWidth) {
            window->show();
            return;
        }
    }
}

// The extension comes without its point: "run.txt" with "png" gives "run.png". Only the last
// extension is replaced, so "run.a.txt" gives "run.a.png".
std::filesystem::path PerfRun::besideReport(const std::string& extension) const
{
    std::filesystem::path stem = m_report;
    stem.replace_extension();
    stem += "." + extension;
    return stem;
}

std::optional<std::string> PerfRun::variable(std::string_view name) const
{
    const auto found = m_environment.find(name);
    if (found == m_environment.end()) return std::nullopt;
    return found->second;
}

QCoro::Task<> PerfRun::sleep(double seconds)
{
    // Negative, huge or not-a-number waits are clamped; a day is beyond any wait of the run.
    const double clamped = std::isfinite(seconds) ? std::clamp(seconds, 0.0, 86400.0) : 0.0;
    co_await m_clock->sleep(std::chrono::milliseconds(std::llround(clamped * 1000)));
}

// Tests before it waits, so a condition that already holds costs no time. It returns the same way
// when the tests run out, so callers must look at the state again; 150 tests 100 ms apart give up
// after about 15 seconds.
QCoro::Task<> PerfRun::pollFor(int tests, std::chrono::milliseconds interval,
                               std::function<bool()> ready)
{
    for (int test = 0; test < tests; ++test) {
        if (ready()) co_return;
        co_await m_clock->sleep(interval);
    }
}

QCoro::Task<> PerfRun::run()
{
    using std::chrono::milliseconds;
    std::function<bool()> hasToday = [this] { return m_model.today().has_value(); };
    co_await pollFor(150, milliseconds(100), std::move(hasToday));
    if (mainWindow() == nullptr) {
        askForWindow();
        std::function<bool()> hasWindow = [] { return mainWindow() != nullptr; };
        co_await pollFor(50, milliseconds(100), std::move(hasWindow));
    }
    QWidget* window = mainWindow();
    if (window == nullptr) {
        finish("Aucune fen\u00EAtre.");
        co_return;
    }
    m_window = window;
    if (window->isMaximized() || window->isFullScreen()) window->showNormal();
    // Saved before the run's own frame is set, since finish puts this one back.
    m_personFrame = window->geometry();
    window->setGeometry(kRunFrame);
    window->raise();
    m_frameWatch = std::make_unique<FrameWatch>(
        *window, [this](double timestamp, double duration) { frame(timestamp, duration); });

    // Frames drawn in this wait can report the display's frame duration, which the header below
    // prints.
    co_await sleep(3);
    const auto today = m_model.today();
    m_lines.push_back(PerfFigures::header(
        today ? std::optional<std::string>(today->app.displayName()) : std::nullopt,
        m_frameDuration));
    if (!m_window) {
        finish();
        co_return;
    }
    if (variable("TALLISK_PERF_ONLY") == "snapshot") {
        co_await snapshotSetUp(*m_window);
        co_return;
    }
    std::string idle = "Repos";
    co_await measure(std::move(idle), 1.5);
    if (!m_window) {
        finish();
        co_return;
    }
    co_await scenarios(*m_window);
}

QCoro::Task<> PerfRun::snapshotSetUp(QWidget& window)
{
    // A reference cannot tell that its window was destroyed during a wait; the QPointer turns null
    // and can be tested.
    QPointer<QWidget> held(&window);
    const std::string page = variable("TALLISK_PERF_PAGE").value_or("");
    std::function<bool()> hasData = [this] {
        return m_model.today().has_value() && m_model.overview().has_value();
    };
    co_await pollFor(40, std::chrono::milliseconds(500), std::move(hasData));
    co_await PageCodes::apply(m_model, page, m_hooks.preferences);
    if (held) {
        if (const auto size = variable("TALLISK_SNAPSHOT_SIZE")) {
            if (const auto asked = snapshotSize(*size)) {
                // Unlike the screenshot mode, the corner is fixed, not the window's own.
                held->setGeometry(60, 30, static_cast<int>(std::clamp(asked->width, 1.0, 16384.0)),
                                  static_cast<int>(std::clamp(asked->height, 1.0, 16384.0)));
            }
        }
        if (variable("TALLISK_SNAPSHOT_ACTIVE") == "1") Snapshot::looksActive(*held);
    }
    co_await sleep(3);
    if (!held) {
        finish();
        co_return;
    }
    co_await snapshotFlow(*held, page);
}

} // namespace tallisk
