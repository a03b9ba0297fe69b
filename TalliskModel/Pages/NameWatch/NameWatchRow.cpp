#include "Pages/NameWatch/NameWatchRow.h"

#include "Competitors/NameWatchDetail.h"

#include <utility>

namespace tallisk::PageRows {

PageDescriptor nameWatch()
{
    auto row = PageDescriptor::of<Page::NameWatch>();
    row.key = "nameWatch";
    row.app = PageDescriptor::App::detail;
    row.read = [](const PageRead& in) -> PageStore {
        // Its searches are told by the day they were made, so it reads up to today.
        auto read =
            NameWatch::detail(in.db, in.app, in.page.as<Page::NameWatch>()->storeID, in.today);
        return [read = std::move(read)](PageHost& host) mutable {
            host.slot<NameWatchDetail>().store(std::move(read));
        };
    };
    row.ready = [](const PageHost& host) {
        // Only on its own page: the name watch's read names the newcomer it shows.
        return host.page() && host.page()->is<Page::NameWatch>() &&
               host.slot<NameWatchDetail>().held().heldFor(host.shownPage());
    };
    return row;
}

} // namespace tallisk::PageRows
