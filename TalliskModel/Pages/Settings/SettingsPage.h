#pragma once

#include "Pages/Settings/SettingsServices.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace tallisk {

class AlertSettingsModel;
class SettingsModel;

// What the settings page shows, made afresh each time the page opens so that every state is read
// again: the services the page reaches, its keys and connections and, once read off the main
// thread, its alert settings. It lives on the main thread; the page's screen holds it with the
// window model, so it outlives the screen that shows it.
class SettingsPage final : public QObject {
    Q_OBJECT

public:
    // Makes the alert settings over the window's products and stored marks; none without them.
    using AlertsMaker = std::function<QCoro::Task<std::unique_ptr<AlertSettingsModel>>()>;

    explicit SettingsPage(SettingsServices services, QObject* parent = nullptr);
    ~SettingsPage() override;

    const SettingsServices& services() const { return m_services; }
    SettingsModel& keys() const { return *m_keys; }
    // Whether the page has its alerts section, which needs the marks and the webhook's transport.
    bool hasAlerts() const;
    // None until read, and on a page without its alerts section.
    AlertSettingsModel* alerts() const { return m_alerts; }

    // Reads the keys and connections (unless the page only shows them) and, for a page with its
    // alerts section, makes the alert settings with `alerts`. Only the first call reads: a later
    // load of the window keeps what the user has begun typing on the page.
    QCoro::Task<> load(AlertsMaker alerts);
    // The program came to the front: the alert settings read the marks again, since the address
    // may have been confirmed or the agent may have sent meanwhile.
    void becameActive();

Q_SIGNALS:
    // The alert settings were read: the alerts section can be shown.
    void alertsRead();

private:
    SettingsServices m_services;
    SettingsModel* m_keys;
    AlertSettingsModel* m_alerts = nullptr;
    bool m_loadAsked = false;
};

} // namespace tallisk
