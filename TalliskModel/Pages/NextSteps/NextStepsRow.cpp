#include "Pages/NextSteps/NextStepsRow.h"

#include "Pages/NextSteps/NextStepsModel.h"

namespace tallisk::PageRows {

PageDescriptor nextSteps()
{
    auto row = PageDescriptor::of<Page::NextSteps>();
    // The to-do list keeps its own results and problems.
    row.loadOwn = [](PageHost& host, std::optional<TrackedApp>) -> QCoro::Task<> {
        return host.as<NextStepsSlots>().nextSteps().refresh();
    };
    return row;
}

} // namespace tallisk::PageRows
