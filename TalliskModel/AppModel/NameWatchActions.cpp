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
#include "Strings/Errors.h"
#include "Strings/NameWatchDetail.h"
#include "Strings/Notice.h"
#include "Work/Worker.h"

#include <QPointer>

#include <exception>

namespace tallisk {

// The worker side of the dismissal. A plain function, not a coroutine: the closure stays out of
// the action's coroutine frame.
namespace NameWatchWork {

// None, or the sentence of why the dismissal could not be saved.
using DismissFailure = std::optional<std::string>;

QCoro::Task<std::optional<DismissFailure>>
dismiss(const QObject* owner, std::shared_ptr<PageContext> runtime, Alert alert)
{
    return onWorker(owner, [runtime, alert]() -> DismissFailure {
        try {
            auto& core = runtime->core();
            core.db().dismissAlert(alert.kind, alert.subject, alert.day, core.sleeper().now());
            return std::nullopt;
        } catch (...) {
            return Strings::Errors::plain(std::current_exception());
        }
    });
}

} // namespace NameWatchWork

bool AppModel::showsNameWatchOf(const NameWatchDetail& detail) const
{
    const auto* shown = m_page ? m_page->as<Page::NameWatch>() : nullptr;
    return shown && detail.app.id == shown->appID && detail.storeID == shown->storeID;
}

void AppModel::followNameWatch(const NameWatchDetail& detail)
{
    if (!showsNameWatchOf(detail)) return;
    // The other app is followed on the user's app's store, where its name was searched.
    const auto country =
        detail.countries.empty() ? std::string("us") : detail.countries.front().country;
    // The follow reports its own outcome and marks the key in flight: the answer is not needed.
    static_cast<void>(follow(detail.storeID, detail.app.store, country, true, appOnScreen()));
}

void AppModel::dismissNameWatch(const NameWatchDetail& detail)
{
    if (!m_runtime || !showsNameWatchOf(detail) || !detail.alert) return;
    static_cast<void>(dismissAlert(*detail.alert));
}

void AppModel::followNameWatch()
{
    if (const auto detail = nameWatch()) followNameWatch(*detail);
}

void AppModel::dismissNameWatch()
{
    if (const auto detail = nameWatch()) dismissNameWatch(*detail);
}

QCoro::Task<> AppModel::dismissAlert(Alert alert)
{
    const auto failure = co_await NameWatchWork::dismiss(this, m_runtime, alert);
    if (!failure) co_return;
    if (*failure) {
        fail(Strings::Notice::saveFailed(**failure));
        co_return;
    }
    backToToday();
    show(std::string(Strings::NameWatchDetail::dismissed()));
}

} // namespace tallisk
