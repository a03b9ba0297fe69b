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
    row.read = [](const PageRead& in) -> PageStore {
        auto read = LaunchPlan::model(in.db, in.app, in.day);
        return [read = std::move(read)](PageHost& host) mutable {
            host.as<LaunchPlanSlots>().setLaunchPlanRead(std::move(read));
        };
    };
    row.ready = [](const PageHost& host) {
        return heldForPagesApp(host, host.as<LaunchPlanSlots>().launchPlan());
    };
    return row;
}

} // namespace tallisk::PageRows
