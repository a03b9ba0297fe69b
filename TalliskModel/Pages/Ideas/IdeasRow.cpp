#include "Pages/Ideas/IdeasRow.h"

#include "Pages/Ideas/IdeasSlot.h"
#include "ReadModels/PageTables.h"

namespace tallisk::PageRows {

PageDescriptor ideas()
{
    // The page reads nothing and always shows: its search is the window model's work.
    auto row = PageDescriptor::of<Page::Ideas>();
    row.listsProduct = true;
    row.keepsAcrossProducts = true;
    row.table = [](const PageHost& host) -> std::optional<DataTable> {
        const IdeasSlot& slot = host.as<IdeasSlots>().ideasSlot();
        if (!slot.market || slot.ideas.empty()) return std::nullopt;
        return DataTables::ideas(slot.foundSeed, slot.market->store, slot.market->country,
                                 slot.ideas, slot.checks);
    };
    row.hasTable = [](const PageHost& host) {
        const IdeasSlot& slot = host.as<IdeasSlots>().ideasSlot();
        return slot.market && !slot.ideas.empty();
    };
    // A search's ideas land in the slot of its app, and every check that ends changes a row.
    row.followsTable = [](PageHost& host, QObject& scope, std::function<void()> changed) {
        host.as<IdeasSlots>().followIdeas(scope, std::move(changed));
    };
    return row;
}

} // namespace tallisk::PageRows
