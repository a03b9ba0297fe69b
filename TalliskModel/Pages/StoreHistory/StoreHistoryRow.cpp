#include "Pages/StoreHistory/StoreHistoryRow.h"

#include "ReadModels/StoreHistory.h"

#include <utility>

namespace tallisk::PageRows {

PageDescriptor storeHistory()
{
    auto row = PageDescriptor::of<Page::StoreHistory>();
    row.key = "storeHistory";
    row.app = PageDescriptor::App::product;
    row.read = [](const PageRead& in) -> PageStore {
        auto read = StoreHistory::model(in.db, in.app);
        return [read = std::move(read)](PageHost& host) mutable {
            host.slot<StoreHistoryModel>().store(std::move(read));
        };
    };
    row.ready = [](const PageHost& host) {
        return heldForPagesApp(host, host.slot<StoreHistoryModel>().held());
    };
    return row;
}

} // namespace tallisk::PageRows
