#include "Pages/Settings/SettingsRow.h"

#include "Pages/Settings/AlertSettingsModel.h"
#include "Pages/Settings/SettingsPage.h"

#include <utility>

namespace tallisk::PageRows {

namespace {

// The page's models read once per opening: the window loads the page again whenever its products
// change, which must not replace what the user has begun typing. The page is held while it reads.
QCoro::Task<> loadSettings(PageHost& host, std::optional<TrackedApp>)
{
    auto& slots = host.as<SettingsSlots>();
    const std::shared_ptr<SettingsPage> page = slots.settingsPage();
    SettingsPage::AlertsMaker alerts = [&slots] { return slots.alertSettings(); };
    co_await page->load(std::move(alerts));
}

} // namespace

PageDescriptor settings()
{
    auto row = PageDescriptor::of<Page::Settings>();
    row.loadOwn = loadSettings;
    return row;
}

} // namespace tallisk::PageRows
