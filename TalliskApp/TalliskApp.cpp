#include "TalliskApp.h"

#include "Background/SystemMeasuring.h"
#include "StartUp/LiveModelRuntime.h"
#include "Snapshot/ScreenshotMode.h"
#include "Strings/Sidebar.h"
#include "Theme/QtText.h"
#include "MoveSheet/MoveSheet.h"
#include "Pages/PagePlaceholder.h"
#include "Pages/PageSwitch.h"
#include "Window/RootView.h"
#include "Work/ModelClock.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace tallisk {

namespace {

constexpr QSize kSettingsSize(760, 640);

void centreOnScreen(QWidget& window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
    }
}

} // namespace

TalliskApp::TalliskApp(Environment environment, FilePreferences& preferences)
    : m_environment(std::move(environment)), m_identity(AppIdentity::current()),
      m_preferences(preferences),
      m_agent(LaunchAgent::unitFolder(m_environment), m_identity, m_control, m_sleeper),
      m_marks(m_preferences), m_clock(std::make_shared<SystemModelClock>()),
      m_model(std::make_unique<AppModel>(AppModel::Services{nullptr, m_clock, nullptr}))
{
    const auto program = QCoreApplication::applicationFilePath().toStdString();
    m_model->setMeasuringSystem(std::make_shared<SystemMeasuring>(
        m_environment, m_identity, program, m_agent, m_preferences, m_marks));
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, m_model.get(),
                     [model = m_model.get()](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive) model->becameActive();
                     });

    RootView::Parts parts;
    AppModel& model = *m_model;
    parts.page = [&model](QWidget* parent) -> QWidget* { return new PageSwitch(model, parent); };
    parts.moveSheet = [&model](QWidget* parent) -> QDialog* {
        return new MoveSheet(model, parent);
    };
    parts.sidebar.openLink = openWithDesktop;
    parts.sidebar.copy = [](const std::string& text) {
        QGuiApplication::clipboard()->setText(toQString(text));
    };
    parts.sidebar.removeProduct = [&model](const Product& product) {
        static_cast<void>(model.removeProduct(product));
    };
    parts.openSettings = [this] { openSettings(); };
    parts.clock = m_clock;
    m_window = std::make_unique<RootView>(model, m_preferences, m_environment, std::move(parts));
    m_window->resize(m_window->minimumSizeHint());
    centreOnScreen(*m_window);
    m_window->show();
    ScreenshotMode::startIfAsked(m_environment);

    // The database opens on a worker while the window is already on screen.
    static_cast<void>(model.startUp(
        [environment = m_environment] { return LiveModelRuntime::open(environment); }));
}

TalliskApp::~TalliskApp()
{
    delete m_settings;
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
        // The settings screen is not there yet: the window shows the page placeholder.
        layout->addWidget(new PagePlaceholder(*m_model, window));
        centreOnScreen(*window);
        m_settings = window;
    }
    m_settings->show();
    m_settings->raise();
    m_settings->activateWindow();
}

} // namespace tallisk
