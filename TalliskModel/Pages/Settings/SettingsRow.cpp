#include "Pages/Settings/SettingsRow.h"

#include "Pages/Settings/AlertSettingsModel.h"
#include "Pages/Settings/SettingsPage.h"

#include <utility>

namespace tallisk {

QCoro::Task<> readSettingsPage(std::shared_ptr<SettingsPage> page, SettingsSlots& owner)
{
    SettingsPage::AlertsMaker alerts = [&owner] { return owner.alertSettings(); };
    co_await page->load(std::move(alerts));
}

namespace PageRows {

namespace {

// Once per opening: the window loads the page again whenever its products change, which must not
// replace what the user has begun typing.
QCoro::Task<> loadSettings(PageHost& host, std::optional<TrackedApp>)
{
    auto& slots = host.as<SettingsSlots>();
    co_await readSettingsPage(slots.settingsPage(), slots);
}

} // namespace

PageDescriptor settings()
{
    auto row = PageDescriptor::of<Page::Settings>();
    row.loadOwn = loadSettings;
    return row;
}

} // namespace PageRows

} // namespace tallisk
