/*
 * Files a phrase as tracked for one app and lists the concept labels already stored. A tracking
 * request is checked first, then written on a worker, and the window is refreshed only after the
 * writes succeeded. The database is reached inside the lambdas handed to `onWorker`, and an
 * optional that comes back as none means there is no result to report.
 */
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
#include "Records/Market.h"
#include "Records/StorefrontTable.h"
#include "Strings/Errors.h"
#include "Strings/Notice.h"
#include "Text/UnicodeText.h"
#include "Work/Worker.h"

#include <QPointer>

#include <algorithm>
#include <exception>
#include <variant>

namespace tallisk {

namespace {

// True: tracked; false: the concept or the phrase came back without an id; a text: the sentence of
// the error that stopped the writes.
using TrackingWrite = std::variant<bool, std::string>;

// Each write is its own transaction: what was written before a failing step stays, and a later
// attempt finds it.
QCoro::Task<std::optional<TrackingWrite>> writeTracking(const QObject* owner,
                                                        std::shared_ptr<PageContext> runtime,
                                                        std::int64_t appID, Market market,
                                                        std::string label, std::string text)
{
    // The lambda holds its own copies of the shared runtime and the texts, so they stay alive for
    // as long as the worker needs them.
    return onWorker(owner, [runtime, appID, market, label, text]() -> TrackingWrite {
        try {
            auto& core = runtime->core();
            // The phrase needs the concept's id and the tracking needs the phrase's id, so the
            // three writes can only run in this order.
            const auto concept_ = core.db().addConcept(label);
            if (!concept_.id) return false;
            const auto filed = core.db().addPhrase(*concept_.id, market, text);
            if (!filed.id) return false;
            core.db().track(appID, *filed.id, core.today());
            return true;
        } catch (...) {
            // Turned into text on the worker, so a failed write reaches the caller as a value,
            // distinct from `false`, rather than as an exception.
            return Strings::Errors::plain(std::current_exception());
        }
    });
}

QCoro::Task<std::optional<std::vector<std::string>>>
readConceptLabels(const QObject* owner, std::shared_ptr<PageContext> runtime)
{
    // Nothing is caught here, unlike in `writeTracking`: the handler stands around the await in
    // `concepts`.
    return onWorker(owner, [runtime] {
        std::vector<std::string> labels;
        for (const auto& concept_ : runtime->core().db().concepts())
            labels.push_back(concept_.label);
        return labels;
    });
}

} // namespace

std::variant<AppModel::TrackRequest, AppModel::Outcome>
AppModel::checkTracking(const TrackedApp& app, std::string_view meaning, std::string_view country,
                        std::string_view language, std::string_view phrase)
{
    // The qualified name calls the free function; unqualified, the call would find this member
    // again and recurse without end.
    return tallisk::checkTracking(app, meaning, country, language, phrase);
}

QCoro::Task<AppModel::Outcome> AppModel::track(TrackedApp app, std::string meaning,
                                               std::string country, std::string language,
                                               std::string phrase)
{
    const Outcome noDatabase{std::string(Strings::Notice::noDatabase()), false};
    // An app without an id gets the same refusal as a missing runtime, which makes `*app.id` below
    // valid.
    if (!m_runtime || !app.id) co_return noDatabase;

    auto checked = checkTracking(app, meaning, country, language, phrase);
    if (auto* refused = std::get_if<Outcome>(&checked)) co_return *refused;
    // A refusal has returned above, so the variant holds a request and `std::get` cannot throw.
    const auto request = std::get<TrackRequest>(std::move(checked));

    const auto written = co_await writeTracking(this, m_runtime, *app.id, request.market,
                                                request.label, request.text);
    if (!written) co_return Outcome{};
    // The text is ruled out first, since `std::get<bool>` below would throw if the variant held
    // it.
    if (const auto* reason = std::get_if<std::string>(&*written))
        co_return Outcome{Strings::Notice::trackFailed(*reason), false};
    if (!std::get<bool>(*written))
        co_return Outcome{std::string(Strings::Notice::invalidMeaning()), false};

    // The model may be destroyed while the refresh is awaited. The guard is taken before the await
    // and turns null in that case, so the coroutine ends without relying on `this`.
    const QPointer<AppModel> guard(this);
    co_await refreshAfterAction();
    if (!guard) co_return Outcome{};
    // Only the sentence shows the country in upper case; the market was written as `checkTracking`
    // gave it.
    co_return Outcome{Strings::Notice::tracked(request.text, uppercased(request.market.country)),
                      true};
}

QCoro::Task<std::vector<std::string>> AppModel::concepts()
{
    if (!m_runtime) co_return std::vector<std::string>{};
    try {
        const auto labels = co_await readConceptLabels(this, m_runtime);
        // A missing runtime, no result and a caught exception all give an empty list, which a
        // caller cannot tell from a database without concepts.
        co_return labels.value_or(std::vector<std::string>{});
    } catch (const std::exception&) {
        co_return std::vector<std::string>{};
    }
}

} // namespace tallisk
