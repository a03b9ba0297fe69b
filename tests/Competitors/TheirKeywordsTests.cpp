/*
 * Checks how a rival's listing is cut into phrases, how these are ordered with measured phrases
 * and suggestions, and how a run searches them, stores the answers and reads them back. TheirStore
 * plays the store from scripted answers and records requests; TheirKit joins it to an in-memory
 * database, a fixed day and a fixed clock. A test scripts the answers first, then runs, then
 * compares the ending, the recorded searches and the stored result. Since the day's searches are
 * kept in the database, a second run on the same kit depends on the first.
 */
#include "Competitors/TheirKeywords.h"
#include "Competitors/TheirKeywordsText.h"

#include "Records/ListingSnapshot.h"
#include "Records/SearchPage.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Search/SearchService.h"
#include "Strings/Language.h"

#include "Support/RunKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace tallisk {
namespace {

const Day kTheirToday{2026, 3, 10};
const std::string kTheirRival = "900";
const std::string kTheirOwn = "100";

using TheirKeywords::Candidate;
using TheirKeywords::Source;

// Searches answered per term in call order (then an empty page), autocomplete per prefix
// (unanswered without a list); records every request.
class TheirStore final : public SearchService {
public:
    // Each answer is used once. A phrase searched again after its queue has run out gets an empty
    // page, which counts as answered, not as a failure.
    std::map<std::string, std::deque<SearchResult>> answers;
    std::map<std::string, std::vector<std::string>> lists;
    std::vector<std::string> searched;
    std::vector<std::string> asked;

    SearchResult search(std::string_view term, const Market&, const FetchScope&) override
    {
        searched.emplace_back(term);
        // The lookup creates an empty queue for an unscripted term, so tests script only the
        // searches whose answer matters.
        auto& queue = answers[std::string{term}];
        if (queue.empty()) return SearchResult::page(SearchPage{}, std::nullopt, std::nullopt);
        auto answer = queue.front();
        queue.pop_front();
        return answer;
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
    std::optional<std::vector<std::string>> suggestions(std::string_view prefix, const Market&,
                                                        const FetchScope&) override
    {
        asked.emplace_back(prefix);
        const auto found = lists.find(std::string{prefix});
        // No list means the request went unanswered; an empty list, as for "tr" in a later test,
        // means it was answered with no suggestions.
        if (found == lists.end()) return std::nullopt;
        return found->second;
    }
    // Counts both kinds of request, so a test can tell that a run sent neither searches nor
    // suggestion requests.
    std::size_t requests() const { return searched.size() + asked.size(); }
};

SearchResult theirPage(const std::vector<std::string>& ids)
{
    return SearchResult::page(testing::pageOf(ids), std::nullopt, std::nullopt);
}

// Member order matters: the scenario works on the database and the user's app is created through
// the scenario, so each must be declared after what it uses.
struct TheirKit {
    TalliskDatabase db = TalliskDatabase::inMemory();
    testing::RunScenario scenario{db};
    TrackedApp yours = scenario.ownApp(Store::appStore, kTheirOwn, "Dozy");
    Market market = Market::appStore("us", "en");
    // This listing gives eight phrases: two pairs and four words from the name, then "track" and
    // "snore" from the subtitle. The expected search orders and counts below rest on them.
    TheirKeywords::Target target{Store::appStore, kTheirRival, "Sleep Tracker: Smart Alarm",
                                 "Track your sleep & snore", std::nullopt};
    TheirStore store;
    std::vector<TheirKeywords::Progress> progress;
    // Stands still and is not tied to kTheirToday; a run takes the day as an argument of its own.
    std::chrono::system_clock::time_point clock{std::chrono::hours(500'000)};

    // The default token never asks for a stop. Progress and recorded requests pile up over
    // repeated runs, so a test that compares the second run alone clears them first.
    TheirKeywords::Ending run(std::stop_token stop = {})
    {
        return TheirKeywords::run(
            target, yours, market, db, store, kTheirToday, [this] { return clock; },
            [this](const TheirKeywords::Progress& p) { progress.push_back(p); }, stop);
    }
};

std::vector<std::string> termsOf(const std::vector<Candidate>& candidates)
{
    std::vector<std::string> terms;
    for (const auto& candidate : candidates)
        terms.push_back(candidate.term);
    return terms;
}

TEST(TheirKeywordsText, cutsListingTextsIntoSegmentsWordsAndPairs)
{
    using Parts = std::vector<std::string>;
    EXPECT_EQ(TheirKeywords::parts("  "), Parts{});
    // A hyphen cuts only with spaces around it; inside a word, as in "to-do", it stays.
    EXPECT_EQ(TheirKeywords::parts("Notes - Daily"), (Parts{"Notes", "Daily"}));
    EXPECT_EQ(TheirKeywords::parts("to-do list"), Parts{"to-do list"});
    // Apostrophes within a word are kept, straight or curly, while quotes around a text are
    // stripped.
    EXPECT_EQ(TheirKeywords::parts("rock'n'roll, don\u2019t stop"),
              (Parts{"rock'n'roll", "don\u2019t stop"}));
    EXPECT_EQ(TheirKeywords::parts("'quoted'"), Parts{"quoted"});
    // These signs cut even without spaces beside them.
    EXPECT_EQ(TheirKeywords::parts("a&b+c|d\u2013e\u00b7f"), (Parts{"a", "b", "c", "d", "e", "f"}));

    // Three letters or digits are enough, or two characters in Chinese, Japanese or Korean script.
    // Length is not counted in bytes, as a single such character already takes three in UTF-8, and
    // the hyphen in "a-b" does not count, which leaves two.
    for (const auto* word : {"abc", "a1b", "\u65e5\u672c", "\ud55c\uad6d"})
        EXPECT_TRUE(TheirKeywords::isLongEnough(word)) << word;
    for (const auto* word : {"ab", "a-b", "\u65e5"})
        EXPECT_FALSE(TheirKeywords::isLongEnough(word)) << word;

    // Pairs come first, then single words, all in lower case. The colon splits the name, so
    // "tracker smart" is not a pair.
    EXPECT_EQ(TheirKeywords::words("Sleep Tracker: Smart Alarm"),
              (TheirKeywords::Words{{"sleep tracker", "smart alarm"},
                                    {"sleep", "tracker", "smart", "alarm"}}));
    // "your" is dropped although it is long enough, and the three-word part before the ampersand
    // gives no pair.
    EXPECT_EQ(TheirKeywords::words("Track your sleep & snore"),
              (TheirKeywords::Words{{}, {"track", "sleep", "snore"}}));
    // A two-word part gives no pair either when one of its words is dropped.
    EXPECT_EQ(TheirKeywords::words("F\u00fcr Kinder"), (TheirKeywords::Words{{}, {"kinder"}}));
    EXPECT_EQ(TheirKeywords::words(std::nullopt), TheirKeywords::Words{});
    // Pins the size of the list, so adding or removing a little word means changing this number
    // too.
    EXPECT_EQ(TheirKeywords::littleWords().size(), 79u);
}

TEST(TheirKeywordsText, ordersCandidatesMeasuredListingThenSuggestionsByPosition)
{
    // "White  Noise" loses its double space but keeps its capitals, and the later "white noise" is
    // dropped as a repeat. "Dozy" goes because the second-last argument excludes it whatever its
    // case. Suggestions are taken by position across the lists: "sleep sounds" and "rain sounds"
    // from the first places, then "sleep aid" from the third, as the title in second place is
    // skipped.
    const auto candidates = TheirKeywords::candidates(
        "Sleep Tracker: Smart Alarm", "Track your sleep & snore", {"White  Noise", "Dozy"},
        {{"sleep sounds", "Sleepy: Night Sounds", "sleep aid"}, {"white noise"}}, {{"rain sounds"}},
        {"dozy"}, 100);
    EXPECT_EQ(termsOf(candidates),
              (std::vector<std::string>{"White Noise", "sleep tracker", "smart alarm", "sleep",
                                        "tracker", "smart", "alarm", "track", "snore",
                                        "sleep sounds", "rain sounds", "sleep aid"}));
    EXPECT_EQ(candidates.front().source, Source::measured);
    EXPECT_EQ(candidates[1].source, Source::name);
    EXPECT_EQ(candidates[7].source, Source::subtitle);
    EXPECT_EQ(candidates[10].source, Source::yours);

    // A limit of zero gives nothing; a limit of three keeps the start of the usual order, here
    // both pairs and the first word.
    EXPECT_TRUE(
        TheirKeywords::candidates("Sleep Tracker", std::nullopt, {}, {}, {}, {}, 0).empty());
    EXPECT_EQ(termsOf(TheirKeywords::candidates("Sleep Tracker: Smart Alarm", std::nullopt, {}, {},
                                                {}, {}, 3)),
              (std::vector<std::string>{"sleep tracker", "smart alarm", "sleep"}));
    // A title is skipped only among suggestions.
    EXPECT_EQ(termsOf(TheirKeywords::candidates("", std::nullopt, {"Sleepy: Night Sounds"},
                                                {{"Sleepy: Night Sounds"}}, {}, {}, 10)),
              std::vector<std::string>{"Sleepy: Night Sounds"});
}

TEST(TheirKeywordsRun, searchesTheListingAfterMeasuredPhrasesAndBeforeSuggestions)
{
    // The progress text is compared in English below, so the language is set for the length of
    // this test.
    const Strings::ScopedLanguage english(UILanguage::en);
    TheirKit kit;
    // A phrase measured for the user's other app, on which the rival showed this week.
    const auto other = kit.scenario.ownApp(Store::appStore, "101", "Dozy Kids");
    const auto measured = kit.scenario.phrase("white noise", kit.market);
    kit.scenario.track(other, measured, kTheirToday.adding(-20));
    kit.db.saveSerp(kTheirToday.adding(-2), *measured.id, {SearchEntry{kTheirRival, "Rival", {}}});
    std::vector<std::string> suggestedSleep;
    // More suggestions than fit, so that the limit on searches decides where the run ends.
    for (int i = 1; i <= 70; ++i)
        suggestedSleep.push_back("sleep sound " + std::to_string(i));
    kit.store.lists["sleep"] = suggestedSleep;
    kit.store.answers["sleep tracker"] = {theirPage({"1", kTheirRival, kTheirRival, "3"})};
    // The user's app is first and the rival third, so this row carries both places.
    kit.store.answers["snore"] = {theirPage({kTheirOwn, "5", kTheirRival})};

    EXPECT_EQ(kit.run(), TheirKeywords::Ending::finished);
    ASSERT_GE(kit.store.searched.size(), 9u);
    EXPECT_EQ(
        std::vector<std::string>(kit.store.searched.begin(), kit.store.searched.begin() + 10),
        (std::vector<std::string>{"white noise", "sleep tracker", "smart alarm", "sleep", "tracker",
                                  "smart", "alarm", "track", "snore", "sleep sound 1"}));
    // One measured phrase and eight from the listing leave room for 51 of the 70 suggestions.
    EXPECT_EQ(kit.store.searched.size(), 60u);

    const auto searching =
        std::find_if(kit.progress.begin(), kit.progress.end(),
                     [](const auto& p) { return p.phase == TheirKeywords::Phase::searching; });
    ASSERT_NE(searching, kit.progress.end());
    // The first search is announced as number 1, not 0.
    EXPECT_EQ(TheirKeywords::progressText(*searching), "Searching 1 of 60\u2026");

    const auto result = TheirKeywords::latest(kit.db, kit.yours, kTheirRival, kit.market);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->finished);
    EXPECT_EQ(result->searched, 60);
    // Only phrases where the rival was found give a row. The other 58 searches got an empty page
    // and still count as searched. Rows go by the rival's place: 2, then 3.
    ASSERT_EQ(result->rows.size(), 2u);
    EXPECT_EQ(result->rows[0].term, "sleep tracker");
    EXPECT_EQ(result->rows[0].theirRank, 2) << "the first of two places counts";
    EXPECT_EQ(result->rows[0].yourRank, std::nullopt);
    EXPECT_EQ(result->rows[1].term, "snore");
    EXPECT_EQ(result->rows[1].yourRank, 1);
    // A finished result blocks another run on its own day and no longer on the next.
    EXPECT_FALSE(TheirKeywords::canRun(result, kTheirToday));
    EXPECT_TRUE(TheirKeywords::canRun(result, kTheirToday.adding(1)));

    const auto requests = kit.store.requests();
    EXPECT_EQ(kit.run(), TheirKeywords::Ending::alreadyToday);
    EXPECT_EQ(kit.store.requests(), requests) << "a second run the same day sends nothing";
}

TEST(TheirKeywordsRun, failedSearchesSpendTheDaysBudgetAcrossAttempts)
{
    TheirKit kit;
    std::vector<std::string> many;
    // Enough to outlast the budget: in the second attempt, seven listing phrases and 80
    // suggestions compete for 57 searches.
    for (int i = 1; i <= 80; ++i)
        many.push_back("sleep sound " + std::to_string(i));
    kit.store.lists["sleep"] = many;
    const auto failed = SearchResult::failed(FailureReason::transient);
    // The failure is queued once, so the second attempt at this phrase gets an empty page and
    // succeeds.
    kit.store.answers["sleep tracker"] = {failed};
    kit.store.answers["smart alarm"] = {failed};

    // Two failures, then a success, then the user stops the run.
    std::stop_source stopper;
    kit.store.answers["sleep"] = {theirPage({kTheirRival})};
    auto stopAfterThird = [&] {
        return TheirKeywords::run(
            kit.target, kit.yours, kit.market, kit.db, kit.store, kTheirToday,
            [&] { return kit.clock; },
            [&](const TheirKeywords::Progress& p) {
                // Asks for the stop from inside the progress callback, which makes the moment
                // exact without threads or waiting.
                if (p.phase == TheirKeywords::Phase::searching && p.done == 2)
                    stopper.request_stop();
            },
            stopper.get_token());
    };
    EXPECT_EQ(stopAfterThird(), TheirKeywords::Ending::stopped);
    // All three searches were sent, but only "sleep" was answered, so one row is stored: failures
    // use up the budget without leaving a result.
    EXPECT_EQ(kit.store.searched.size(), 3u);
    EXPECT_EQ(kit.db.theirKeywords(*kit.yours.id, kTheirRival, "us", kTheirToday).size(), 1u);
    // A stopped run can still be read back, marked as unfinished.
    EXPECT_FALSE(TheirKeywords::latest(kit.db, kit.yours, kTheirRival, kit.market)->finished);

    // Cleared so that the count below covers the second attempt alone.
    kit.store.searched.clear();
    EXPECT_EQ(kit.run(), TheirKeywords::Ending::finished);
    EXPECT_EQ(kit.store.searched.size(), 57u) << "60 less the three searches already sent";
    EXPECT_EQ(kit.store.searched.front(), "sleep tracker")
        << "a failed phrase may be tried again; the answered one is not";
}

TEST(TheirKeywordsRun, endsOnBlockingThreeFailuresInARowOrNoNetwork)
{
    const auto failed = SearchResult::failed(FailureReason::transient);
    const auto ok = theirPage({"1"});
    // One scripted run: its answers, how it must end and how many searches it may send before
    // that.
    struct EndingCase {
        std::vector<SearchResult> answers; // for the listing's phrases in order
        TheirKeywords::Ending ending;
        std::size_t searches;
    };
    // In the first case each success resets the count of failures, so two and two do not end the
    // run; "track" and "snore" then get empty pages, making eight searches. Three failures in a
    // row end the second case. Blocking or no network ends a run at once, here at the second
    // search.
    const std::vector<EndingCase> cases{
        {{failed, failed, ok, failed, failed, ok}, TheirKeywords::Ending::finished, 8},
        {{failed, failed, failed}, TheirKeywords::Ending::unanswered, 3},
        {{ok, SearchResult::failed(FailureReason::blocked)}, TheirKeywords::Ending::unanswered, 2},
        {{ok, SearchResult::offline()}, TheirKeywords::Ending::offline, 2},
    };
    // Must match the order in which a run searches the kit's listing, or the answers would go to
    // the wrong searches.
    const std::vector<std::string> order{"sleep tracker", "smart alarm", "sleep", "tracker",
                                         "smart",         "alarm",       "track", "snore"};
    for (std::size_t c = 0; c < cases.size(); ++c) {
        // A new kit for each case, because searches stored by one case would count against the
        // day's budget of the next.
        TheirKit kit;
        for (std::size_t i = 0; i < cases[c].answers.size(); ++i)
            kit.store.answers[order[i]] = {cases[c].answers[i]};
        EXPECT_EQ(kit.run(), cases[c].ending) << "case " << c;
        EXPECT_EQ(kit.store.searched.size(), cases[c].searches) << "case " << c;
    }
}

TEST(TheirKeywordsRun, storesACorrectedSearchWithoutRanksAndEstimatesWhereTheRivalShows)
{
    TheirKit kit;
    kit.market = Market::googlePlay("us", "en");
    // The store is held in both the market and the target, so both must change together.
    kit.target.store = Store::googlePlay;
    kit.target.name = "Sleep Tracker";
    // Without a subtitle the listing gives three phrases: "sleep tracker", "sleep" and "tracker".
    kit.target.subtitle.reset();
    auto corrected = testing::pageOf({kTheirRival});
    // The store answered for another spelling, so the rival's place on this page says nothing
    // about the phrase that was asked.
    corrected.spellCorrection = "sleep trackers";
    kit.store.answers["sleep tracker"] = {
        SearchResult::page(corrected, std::nullopt, std::nullopt)};
    kit.store.answers["tracker"] = {theirPage({kTheirRival})};
    kit.store.answers["sleep"] = {theirPage({kTheirRival})};
    // "tr" and "tra" do not bring up "tracker" but "trac" lists it first, which gives the estimate
    // of four letters at place 1 expected below.
    kit.store.lists = {{"sleep", {"sleep"}},
                       {"tracker", {"tracker app", "tracker"}},
                       {"tra", {"travel"}},
                       {"trac", {"tracker"}},
                       {"tr", {}}};
    // A fresh estimate of "sleep" (6 days old) is kept.
    kit.db.savePopularityEstimate(PopularityEstimate::of(2, 1, "sl", kTheirToday.adding(-6)),
                                  "sleep", Store::googlePlay, "us", kit.clock);

    EXPECT_EQ(kit.run(), TheirKeywords::Ending::finished);
    const auto stored = kit.db.theirKeywords(*kit.yours.id, kTheirRival, "us", kTheirToday);
    ASSERT_EQ(stored.size(), 4u); // the listing's pair and words, then "tracker app"
    EXPECT_EQ(stored[0].term, "sleep tracker");
    EXPECT_EQ(stored[0].theirRank, std::nullopt);
    // The search is stored, so it counts as done, but neither a place nor a competition figure is
    // taken from the corrected page.
    EXPECT_EQ(stored[0].competition, std::nullopt);

    EXPECT_EQ(kit.db.popularityEstimate("tracker", Store::googlePlay, "us"),
              PopularityEstimate::of(4, 1, "trac", kTheirToday));
    // The old day shows that the run did not replace the recent estimate with a new one.
    EXPECT_EQ(kit.db.popularityEstimate("sleep", Store::googlePlay, "us")->day,
              kTheirToday.adding(-6));

    const auto result = TheirKeywords::latest(kit.db, kit.yours, kTheirRival, kit.market);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->searched, 4) << "the corrected search counts, without a row";
    // "tracker app" got an empty page and has no row either, which leaves "sleep" and "tracker",
    // both at place 1.
    ASSERT_EQ(result->rows.size(), 2u);
    EXPECT_EQ(result->rows[0].term, "sleep") << "equal places by term";
    EXPECT_EQ(result->rows[0].popularity->estimate()->value, 83);
    EXPECT_EQ(
        result->rows[1].popularity,
        PopularityFigure::of(std::nullopt, PopularityEstimate::of(4, 1, "trac", kTheirToday)));
}

TEST(TheirKeywordsRun, readsAFollowedRivalsStoredListing)
{
    TheirKit kit;
    // The rival is not in the database yet, so both fields come from the target.
    EXPECT_EQ(TheirKeywords::listing(kit.target, kit.market, kit.db, kTheirToday),
              (TheirKeywords::Listing{kit.target.name, kit.target.subtitle}));

    // Once the rival is an app in the database, its stored name wins over the target's. The
    // snapshot holds no subtitle, so that still comes from the target.
    TrackedApp rival = kit.scenario.app(Store::appStore, kTheirRival, "Sleep Tracker");
    kit.db.saveSnapshot(kTheirToday.adding(-3), *rival.id, "us",
                        ListingSnapshot{{{ListingField::name, "Sleep Cycle: Tracker"}}}, kit.clock);
    EXPECT_EQ(TheirKeywords::listing(kit.target, kit.market, kit.db, kTheirToday),
              (TheirKeywords::Listing{"Sleep Cycle: Tracker", kit.target.subtitle}))
        << "each field falls back on its own";
}

} // namespace
} // namespace tallisk
