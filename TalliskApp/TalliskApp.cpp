#include "TalliskApp.h"

#include "StartUp/SystemMeasuring.h"
#include "StartUp/LiveModelRuntime.h"
#include "Snapshot/ScreenshotMode.h"
#include "Strings/Sidebar.h"
#include "Theme/QtText.h"
#include "OnboardingWindow/OnboardingView.h"
#include "SettingsScreen/SettingsScreen.h"
#include "Pages/Onboarding/OnboardingModel.h"
#include "Pages/PageSwitch.h"
#include "Perf/PerfRun.h"
#include "StartUp/PageCodes.h"
#include "Window/RootView.h"
#include "Base/SystemSleeper.h"
#include "Platform/HealthMarks.h"
#include "Platform/LaunchAgent.h"
#include "Platform/SystemctlControl.h"
#include "Work/ModelClock.h"
#include "Work/WindowWork.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <chrono>
#include <filesystem>
#include <memory>

namespace tallisk {

namespace {

constexpr QSize kSettingsSize(760, 640);

// The free area of the screen less the title bar, which the window manager adds around the
// window and which is not known before the window is shown.
QSize openingRoom()
{
    constexpr int kTitleBar = 40;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    return screen->availableSize() - QSize(0, kTitleBar);
}

void centreOnScreen(QWidget& window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
    }
}

// The background measuring on this computer with everything it works with, in one piece: the
// model's workers share it, and a call still running on one as the application ends finds it
// whole.
struct ComputerMeasuring {
    ComputerMeasuring(const Environment& environment, const AppIdentity& identity,
                      std::filesystem::path program, std::shared_ptr<FilePreferences> preferences)
        : preferences(std::move(preferences)),
          agent(LaunchAgent::unitFolder(environment), identity, control, sleeper),
          marks(*this->preferences),
          system(environment, identity, std::move(program), agent, *this->preferences, marks)
    {
    }

    std::shared_ptr<FilePreferences> preferences;
    SystemctlControl control;
    SystemSleeper sleeper;
    LaunchAgent agent;
    PreferencesHealthMarks marks;
    SystemMeasuring system;
};

std::shared_ptr<MeasuringSystem> computerMeasuring(const Environment& environment,
                                                   const AppIdentity& identity,
                                                   std::shared_ptr<FilePreferences> preferences)
{
    auto held = std::make_shared<ComputerMeasuring>(
        environment, identity, QCoreApplication::applicationFilePath().toStdString(),
        std::move(preferences));
    return {held, &held->system};
}

} // namespace

TalliskApp::TalliskApp(Environment environment, std::shared_ptr<FilePreferences> preferences)
    : m_environment(std::move(environment)), m_identity(AppIdentity::current()),
      m_preferences(std::move(preferences)), m_clock(std::make_shared<SystemModelClock>()),
      m_model(std::make_unique<AppModel>(AppModel::Services{nullptr, m_clock, nullptr}))
{
    m_model->setMeasuringSystem(computerMeasuring(m_environment, m_identity, m_preferences));
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, m_model.get(),
                     [model = m_model.get()](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive) model->becameActive();
                     });

    RootView::Parts parts;
    AppModel& model = *m_model;
    parts.page = [](const ScreenContext& context, QWidget* parent) -> QWidget* {
        return new PageSwitch(context, parent);
    };
    parts.sidebar.openLink = openWithDesktop;
    parts.sidebar.copy = [](const std::string& text) {
        QGuiApplication::clipboard()->setText(toQString(text));
    };
    parts.sidebar.removeProduct = [&model](const Product& product) {
        static_cast<void>(model.removeProduct(product));
    };
    parts.tables = RootView::modelTables(model);
    parts.openSettings = [this] { openSettings(); };
    parts.clock = m_clock;
    parts.onboarding = [this, &model](const ScreenContext& context, QWidget* parent) -> QWidget* {
        auto ports = StepPages::portsOf(model);
        ports.openSettings = [this] { openSettings(); };
        ports.icons = context.icons;
        return new OnboardingView(model.onboarding(), false, StepPages::factory(std::move(ports)),
                                  parent);
    };
    m_window = std::make_unique<RootView>(model, m_preferences, m_environment, std::move(parts));
    m_window->resize(m_window->openingSize(openingRoom()));
    centreOnScreen(*m_window);
    m_window->show();
    ScreenshotMode::Hooks hooks;
    hooks.copyTable = [window = m_window.get()] { window->copyTableAction().trigger(); };
    m_screenshot = ScreenshotMode::startIfAsked(m_environment, std::move(hooks));
    if (const auto report = PerfRun::requested(m_environment)) {
        PerfRun::Hooks perf;
        // The window's own preferences: a page then reads the choice as the run made it.
        perf.preferences = m_window->screenContext().preferences;
        (new PerfRun(model, *report, m_environment, std::move(perf)))->start();
    }
    static_cast<void>(start());
}

QCoro::Task<> TalliskApp::start()
{
    // The database opens on a worker while the window is already on screen. The opener is named:
    // GCC 12 destroys a temporary inside a co_await expression twice.
    AppModel::RuntimeOpener open = [environment = m_environment] {
        return LiveModelRuntime::open(environment);
    };
    co_await m_model->startUp(std::move(open));
    // The program quit meanwhile: the end of its work resumed this with the model gone.
    if (!m_model) co_return;
    // A picture of another page than the first: that page comes once the data is open.
    const auto snapshot = ScreenshotSettings::from(m_environment);
    // The switcher lives in the main window's sidebar: a picture of it leaves the first run, which
    // stands in for the main window while no app is set up, for later, as "Set Up Later" does.
    const auto switcher = m_environment.find("TALLISK_SNAPSHOT_SWITCHER");
    if (snapshot && switcher != m_environment.end() && switcher->second == "1") {
        co_await m_model->onboarding().noteData();
        if (!m_model) co_return;
        if (m_model->onboarding().isShown()) m_model->onboarding().setUpLater();
    }
    if (snapshot && snapshot->page)
        co_await PageCodes::apply(*m_model, *snapshot->page, m_window->screenContext().preferences);
    if (m_screenshot) m_screenshot->pageApplied();
}

TalliskApp::~TalliskApp()
{
    if (!m_finished) static_cast<void>(finish());
    // lifetime: a model still here after the quit's end is one whose work still ran at the limit
    // and may resume into it at any time: it is left to the end of the process rather than freed
    // under that work.
    if (m_model) static_cast<void>(m_model.release());
}

bool TalliskApp::finish()
{
    m_finished = true;
    // Already asked when the event loop announced the quit; a second ask changes nothing.
    m_model->quit();
    // lifetime: the event loop has returned, so no event or signal is inside these windows; they
    // go now, before the model they show.
    delete m_settings;
    // lifetime: as above.
    m_window.reset();
    // The model's own work ends first, while the model is there, and the model goes only once
    // none of it runs (the start-up awaiting a refresh awaiting a page's read resumes into it).
    return quitWindowWork(*m_clock, [this] { m_model.reset(); });
}

void TalliskApp::openSettings()
{
    if (!m_settings) {
        auto* window = new QWidget(nullptr, Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(toQString(Strings::Sidebar::settings()));
        window->setFixedSize(kSettingsSize);
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new SettingsScreen(*m_model, m_model->openSettings(), window));
        centreOnScreen(*window);
        m_settings = window;
    }
    m_settings->show();
    m_settings->raise();
    m_settings->activateWindow();
}

} // namespace tallisk
