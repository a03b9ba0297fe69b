#pragma once

#include "Agent/FailureNotice.h"
#include "Pages/Settings/SettingsServices.h"
#include "Records/DataKeeping.h"
#include "Strings/Language.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace tallisk {

class AlertSettingsModel;
class SettingsModel;
class WakeModel;
class WebhookModel;

// What the settings page shows, made afresh each time the page opens so that every state is read
// again: the services the page reaches, its keys and connections, the daily wake, the choices kept
// in the preferences (the language, the backup switch), the background unit's daily time, what the
// data folder keeps and, once read off the main thread, its alert settings with the webhook. It
// lives on the main thread and every read and write of the preferences, the disk and the keyring
// runs on a worker; the page's screen holds it with the window model, so it outlives the screen
// that shows it. Views observe `changed(field)` and `alertsRead()`.
class SettingsPage final : public QObject {
    Q_OBJECT

public:
    enum class Field { language, backup, dailyTime, keeping };

    // Makes the alert settings over the window's products and stored marks; none without them.
    using AlertsMaker = std::function<QCoro::Task<std::unique_ptr<AlertSettingsModel>>()>;

    // Reads the preferences' choices, the unit's daily time and, unless the page only shows them,
    // what the data folder keeps.
    explicit SettingsPage(SettingsServices services, QObject* parent = nullptr);
    ~SettingsPage() override;

    const SettingsServices& services() const { return m_services; }
    SettingsModel& keys() const { return *m_keys; }
    WakeModel& wake() const { return *m_wake; }
    // Whether the page has its alerts section, which needs the marks and the webhook's transport.
    bool hasAlerts() const;
    // None until read, and on a page without its alerts section.
    AlertSettingsModel* alerts() const { return m_alerts; }
    // The webhook row's model and the stored notification permission, read with the alert
    // settings; none until then, and without a keyring.
    WebhookModel* webhook() const { return m_webhook; }
    const std::optional<NotificationPermission>& permission() const { return m_permission; }

    // The language chosen for the next start; none until read.
    const std::optional<LanguageChoice>& language() const { return m_language; }
    // Takes effect at the next start: the running window keeps its language.
    void chooseLanguage(LanguageChoice choice);
    // Whether the network backup is on; none until read, and without preferences.
    const std::optional<bool>& backupOn() const { return m_backup; }
    void setBackup(bool on);
    // The installed background unit's daily time; none until read, or when none is installed.
    const std::optional<DailyTime>& dailyTime() const { return m_dailyTime; }
    // What the data folder keeps of backups and raw answers; none until read, and without a
    // runtime's folder.
    const std::optional<DataKeeping>& keeping() const { return m_keeping; }

    // Reads the keys and connections (unless the page only shows them) and, for a page with its
    // alerts section, makes the alert settings with `alerts` and reads the webhook's and the
    // notifications' marks. Only the first call reads: a later load of the window keeps what the
    // user has begun typing on the page.
    QCoro::Task<> load(AlertsMaker alerts);
    // The program came to the front: the alert settings read the marks again, since the address
    // may have been confirmed or the agent may have sent meanwhile.
    void becameActive();

Q_SIGNALS:
    void changed(tallisk::SettingsPage::Field field);
    // The alert settings were read: the alerts section can be shown.
    void alertsRead();

private:
    void readShown();
    QCoro::Task<> readAlertMarks();
    // Hands the alerts whether the services' token is held, once the keyring has said.
    void tellConnection();

    SettingsServices m_services;
    SettingsModel* m_keys;
    WakeModel* m_wake;
    AlertSettingsModel* m_alerts = nullptr;
    WebhookModel* m_webhook = nullptr;
    std::optional<NotificationPermission> m_permission;
    std::optional<LanguageChoice> m_language;
    std::optional<bool> m_backup;
    std::optional<DailyTime> m_dailyTime;
    std::optional<DataKeeping> m_keeping;
    bool m_loadAsked = false;
};

} // namespace tallisk
