#include "Measurement/CategoryChartsJob.h"

#include "Base/Sleeper.h"
#include "Records/ChartRank.h"
#include "Records/ParseError.h"
#include "Records/Tracking.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/AppStore/AppStoreCharts.h"
#include "StoreAccess/AppStore/ITunesLookup.h"
#include "StoreAccess/Fetching/Fetcher.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tallisk {

namespace {

// The own iPhone and iPad apps with tracked keywords, filed by the country of each keyword's
// market (countries in ascending order, apps in first-seen order, each once per country).
std::map<std::string, std::vector<TrackedApp>> ownAppsByCountry(const TalliskDatabase& db)
{
    std::map<std::string, std::vector<TrackedApp>> filed;
    for (const TrackingRow& row : db.trackings()) {
        const TrackedApp& app = row.app;
        if (!app.isMine || (app.store != Store::appStore && app.store != Store::iPad)) continue;
        auto& apps = filed[row.phrase.market.country];
        if (std::find(apps.begin(), apps.end(), app) == apps.end()) apps.push_back(app);
    }
    return filed;
}

} // namespace

// One call of run(): the run-wide counters and the pacing of its requests.
class CategoryChartsJob::Run {
public:
    Run(const CategoryChartsJob& job, Day day, std::stop_token stop)
        : m_job(job), m_day(day), m_scope{std::move(stop)}, m_read(job.m_db.chartsRead(day))
    {
    }

    // False when the network went away: the run ends there.
    bool country(const std::string& country, const std::vector<TrackedApp>& filed);

    Report report;
    bool complete = true;

private:
    // The charts of one country, shared by its apps: each chart is asked at most once.
    struct CountryState {
        std::map<std::string, AppStoreCharts::Reading> readings;
        std::set<std::string> failedCharts;
        std::vector<ChartRank> gathered;
    };

    bool isDone(const TrackedApp& app, const std::string& country) const;
    bool wasRead(const TrackedApp& app, const std::string& country, ChartKind kind) const
    {
        return m_read.contains(TalliskDatabase::chartReadKey(*app.id, country, kind));
    }
    void pause();
    FetchOutcome fetch(const HTTPRequest& request, const std::optional<std::string>& circuit);
    // False when the network went away while reading the chart.
    bool readChart(ChartKind kind, const AppCategory& category, Store store,
                   const std::string& country, const std::string& chartKey, CountryState& state);
    void save(CountryState& state);
    void fail()
    {
        ++report.failed;
        complete = false;
    }

    const CategoryChartsJob& m_job;
    Day m_day;
    FetchScope m_scope;
    std::set<std::string> m_read;
    bool m_firstRequest = true;
};

bool CategoryChartsJob::Run::isDone(const TrackedApp& app, const std::string& country) const
{
    return wasRead(app, country, ChartKind::topGrossing) &&
           (wasRead(app, country, ChartKind::topFree) || wasRead(app, country, ChartKind::topPaid));
}

void CategoryChartsJob::Run::pause()
{
    if (!m_firstRequest) m_job.m_sleeper.sleep(m_job.m_gap, m_scope.stop);
    m_firstRequest = false;
}

FetchOutcome CategoryChartsJob::Run::fetch(const HTTPRequest& request,
                                           const std::optional<std::string>& circuit)
{
    pause();
    return m_job.m_fetcher.fetch(request, circuit, Fetcher::Patience::background, m_scope);
}

bool CategoryChartsJob::Run::country(const std::string& country,
                                     const std::vector<TrackedApp>& filed)
{
    std::vector<TrackedApp> pending;
    for (const TrackedApp& app : filed)
        if (app.id && !isDone(app, country)) pending.push_back(app);
    if (pending.empty()) return true;

    std::vector<std::string> ids;
    for (const TrackedApp& app : pending)
        ids.push_back(app.storeID);
    const auto lookup = fetch(ITunesLookup::request(ids, country), std::nullopt);
    if (lookup.kind() == FetchOutcome::Case::offline) return false;
    if (lookup.kind() == FetchOutcome::Case::failed) {
        fail();
        return true;
    }
    std::map<std::string, AppCategory> categories;
    try {
        categories = AppStoreCharts::categories(lookup.response()->body);
    } catch (const ParseError&) {
        fail();
        return true;
    }

    CountryState state;
    for (const TrackedApp& app : pending) {
        const auto category = categories.find(app.storeID);
        // An app the lookup does not describe is not in the store there: nothing to read.
        if (category == categories.end()) continue;
        for (const ChartKind kind : AppStoreCharts::charts(category->second.paid)) {
            if (wasRead(app, country, kind)) continue;
            const std::string chartKey =
                std::string(rawValue(kind)) + "|" + std::to_string(category->second.genre);
            if (!state.readings.contains(chartKey) && !state.failedCharts.contains(chartKey)) {
                if (!readChart(kind, category->second, app.store, country, chartKey, state)) {
                    save(state);
                    return false;
                }
            }
            const auto reading = state.readings.find(chartKey);
            if (reading == state.readings.end()) {
                fail();
                continue;
            }
            const auto& entries = reading->second;
            state.gathered.push_back(
                ChartRank{m_day, *app.id, country, kind, category->second.genre,
                          category->second.name, entries.rank(app.storeID),
                          static_cast<std::int64_t>(entries.entries.size()), m_job.m_now()});
        }
    }
    save(state);
    return true;
}

bool CategoryChartsJob::Run::readChart(ChartKind kind, const AppCategory& category, Store store,
                                       const std::string& country, const std::string& chartKey,
                                       CountryState& state)
{
    const auto request = AppStoreCharts::request(kind, category.genre, country, store);
    if (!request) {
        state.failedCharts.insert(chartKey);
        return true;
    }
    // The feed has a circuit of its own, so unreadable charts stop apart from the lookups that
    // share its host.
    const std::string circuit = request->host() + "/charts";
    const auto outcome = fetch(*request, circuit);
    switch (outcome.kind()) {
    case FetchOutcome::Case::offline:
        return false;
    case FetchOutcome::Case::failed:
        state.failedCharts.insert(chartKey);
        return true;
    case FetchOutcome::Case::ok:
        break;
    }
    try {
        state.readings.emplace(chartKey, AppStoreCharts::parse(outcome.response()->body));
        m_job.m_fetcher.breaker().recordReadable(circuit);
    } catch (const ParseError&) {
        m_job.m_fetcher.breaker().recordUnreadable(circuit);
        state.failedCharts.insert(chartKey);
    }
    return true;
}

// Ranks saved are counted, also when the network went away halfway through the country: they are
// in the database, and a report that left them out would tell less than was done.
void CategoryChartsJob::Run::save(CountryState& state)
{
    if (state.gathered.empty()) return;
    m_job.m_db.saveChartRanks(state.gathered);
    report.charts += static_cast<int>(state.gathered.size());
    ++report.countries;
    state.gathered.clear();
}

CategoryChartsJob::CategoryChartsJob(TalliskDatabase& db, const Fetcher& fetcher, Sleeper& sleeper,
                                     Clock now, Seconds gap)
    : m_db(db), m_fetcher(fetcher), m_sleeper(sleeper), m_now(std::move(now)), m_gap(gap)
{
}

CategoryChartsJob::Report CategoryChartsJob::run(Day day, std::stop_token stop) const
{
    const std::string dayText = day.string();
    if (m_db.setting(dayKey) == dayText) return {};
    const auto filed = ownAppsByCountry(m_db);
    Run run(*this, day, std::move(stop));
    for (const auto& [country, apps] : filed)
        if (!run.country(country, apps)) return run.report;
    if (run.complete) m_db.setSetting(dayKey, dayText);
    return run.report;
}

} // namespace tallisk
