#include "Pages/Settings/SettingsPage.h"

#include "Pages/Settings/AlertSettingsModel.h"
#include "Pages/Settings/SettingsModel.h"

#include <QPointer>

#include <utility>

namespace tallisk {

SettingsPage::SettingsPage(SettingsServices services, QObject* parent)
    : QObject(parent), m_services(std::move(services)),
      m_keys(new SettingsModel(m_services.keys, this))
{
}

SettingsPage::~SettingsPage() = default;

bool SettingsPage::hasAlerts() const
{
    return m_services.alerts && m_services.marks && m_services.webhookTransport;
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
    Q_EMIT alertsRead();
}

void SettingsPage::becameActive()
{
    if (m_alerts != nullptr) static_cast<void>(m_alerts->refresh());
}

} // namespace tallisk
