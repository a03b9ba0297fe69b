/*
 * Fills in the descriptor of the store history page. `read` builds the model from the database and
 * returns a closure that stores it in the host's slot; the callbacks for readiness and for the
 * table look at that same slot afterwards.
 */
#include "Pages/StoreHistory/StoreHistoryRow.h"

#include "ReadModels/StoreHistory.h"

#include <utility>

namespace tallisk::PageRows {

PageDescriptor storeHistory()
{
    auto row = PageDescriptor::of<Page::StoreHistory>();
    row.key = "storeHistory";
    row.app = PageDescriptor::App::product;
    row.listsProduct = true;
    row.keepsAcrossProducts = true;
    row.read = [](const PageRead& in) -> PageStore {
        auto read = StoreHistory::model(in.db, in.app);
        // The model is moved in and then out again, so this closure is good for one call.
        return [read = std::move(read)](PageHost& host) mutable {
            host.slot<StoreHistoryModel>().store(std::move(read));
        };
    };
    row.ready = [](const PageHost& host) {
        return heldForPagesApp(host, host.slot<StoreHistoryModel>().held());
    };
    row.table = [](const PageHost& host) -> std::optional<DataTable> {
        if (const auto model = host.shownRead<StoreHistoryModel>())
            return DataTables::storeHistory(*model);
        return std::nullopt;
    };
    row.hasTable = [](const PageHost& host) {
        return host.shownRead<StoreHistoryModel>().has_value();
    };
    row.followsTable = followsRead<StoreHistoryModel>;
    return row;
}

} // namespace tallisk::PageRows
