#include "Pages/Settings/SettingsPage.h"

#include "AlertDelivery/WebhookSettings.h"
#include "BackupService/BackupSetting.h"
#include "Keeping/Backup.h"
#include "Pages/Settings/AlertSettingsModel.h"
#include "Pages/Settings/SettingsModel.h"
#include "Pages/Settings/WakeModel.h"
#include "Pages/Settings/WebhookModel.h"
#include "Platform/HealthMarks.h"
#include "Platform/Preferences.h"
#include "Strings/Errors.h"
#include "Work/Worker.h"

#include <QPointer>

#include <spdlog/spdlog.h>

#include <string>
#include <utility>

namespace tallisk {

namespace {

// What the alerts section shows from the marks, read off the window's thread.
struct AlertMarks {
    WebhookChannel webhook;
    std::optional<NotificationPermission> permission;
};

} // namespace

SettingsPage::SettingsPage(SettingsServices services, QObject* parent)
    : QObject(parent), m_services(std::move(services)),
      m_keys(new SettingsModel(m_services.keys, this)),
      m_wake(new WakeModel(m_services.wake, m_services.agentTime, this))
{
    readShown();
    // The alerts' rows speak of the connection too: they follow it at once.
    connect(m_keys, &SettingsModel::changed, this, [this] { tellConnection(); });
}

SettingsPage::~SettingsPage() = default;

void SettingsPage::tellConnection()
{
    // Only a build that takes a token can lack it, and only the keyring's answer tells.
    if (m_alerts == nullptr || !m_keys->loaded() || !m_keys->offersServices()) return;
    m_alerts->setServicesConnected(m_keys->servicesConnected());
}

bool SettingsPage::hasAlerts() const
{
    return m_services.alerts && m_services.marks && m_services.webhookTransport;
}

void SettingsPage::readShown()
{
    if (auto preferences = m_services.preferences) {
        std::function<void(std::optional<LanguageChoice>)> language =
            [this](std::optional<LanguageChoice> stored) {
                if (!stored) return;
                m_language = stored;
                Q_EMIT changed(Field::language);
            };
        onWorker(this, [preferences] {
            return languageChoiceFromStored(preferences->string(languageChoice::storageKey));
        }).then(std::move(language));
    }
    if (auto agentTime = m_services.agentTime) {
        std::function<void(std::optional<std::optional<DailyTime>>)> landed =
            [this](std::optional<std::optional<DailyTime>> time) {
                if (!time || !*time) return;
                m_dailyTime = *time;
                Q_EMIT changed(Field::dailyTime);
            };
        onWorker(this, [agentTime] { return agentTime(); }).then(std::move(landed));
    }
    if (auto preferences = m_services.preferences) {
        std::function<void(std::optional<bool>)> landed = [this](std::optional<bool> on) {
            if (!on) return;
            m_backup = on;
            Q_EMIT changed(Field::backup);
        };
        onWorker(this, [preferences] {
            return BackupSetting::enabled(*preferences);
        }).then(std::move(landed));
    }
    // A picture reads nothing and shows a folder that keeps nothing yet.
    if (const auto paths = m_services.keptPaths) {
        if (!m_services.read) {
            m_keeping = DataKeeping{};
        } else {
            std::function<void(std::optional<DataKeeping>)> landed =
                [this](std::optional<DataKeeping> kept) {
                    if (!kept) return;
                    m_keeping = std::move(kept);
                    Q_EMIT changed(Field::keeping);
                };
            onWorker(this, [paths = *paths] {
                return readDataKeeping(paths);
            }).then(std::move(landed));
        }
    }
}

void SettingsPage::chooseLanguage(LanguageChoice choice)
{
    m_language = choice;
    Q_EMIT changed(Field::language);
    auto preferences = m_services.preferences;
    if (!preferences) return;
    onWorker(this, [preferences, choice] {
        preferences->setString(languageChoice::storageKey, rawValue(choice));
    });
}

void SettingsPage::setBackup(bool on)
{
    auto preferences = m_services.preferences;
    if (!preferences) return;
    m_backup = on;
    Q_EMIT changed(Field::backup);
    onWorker(this, [preferences, on] { BackupSetting::set(*preferences, on); });
}

QCoro::Task<> SettingsPage::load(AlertsMaker alerts)
{
    if (m_loadAsked) co_return;
    m_loadAsked = true;
    if (m_services.read) m_keys->load();
    if (!hasAlerts() || !alerts) co_return;
    const QPointer<SettingsPage> self(this);
    auto made = co_await alerts();
    if (!self || !made) co_return;
    made->setParent(this);
    m_alerts = made.release();
    tellConnection();
    co_await readAlertMarks();
    if (!self) co_return;
    Q_EMIT alertsRead();
}

// The webhook's and the notifications' marks are in the preferences file, and the webhook's
// settings stand on the keyring: both are read off the main thread.
QCoro::Task<> SettingsPage::readAlertMarks()
{
    auto marks = m_services.marks;
    auto secrets = m_services.keys.secrets;
    if (!secrets) co_return;
    auto settings = std::make_shared<WebhookSettings>(*secrets, *marks);
    std::shared_ptr<WebhookSettings> held(settings.get(),
                                          [settings, marks, secrets](WebhookSettings*) {});
    // Named, not a temporary of the awaiting expression: GCC 12 releases those once too often.
    auto read = [held, transport = m_services.webhookTransport, marks] {
        return AlertMarks{WebhookChannel::open(held, transport),
                          NotificationPermissions::read(*marks)};
    };
    auto shown = co_await caught(onWorker(this, std::move(read)));
    if (shown.failure) {
        // Without its marks the page shows no alerts section; the rest of the page stands.
        spdlog::warn("Settings: the alert marks could not be read: {}",
                     Strings::Errors::plain(shown.failure));
        co_return;
    }
    if (!shown.value) co_return;
    m_permission = shown.value->permission;
    m_webhook = new WebhookModel(std::move(shown.value->webhook), std::nullopt, this);
}

void SettingsPage::becameActive()
{
    if (m_alerts != nullptr) static_cast<void>(m_alerts->refresh());
}

} // namespace tallisk
