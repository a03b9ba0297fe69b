/*
 * Runs the weekly search for new keywords. For each released app of the user it walks the markets,
 * searches the store for candidate terms, stores every outcome under the week at once, and then
 * attaches popularity figures to the finds that could matter. The stored finds are the run's
 * memory: a later run in the same week skips terms already stored and fills in missing figures.
 * The week is marked done only when no market, search or figure was left open, and `Report` tells
 * why a run ended early.
 */
#include "NextSteps/OpportunityScanRun.h"

#include "Consoles/AppleAdsClient.h"
#include "Consoles/AppleAdsPopularity.h"
#include "Keywords/AppTitle.h"
#include "Keywords/PopularityEstimates.h"
#include "Keywords/SuggestionBook.h"
#include "NextSteps/BetterKeywordFinder.h"
#include "Records/Calendar.h"
#include "Records/Competition.h"
#include "Records/Demand.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Search/SearchService.h"
#include "Text/TextFolding.h"

#include <algorithm>
#include <memory>
#include <set>

namespace tallisk::OpportunityScan {

namespace {

constexpr std::size_t kNamesRead = 10;
constexpr std::int64_t kKeptDays = 56;

// Whether a find could be judged better, and so deserves a popularity figure.
bool needsFigure(const BetterKeywords::Found& found, const BetterKeywords::Baseline& baseline)
{
    if (found.popularity || !found.answered || found.corrected) return false;
    // A good rank is reason enough for a figure, whatever the difficulty.
    if (found.rank && *found.rank <= BetterKeywords::rankedWithin) return true;
    if (!found.difficulty) return false;
    // Otherwise the term must be no harder than the median of the tracked keywords, and there must
    // be enough tracked figures of one kind, Apple's or estimated, to compare with; the two kinds
    // are not added together.
    const auto hardness = BetterKeywords::median(baseline.difficulty);
    return hardness && static_cast<double>(*found.difficulty) <= *hardness &&
           (baseline.apple.size() >= BetterKeywords::fewestTracked ||
            baseline.estimated.size() >= BetterKeywords::fewestTracked);
}

// Stored for a search that failed in a way not worth retrying. It makes the term known for the
// week, so later runs do not spend budget on it again.
BetterKeywords::Found unanswered(const BetterKeywords::Candidate& candidate, const Market& market,
                                 Day day)
{
    BetterKeywords::Found made;
    made.term = candidate.term;
    made.source = candidate.source;
    made.answered = false;
    made.depth = searchCap(market.store);
    made.day = day;
    return made;
}

// The state of one run; nothing of it outlives the run.
class Run {
public:
    // The database, the search service and the lookup are held by reference and must outlive the
    // run.
    Run(TalliskDatabase& db, SearchService& search, Day today,
        std::chrono::system_clock::time_point now, const AppleLookup& apple, int budget,
        std::stop_token stop)
        : m_db(db), m_search(search), m_today(today), m_now(now), m_apple(apple), m_budget(budget),
          m_stop(std::move(stop)), m_week(week(today))
    {
    }

    Report operator()()
    {
        // A week already marked done ends the run before any pruning or searching.
        if (m_db.setting(weekKey) == m_week.string()) return {0, 0, true, std::nullopt};
        const auto& calendar = Calendar::current();
        // The cut-off lies 56 days, or eight weeks, before the start of the scanned week.
        m_db.pruneOpportunities(m_week.adding(-kKeptDays, calendar));

        const auto apps = m_db.apps();
        const auto unreleased = m_db.unreleasedApps();
        const auto trackings = m_db.trackings();
        for (const auto& app : apps) {
            if (!app.isMine || app.isDraft() || !app.id || unreleased.contains(*app.id)) continue;
            // A report from `scanApp` ends the whole run, leaving the remaining apps for later; an
            // empty answer moves on to the next app.
            if (auto ended = scanApp(app, apps, trackings)) return *ended;
        }
        // Leaving the setting unwritten is what lets the next run take up the same week again.
        if (m_openWeek) return report(false, std::nullopt);
        m_db.setSetting(weekKey, m_week.string());
        return report(true, std::nullopt);
    }

private:
    TalliskDatabase& m_db;
    SearchService& m_search;
    Day m_today;
    std::chrono::system_clock::time_point m_now;
    const AppleLookup& m_apple;
    int m_budget;
    std::stop_token m_stop;
    Day m_week;
    int m_searched = 0;
    int m_popularities = 0;
    // Set once anything is left undone and not cleared again during the run.
    bool m_openWeek = false;
    // Turns false at the first live estimate that fails, after which no further figure is looked
    // up one by one, for any app or market.
    bool m_liveEstimates = true;
    std::map<std::string, std::unique_ptr<SuggestionBook>> m_books;

    Report report(bool done, std::optional<Stop> stopped) const
    {
        return {m_searched, m_popularities, done, stopped};
    }

    // Empty when the app's markets were gone through, even if some were skipped; a report when the
    // whole run must end.
    std::optional<Report> scanApp(const TrackedApp& app, const std::vector<TrackedApp>& apps,
                                  const std::vector<TrackingRow>& trackings)
    {
        const auto rows = appRows(app, trackings, m_today);
        const auto markets = scannedMarkets(app, trackings);
        const BetterKeywords::TopReader top = [this](std::int64_t phraseID) {
            return BetterKeywords::top(m_db, phraseID, m_today);
        };
        for (const auto& market : markets) {
            // A skipped market keeps the week open, so a later run comes back to it, while the
            // other markets go on.
            if (!quiet(searchHost(market.store), m_db, m_today)) {
                m_openWeek = true;
                continue;
            }
            const auto existing = m_db.opportunities(*app.id, market, m_week);
            std::vector<BetterKeywords::Candidate> due;
            // Stored finds count towards the limit: with 5 stored, at most `candidatesPerMarket`
            // less 5 are searched now. A full market searches nothing but still gets its figures
            // below.
            if (existing.size() < candidatesPerMarket) {
                // Compared by `termKey` on both sides, so a stored term and a candidate match in
                // the same normal form.
                std::set<std::string> known;
                for (const auto& found : existing)
                    known.insert(termKey(found.term));
                for (auto& candidate : BetterKeywords::candidates(
                         m_db, app, market, apps, trackings, m_today, candidatesPerMarket)) {
                    if (due.size() + existing.size() >= candidatesPerMarket) break;
                    if (!known.contains(termKey(candidate.term)))
                        due.push_back(std::move(candidate));
                }
            }
            const auto baseline = BetterKeywords::baseline(m_db, market, rows, top);

            std::optional<Stop> stopped;
            for (const auto& candidate : due) {
                // Checked before each search; the outcomes stored so far remain for the next run.
                if (m_stop.stop_requested()) return report(false, Stop::cancelled);
                // Looked at only while a candidate is waiting, so a budget used up exactly by the
                // last one does not keep the week open. It breaks instead of returning because the
                // finds already stored should still get their figures.
                if (m_budget <= 0) {
                    stopped = Stop::budget;
                    m_openWeek = true;
                    break;
                }
                // Paid before the search, so failed searches use up the budget too.
                m_budget -= 1;
                // Impatient: a host whose circuit is open answers at once instead of being
                // waited for, so a refusing store costs this run nothing more.
                const auto result =
                    m_search.search(candidate.term, market, FetchScope::userAction(m_stop));
                if (const auto* page = std::get_if<SearchResult::Page>(&result.value)) {
                    // Saved one by one, so a run that ends at a later term loses none of the
                    // earlier answers.
                    m_db.saveOpportunity(found(candidate, page->page, app, market, m_today),
                                         *app.id, market, m_week, m_now);
                    m_searched += 1;
                    continue;
                }
                if (result.kind() == SearchResult::Case::offline)
                    return report(false, Stop::offline);
                // These failures concern the store or the connection rather than the term. They
                // end the run without saving the term, which stays due. The market's figures are
                // skipped as well, and the next run picks them up from the stored finds.
                switch (std::get<SearchResult::Failed>(result.value).reason) {
                case FailureReason::blocked:
                case FailureReason::formatChanged:
                    return report(false, Stop::blocked);
                case FailureReason::transient:
                    return report(false, Stop::unanswered);
                case FailureReason::offline:
                    return report(false, Stop::offline);
                default:
                    // Any other failure is put down to the term itself: it is stored as unanswered
                    // and the loop goes on.
                    m_db.saveOpportunity(unanswered(candidate, market, m_today), *app.id, market,
                                         m_week, m_now);
                    break;
                }
            }
            // Also called when nothing was due, so that figures missed by an earlier run are still
            // added.
            figures(*app.id, market, baseline);
            if (stopped) return report(false, stopped);
        }
        return std::nullopt;
    }

    void attach(std::int64_t appID, const Market& market, const std::string& term,
                std::int64_t value, bool estimated)
    {
        m_db.setOpportunityPopularity(value, estimated, term, appID, market, m_week);
        m_popularities += 1;
    }

    // Tries the sources in order: one batch request to the Apple lookup, then Apple's stored
    // figure, then a fresh stored estimate, and last a live estimate. Each term takes the first
    // that answers, and only the last two are marked as estimated.
    void figures(std::int64_t appID, const Market& market, const BetterKeywords::Baseline& baseline)
    {
        std::vector<BetterKeywords::Found> needing;
        // Read back from the database rather than passed in, so finds of earlier runs in the week
        // are included.
        for (auto& found : m_db.opportunities(appID, market, m_week))
            if (needsFigure(found, baseline)) needing.push_back(std::move(found));
        if (needing.empty()) return;

        if (hasAppleAdsPopularity(market.store) && m_apple) {
            std::vector<std::string> terms;
            for (const auto& found : needing)
                terms.push_back(found.term);
            // A failed lookup counts as an empty answer, and every term falls through to the other
            // sources.
            const auto answer =
                m_apple(terms, market).value_or(std::map<std::string, std::int64_t>{});
            // The predicate does work as well: it stores the figure of each term it removes, so
            // only the unanswered ones remain.
            std::erase_if(needing, [&](const BetterKeywords::Found& found) {
                const auto figure = answer.find(termKey(found.term));
                if (figure == answer.end()) return false;
                attach(appID, market, found.term, figure->second, false);
                return true;
            });
        }

        for (const auto& found : needing) {
            // Stands before the stored figures too, so once live estimates have failed, the
            // remaining terms wait for a later run.
            if (!m_liveEstimates || m_stop.stop_requested()) {
                m_openWeek = true;
                return;
            }
            if (hasAppleAdsPopularity(market.store))
                if (const auto apple = m_db.popularity(found.term, market.country)) {
                    attach(appID, market, found.term, *apple, false);
                    continue;
                }
            const auto stored = m_db.popularityEstimate(found.term, market.store, market.country);
            if (stored && stored->isFresh(m_today)) {
                attach(appID, market, found.term, stored->value, true);
                continue;
            }
            auto& book = this->book(market);
            const auto estimate = PopularityEstimates::estimate(found.term, book, m_db, m_today,
                                                                m_now, FetchScope{m_stop});
            // One failure stops live estimates for the whole run instead of repeating it for every
            // term.
            if (!estimate) {
                m_liveEstimates = false;
                m_openWeek = true;
                return;
            }
            attach(appID, market, found.term, estimate->value, true);
        }
    }

    // One book per market, made on first use and shared by all apps of the run. `slot` refers into
    // the map, so filling it keeps the book there, and the returned reference stays valid for the
    // run.
    SuggestionBook& book(const Market& market)
    {
        auto& slot = m_books[Demand::cacheKey(market)];
        if (!slot) slot = std::make_unique<SuggestionBook>(&m_db, m_search, market, m_today, m_now);
        return *slot;
    }
};

} // namespace

// A tracking that starts today already counts.
std::vector<TrackingRow> appRows(const TrackedApp& app, const std::vector<TrackingRow>& trackings,
                                 Day today)
{
    std::vector<TrackingRow> rows;
    for (const auto& row : trackings)
        if (row.app.id == app.id && !(today < row.since) && row.phrase.market.store == app.store)
            rows.push_back(row);
    return rows;
}

// Keeps the order given by `markets`, so the first `marketsPerApp` win.
std::vector<Market> scannedMarkets(const TrackedApp& app, const std::vector<TrackingRow>& trackings)
{
    auto found = markets(app, trackings);
    if (found.size() > marketsPerApp) found.resize(marketsPerApp);
    return found;
}

// Every day with the same last complete week gives the same key, which lets several runs share
// their finds. It is also the week `applePopularity` asks figures for.
Day week(Day day)
{
    return AppleAdsPopularity::lastCompleteWeek(day).start;
}

// Has three outcomes. A term that is an app's name counts as unanswered, a term the store
// corrected is answered but gets neither rank nor difficulty, and any other is measured.
BetterKeywords::Found found(const BetterKeywords::Candidate& candidate, const SearchPage& page,
                            const TrackedApp& app, const Market& market, Day day)
{
    BetterKeywords::Found made;
    made.term = candidate.term;
    made.source = candidate.source;
    made.depth = searchCap(market.store);
    made.day = day;

    std::vector<std::string> names;
    for (std::size_t i = 0; i < page.top.size() && i < kNamesRead; ++i)
        names.push_back(page.top[i].name);
    // Judged against the names of the first ten results at most. The correction is kept even here.
    if (AppTitle::isName(candidate.term, names)) {
        made.answered = false;
        made.corrected = page.spellCorrection;
        return made;
    }
    made.answered = true;
    if (page.spellCorrection) {
        made.corrected = page.spellCorrection;
        return made;
    }
    const auto place = std::ranges::find(page.ids, app.storeID);
    // Positions count from 1, so the first id gives rank 1. An app outside the page leaves the
    // rank empty.
    if (place != page.ids.end()) made.rank = (place - page.ids.begin()) + 1;
    // On Google Play the difficulty stays empty, so there `needsFigure` can only pass on rank.
    if (market.store != Store::googlePlay) {
        std::vector<std::optional<AppFace>> faces;
        for (std::size_t i = 0; i < page.ids.size() && i < kNamesRead; ++i) {
            const auto face = page.faces.find(page.ids[i]);
            // A result without a face keeps its place as an empty entry instead of being dropped.
            faces.push_back(face == page.faces.end() ? std::nullopt
                                                     : std::optional<AppFace>(face->second));
        }
        if (const auto competition = Competition::of(faces))
            made.difficulty = Competition::difficulty(competition->medianReviews);
    }
    return made;
}

AppleLookup applePopularity(const AppleAdsClient& client, Day today,
                            std::function<void(std::exception_ptr)> failed, std::stop_token stop)
{
    // Shared by all copies of the returned function, so `failed` hears of the first failure only,
    // however many markets fail. The client is captured by reference and must outlive that
    // function.
    auto told = std::make_shared<bool>(false);
    return [&client, today, failed = std::move(failed), told, stop = std::move(stop)](
               const std::vector<std::string>& terms,
               const Market& market) -> std::optional<std::map<std::string, std::int64_t>> {
        std::vector<PopularityRow> rows;
        try {
            rows = client.popularity(terms, std::vector<std::string>{market.country},
                                     AppleAdsPopularity::lastCompleteWeek(today), stop);
        } catch (...) {
            // Every exception ends here as an empty answer, so a failing lookup does not break off
            // the scan.
            if (failed && !*told) {
                *told = true;
                failed(std::current_exception());
            }
            return std::nullopt;
        }
        std::map<std::string, std::int64_t> figures;
        // Keyed by `termKey`, as `figures` looks them up; rows of other countries are dropped.
        for (const auto& row : rows)
            if (row.country == market.country) figures[termKey(row.term)] = row.popularity;
        return figures;
    };
}

Report run(TalliskDatabase& db, SearchService& search, Day today,
           std::chrono::system_clock::time_point now, const AppleLookup& apple, int budget,
           std::stop_token stop)
{
    return Run(db, search, today, now, apple, budget, std::move(stop))();
}

} // namespace tallisk::OpportunityScan
