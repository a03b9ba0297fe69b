/*
 * Follows a better keyword from raw text to a step shown to the user: mentions are scored into
 * candidates, a weekly scan searches them and stores each find, finds are judged against the
 * medians of the tracked keywords, and the weekly record and the steps read the stored finds back.
 * The first tests call the scoring and judging functions with plain values. The later ones share a
 * kit with an in-memory database and a scripted search. The scan's progress lives in that
 * database, as finds filed under a week label plus a setting that names the last completed week.
 * That is how a run picks up where the one before it stopped.
 */
#include "Consoles/AppleAdsClient.h"
#include "NextSteps/BetterKeywordFinder.h"
#include "NextSteps/NextSteps.h"
#include "NextSteps/NextStepsContext.h"
#include "NextSteps/NextStepsRules.h"
#include "NextSteps/OpportunityScanRun.h"
#include "Records/Demand.h"
#include "Records/HostDayState.h"
#include "Records/PopularityEstimate.h"
#include "Records/PopularityRow.h"
#include "Records/StoreApp.h"
#include "Storage/DatabaseCircuitStore.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Language.h"

#include "Support/FakeSleeper.h"
#include "Support/FetchRoad.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"
#include "Support/RunKit.h"
#include "Support/TestKeys.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using BetterKeywords::Candidate;
using BetterKeywords::Found;
using BetterKeywords::Source;

// This moment falls in mid-January 2027, not on the December days used below. It serves as a time
// stamp, while the day being tested is passed separately.
const std::chrono::system_clock::time_point kScanNow{std::chrono::hours(500'000)};

// --- Candidates and judging

TEST(BetterKeywordCandidates, mentionsAreWeighedBySourceAndTheHeaviestSourceNamesTheCandidate)
{
    // A competitor's term weighs 3 for each app using it, a list 2 and an app ahead 1, so "photo
    // editor" gets 6 + 4 + 1 = 11. The first list holds it twice, in other case and spacing, so
    // texts are normalised before they are counted. The app title gives it as the part after the
    // colon.
    const auto scored =
        BetterKeywords::candidates({{"photo editor", 2}, {"collage maker", 2}},
                                   {{"Photo Editor", "photo  editor", "collage maker"},
                                    {"photo editor", "collage maker"},
                                    {"collage maker", "picture frames"}},
                                   {{std::string("Pixo: Photo Editor"), std::nullopt},
                                    {std::string("Frames"), "picture frames"},
                                    {std::string("Shop"), "picture frames"}},
                                   {}, {}, 10);
    const auto find = [&](std::string_view term) {
        // A missing term gives a blank candidate, so the comparison fails with a readable
        // difference instead of reading past the end.
        const auto at = std::ranges::find(scored, term, &Candidate::term);
        return at == scored.end() ? Candidate{} : *at;
    };
    // 3 × 2 apps, two lists (each counts once), one app ahead.
    EXPECT_EQ(find("photo editor"), (Candidate{"photo editor", Source::competitor, 11}));
    // competitor 6 against suggested 6: the earlier source wins.
    EXPECT_EQ(find("collage maker"), (Candidate{"collage maker", Source::competitor, 12}));
    // suggested 2 against topTen 2.
    EXPECT_EQ(find("picture frames"), (Candidate{"picture frames", Source::suggested, 4}));
    EXPECT_EQ(BetterKeywords::candidates({{"photo editor", 2}}, {}, {}, {}, {}, 5).front().score,
              6);
    // An app count of 0 is raised to 1, which gives 3 × 1 and not a score of nothing.
    EXPECT_EQ(BetterKeywords::candidates({{"photo editor", 0}}, {}, {}, {}, {}, 5).front().score,
              3);
    // The last argument caps how many candidates come back, and 0 gives none.
    EXPECT_TRUE(BetterKeywords::candidates({{"photo editor", 2}}, {}, {}, {}, {}, 0).empty());
}

TEST(BetterKeywordCandidates, titlesLongPhrasesExcludedTextsBrandsAndLittleWordsAreDropped)
{
    // Seven of the ten terms must go: five words are too many, a bar or a spaced hyphen marks a
    // title, "ab" is too short and "the and" holds nothing but little words. "Éditeur Photo"
    // equals the excluded text once case and accents are folded, and "mivo budget" contains a
    // brand.
    const std::vector<CompetitorTerm> terms{{"one two three four five", 1},
                                            {"photo | editor", 1},
                                            {"photo - editor", 1},
                                            {"ab", 1},
                                            {"the and", 1},
                                            {"Éditeur Photo", 1},
                                            {"mivo budget", 1},
                                            {"budget planner", 1},
                                            {"planner budget", 1},
                                            {"budget planner app", 1}};
    const auto kept = BetterKeywords::candidates(terms, {}, {}, {"editeur photo"}, {"Mivo"}, 10);
    std::vector<std::string> order;
    for (const auto& candidate : kept)
        order.push_back(candidate.term);
    // All three score 3, so the score can't order them: the three-word phrase leads although it
    // came last in the input. The same two words in another order stay two separate candidates.
    EXPECT_EQ(order,
              (std::vector<std::string>{"budget planner app", "budget planner", "planner budget"}));
}

TEST(BetterKeywordCandidates, aOneWordShortNameIsABrandUnlessAnotherNameUsesTheWord)
{
    TrackedApp app;
    app.store = Store::appStore;
    app.isMine = true;
    app.name = "Mivo: Budget Planner";
    // The short name is the part before the colon or the spaced hyphen. Both are one word here,
    // and neither word turns up in another app's texts.
    EXPECT_EQ(BetterKeywords::brands(app, {app}, {{std::string("Zeno - Photo Lab"), std::nullopt}}),
              (std::set<std::string>{"mivo", "zeno"}));
    // Each name now cancels the other: "mivo" is used in the rival's subtitle, and "budget" is
    // used in the app's own title. Both count as ordinary words, so phrases with them stay open to
    // the scan.
    EXPECT_EQ(BetterKeywords::brands(app, {app}, {{std::string("Budget"), "mivo for money"}}),
              std::set<std::string>{});
}

// Builds an answered find without a spelling correction, searched on 14 December to a depth of
// 250. Tests that need another state change the field afterwards.
Found judged(std::optional<std::int64_t> popularity, bool estimated,
             std::optional<std::int64_t> difficulty, std::optional<std::int64_t> rank)
{
    Found found;
    found.term = "photo editor";
    found.popularity = popularity;
    found.estimated = estimated;
    found.difficulty = difficulty;
    found.rank = rank;
    found.depth = 250;
    found.day = Day{2026, 12, 14};
    return found;
}

TEST(BetterKeywordJudge, aFindIsBetterWhenMoreSearchedAndNoHarderOrAlreadyRanked)
{
    // The three lists are known popularities, estimated popularities and difficulties. Their
    // medians are 40, none and 35, as two estimates are too few for a median.
    const BetterKeywords::Baseline base{{30, 40, 50}, {20, 35}, {25, 35, 45}};
    struct Case {
        const char* name;
        Found found;
        bool popularAndEasier;
        bool alreadyRanks;
    };
    // The limits sit right at these values. Popularity must be above the median (41 passes, 40
    // doesn't), while difficulty may equal it (35 passes). A rank counts up to 30, and then only
    // with a popularity above 5, so 6 passes at rank 30 and 5 fails even at rank 3. The estimate
    // of 90 has no median of estimates to beat.
    const std::vector<Case> cases{
        {"more and easier", judged(41, false, 35, std::nullopt), true, false},
        {"equal popularity", judged(40, false, 20, std::nullopt), false, false},
        {"estimates only against estimates", judged(90, true, 20, std::nullopt), false, false},
        {"ranked 30 with 6", judged(6, false, std::nullopt, 30), false, true},
        {"ranked 31", judged(60, false, std::nullopt, 31), false, false},
        {"popularity 5", judged(5, false, std::nullopt, 3), false, false},
        {"both", judged(70, false, 10, 4), true, true},
    };
    for (const auto& c : cases) {
        const auto reading = BetterKeywords::judge(c.found, "fr", base);
        EXPECT_EQ(reading.has_value(), c.popularAndEasier || c.alreadyRanks) << c.name;
        if (!reading) continue;
        EXPECT_EQ(reading->popularAndEasier, c.popularAndEasier) << c.name;
        EXPECT_EQ(reading->alreadyRanks, c.alreadyRanks) << c.name;
        // The medians are filled in whichever reason holds, even for the find at rank 30 that has
        // no difficulty of its own.
        EXPECT_EQ(reading->yourPopularity, 40.0) << c.name;
        EXPECT_EQ(reading->yourDifficulty, 35.0) << c.name;
    }
    // The next three start from the "both" case, which passes on two counts, and change one thing
    // each. A corrected spelling, a search without an answer or a missing popularity is enough to
    // rule a find out.
    auto corrected = judged(70, false, 10, 4);
    corrected.corrected = "photo editing";
    EXPECT_FALSE(BetterKeywords::judge(corrected, "fr", base));
    auto unanswered = judged(70, false, 10, 4);
    unanswered.answered = false;
    EXPECT_FALSE(BetterKeywords::judge(unanswered, "fr", base));
    EXPECT_FALSE(BetterKeywords::judge(judged(std::nullopt, false, 10, 4), "fr", base));

    // Fewer than three figures give no median. An even count takes the mean of the middle two: 1,
    // 4, 5, 9 gives (4 + 5) / 2 = 4.5.
    EXPECT_FALSE(BetterKeywords::median({5, 1}));
    EXPECT_EQ(BetterKeywords::median({9, 1, 5}), 5.0);
    EXPECT_EQ(BetterKeywords::median({4, 1, 9, 5}), 4.5);
}

TEST(BetterKeywordJudge, orderPutsTwoReasonsFirstThenTheRankThenThePopularity)
{
    const auto reading = [](std::int64_t popularity, std::optional<std::int64_t> rank,
                            bool easier) {
        BetterKeywordReading::Market made;
        made.popularity = popularity;
        made.rank = rank;
        made.popularAndEasier = easier;
        // Any rank counts as a reason here, without the limit of 30, because these tests are about
        // the order and not about the judging.
        made.alreadyRanks = rank.has_value();
        return made;
    };
    const auto both = reading(10, 20, true);
    const auto third = reading(45, 3, false);
    const auto twelfth = reading(60, 12, false);
    const auto twelfthLess = reading(45, 12, false);
    const auto unranked = reading(90, std::nullopt, true);
    // The popularities are chosen to pull against the order. The first has the lowest, 10, but two
    // reasons; rank 3 with 45 comes before rank 12 with 60; and the unranked one comes last in
    // spite of its 90. Popularity decides only between the two at rank 12.
    const std::vector ordered{both, third, twelfth, twelfthLess, unranked};
    // A smaller key means a better find. Comparing neighbours is enough, since a strict order
    // carries over from pair to pair.
    for (std::size_t i = 1; i < ordered.size(); ++i)
        EXPECT_LT(BetterKeywords::order(ordered[i - 1]), BetterKeywords::order(ordered[i])) << i;
    // The lead is the best market by that same order, not the first in the list. Equal markets
    // still give one, and an empty reading gives none.
    EXPECT_EQ((BetterKeywordReading{{twelfth, third, twelfthLess}}.lead()), third);
    EXPECT_EQ((BetterKeywordReading{{twelfthLess, twelfthLess}}.lead()), twelfthLess);
    EXPECT_FALSE(BetterKeywordReading{}.lead());
}

// --- The scan

// Words any store would suggest; each makes a one-word candidate.
const std::vector<std::string> kWords{"amber",   "birch",  "cedar",  "delta",   "ember",  "fjord",
                                      "grove",   "heron",  "indigo", "juniper", "koala",  "lotus",
                                      "maple",   "nectar", "olive",  "pearl",   "quartz", "raven",
                                      "saffron", "tulip",  "umber",  "violet",  "willow"};

// Everything a scan needs, without a network. The members are built from top to bottom and depend
// on one another: the scenario writes into the database, and the app is created through the
// scenario.
struct ScanKit {
    TalliskDatabase db = TalliskDatabase::inMemory();
    testing::RunScenario scenario{db};
    testing::ScriptedSearchService search;
    Day today{2026, 12, 15};
    TrackedApp app = scenario.ownApp(Store::googlePlay, "com.example.mivo", "Mivo");

    // A tracked phrase in the country, with 21 suggested words stored for it today.
    void market(std::string_view country)
    {
        const auto market = Market::on(Store::googlePlay, country, "en");
        scenario.track(app, scenario.phrase("budget", market), today.adding(-30));
        // There are 21 words stored, one more than a scan takes for a market, so a count of 20 in
        // the tests shows the cap at work. The key must come from the same market the phrase is
        // tracked in, or the scan would find no suggestions.
        db.saveSuggestions(today, Demand::cacheKey(market), "budget",
                           std::vector<std::string>(kWords.begin(), kWords.begin() + 21), kScanNow);
    }
    OpportunityScan::Report run(Day day, int budget = OpportunityScan::searchesPerLaunch)
    {
        // The empty argument is the store ads lookup, so these runs have no such figures to draw
        // on.
        return OpportunityScan::run(db, search, day, kScanNow, {}, budget);
    }
    std::map<std::string, int> searchedBy() const
    {
        std::map<std::string, int> counts;
        for (const auto& call : search.calls())
            counts[call.country] += 1;
        return counts;
    }
};

TEST(OpportunityScan, aBudgetSpreadsTheWeekOverDailyRunsThatGoOnWhereTheLastStopped)
{
    ScanKit kit;
    for (const auto* country : {"us", "fr", "de"})
        kit.market(country);

    // Three markets of 20 words make 60 searches, and one run may do 25. The first run takes all
    // 20 for us and 5 for fr, the second the other 15 for fr and 10 for de, which leaves 10 for
    // the third.
    EXPECT_EQ(kit.run(kit.today),
              (OpportunityScan::Report{25, 0, false, OpportunityScan::Stop::budget}));
    EXPECT_EQ(kit.searchedBy(), (std::map<std::string, int>{{"us", 20}, {"fr", 5}}));

    EXPECT_EQ(kit.run(kit.today.adding(1)).stopped, OpportunityScan::Stop::budget);
    EXPECT_EQ(kit.searchedBy(), (std::map<std::string, int>{{"us", 20}, {"fr", 20}, {"de", 10}}));
    // The week's label isn't written while searches are left, and that is what lets the next run
    // go on.
    EXPECT_EQ(kit.db.setting(OpportunityScan::weekKey), std::nullopt);

    // The last ten complete the week; a later run of the week does nothing.
    EXPECT_EQ(kit.run(kit.today.adding(2)), (OpportunityScan::Report{10, 0, true, std::nullopt}));
    EXPECT_EQ(kit.db.setting(OpportunityScan::weekKey), "2026-12-06");
    EXPECT_EQ(kit.run(kit.today.adding(3)), (OpportunityScan::Report{0, 0, true, std::nullopt}));
    EXPECT_EQ(kit.search.calls().size(), 60U);
}

TEST(OpportunityScan, aMarketWhoseHostOpenedItsCircuitTodayIsSkippedAndTheWeekStaysOpen)
{
    ScanKit kit;
    kit.market("us");
    // One opening is enough to skip the host's markets for that day. The state is filed by host
    // and day, so both must match what the scan looks up.
    HostDayState opened;
    opened.openings = 1;
    DatabaseCircuitStore(kit.db).save(std::string(searchHost(Store::googlePlay)), kit.today,
                                      opened);

    // Being skipped isn't reported as a stop. The missing stop reason together with an unfinished
    // week says that the run went through but left a market for another day.
    EXPECT_EQ(kit.run(kit.today), (OpportunityScan::Report{0, 0, false, std::nullopt}));
    EXPECT_TRUE(kit.search.calls().empty());
    EXPECT_EQ(kit.db.setting(OpportunityScan::weekKey), std::nullopt);
}

TEST(OpportunityScan, theWeekLabelIsTheLastCompleteWeekAndNineWeeksOfFindsAreKept)
{
    ScanKit kit; // an app without trackings: nothing to search
    Found old = judged(std::nullopt, false, std::nullopt, std::nullopt);
    const auto market = Market::on(Store::googlePlay, "us", "en");
    // Counting back from 6 December, 11 October is the ninth weekly label and 4 October the tenth.
    // The older find is therefore the one that goes.
    kit.db.saveOpportunity(old, *kit.app.id, market, Day{2026, 10, 4}, kScanNow);
    kit.db.saveOpportunity(old, *kit.app.id, market, Day{2026, 10, 11}, kScanNow);

    // Weeks start on Sunday and are labelled by that day. 15 December 2026 is a Tuesday in the
    // week of the 13th, so the last complete week is that of the 6th. The 13th already belongs to
    // the new week, while the 12th still looks back to 29 November.
    EXPECT_EQ(OpportunityScan::week(kit.today), (Day{2026, 12, 6}));
    EXPECT_EQ(OpportunityScan::week(Day{2026, 12, 13}), (Day{2026, 12, 6}));
    EXPECT_EQ(OpportunityScan::week(Day{2026, 12, 12}), (Day{2026, 11, 29}));
    // A week with nothing to search is complete at once, and the same run clears out the old
    // finds.
    EXPECT_TRUE(kit.run(kit.today).weekDone);
    EXPECT_EQ(kit.db.setting(OpportunityScan::weekKey), "2026-12-06");
    EXPECT_TRUE(kit.db.opportunities(*kit.app.id, market, Day{2026, 10, 4}).empty());
    EXPECT_EQ(kit.db.opportunities(*kit.app.id, market, Day{2026, 10, 11}).size(), 1U);
}

TEST(OpportunityScan, aFailedSearchStopsTheRunOrLeavesAnUnansweredFind)
{
    struct Case {
        const char* name;
        SearchResult answer;
        std::optional<OpportunityScan::Stop> stopped;
    };
    // The first four stop the run at the first word without storing anything, so that word is
    // still open for a later run. An app that isn't found is an answer about the one word, so the
    // scan notes it and moves on.
    const std::vector<Case> cases{
        {"blocked", SearchResult::failed(FailureReason::blocked), OpportunityScan::Stop::blocked},
        {"format", SearchResult::failed(FailureReason::formatChanged),
         OpportunityScan::Stop::blocked},
        {"transient", SearchResult::failed(FailureReason::transient),
         OpportunityScan::Stop::unanswered},
        {"offline", SearchResult::offline(), OpportunityScan::Stop::offline},
        {"not found", SearchResult::failed(FailureReason::appNotFound), std::nullopt},
    };
    for (const auto& c : cases) {
        ScanKit kit;
        kit.market("us");
        kit.search.setFallback(c.answer);
        const auto report = kit.run(kit.today);
        EXPECT_EQ(report.stopped, c.stopped) << c.name;
        // Zero in the last case as well, although it stores 20 finds: a search without a usable
        // answer isn't counted.
        EXPECT_EQ(report.searched, 0) << c.name;
        const auto finds = kit.db.opportunities(
            *kit.app.id, Market::on(Store::googlePlay, "us", "en"), Day{2026, 12, 6});
        EXPECT_EQ(finds.size(), c.stopped ? 0U : 20U) << c.name;
        if (!c.stopped) {
            EXPECT_FALSE(finds.front().answered);
            // The depth is set even for an unanswered find, and on Google Play it is 30, not the
            // 250 of the App Store.
            EXPECT_EQ(finds.front().depth, 30);
        }
    }
}

TEST(OpportunityScan, figuresComeFromStoreAdsThenStoredFiguresThenFreshEstimatesThenLive)
{
    ScanKit kit;
    const auto app = kit.scenario.ownApp(Store::appStore, "4242", "Mivo");
    const auto market = Market::appStore("us", "en");
    kit.scenario.track(app, kit.scenario.phrase("budget", market), kit.today.adding(-30));
    kit.db.saveSuggestions(kit.today, Demand::cacheKey(market), "budget",
                           std::vector<std::string>{"amber", "birch", "cedar", "delta"}, kScanNow);
    kit.search.setFallback(SearchResult::page(testing::pageOf({"1", "4242"}), std::nullopt,
                                              std::nullopt)); // ranked 2nd everywhere
    // A stored figure for the very week being scanned. It counts as a real popularity, so the find
    // isn't marked as estimated.
    PopularityRow weekly;
    weekly.term = "birch";
    weekly.country = "us";
    weekly.week = "2026-12-06";
    weekly.popularity = 55;
    kit.db.savePopularity(std::span<const PopularityRow>(&weekly, 1), kScanNow);
    // Six days old is the oldest age tested here that still counts as fresh. The estimate gives 83
    // below.
    kit.db.savePopularityEstimate(PopularityEstimate::of(2, 1, "ce", kit.today.adding(-6)), "cedar",
                                  Store::appStore, "us", kScanNow);
    // Seven days old: no longer fresh, so a live estimate is asked, which the store leaves
    // unanswered.
    kit.db.savePopularityEstimate(PopularityEstimate::of(1, 1, "d", kit.today.adding(-7)), "delta",
                                  Store::appStore, "us", kScanNow);
    std::vector<std::string> asked;
    // Stands in for the store ads. It notes which terms it was asked for and knows a figure for
    // just one, so the other three have to fall through to the later sources.
    const OpportunityScan::AppleLookup apple = [&](const std::vector<std::string>& terms,
                                                   const Market&) {
        asked = terms;
        return std::optional<std::map<std::string, std::int64_t>>({{"amber", 70}});
    };

    const auto report = OpportunityScan::run(kit.db, kit.search, kit.today, kScanNow, apple, 25);
    // The ScanKit's own Google Play app has nothing to search.
    EXPECT_EQ(report, (OpportunityScan::Report{4, 3, false, std::nullopt}));
    // The ads are asked about all four terms at once, including birch and cedar, which already
    // have stored figures: the lookup comes before the database.
    EXPECT_EQ(asked, (std::vector<std::string>{"amber", "birch", "cedar", "delta"}));
    std::map<std::string, std::pair<std::optional<std::int64_t>, bool>> figures;
    for (const auto& found : kit.db.opportunities(*app.id, market, Day{2026, 12, 6}))
        figures[found.term] = {found.popularity, found.estimated};
    // The flag beside each figure tells a real popularity (false) from an estimate (true), and
    // judging compares each kind with its own median.
    EXPECT_EQ(figures["amber"], std::make_pair(std::optional<std::int64_t>(70), false));
    EXPECT_EQ(figures["birch"], std::make_pair(std::optional<std::int64_t>(55), false));
    EXPECT_EQ(figures["cedar"], std::make_pair(std::optional<std::int64_t>(83), true));
    EXPECT_EQ(figures["delta"].first, std::nullopt);
}

// A refused key shows in the log once per run, not once per market, and the scan still gives
// the finds the figures it can find elsewhere.
TEST(OpportunityScan, aRefusedStoreAdsKeyIsToldOnceAndTheScanGoesOnWithEstimates)
{
    ScanKit kit;
    const auto app = kit.scenario.ownApp(Store::appStore, "4242", "Mivo");
    for (const auto* country : {"us", "gb"}) {
        const auto market = Market::appStore(country, "en");
        kit.scenario.track(app, kit.scenario.phrase("budget", market), kit.today.adding(-30));
        kit.db.saveSuggestions(kit.today, Demand::cacheKey(market), "budget",
                               std::vector<std::string>{"amber"}, kScanNow);
        // Two days old and so still fresh. This is the figure both markets must fall back on once
        // the ads give nothing.
        kit.db.savePopularityEstimate(PopularityEstimate::of(1, 1, "a", kit.today.adding(-2)),
                                      "amber", Store::appStore, country, kScanNow);
    }
    kit.search.setFallback(
        SearchResult::page(testing::pageOf({"1", "4242"}), std::nullopt, std::nullopt));

    testing::LoopbackServer server;
    // The token request is the first step of the sign-in, so refusing it keeps the client from
    // ever asking for a popularity.
    server.on("POST", "appleid.apple.com", "/auth/oauth2/token",
              testing::LoopbackServer::Answer::text(R"({"error":"invalid_client"})", 400));
    testing::LoopbackTransport transport{server};
    testing::FakeSleeper sleeper;
    testing::FetchRoad road{transport, sleeper};
    // The client signs with a fresh test key and takes its time from the fake sleeper, the same
    // clock the fetcher waits on.
    const AppleAdsClient client(road.fetcher, {"client", "team", "key", testing::newP256PEM()},
                                [&] { return sleeper.now(); });
    int told = 0;
    const auto apple =
        OpportunityScan::applePopularity(client, kit.today, [&](std::exception_ptr error) {
            // Checking the type here makes sure the scan passes on the sign-in failure itself and
            // not some later error.
            told += 1;
            EXPECT_THROW(std::rethrow_exception(error), AppleAdsAuth::Failure);
        });

    EXPECT_EQ(OpportunityScan::run(kit.db, kit.search, kit.today, kScanNow, apple, 25),
              (OpportunityScan::Report{2, 2, true, std::nullopt}));
    // The two counts differ on purpose: the refusal is met in each market, but the callback hears
    // of the first one only.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(server.requests().size(), 2U); // each market asked, each refused
    for (const auto* country : {"us", "gb"}) {
        const auto finds =
            kit.db.opportunities(*app.id, Market::appStore(country, "en"), Day{2026, 12, 6});
        ASSERT_EQ(finds.size(), 1U) << country;
        EXPECT_EQ(finds.front().popularity, 95) << country;
        EXPECT_TRUE(finds.front().estimated) << country;
    }
}

TEST(OpportunityScan, aPageGivesTheRankTheCorrectionOrNoAnswerForAnAppName)
{
    TrackedApp app;
    app.storeID = "42";
    const Candidate candidate{"mivo", Source::suggested, 2};
    const auto market = Market::appStore("fr", "fr");
    // The app's own id is seventh in the page. The depth of 250 below belongs to the store and
    // doesn't shrink to the seven results given.
    auto page = testing::pageOf({"1", "2", "3", "4", "5", "6", "42"});
    auto found = OpportunityScan::found(candidate, page, app, market, Day{2026, 12, 15});
    EXPECT_TRUE(found.answered);
    EXPECT_EQ(found.rank, 7);
    EXPECT_EQ(found.depth, 250);

    // With a correction the results belong to "miro", so a rank among them would say nothing about
    // "mivo". The rank is dropped although the app is still seventh.
    page.spellCorrection = "miro";
    found = OpportunityScan::found(candidate, page, app, market, Day{2026, 12, 15});
    EXPECT_EQ(found.rank, std::nullopt);
    EXPECT_EQ(found.corrected, "miro");

    // Cleared first, so that the app name alone decides the next result.
    page.spellCorrection.reset();
    // The third result now has the searched word as its short name, which makes the word an app's
    // name and not a phrase worth targeting. The find is stored as unanswered, so it drops out of
    // both the judging and the counts.
    page.top[2].name = "Mivo: Budget Planner";
    found = OpportunityScan::found(candidate, page, app, market, Day{2026, 12, 15});
    EXPECT_FALSE(found.answered);
    EXPECT_EQ(found.rank, std::nullopt);
}

// --- The weekly record and the steps

TEST(BetterKeywordWeek, aCompleteWeekSummarisesItsSearchesAndTheNextStart)
{
    ScanKit kit;
    auto app = kit.scenario.ownApp(Store::appStore, "4242", "Mivo");
    const auto week = OpportunityScan::week(kit.today);
    // Even numbers go to France and odd ones to Germany, while the first six are dated the 13th
    // and the rest the 14th. The record has to join both markets and span both days.
    for (int i = 0; i < 12; ++i) {
        auto found = judged(std::nullopt, false, std::nullopt, std::nullopt);
        found.term = kWords[static_cast<std::size_t>(i)];
        found.day = Day{2026, 12, i < 6 ? 13 : 14};
        kit.db.saveOpportunity(found, *app.id, Market::appStore(i % 2 ? "de" : "fr", "fr"), week,
                               kScanNow);
    }
    // Another store's finds and unanswered ones do not count.
    auto other = judged(std::nullopt, false, std::nullopt, std::nullopt);
    other.term = "willow";
    kit.db.saveOpportunity(other, *app.id, Market::on(Store::iPad, "fr", "fr"), week, kScanNow);
    other.answered = false;
    other.term = "violet";
    kit.db.saveOpportunity(other, *app.id, Market::appStore("fr", "fr"), week, kScanNow);
    // Writing the week's own label marks it as complete. Without it the record would describe a
    // search still going on.
    kit.db.setSetting(OpportunityScan::weekKey, "2026-12-06");

    const auto record = BetterKeywords::week(kit.db, app, kit.today, {}, kit.db.trackings(), false);
    ASSERT_TRUE(record);
    // The first day on which the week label moves on: 20 December is the next Sunday.
    EXPECT_EQ(record->next, (Day{2026, 12, 20}));
    // Still 12, so neither the iPad find nor the unanswered one was counted.
    EXPECT_EQ(record->latest->phrases, 12);
    {
        // The language is set for the length of the block, so each summary is built in its own and
        // the setting is undone in between.
        const Strings::ScopedLanguage english(UILanguage::en);
        EXPECT_EQ(BetterKeywords::summary(*record),
                  "Searched from 13 Dec to 14 Dec: 12 phrases measured (France and Germany). Next "
                  "search on 20 Dec.");
    }
    {
        const Strings::ScopedLanguage french(UILanguage::fr);
        EXPECT_EQ(BetterKeywords::summary(*record),
                  "Cherché du 13/12 au 14/12 : 12 expressions mesurées (France et Allemagne). "
                  "Prochaine recherche le 20/12.");
    }

    kit.db.setSetting(OpportunityScan::weekKey, "2026-11-29");
    const auto open = BetterKeywords::week(kit.db, app, kit.today, {}, kit.db.trackings(), false);
    // An older label leaves the week open, and an open week has no next date to show.
    EXPECT_FALSE(open->done);
    EXPECT_EQ(open->next, std::nullopt);
    // The fourth argument is a set of app ids to leave out, and an app in it has no record at all.
    EXPECT_FALSE(BetterKeywords::week(kit.db, app, kit.today, {*app.id}, {}, false));
    auto planned = app;
    // An app with a draft id isn't in the store yet, so it gets no record either.
    planned.storeID = "draft-1";
    EXPECT_FALSE(BetterKeywords::week(kit.db, planned, kit.today, {}, {}, false));
}

TEST(BetterKeywordWeek, theEmptyLinesSayWhyNoBetterKeywordShows)
{
    ScanKit kit; // a Google Play app
    const auto market = Market::on(Store::googlePlay, "fr", "fr");
    kit.scenario.track(kit.app, kit.scenario.phrase("budget", market), kit.today.adding(-30));
    const auto week = OpportunityScan::week(kit.today);
    for (int i = 0; i < 8; ++i) {
        // No popularity, difficulty or rank: these finds count as measured but can't be judged
        // better, which is what leads to the empty lines.
        auto found = judged(std::nullopt, false, std::nullopt, std::nullopt);
        found.term = kWords[static_cast<std::size_t>(i)];
        kit.db.saveOpportunity(found, *kit.app.id, market, week, kScanNow);
    }
    const Strings::ScopedLanguage english(UILanguage::en);
    const auto record = [&] {
        // Reads the record again on each call, so the settings and the circuit state written
        // further down show up in the later checks.
        return *BetterKeywords::week(kit.db, kit.app, kit.today, {}, kit.db.trackings(), true);
    };

    kit.db.setSetting(OpportunityScan::weekKey, "2026-12-06");
    EXPECT_EQ(BetterKeywords::emptyTitle(record()), "No better keyword this week");
    // The first line speaks for the whole week, so it appears only once the week is complete. It
    // is gone from the second set of lines below, where the week is still open.
    EXPECT_EQ(BetterKeywords::emptyLines(record()),
              (std::vector<std::string>{
                  "None of the phrases searched is searched more than most of your keywords with "
                  "an easier top 10, and your app isn’t in the top 30 of any.",
                  "Google Play shows no review counts, so no difficulty: only a phrase where your "
                  "app is already in the top 30 can come up."}));
    EXPECT_TRUE(record().fewToCompare.empty()); // no difficulty on Google Play at all

    // Not complete yet, and the store's host in trouble today.
    kit.db.setSetting(OpportunityScan::weekKey, "2026-11-29");
    HostDayState opened;
    opened.openings = 1;
    DatabaseCircuitStore(kit.db).save(std::string(searchHost(Store::googlePlay)), kit.today,
                                      opened);
    EXPECT_TRUE(record().storeBusy);
    EXPECT_EQ(BetterKeywords::emptyTitle(record()), "No better keyword so far this week");
    EXPECT_EQ(BetterKeywords::emptyLines(record()),
              (std::vector<std::string>{
                  "Google Play shows no review counts, so no difficulty: only a phrase where your "
                  "app is already in the top 30 can come up.",
                  "Google Play asked Ranquill to slow down today: the search goes on tomorrow."}));
    EXPECT_EQ(BetterKeywords::summary(record()),
              "Searching this week: 8 phrases measured so far (France). Ranquill goes on at its "
              "next launch.");
}

TEST(BetterKeywordWeek, aCompleteWeekWithOnlyUnansweredFindsHadNothingToSearch)
{
    ScanKit kit;
    const auto market = Market::on(Store::googlePlay, "fr", "fr");
    auto found = judged(std::nullopt, false, std::nullopt, std::nullopt);
    // The single find has no answer, so the week is complete but has nothing measured, and the
    // record has no latest search to report.
    found.answered = false;
    kit.db.saveOpportunity(found, *kit.app.id, market, OpportunityScan::week(kit.today), kScanNow);
    kit.db.setSetting(OpportunityScan::weekKey, "2026-12-06");
    const auto record = BetterKeywords::week(kit.db, kit.app, kit.today, {}, {}, false);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->latest, std::nullopt);
    const Strings::ScopedLanguage english(UILanguage::en);
    EXPECT_EQ(BetterKeywords::summary(*record),
              "No phrase to search this week: Ranquill needs your keywords’ suggestions and top "
              "10s. Next search on 20 Dec.");

    // The week before's searches are what was searched last while this week's has not begun.
    auto earlier = judged(std::nullopt, false, std::nullopt, std::nullopt);
    // Overrides the helper's date of 14 December, so the summary has to take the day from this
    // find and not from the present week.
    earlier.day = Day{2026, 12, 1};
    kit.db.saveOpportunity(earlier, *kit.app.id, market, Day{2026, 11, 29}, kScanNow);
    // With this week marked open and holding no answered find, the record falls back to the week
    // before, where one phrase was measured.
    kit.db.setSetting(OpportunityScan::weekKey, "2026-11-29");
    EXPECT_EQ(
        BetterKeywords::summary(*BetterKeywords::week(kit.db, kit.app, kit.today, {}, {}, false)),
        "Last searched on 1 Dec: 1 phrase measured (France). This week’s search starts at "
        "Ranquill’s next launch.");
}

// The markets where the tracked keywords lack figures to compare with, each country once.
TEST(BetterKeywordWeek, fewToCompareNamesTheScannedCountriesShortOfFigures)
{
    ScanKit kit;
    const auto app = kit.scenario.ownApp(Store::appStore, "4242", "Mivo");
    // Five known review counts among the first results: a difficulty.
    const auto measured = [&](const Phrase& phrase, std::string_view country) {
        std::vector<SearchEntry> entries;
        std::vector<StoreApp> apps;
        for (int i = 0; i < 5; ++i) {
            // The ids are built from the country and a number, so phrases in the same country
            // share the same five apps, with 100 to 500 ratings.
            const auto id = std::string(country) + std::to_string(i);
            entries.push_back({id, "App " + id, std::nullopt});
            StoreApp stored;
            stored.store = Store::appStore;
            stored.storeID = id;
            stored.country = std::string(country);
            stored.name = "App " + id;
            stored.face.ratingCount = 100 * (i + 1);
            stored.seenAt = kScanNow;
            apps.push_back(stored);
        }
        // The results and the apps are stored apart and joined by store id. Both are needed, since
        // the entries carry the order and the apps carry the rating counts.
        kit.db.saveSerp(kit.today, *phrase.id, entries);
        kit.db.saveStoreApps(apps);
    };
    // The two flags give a keyword its popularity and its difficulty separately, so a market can
    // have enough of one and lack the other.
    const auto tracked = [&](std::string_view text, const Market& market, bool estimate,
                             bool difficulty) {
        const auto phrase = kit.scenario.phrase(text, market);
        kit.scenario.track(app, phrase, kit.today.adding(-30));
        if (estimate)
            kit.db.savePopularityEstimate(PopularityEstimate::of(2, 1, "x", kit.today), text,
                                          Store::appStore, market.country, kScanNow);
        if (difficulty) measured(phrase, market.country);
    };
    // us: four of each, enough. fr in French: estimates but no results stored. fr in English:
    // nothing at all.
    for (const auto* text : {"alpha", "bravo", "charlie", "delta"})
        tracked(text, Market::appStore("us", "en"), true, true);
    // Three estimates would be enough for a median, but there is no difficulty at all, and a
    // comparison needs both.
    for (const auto* text : {"alpha", "bravo", "charlie"})
        tracked(text, Market::appStore("fr", "fr"), true, false);
    for (const auto* text : {"alpha", "bravo"})
        tracked(text, Market::appStore("fr", "en"), false, false);

    const auto record = *BetterKeywords::week(kit.db, app, kit.today, {}, kit.db.trackings(), true);
    // Both French markets fall short, in two languages, yet the country is named once.
    EXPECT_EQ(record.fewToCompare, (std::vector<std::string>{"fr"}));
    const Strings::ScopedLanguage english(UILanguage::en);
    EXPECT_EQ(BetterKeywords::emptyLines(record),
              (std::vector<std::string>{
                  "Fewer than 3 of your keywords have figures to compare with (France): there, "
                  "only a phrase where your app is already in the top 30 can come up."}));
    // The same data with the last argument off: the check on the figures is left out, and the list
    // stays empty.
    EXPECT_TRUE(BetterKeywords::week(kit.db, app, kit.today, {}, kit.db.trackings(), false)
                    ->fewToCompare.empty());
}

TEST(BetterKeywordSteps, theBestFiveJudgedPhrasesBecomeStepsWithTheirWhy)
{
    ScanKit kit;
    const auto market = Market::on(Store::googlePlay, "fr", "fr");
    kit.scenario.track(kit.app, kit.scenario.phrase("budget", market), kit.today.adding(-30));
    const auto week = OpportunityScan::week(kit.today);
    for (int i = 0; i < 7; ++i) {
        // Ranked 1 to 6 with a figure; the seventh is the tracked phrase itself.
        auto found = judged(40, true, std::nullopt, i + 1);
        found.term = i == 6 ? "Budget" : kWords[static_cast<std::size_t>(i)];
        kit.db.saveOpportunity(found, *kit.app.id, market, week, kScanNow);
        // The figure is written by a call of its own, which finds the row by term, app, market and
        // week. All four must match the find saved just before.
        kit.db.setOpportunityPopularity(40, true, found.term, *kit.app.id, market, week);
    }
    const auto context =
        NextStepsContext::read(kit.db, kit.app, kit.db.apps(), kit.db.trackings(), kit.today);
    const auto steps = NextSteps::betterKeywords(context);
    // Seven finds, less the tracked phrase, leave six, and the cap is five. With equal popularity
    // and one reason each, the rank decides: amber at 1 comes first, ember at 5 last, and fjord at
    // 6 is cut. "Budget" matches the tracked "budget" in spite of its capital.
    ASSERT_EQ(steps.size(), 5U);
    // The id joins the kind, the app and the term, so it stays the same for the same phrase from
    // one computation to the next.
    EXPECT_EQ(steps.front().id, "better|" + std::to_string(*kit.app.id) + "|amber");
    EXPECT_EQ(steps.back().word, "ember");
    EXPECT_EQ(steps.front().track.front().market, market);
    // The advisor runs the rule and keeps the app's weekly record beside its steps.
    const auto report = NextSteps::compute(kit.db, kit.today);
    EXPECT_EQ(std::ranges::count(report.steps, NextStep::Kind::betterKeyword, &NextStep::kind), 5);
    ASSERT_TRUE(report.scans.contains(*kit.app.id));
    // Seven and not five: the record counts what was searched, including the tracked phrase and
    // the find that was cut.
    EXPECT_EQ(report.scans.at(*kit.app.id).latest->phrases, 7);

    const Strings::ScopedLanguage english(UILanguage::en);
    const auto lines = steps[1].evidence(kit.today);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].text, "Your app is already 2nd on it and you don’t track it (estimated "
                             "popularity 40).");
    EXPECT_EQ(lines[1].text, "Searched by Ranquill on 14 Dec.");

    // Built by hand, as Google Play gives no difficulty and the finds above therefore can't show
    // this reason. The rank is left unset, which brings in the wording about the first 250
    // results.
    BetterKeywordReading::Market better;
    better.country = "fr";
    better.popularity = 48;
    better.estimated = true;
    better.yourPopularity = 31.5;
    better.difficulty = 22;
    better.yourDifficulty = 40;
    better.depth = 250;
    better.popularAndEasier = true;
    // Medians can be fractions, and the text rounds them: 31.5 is shown as 32.
    EXPECT_EQ(NextStep::whyBetter(better),
              "Searched more than most of your keywords (estimated popularity 48, yours: 32), its "
              "top 10 is easier (difficulty 22, yours: 40) and your app is not in its first 250 "
              "results yet.");
    // At 30 the rank is a reason of its own and reads "already". One place further down it is just
    // a fact about the app.
    better.rank = 30;
    EXPECT_NE(NextStep::whyBetter(better).find("your app is already 30th"), std::string::npos);
    better.rank = 31;
    EXPECT_NE(NextStep::whyBetter(better).find("your app is 31st"), std::string::npos);
    EXPECT_EQ(NextStep::whole(30.49), "30");
}

// Measuring stopped four days ago: nothing is stored for today or yesterday, and the tracked
// keywords are held against the find as the pages show them, on the last measured day.
TEST(BetterKeywordSteps, afterMeasuringStoppedTheKeywordsCompareOnTheirLastMeasuredDay)
{
    ScanKit kit;
    const auto app = kit.scenario.ownApp(Store::appStore, "4242", "Mivo");
    const auto market = Market::appStore("us", "en");
    // 11 December. The estimates, the results and the rank below all carry this day, so nothing
    // newer can stand in for them.
    const Day measured = kit.today.adding(-4);
    int reviews = 1000;
    // Three keywords are the fewest that give a median.
    for (const auto* text : {"alpha", "bravo", "charlie"}) {
        const auto phrase = kit.scenario.phrase(text, market);
        kit.scenario.track(app, phrase, kit.today.adding(-30));
        kit.db.savePopularityEstimate(PopularityEstimate::of(2, 1, "x", measured), text,
                                      Store::appStore, "us", kScanNow);
        std::vector<SearchEntry> entries;
        std::vector<StoreApp> apps;
        for (int i = 0; i < 5; ++i) {
            const auto id = std::string(text) + std::to_string(i);
            entries.push_back({id, "App " + id, std::nullopt});
            StoreApp stored;
            stored.store = Store::appStore;
            stored.storeID = id;
            stored.country = "us";
            stored.name = "App " + id;
            stored.face.ratingCount = reviews;
            stored.seenAt = kScanNow;
            apps.push_back(stored);
        }
        // Ten times more reviews for each keyword, from 1,000 to 100,000, so the three don't rest
        // on the same review counts.
        reviews *= 10;
        kit.db.saveSerp(measured, *phrase.id, entries);
        kit.db.saveStoreApps(apps);
        // A final rank for the same day gives the keyword a measured day to be compared on.
        kit.db.record(RankObservation{measured, *app.id, *phrase.id, RankObservation::final,
                                      ObservationStatus::measured(40), std::nullopt, std::nullopt,
                                      kScanNow, "native", std::nullopt, std::nullopt});
    }
    // An estimate of 90 is held against the keywords' own estimates, and a difficulty of 5 against
    // their median. The find has no rank, so being more searched and no harder is the one reason
    // it can pass on.
    auto found = judged(90, true, 5, std::nullopt);
    found.term = "amber";
    found.day = measured;
    // Seen from 11 December the last complete week is that of 29 November, one label before
    // today's. The steps still have to pick the find up, as nothing has been searched for the
    // present week.
    kit.db.saveOpportunity(found, *app.id, market, OpportunityScan::week(measured), kScanNow);
    kit.db.setOpportunityPopularity(90, true, found.term, *app.id, market,
                                    OpportunityScan::week(measured));

    const auto context =
        NextStepsContext::read(kit.db, app, kit.db.apps(), kit.db.trackings(), kit.today);
    const auto steps = NextSteps::betterKeywords(context);
    ASSERT_EQ(steps.size(), 1U);
    // Both halves are checked: the keywords' difficulty was found on the older day, and the find
    // was then judged easier with it.
    const auto reading = steps.front().better->markets.at(0);
    EXPECT_TRUE(reading.yourDifficulty);
    EXPECT_TRUE(reading.popularAndEasier);
    // The weekly record finds the same figures, so it names no market short of them.
    const auto record = BetterKeywords::week(kit.db, app, kit.today, {}, kit.db.trackings(), true);
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->fewToCompare.empty());
}

} // namespace
} // namespace tallisk
