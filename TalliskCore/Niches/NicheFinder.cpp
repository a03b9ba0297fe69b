/*
 * Takes one store category in one country through a day's reading: chart apps give names, names
 * and store suggestions give phrases, the phrases are searched, and those worth it get a
 * popularity and a score. Finder::run builds a Reading for the call, whose work() checks the
 * circuits, opens or resumes the run row, then goes through gather, search and score in that
 * order. The steps pass their results on through the database, and on a resumed run the stored
 * rows tell what can be skipped. An Ending returned by a step cuts the run short and is written to
 * its row.
 */
#include "Niches/NicheFinder.h"

#include "Base/CancellationError.h"
#include "Base/Sleeper.h"
#include "Base/TalliskError.h"
#include "Countries/OnboardingCountries.h"
#include "Keywords/AppTitle.h"
#include "Keywords/PopularityEstimates.h"
#include "Keywords/PopularityEstimator.h"
#include "Keywords/SuggestionBook.h"
#include "Niches/NicheCandidates.h"
#include "Niches/NicheScore.h"
#include "Records/ParseError.h"
#include "Records/PopularityEstimate.h"
#include "Records/StoreApp.h"
#include "Storage/DatabaseCircuitStore.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/AppStore/AppleHints.h"
#include "StoreAccess/Fetching/Fetcher.h"
#include "StoreAccess/Search/SearchService.h"

#include <algorithm>
#include <variant>

namespace tallisk::NicheFinder {

namespace {

// The charts have a circuit of their own, apart from the other uses of their host.
std::string chartCircuit(const Niche& niche)
{
    // The request is built only for its host and is not sent. The first chart stands for both, so
    // the two share one circuit key.
    const auto request =
        AppStoreCharts::request(charts[0], niche.genre, niche.country, niche.store);
    return (request ? request->host() : std::string()) + "/charts";
}

// A circuit is quiet when it has no record for the day, or one without an opening or a stop.
bool quiet(const TalliskDatabase& db, const std::string& key, Day day)
{
    try {
        const auto state = DatabaseCircuitStore::stored(db, key, day);
        return !state || (state->openings == 0 && !state->stopped);
    } catch (const TalliskError&) {
        // A record that cannot be read counts as not quiet: the run then answers blocked instead
        // of sending requests on an unknown state.
        return false;
    }
}

// The first value of a map entry, or none.
template <typename Map>
const typename Map::mapped_type* found(const Map& map, const std::string& key)
{
    // The pointer leads into the map itself, so it holds only as long as the map lives and keeps
    // the entry.
    const auto at = map.find(key);
    return at == map.end() ? nullptr : &at->second;
}

std::optional<Result> withPhrases(const TalliskDatabase& db, std::optional<Run> run)
{
    if (!run) return std::nullopt;
    // The phrases are fetched by the run's id before the run is moved into the result.
    auto phrases = db.nichePhrases(run->id);
    return Result{std::move(*run), std::move(phrases)};
}

} // namespace

const std::vector<Category>& categories()
{
    // Built once, on the first call, and shared by reference afterwards. The loops give 15 genres,
    // then 19 less one kinds of games, then 13 less one: 15 + 18 + 12 = 45.
    static const std::vector<Category> all = [] {
        std::vector<Category> list;
        for (int genre = 6000; genre <= 6014; ++genre)
            list.push_back({genre, std::nullopt});
        for (int genre = 7001; genre <= 7019; ++genre) {
            if (genre != 7010) list.push_back({genre, 6014});
        }
        for (int genre = 6015; genre <= 6027; ++genre) {
            if (genre != 6019) list.push_back({genre, std::nullopt});
        }
        return list;
    }();
    return all;
}

std::optional<Niche> niche(Store store, std::string_view country, int genre)
{
    if (store != Store::appStore && store != Store::iPad) return std::nullopt;
    // The market carries the store's own data for the country, such as the storefront ID that
    // circuits() uses, so a niche without one cannot be made.
    auto market = OnboardingCountries::market(country, store);
    if (!market) return std::nullopt;
    return Niche{store, std::string(country), genre, std::move(*market)};
}

std::optional<Niche> niche(const Run& run)
{
    // A run row names its niche by store, country and genre, so the market is looked up afresh;
    // none comes back where the country has no market now.
    return niche(run.store, run.country, run.genre);
}

std::array<std::string, 3> circuits(const Niche& niche)
{
    // The letter typed is of no matter here: the request serves only to name the host, and the
    // "/suggest" ending keeps its circuit apart from others on that host.
    const auto hints = AppleHints::request("a", niche.market.storefrontID.value_or(""));
    return {std::string(kAppStoreSearchHost), hints.host() + "/suggest", chartCircuit(niche)};
}

Read reading(const SearchPage& page, const std::map<std::string, AppStoreCharts::Entry>& chart,
             const Market& market, const TalliskDatabase& db)
{
    // The results belong to another term than the one asked for, so neither apps nor facts are
    // taken. Without facts the phrase is later passed over by the scoring.
    if (page.spellCorrection) return {};
    // A page may hold fewer than ten ids, so the end is capped at the page's own size.
    const std::vector<std::string> ids(
        page.ids.begin(), page.ids.begin() + std::min<std::size_t>(10, page.ids.size()));
    std::map<std::string, std::string> names;
    for (const auto& entry : page.top)
        names.try_emplace(entry.id, entry.name);

    // Only ids whose name or icon the page lacks are looked up; when the page tells both for every
    // id, the database is not asked at all.
    std::vector<std::string> lookUp;
    for (const auto& id : ids) {
        const auto* face = found(page.faces, id);
        if (!found(names, id) || !face || !face->icon) lookUp.push_back(id);
    }
    const auto stored = lookUp.empty() ? std::map<std::string, StoreApp>{}
                                       : db.storeApps(market.store, lookUp, market.country);

    Read read;
    // Walking the ids keeps the apps in result order, which the facts rely on. An app known to no
    // source stays in the list with an empty name, so its place still counts.
    for (const auto& id : ids) {
        const auto* named = found(names, id);
        const auto* face = found(page.faces, id);
        const auto* app = found(stored, id);
        const auto* entry = found(chart, id);
        TopApp top;
        top.id = id;
        if (named)
            top.name = *named;
        else if (app && !app->name.empty())
            top.name = app->name;
        else if (entry)
            top.name = entry->name;
        if (face && face->icon)
            top.icon = face->icon;
        else if (app && app->face.icon)
            top.icon = app->face.icon;
        else if (entry)
            top.icon = entry->artwork;
        // An app without a face keeps its ratings unset, which is not the same as zero ratings:
        // the facts leave it out of the counts.
        if (face) {
            top.rating = face->rating;
            top.ratings = face->ratingCount;
        }
        read.top.push_back(std::move(top));
    }
    // The number of results is that of the whole page, not of the ten kept. A page with 7 ids
    // passes 7, and the three free places then count as apps without ratings.
    read.facts = facts(read.top, static_cast<int>(page.ids.size()));
    return read;
}

bool isAppName(const Phrase& phrase)
{
    // The shape of the phrase alone can settle it; the names of the top apps are gathered only
    // when it does not.
    if (AppTitle::looksLikeATitle(phrase.term)) return true;
    std::vector<std::string> names;
    for (const auto& app : phrase.top)
        names.push_back(app.name);
    return AppTitle::isName(phrase.term, names);
}

std::optional<Result> latest(const TalliskDatabase& db)
{
    auto runs = db.nicheRuns(1);
    if (runs.empty()) return std::nullopt;
    return withPhrases(db, std::move(runs.front()));
}

std::optional<Result> result(const TalliskDatabase& db, std::int64_t runID)
{
    return withPhrases(db, db.nicheRun(runID));
}

std::optional<Result> latest(const TalliskDatabase& db, const Niche& niche)
{
    return withPhrases(db, db.lastNicheRun(niche));
}

// One call of the run: the day's run row, the suggestion book and what this call has read.
class Finder::Reading {
public:
    // The finder, the niche and the progress callback are held by reference, so a Reading must not
    // outlive the call that made it.
    Reading(const Finder& finder, const Niche& niche, Day today, const Report& progress,
            std::stop_token stop)
        : m_finder(finder), m_niche(niche), m_today(today), m_progress(progress),
          m_stop(std::move(stop)), m_scope(FetchScope::userAction(m_stop))
    {
    }

    // Before a run row exists the method returns its ending directly; afterwards every return goes
    // through end(), so the row records how the call went. An exception skips end().
    Ending work()
    {
        // All three circuits must be quiet before anything is stored, so a blocked day leaves no
        // new run behind and an unfinished one as it was.
        const auto keys = circuits(m_niche);
        if (!std::all_of(keys.begin(), keys.end(),
                         [&](const std::string& key) { return quiet(db(), key, m_today); }))
            return Ending::blocked;
        // The last run may be of an earlier day. Only one of today is taken up again: a finished
        // one answers at once, an unfinished one is reopened and keeps its phrases.
        const auto last = db().lastNicheRun(m_niche);
        if (last && last->day == m_today) {
            if (last->finished()) return Ending::finished;
            db().reopenNicheRun(last->id);
            m_run = *last;
        } else {
            m_run = db().startNicheRun(m_niche, m_today, m_finder.m_now());
        }
        SuggestionBook book{&db(), m_finder.m_search, m_niche.market, m_today, m_finder.m_now()};

        // The app count is set once the candidates are stored, so it marks the gathering as done.
        // A run stopped before that reads its charts again.
        if (!m_run.apps) {
            if (const auto ended = gather(book)) return end(*ended);
        }
        // Read back from the database even after a fresh gathering, so that new and resumed runs
        // go the same way and the phrases carry the ordinals under which results are saved.
        auto phrases = db().nichePhrasesInOrder(m_run.id);
        if (const auto ended = search(phrases)) return end(*ended);
        if (const auto ended = score(book)) return end(*ended);
        return end(Ending::finished);
    }

private:
    TalliskDatabase& db() const { return m_finder.m_db; }
    bool stopped() const { return m_stop.stop_requested(); }

    Ending end(Ending ending)
    {
        db().endNicheRun(m_run.id, ending, m_finder.m_now());
        return ending;
    }

    // Both charts, one after the other with a pause between: the entries of those read, each app
    // once, or how the reading must end.
    std::variant<std::vector<AppStoreCharts::Entry>, Ending> readCharts()
    {
        const std::string circuit = chartCircuit(m_niche);
        std::vector<AppStoreCharts::Entry> entries;
        int read = 0;
        for (std::size_t i = 0; i < charts.size(); ++i) {
            if (stopped()) return Ending::stopped;
            const auto request =
                AppStoreCharts::request(charts[i], m_niche.genre, m_niche.country, m_niche.store);
            // Reported before the pause, so the caller sees the second chart begin while the
            // reading still waits.
            m_progress(
                {Phase::readingCharts, static_cast<int>(i), static_cast<int>(charts.size())});
            if (i > 0) {
                try {
                    m_finder.m_sleeper.sleep(chartGap, m_stop);
                } catch (const CancellationError&) {
                    return Ending::stopped;
                }
            }
            const auto outcome =
                m_finder.m_fetcher.fetch(*request, circuit, Fetcher::Patience::background, m_scope);
            // Only a block ends the reading here. Any other failure costs this one chart, and the
            // other may still be enough.
            if (const auto* failed = std::get_if<FetchOutcome::Failed>(&outcome.value)) {
                if (failed->reason == FailureReason::blocked) return Ending::blocked;
                continue;
            }
            if (outcome.kind() == FetchOutcome::Case::offline) return Ending::offline;
            // Parsing comes first because it throws on a body it cannot read: entries are added
            // and the circuit is told of a readable answer only after it succeeded.
            try {
                auto chart = AppStoreCharts::parse(outcome.response()->body);
                m_finder.m_fetcher.breaker().recordReadable(circuit);
                entries.insert(entries.end(), chart.entries.begin(), chart.entries.end());
                ++read;
            } catch (const ParseError&) {
                m_finder.m_fetcher.breaker().recordUnreadable(circuit);
            }
        }
        // A stop during the last request may have left no chart read, so it is checked first;
        // otherwise the stop would be reported as unanswered.
        if (stopped()) return Ending::stopped;
        if (read == 0) return Ending::unanswered;
        return unique(entries);
    }

    // Charts, suggestions for the names' terms, and the candidates stored.
    std::optional<Ending> gather(SuggestionBook& book)
    {
        auto charted = readCharts();
        if (const auto* ended = std::get_if<Ending>(&charted)) return *ended;
        const auto& entries = std::get<std::vector<AppStoreCharts::Entry>>(charted);
        // Kept for the search step, which takes names and icons from here when the page and the
        // stored apps have none.
        for (const auto& entry : entries)
            m_chart.try_emplace(entry.id, entry);
        const auto names = terms(entries).kept;
        // The names come most shared first, so the cap keeps the strongest: 50 names give 20
        // prefixes, 5 names give 5.
        const auto prefixes = std::min<std::size_t>(names.size(), suggestionsPerRun);
        std::vector<std::vector<std::string>> suggested;
        for (std::size_t i = 0; i < prefixes; ++i) {
            if (stopped()) return Ending::stopped;
            // The two charts count as the first steps. With 20 prefixes the reports run from 2 of
            // 22 to 21 of 22.
            m_progress(
                {Phase::readingCharts, 2 + static_cast<int>(i), 2 + static_cast<int>(prefixes)});
            // A term that gets no answer is passed over; the candidates are then drawn from the
            // lists that did come.
            if (auto list = book.terms(names[i].term, m_scope))
                suggested.push_back(std::move(*list));
        }
        // A stop during the last lookup may have cost a list. Leaving before the save keeps the
        // app count unset, so a later call gathers anew instead of keeping a shortened choice.
        if (stopped()) return Ending::stopped;
        const auto chosen = candidates(names, suggested, entries, searchesPerRun);
        db().saveNicheCandidates(chosen, m_run.id, static_cast<int>(entries.size()));
        m_run.apps = static_cast<int>(entries.size());
        return std::nullopt;
    }

    // Each phrase not yet searched, once; three failures in a row end the reading.
    std::optional<Ending> search(const std::vector<Phrase>& phrases)
    {
        // The count starts with the phrases done by earlier calls, so a resumed run with 12 of 40
        // searched reports 12 of 40 first.
        int searched = static_cast<int>(std::count_if(
            phrases.begin(), phrases.end(), [](const Phrase& p) { return p.searched(); }));
        const int total = static_cast<int>(phrases.size());
        int failures = 0;
        for (const auto& phrase : phrases) {
            if (phrase.searched()) continue;
            if (stopped()) return Ending::stopped;
            m_progress({Phase::searching, searched, total});
            ++searched;
            const auto answer = m_finder.m_search.search(phrase.term, m_niche.market, m_scope);
            if (const auto* page = std::get_if<SearchResult::Page>(&answer.value)) {
                // Saved page by page, so that what was searched survives a stop or an error in a
                // later phrase.
                const auto read = reading(page->page, m_chart, m_niche.market, db());
                db().saveNicheSearch(m_run.id, phrase.ordinal, page->page.spellCorrection, read.top,
                                     read.facts, m_finder.m_now());
                failures = 0;
            } else if (const auto* failed = std::get_if<SearchResult::Failed>(&answer.value)) {
                if (failed->reason == FailureReason::blocked) return Ending::blocked;
                if (failed->reason == FailureReason::offline) return Ending::offline;
                // A stop can surface as a failed search, so it is checked before the failure is
                // counted.
                if (stopped()) return Ending::stopped;
                // A page in between sets the count back: two failures, a page and another failure
                // leave it at 1 and the search goes on. A failed phrase is not saved, so a resumed
                // run tries it again.
                if (++failures >= 3) return Ending::unanswered;
            } else {
                return Ending::offline;
            }
        }
        return std::nullopt;
    }

    // Popularity and score of each searched phrase still unscored, the easiest first.
    std::optional<Ending> score(SuggestionBook& book)
    {
        // Read anew, because the list given to search() was loaded before the facts of its pages
        // were stored.
        auto phrases = db().nichePhrasesInOrder(m_run.id);
        // Left out are phrases already scored by an earlier call, those without facts or a median,
        // which can have no score, and app names. The facts used below are therefore present.
        std::erase_if(phrases, [](const Phrase& p) {
            return p.score || !p.facts || !p.facts->medianRatings || isAppName(p);
        });
        // Estimating may cost requests and can end early, so the phrases with the best prospects
        // take their turn first.
        std::stable_sort(phrases.begin(), phrases.end(), easier);
        const int total = static_cast<int>(phrases.size());
        for (int i = 0; i < total; ++i) {
            const Phrase& phrase = phrases[static_cast<std::size_t>(i)];
            const Facts& facts = *phrase.facts;
            auto figure = PopularityEstimates::figure(phrase.term, m_niche.market, db());
            // An estimate exactly one lifetime old is already stale and is made again. Figures
            // that are not estimates do not age here.
            if (figure && figure->isEstimate() &&
                figure->estimateValue.day <= m_today.adding(-PopularityEstimate::lifetime))
                figure.reset();
            const auto value = [](const PopularityFigure& f) {
                return static_cast<int>(f.isEstimate() ? f.estimateValue.value : f.appleFigure);
            };
            std::optional<int> popularity;
            std::optional<bool> estimated;
            std::optional<int> scored;
            // With no place within reach and difficulty 100 the formula gives (p × 0 + 500) / 1000
            // = 0 for every popularity, so the score is settled without asking for an estimate. A
            // figure at hand is still stored.
            if (facts.withinReach() == 0 && facts.difficulty() == 100) {
                if (figure) {
                    popularity = value(*figure);
                    estimated = figure->isEstimate();
                }
                scored = 0;
            } else if (!figure) {
                // The stop is checked only on this path, the one that may send requests; phrases
                // with a figure are finished quickly without them.
                if (stopped()) return Ending::stopped;
                m_progress({Phase::estimating, i, total});
                const auto at = m_finder.m_now();
                const auto finding = PopularityEstimator::find(phrase.term, book, m_scope);
                // No finding means the question stayed open, so nothing is saved and the phrase is
                // left for a later call. A finding that the term is not suggested is an answer and
                // goes on below.
                if (!finding) return stopped() ? Ending::stopped : Ending::unanswered;
                const auto* suggested = std::get_if<PopularityEstimator::Suggested>(&*finding);
                const auto estimate =
                    suggested
                        ? PopularityEstimate::of(suggested->letters, suggested->place,
                                                 suggested->typed, m_today)
                        : PopularityEstimate::of(std::nullopt, std::nullopt, std::nullopt, m_today);
                // Stored by term, store and country rather than by run, apart from the phrase's
                // own row, which is written below.
                db().savePopularityEstimate(estimate, phrase.term, m_niche.store, m_niche.country,
                                            at);
                popularity = static_cast<int>(estimate.value);
                estimated = true;
            } else {
                popularity = value(*figure);
                estimated = figure->isEstimate();
            }
            // Skipped when the score was settled as 0 above, as the popularity may then be
            // missing.
            if (!scored) scored = NicheFinder::score(popularity, facts);
            db().saveNichePopularity(m_run.id, phrase.ordinal, popularity, estimated, scored);
        }
        return std::nullopt;
    }

    // These references belong to the caller of Finder::run, which waits until work() returns.
    const Finder& m_finder;
    const Niche& m_niche;
    Day m_today;
    const Report& m_progress;
    // Must stay declared before m_scope, which the constructor builds from this member.
    std::stop_token m_stop;
    FetchScope m_scope;
    Run m_run;
    // Filled by gather() alone. On a resumed run that skips it the map is empty, and names and
    // icons come from the page and the stored apps.
    std::map<std::string, AppStoreCharts::Entry> m_chart;
};

Finder::Finder(TalliskDatabase& db, const Fetcher& fetcher, SearchService& search, Sleeper& sleeper,
               Clock now)
    : m_db(db), m_fetcher(fetcher), m_search(search), m_sleeper(sleeper), m_now(std::move(now))
{
}

Ending Finder::run(const Niche& niche, Day today, const Report& progress,
                   std::stop_token stop) const
{
    // The state of a run lives in this temporary object, so the finder itself stays unchanged
    // between calls.
    return Reading(*this, niche, today, progress, std::move(stop)).work();
}

} // namespace tallisk::NicheFinder
