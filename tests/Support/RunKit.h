#pragma once

#include "Measurement/ListingCollector.h"
#include "Measurement/MeasurementRunner.h"
#include "Platform/HealthMarks.h"
#include "Platform/RunLock.h"
#include "Records/Market.h"
#include "Records/Phrase.h"
#include "Records/Store.h"
#include "Records/TrackedApp.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Search/SearchService.h"

#include "Support/FakeSleeper.h"
#include "Support/TemporaryFolder.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

// The kit of every measurement-run test: a scenario in a real database, a scripted store search,
// and one virtual clock that the runner, its sleeps and any fetcher built on `clock` all read, so a
// whole day of samples runs in well under a second.
namespace tallisk::testing {

// Fills a database with apps, markets, phrases and trackings in a few lines.
class RunScenario {
public:
    explicit RunScenario(TalliskDatabase& db) : m_db(db) {}

    TrackedApp app(Store store, std::string_view storeID, std::string_view name = "App",
                   bool isMine = false);
    TrackedApp ownApp(Store store, std::string_view storeID, std::string_view name = "App")
    {
        return app(store, storeID, name, true);
    }
    // The phrase under a concept of the same text; the market is created when missing.
    Phrase phrase(std::string_view text, const Market& market);
    void track(const TrackedApp& app, const Phrase& phrase, Day since);

private:
    TalliskDatabase& m_db;
};

// A result page listing these store ids in order, each with its name in the top entries.
SearchPage pageOf(const std::vector<std::string>& ids);

// A store search that answers from a script and records every call. Answers are scripted per
// store, term and country, in call order: the first search of a key gets the first answer, and
// so on; a key with no answer left gets `fallback` (an empty page unless set). Any thread may
// call it.
class ScriptedSearchService final : public SearchService {
public:
    struct Call {
        Store store;
        std::string term;
        std::string country;
        std::chrono::system_clock::time_point at;
        bool operator==(const Call&) const = default;
    };

    // `clock` stamps the calls; may be null.
    explicit ScriptedSearchService(const Sleeper* clock = nullptr) : m_clock(clock) {}

    void script(Store store, std::string_view term, std::string_view country,
                std::vector<SearchResult> answers);
    void setFallback(SearchResult fallback);
    void scriptWebTop(std::string_view term, std::string_view country,
                      std::optional<std::vector<std::optional<std::string>>> ids);
    // Website answers served in call order; once they run out, the answer of scriptWebTop.
    void scriptWebTopAnswers(
        std::string_view term, std::string_view country,
        std::vector<std::optional<std::vector<std::optional<std::string>>>> answers);
    void scriptLookup(std::string_view country, std::map<std::string, LookupReading> readings);
    // Runs inside every search before it answers, with the caller's stop token (to stop a run,
    // or to hold one line until another has answered).
    void setOnSearch(std::function<void(const Call&, std::stop_token)> onSearch);

    std::vector<Call> calls() const;
    // The website searches asked, as (term, country).
    std::vector<std::pair<std::string, std::string>> webTopCalls() const;
    struct LookupCall {
        std::vector<std::string> ids;
        std::string country;
        bool operator==(const LookupCall&) const = default;
    };
    std::vector<LookupCall> lookupCalls() const;

    SearchResult search(std::string_view term, const Market& market,
                        const FetchScope& scope = {}) override;
    std::optional<std::vector<std::optional<std::string>>>
    webTop(std::string_view term, std::string_view country, const FetchScope& scope = {}) override;
    std::map<std::string, LookupReading> lookupApps(const std::vector<std::string>& ids,
                                                    std::string_view country,
                                                    const FetchScope& scope = {}) override;
    std::optional<std::vector<std::string>> suggestions(std::string_view prefix,
                                                        const Market& market,
                                                        const FetchScope& scope = {}) override;

private:
    using Key = std::tuple<Store, std::string, std::string>;

    const Sleeper* m_clock;
    mutable std::mutex m_mutex;
    std::map<Key, std::vector<SearchResult>> m_answers;
    std::map<Key, std::size_t> m_served;
    SearchResult m_fallback = SearchResult::page(SearchPage{}, std::nullopt, std::nullopt);
    std::map<std::pair<std::string, std::string>,
             std::optional<std::vector<std::optional<std::string>>>>
        m_webTop;
    std::map<std::pair<std::string, std::string>,
             std::vector<std::optional<std::vector<std::optional<std::string>>>>>
        m_webTopAnswers;
    std::map<std::pair<std::string, std::string>, std::size_t> m_webTopServed;
    std::vector<std::pair<std::string, std::string>> m_webTopCalls;
    std::map<std::string, std::map<std::string, LookupReading>> m_lookups;
    std::vector<LookupCall> m_lookupCalls;
    std::function<void(const Call&, std::stop_token)> m_onSearch;
    std::vector<Call> m_calls;
};

// A listing collector that answers each phase from a script and records the phases asked.
class ScriptedCollector final : public ListingCollector {
public:
    struct Call {
        Listings of;
        std::optional<std::chrono::system_clock::time_point> until;
    };
    // Called for each collection; its result or throw is the collection's.
    std::function<CollectReport(Listings)> answer = [](Listings) { return CollectReport{}; };
    std::vector<Call> calls;

    CollectReport collect(Day day, Listings of,
                          std::optional<std::chrono::system_clock::time_point> until,
                          std::stop_token stop) override;
};

// The runner's phases that a run reaches only through the phases before them, called directly.
struct RunPhases {
    static void name(MeasurementRunner& runner,
                     const std::map<std::string, std::set<std::string>>& unnamed, Day day)
    {
        runner.name(unnamed, day, {});
    }
    static void keepNames(MeasurementRunner& runner, const std::vector<NamePage>& pages,
                          const TrackedApp* app, Day day, const Market& market)
    {
        runner.keepNames(pages, app, day, market);
    }
};

// Everything a runner needs, on a database file in a temporary folder and one virtual clock.
struct RunKit {
    TemporaryFolder folder;
    FakeSleeper clock;
    TalliskDatabase db;
    RunScenario scenario{db};
    ScriptedSearchService search{&clock};
    RunLock lock;
    MemoryHealthMarks marks;
    ScriptedCollector collector;
    // What the runner's free-space check reads.
    std::optional<std::int64_t> freeBytes = std::int64_t{50'000'000'000};

    explicit RunKit(FakeSleeper::TimePoint start = FakeSleeper::defaultStart());

    // The runner as the composition root builds it (spacing 1,200 s, retry 1,800 s, UTC), slots
    // in the plan's order, with or without the listing collector.
    MeasurementRunner runner(bool withCollector = false);
};

} // namespace tallisk::testing
