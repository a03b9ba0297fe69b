/*
 * Builds the launch plan page's descriptor. Its read callback makes the plan for one app and day
 * and returns a closure that puts it in the host's LaunchPlanModel slot, from which the other
 * callbacks answer. The page belongs to a product, not to a single phrase.
 */
#include "Pages/LaunchPlan/LaunchPlanRow.h"

#include "FirstRun/LaunchPlan.h"

#include <utility>

namespace tallisk::PageRows {

PageDescriptor launchPlan()
{
    auto row = PageDescriptor::of<Page::LaunchPlan>();
    row.key = "launchPlan";
    row.app = PageDescriptor::App::product;
    row.remembersProduct = true;
    row.listsProduct = true;
    row.read = [](const PageRead& in) -> PageStore {
        auto read = LaunchPlan::model(in.db, in.app, in.day);
        return [read = std::move(read)](PageHost& host) mutable {
            host.slot<LaunchPlanModel>().store(std::move(read));
        };
    };
    row.ready = [](const PageHost& host) {
        return heldForPagesApp(host, host.slot<LaunchPlanModel>().held());
    };
    // A plan without keyword rows has nothing to put in a spreadsheet.
    row.table = [](const PageHost& host) -> std::optional<DataTable> {
        if (const auto model = host.shownRead<LaunchPlanModel>(); model && !model->rows.empty())
            return DataTables::launchPlan(*model);
        return std::nullopt;
    };
    // Uses the same condition as row.table without building the table. The two must change
    // together, or the page would announce a table that row.table then answers with none.
    row.hasTable = [](const PageHost& host) {
        const auto model = host.shownRead<LaunchPlanModel>();
        return model && !model->rows.empty();
    };
    row.followsTable = followsRead<LaunchPlanModel>;
    return row;
}

} // namespace tallisk::PageRows
