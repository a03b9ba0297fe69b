#include "Pages/Market/MarketRow.h"

#include "ReadModels/Market.h"

#include <utility>

namespace tallisk::PageRows {

PageDescriptor market()
{
    auto row = PageDescriptor::of<Page::Market>();
    row.key = "market";
    row.app = PageDescriptor::App::detail;
    row.read = [](const PageRead& in) -> PageStore {
        auto read = ReadModels::market(in.db, in.app, in.page.as<Page::Market>()->country, in.day);
        return [read = std::move(read)](PageHost& host) mutable {
            host.slot<MarketModel>().store(std::move(read));
        };
    };
    row.ready = [](const PageHost& host) {
        return host.slot<MarketModel>().held().heldFor(host.shownPage());
    };
    return row;
}

} // namespace tallisk::PageRows
