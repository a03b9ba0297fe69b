/*
 * Describes the competitors page: one function measures the competitors from the database and
 * returns a second that stores them in the host's slot, and readiness is judged from what that
 * slot holds.
 */
#include "Pages/Competitors/CompetitorsRow.h"

#include "ReadModels/MeasuredCompetitors.h"

#include <utility>

namespace tallisk::PageRows {

PageDescriptor competitors()
{
    auto row = PageDescriptor::of<Page::Competitors>();
    row.key = "competitors";
    row.app = PageDescriptor::App::product;
    row.listsProduct = true;
    row.keepsAcrossProducts = true;
    row.read = [](const PageRead& in) -> PageStore {
        auto read = MeasuredCompetitors::measured(in.db, in.app, in.day);
        // Mutable, so the captured result can be moved out; the step is good for one run.
        return [read = std::move(read)](PageHost& host) mutable {
            host.slot<MeasuredCompetitors>().store(std::move(read));
        };
    };
    row.ready = [](const PageHost& host) {
        return heldForPagesApp(host, host.slot<MeasuredCompetitors>().held());
    };
    return row;
}

} // namespace tallisk::PageRows
