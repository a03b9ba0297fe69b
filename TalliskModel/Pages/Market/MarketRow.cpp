/*
 * Builds the descriptor that ties the market page to its read model. The read closure produces a
 * second closure that puts the result in the host's `MarketModel` slot, and the readiness and
 * table closures look at that slot.
 */
#include "Pages/Market/MarketRow.h"

#include "ReadModels/Market.h"
#include "ReadModels/PageTables.h"

#include <utility>

namespace tallisk::PageRows {

PageDescriptor market()
{
    auto row = PageDescriptor::of<Page::Market>();
    row.key = "market";
    row.app = PageDescriptor::App::detail;
    row.read = [](const PageRead& in) -> PageStore {
        auto read = ReadModels::market(in.db, in.app, in.page.as<Page::Market>()->country, in.day);
        // The closure is `mutable` because it moves the read out into the slot, so it can hand
        // over its value only once.
        return [read = std::move(read)](PageHost& host) mutable {
            host.slot<MarketModel>().store(std::move(read));
        };
    };
    row.ready = [](const PageHost& host) {
        return host.slot<MarketModel>().held().heldFor(host.shownPage());
    };
    row.table = [](const PageHost& host) -> std::optional<DataTable> {
        if (const auto model = host.shownRead<MarketModel>()) return DataTables::market(*model);
        return std::nullopt;
    };
    row.hasTable = [](const PageHost& host) { return host.shownRead<MarketModel>().has_value(); };
    row.followsTable = followsRead<MarketModel>;
    return row;
}

} // namespace tallisk::PageRows
