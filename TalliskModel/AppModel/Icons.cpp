#include "AppModel/AppModel.h"

#include "Work/PageContext.h"
#include "Work/MeasuringSystem.h"
#include "Competitors/NameWatchDetail.h"
#include "Competitors/Rivals.h"
#include "DeveloperCatalogue/CatalogueList.h"
#include "FirstRun/AppPlanner.h"
#include "FirstRun/AppReference.h"
#include "FirstRun/AppSearch.h"
#include "Keeping/IconCache.h"
#include "AppModel/PageModels.h"
#include "ReadModels/CategoryCharts.h"
#include "ReadModels/KeywordDetail.h"
#include "ReadModels/Market.h"
#include "ReadModels/MeasuredCompetitors.h"
#include "ReadModels/Overview.h"
#include "ReadModels/OverviewTrends.h"
#include "ReadModels/StoreHistory.h"
#include "FirstRun/LaunchPlan.h"
#include "ReadModels/Today.h"
#include "Records/Alert.h"
#include "Records/AppBrief.h"
#include "Records/FoundCompetitor.h"
#include "Work/ModelClock.h"

#include "Agent/Runtime.h"
#include "Measurement/FaceFiller.h"
#include "Work/Worker.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <system_error>
#include <utility>

namespace tallisk {

namespace {

// Runs the icon work on a worker and notes the icons once it ends, whatever it gave: a failed
// fill or fetch leaves the icons as they are, and the next one tries again.
QCoro::Task<> iconWorkThenNote(AppModel* model, std::function<void()> work)
{
    try {
        const auto done = co_await onWorker(model, std::move(work));
        if (!done) co_return;
    } catch (...) {
        // Silent on purpose; the model is still there, since only a live owner rethrows.
    }
    model->noteIcons();
}

// Counts the icon folder's files on a worker, then tells the model. Hidden files count too; a
// folder that cannot be listed counts none. Two counts may land out of order: a stale one costs
// one more version, which asks again for the icons still missing, and the next count mends it.
QCoro::Task<> countIconsThenNote(AppModel* model, std::filesystem::path folder)
{
    // Named: GCC 12 destroys a closure made inside a co_await expression twice.
    std::function<int()> count = [folder = std::move(folder)] {
        int files = 0;
        std::error_code error;
        for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error)) {
            ++files;
        }
        return error ? 0 : files;
    };
    const auto counted = co_await onWorker(model, std::move(count));
    if (!counted || *counted == model->iconCount()) co_return;
    model->setIconCount(*counted);
    model->setIconsVersion(model->iconsVersion() + 1);
}

} // namespace

std::optional<IconCache> AppModel::icons() const
{
    // The data paths are fixed when the runtime opens, so reading them here is safe.
    if (!m_runtime) return std::nullopt;
    return IconCache(m_runtime->core().paths().icons());
}

void AppModel::fillFaces()
{
    if (!m_runtime) return;
    auto runtime = m_runtime;
    static_cast<void>(iconWorkThenNote(this, [runtime] {
        auto& core = runtime->core();
        const IconCache icons(core.paths().icons());
        FaceFiller::fill(core.db(), core.search(), icons, core.fetcher(),
                         FaceFiller::kWindowIconLimit, std::chrono::system_clock::now(),
                         runtime->quitting());
    }));
}

void AppModel::fetchIcons()
{
    if (!m_runtime) return;
    auto runtime = m_runtime;
    static_cast<void>(iconWorkThenNote(this, [runtime] {
        auto& core = runtime->core();
        const IconCache icons(core.paths().icons());
        std::vector<IconWanted> wanted;
        try {
            wanted = core.db().iconsWanted();
        } catch (const std::exception&) {
            // An unreadable list fetches nothing this time.
        }
        icons.fetchMissing(wanted, core.fetcher(), FaceFiller::kWindowIconLimit);
    }));
}

void AppModel::fetchIcons(std::vector<IconWanted> wanted)
{
    if (!m_runtime || wanted.empty()) return;
    auto runtime = m_runtime;
    static_cast<void>(iconWorkThenNote(this, [runtime, wanted = std::move(wanted)] {
        auto& core = runtime->core();
        const IconCache icons(core.paths().icons());
        icons.fetchMissing(wanted, core.fetcher(), FaceFiller::kWindowIconLimit);
    }));
}

void AppModel::noteIcons()
{
    if (!m_runtime) return;
    static_cast<void>(countIconsThenNote(this, m_runtime->core().paths().icons()));
}

} // namespace tallisk
