#pragma once

#include "Navigation/PageDescriptor.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace tallisk {

class AlertSettingsModel;
class SettingsPage;

// What the window model keeps for the settings page: the page's models while it is open, made on
// the first ask after it opened, and the alert settings it makes over its own products.
class SettingsSlots {
public:
    virtual std::shared_ptr<SettingsPage> settingsPage() = 0;
    virtual QCoro::Task<std::unique_ptr<AlertSettingsModel>> alertSettings() = 0;

protected:
    ~SettingsSlots() = default;
};

namespace PageRows {

PageDescriptor settings();

} // namespace PageRows

// Reads the settings page's models, with the alert settings the owner makes, and holds them while
// they read. Only the first read of a page reads: the row asks at every load of the page.
QCoro::Task<> readSettingsPage(std::shared_ptr<SettingsPage> page, SettingsSlots& owner);

} // namespace tallisk
