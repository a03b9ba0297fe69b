#include "Pages/NextSteps/NextStepsRow.h"

#include "Pages/NextSteps/NextStepsModel.h"

namespace tallisk::PageRows {

PageDescriptor nextSteps()
{
    auto row = PageDescriptor::of<Page::NextSteps>();
    row.listsProduct = true;
    row.keepsAcrossProducts = true;
    // The to-do list keeps its own results and problems.
    row.loadOwn = [](PageHost& host, std::optional<TrackedApp>) -> QCoro::Task<> {
        return host.as<NextStepsSlots>().nextSteps().refresh();
    };
    row.table = [](const PageHost& host) -> std::optional<DataTable> {
        const NextStepsModel* steps = host.as<NextStepsSlots>().nextStepsMade();
        return steps != nullptr ? steps->table() : std::nullopt;
    };
    // The table lists the report's steps that are not put aside.
    row.followsTable = [](PageHost& host, QObject& scope, std::function<void()> changed) {
        QObject::connect(&host.as<NextStepsSlots>().nextSteps(), &NextStepsModel::changed, &scope,
                         [changed = std::move(changed)](NextStepsModel::Field field) {
                             using F = NextStepsModel::Field;
                             if (field == F::report || field == F::dismissals) changed();
                         });
    };
    // The to-do list follows every refresh, whatever page shows.
    row.refresh = [](PageHost& host) -> QCoro::Task<> {
        return host.as<NextStepsSlots>().nextSteps().refresh();
    };
    return row;
}

} // namespace tallisk::PageRows
