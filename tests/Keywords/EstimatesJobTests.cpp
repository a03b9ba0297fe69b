/*
 * Runs the estimate job and the scan's choice of markets and hosts on an in-memory database, with
 * a scripted store in place of the network. Keywords are tracked through EstimateKit; due() picks
 * those that need an estimate, and run() asks the store prefix by prefix through estimate() and
 * saves what it learns. An unanswered request saves nothing, which leaves the keyword due. The
 * scan tests use the same kit to rank an app's markets and to read a host's state for the day.
 */
#include "Keywords/OpportunityScan.h"
#include "Keywords/PopularityEstimates.h"
#include "Keywords/SuggestionBook.h"
#include "Records/HostDayState.h"
#include "Records/PopularityRow.h"
#include "Storage/DatabaseCircuitStore.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Search/SearchService.h"

#include "Support/RunKit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tallisk {
namespace {

const Day kEstimateDay{2025, 3, 9};
// A fixed instant for the time stamps, 20,000 whole days after the epoch and so not on
// kEstimateDay. What is due is decided from the Day alone, as due() gets no instant.
const std::chrono::system_clock::time_point kEstimateNow{std::chrono::hours(480'000)};

// Autocomplete by prefix as typed: a recorded list when there is one, else every word the prefix
// begins, in the order given; a prefix of a word in `silent` goes unanswered. Counts requests.
class WordSuggestions final : public SearchService {
public:
    // An exact match here wins over both `silent` and `words`, which is how a test sets a place
    // other than the one the words would give.
    std::map<std::string, std::vector<std::string>> lists;
    std::vector<std::string> words;
    std::set<std::string> silent;
    // Grows with each call of suggestions(), answered or not; the other lookups do not touch it.
    int asked = 0;

    // This and the next two overrides complete the interface and report no result.
    SearchResult search(std::string_view, const Market&, const FetchScope&) override
    {
        return SearchResult::offline();
    }
    std::optional<std::vector<std::optional<std::string>>>
    webTop(std::string_view, std::string_view, const FetchScope&) override
    {
        return std::nullopt;
    }
    std::map<std::string, LookupReading> lookupApps(const std::vector<std::string>&,
                                                    std::string_view, const FetchScope&) override
    {
        return {};
    }
    // Keeps two outcomes apart: no value means that the store did not answer, an empty list means
    // that it answered and suggests nothing.
    std::optional<std::vector<std::string>> suggestions(std::string_view prefix, const Market&,
                                                        const FetchScope&) override
    {
        asked += 1;
        if (const auto found = lists.find(std::string(prefix)); found != lists.end())
            return found->second;
        // Checked before `words`, so a silent word also hides other words that begin with the same
        // prefix.
        for (const auto& word : silent)
            if (word.starts_with(prefix)) return std::nullopt;
        std::vector<std::string> list;
        for (const auto& word : words)
            if (word.starts_with(prefix)) list.push_back(word);
        return list;
    }
};

// A fresh database, scenario and store for each kit, so nothing carries over between cases. The
// scenario is built on db, which therefore has to be declared before it.
struct EstimateKit {
    TalliskDatabase db = TalliskDatabase::inMemory();
    testing::RunScenario scenario{db};
    WordSuggestions store;
    int apps = 0;

    // Tracks a phrase from 30 days before the test day on. Without an app it makes a new one with
    // the next id ("501", "502" and so on); passing the returned app tracks a further phrase for
    // the same one.
    TrackedApp track(Store store, std::string_view text, std::string_view country,
                     std::optional<TrackedApp> app = std::nullopt)
    {
        if (!app) app = scenario.ownApp(store, std::to_string(500 + ++apps));
        scenario.track(*app, scenario.phrase(text, Market::on(store, country, "en")),
                       kEstimateDay.adding(-30));
        return *app;
    }
};

// Each keyword goes through one shared book, and the estimate returned must equal the one read
// back from the database.
TEST(PopularityEstimatesJob, storesTheValueOfWhatTheStoreSuggests)
{
    EstimateKit kit;
    // Only typed whole, and third in its list.
    kit.store.lists = {{"planners", {"planner", "planners pro", "planners"}}};
    kit.store.words = {"alpha"};
    SuggestionBook book{&kit.db, kit.store, Market::appStore("us", "en"), kEstimateDay,
                        kEstimateNow};

    // "alpha" is the first proposal for "a". For "planners" the shorter prefixes get empty lists,
    // because no entry of `words` begins with "p", so all eight letters are needed.
    struct Case {
        const char* term;
        std::int64_t value;
    };
    // Never suggested; first letter, first place; eight letters, third place (95 − 84 − 4 = 7,
    // raised to the floor of a suggested phrase).
    for (const Case c : {Case{"zzz", 5}, Case{"alpha", 95}, Case{"planners", 10}}) {
        const auto made =
            PopularityEstimates::estimate(c.term, book, kit.db, kEstimateDay, kEstimateNow);
        // Fatal, because the lines below read through the optional.
        ASSERT_TRUE(made) << c.term;
        EXPECT_EQ(made->value, c.value) << c.term;
        EXPECT_EQ(made->day, kEstimateDay) << c.term;
        EXPECT_EQ(kit.db.popularityEstimate(c.term, Store::appStore, "us"), made) << c.term;
    }
    // A keyword that is not suggested still gets a row, with the value 5 and no letters. This
    // keeps it apart from a keyword without an answer, which gets no row.
    EXPECT_EQ(kit.db.popularityEstimate("zzz", Store::appStore, "us")->letters, std::nullopt);
    EXPECT_EQ(kit.db.popularityEstimate("planners", Store::appStore, "us")->place, 3);

    // No answer: nothing stored.
    kit.store.silent = {"quiet"};
    EXPECT_EQ(PopularityEstimates::estimate("quiet", book, kit.db, kEstimateDay, kEstimateNow),
              std::nullopt);
    EXPECT_EQ(kit.db.popularityEstimate("quiet", Store::appStore, "us"), std::nullopt);
}

// "Photo Editor" is tracked three times, in two spellings and by two apps, but is due once, in the
// spelling tracked first. Within a store the terms are sorted: "apple" precedes "zebra" though it
// was tracked later.
TEST(PopularityEstimatesJob, dueListsEachStaleKeywordOnceGooglePlayFirst)
{
    EstimateKit kit;
    const auto app = kit.track(Store::appStore, "Photo Editor", "us");
    kit.track(Store::appStore, "photo editor", "us", app);
    kit.track(Store::appStore, "photo editor", "us"); // another app
    kit.track(Store::appStore, "budget", "us");
    kit.track(Store::googlePlay, "zebra", "fr");
    kit.track(Store::googlePlay, "apple", "fr");
    kit.track(Store::mac, "mac words", "us");
    kit.track(Store::iPad, "ads figure", "gb");
    kit.track(Store::appStore, "fresh", "us");
    kit.track(Store::appStore, "stale", "us");

    // Gives "ads figure" a weekly store-ads figure of 40 in gb. That keyword and "mac words" are
    // tracked but must be missing from the due list.
    const std::vector<PopularityRow> rows{{"ads figure", "gb", "2025-03-02", 40, {}, {}, {}}};
    kit.db.savePopularity(rows, kEstimateNow);
    // Made today and six days ago: fresh. Seven days ago: due again.
    const auto estimateOn = [&](const char* term, Day day) {
        kit.db.savePopularityEstimate(PopularityEstimate::of(1, 1, "x", day), term, Store::appStore,
                                      "us", kEstimateNow);
    };
    estimateOn("fresh", kEstimateDay.adding(-6));
    estimateOn("stale", kEstimateDay.adding(-7));

    // Flattened to store:country:term so that one comparison covers both content and order; Google
    // Play appears as "android".
    std::vector<std::string> listed;
    for (const auto& [term, market] : PopularityEstimates::due(kit.db, kEstimateDay))
        listed.push_back(std::string(rawValue(market.store)) + ":" + market.country + ":" + term);
    EXPECT_EQ(listed,
              (std::vector<std::string>{"android:fr:apple", "android:fr:zebra",
                                        "ios:us:Photo Editor", "ios:us:budget", "ios:us:stale"}));
}

// A run counts unanswered keywords in a row, and an answer starts that count again. Keywords
// without an answer are not stored and therefore come up again.
TEST(PopularityEstimatesJob, aRunStopsAtItsLimitOrAfterThreeUnansweredInARow)
{
    struct Case {
        const char* name;
        std::vector<std::string> terms; // tracked, in due order
        std::set<std::string> silent;
        int limit;
        int stored;
        int examined; // the last keyword asked for, by its place in `terms`
    };
    // The terms start with different letters, so a silent word cannot hide the prefixes of
    // another. In the second case "alpha" is stored, three keywords go unanswered and "echo" is
    // not reached. In the third, two go unanswered and the next two are stored.
    const std::vector<Case> cases{
        {"limit", {"alpha", "bravo", "charlie", "delta"}, {}, 3, 3, 3},
        {"three silent in a row",
         {"alpha", "bravo", "charlie", "delta", "echo"},
         {"bravo", "charlie", "delta"},
         40,
         1,
         4},
        {"two silent, then an answer",
         {"alpha", "bravo", "charlie", "delta"},
         {"alpha", "bravo"},
         40,
         2,
         4},
    };
    for (const auto& c : cases) {
        EstimateKit kit;
        for (const auto& term : c.terms)
            kit.track(Store::googlePlay, term, "fr");
        kit.store.words = c.terms;
        kit.store.silent = c.silent;
        EXPECT_EQ(PopularityEstimates::run(kit.db, kit.store, kEstimateDay, kEstimateNow, c.limit),
                  c.stored)
            << c.name;
        // What was left (unanswered or beyond the end) is still due, in its place.
        const auto left = PopularityEstimates::due(kit.db, kEstimateDay);
        // Each keyword not stored is still due: with five terms and one stored, four are left.
        EXPECT_EQ(left.size(), c.terms.size() - static_cast<std::size_t>(c.stored)) << c.name;
        // Applies when the run ended early: the last term was not reached, so it must still close
        // the list. In the third case all four terms were examined and "delta" was stored, so
        // there is nothing to check.
        if (static_cast<std::size_t>(c.examined) < c.terms.size()) {
            EXPECT_EQ(left.back().first, c.terms.back()) << c.name;
        }
    }

    // A stop requested before the start ends the run before its first request, although one
    // keyword is due.
    EstimateKit stopped;
    stopped.track(Store::googlePlay, "alpha", "fr");
    std::stop_source source;
    source.request_stop();
    EXPECT_EQ(PopularityEstimates::run(stopped.db, stopped.store, kEstimateDay, kEstimateNow, 40,
                                       source.get_token()),
              0);
    EXPECT_EQ(stopped.store.asked, 0);
}

// Counts per market are de 5, us 3, fr 3 and one each for the rest. Ties follow a fixed country
// order that is not alphabetical, since us precedes fr and ca precedes ar. The two Canadian
// markets then sort by language, although the French one was tracked first.
TEST(ScanMarkets, moreDistinctPhrasesFirstThenTheCountryOrderThenTheLanguage)
{
    EstimateKit kit;
    const auto app = kit.scenario.ownApp(Store::googlePlay, "com.example.app");
    const auto other = kit.scenario.ownApp(Store::googlePlay, "com.example.other");
    const auto on = [&](const TrackedApp& who, std::string_view text, std::string_view country,
                        std::string_view language = "en") {
        kit.scenario.track(
            who, kit.scenario.phrase(text, Market::on(Store::googlePlay, country, language)),
            kEstimateDay);
    };
    for (const auto* text : {"a", "b", "c"})
        on(app, text, "fr");
    for (const auto* text : {"a", "b", "c"})
        on(app, text, "us");
    for (const auto* text : {"a", "b", "c", "d", "e"})
        on(app, text, "de");
    // One phrase in three spellings counts once.
    for (const auto* text : {"Photo editor", "photo editor", "PHOTO  EDITOR"})
        on(app, text, "se");
    on(app, "x", "ca", "fr");
    on(app, "x", "ca", "en");
    on(app, "y", "ar");
    // Six phrases would put Japan first if the rows of another app were counted.
    for (const auto* text : {"a", "b", "c", "d", "e", "f"})
        on(other, text, "jp");
    const auto rows = kit.db.trackings();

    std::vector<std::string> order;
    for (const auto& market : OpportunityScan::markets(app, rows))
        order.push_back(market.country + ":" + market.language);
    EXPECT_EQ(order, (std::vector<std::string>{"de:en", "us:en", "fr:en", "ca:en", "ca:fr", "ar:en",
                                               "se:en"}));

    // The app keeps its id and only the store changes; the Google Play rows then no longer give it
    // any market.
    auto onAppStore = app;
    onAppStore.store = Store::appStore;
    EXPECT_TRUE(OpportunityScan::markets(onAppStore, rows).empty());
    auto onMac = app;
    onMac.store = Store::mac;
    EXPECT_TRUE(OpportunityScan::markets(onMac, rows).empty());
}

// Quiet depends on the host's row for that very day. Unreadable answers do not count against it
// ("calm" has two), and yesterday's openings and stop are ignored.
TEST(ScanMarkets, aHostIsQuietOnlyWithNoOpeningAndNoStopToday)
{
    EstimateKit kit;
    DatabaseCircuitStore circuits(kit.db);
    const auto state = [](std::int64_t openings, std::optional<FailureReason> stopped,
                          std::int64_t unreadable) {
        HostDayState made;
        made.openings = openings;
        made.stopped = stopped;
        made.unreadable = unreadable;
        return made;
    };
    circuits.save("calm", kEstimateDay, state(0, std::nullopt, 2));
    circuits.save("opened", kEstimateDay, state(1, std::nullopt, 0));
    circuits.save("stopped", kEstimateDay, state(0, FailureReason::formatChanged, 3));
    circuits.save("yesterday", kEstimateDay.adding(-1), state(3, FailureReason::blocked, 0));
    // Written past the circuit store, since save() takes a proper state. A row that cannot be
    // parsed counts as not quiet, whereas a host without a row is quiet.
    kit.db.saveHostDayState("garbled", kEstimateDay, "{not json");

    EXPECT_TRUE(OpportunityScan::quiet("calm", kit.db, kEstimateDay));
    EXPECT_TRUE(OpportunityScan::quiet("yesterday", kit.db, kEstimateDay));
    EXPECT_TRUE(OpportunityScan::quiet("never seen", kit.db, kEstimateDay));
    EXPECT_FALSE(OpportunityScan::quiet("opened", kit.db, kEstimateDay));
    EXPECT_FALSE(OpportunityScan::quiet("stopped", kit.db, kEstimateDay));
    EXPECT_FALSE(OpportunityScan::quiet("garbled", kit.db, kEstimateDay));
}

} // namespace
} // namespace tallisk
