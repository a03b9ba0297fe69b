/*
 * Checks the pass that gives an estimate to pack words without a popularity figure, by asking a
 * scripted autocomplete. FillKit ties the parts together: word stores a tracked phrase and returns
 * a FactWord with its id, the test places that word in the pack, and fill runs the pass on a fixed
 * day. The pass changes the pack in place and returns how many words it filled, so tests look at
 * the count, the pack, the database and the prefixes asked.
 */
#include "Proposals/EstimateFill.h"
#include "Proposals/FactsBuilder.h"
#include "Records/PopularityRow.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Search/SearchService.h"

#include "Support/RunKit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

namespace tallisk {
namespace {

// The day and the time are fixed, so the ages used below, such as an estimate from six days
// before, do not depend on when the tests run.
const Day kFillDay{2025, 3, 9};
const std::chrono::system_clock::time_point kFillNow{std::chrono::hours(480'000)};

// Autocomplete that proposes nothing, or leaves the prefixes of `silent` words unanswered.
class EmptySuggestions final : public SearchService {
public:
    // Whole words, not prefixes: suggestions leaves a prefix unanswered when at least one of these
    // words starts with it.
    std::set<std::string> silent;
    std::vector<std::string> asked;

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
    std::optional<std::vector<std::string>> suggestions(std::string_view prefix, const Market&,
                                                        const FetchScope&) override
    {
        // Recorded before the answer is chosen, so asked also holds the prefixes that got no
        // answer.
        asked.emplace_back(prefix);
        for (const auto& word : silent)
            if (word.starts_with(prefix)) return std::nullopt;
        return std::vector<std::string>{};
    }
};

// Members are initialised in the order written: scenario needs db, and app needs scenario. Moving
// them would use an object before it exists.
struct FillKit {
    TalliskDatabase db = TalliskDatabase::inMemory();
    testing::RunScenario scenario{db};
    EmptySuggestions store;
    TrackedApp app = scenario.ownApp(Store::appStore, "100");
    FactsPack pack;

    // Returns the word without adding it to the pack, so a test can first give it a figure or
    // change its id, and choose its position.
    FactWord word(std::string_view text, std::string_view country = "us")
    {
        const auto phrase = scenario.phrase(text, Market::appStore(country, "en"));
        scenario.track(app, phrase, kFillDay.adding(-10));
        FactWord made;
        made.id = *phrase.id;
        made.text = std::string(text);
        return made;
    }
    int fill(int limit = 30)
    {
        return PopularityEstimates::fill(pack, app, db, store, kFillDay, kFillNow, limit);
    }
};

TEST(EstimateFill, givesAnEstimateOnlyToTrackedWordsWithoutAnyFigure)
{
    FillKit kit;
    // The one word expected to be filled. Its empty reading is there to show that the estimate
    // goes into the reading as well as the word.
    auto missing = kit.word("nowhere");
    missing.reading = FactReading{};
    auto withPopularity = kit.word("figured");
    withPopularity.popularity = 50;
    auto withEstimate = kit.word("estimated");
    withEstimate.estimate = FactEstimate{40, "x"};
    // This word and the next carry no figure in the pack itself; theirs are in the database, saved
    // below. The pass must look there too, and it leaves both words as they were.
    const auto adsFigure = kit.word("ads figure", "fr");
    const auto fresh = kit.word("fresh");
    auto stranger = kit.word("stranger");
    stranger.id += 1000; // no phrase of this app
    const std::vector<PopularityRow> rows{{"ads figure", "fr", "2025-03-02", 30, {}, {}, {}}};
    kit.db.savePopularity(rows, kFillNow);
    kit.db.savePopularityEstimate(PopularityEstimate::of(1, 1, "f", kFillDay.adding(-6)), "fresh",
                                  Store::appStore, "us", kFillNow);
    // missing goes last so that words.back() names it below. Comparing the whole pack with a
    // changed copy then proves that no other word was touched.
    kit.pack.words = {withPopularity, withEstimate, adsFigure, fresh, stranger, missing};
    const auto before = kit.pack;

    EXPECT_EQ(kit.fill(), 1);

    // Never suggested still counts, with the floor value.
    const auto never = PopularityEstimate::of(std::nullopt, std::nullopt, std::nullopt, kFillDay);
    auto expected = before;
    expected.words.back().estimate = FactsBuilder::estimate(never);
    expected.words.back().reading->estimate = never;
    EXPECT_EQ(kit.pack, expected);
    EXPECT_EQ(kit.db.popularityEstimate("nowhere", Store::appStore, "us"), never);
}

// The limit, the run of failures and the store each end the work in their own way; each is checked
// by the word just past the stopping point or by the prefixes asked.
TEST(EstimateFill, stopsAtItsLimitOrAfterThreeFailuresAndNeverTouchesAMacPack)
{
    FillKit kit;
    for (const auto* text : {"alpha", "bravo", "charlie", "delta", "echo"})
        kit.pack.words.push_back(kit.word(text));
    EXPECT_EQ(kit.fill(2), 2);
    EXPECT_TRUE(kit.pack.words[1].estimate);
    EXPECT_FALSE(kit.pack.words[2].estimate);

    // alpha and bravo already have estimates from the first fill, so the next three words to try
    // are the silent ones. foxtrot would have been answered, so its missing estimate shows that
    // the pass stopped early.
    kit.store.silent = {"charlie", "delta", "echo"};
    kit.pack.words.push_back(kit.word("foxtrot"));
    EXPECT_EQ(kit.fill(), 0); // three unanswered in a row: foxtrot is never asked
    EXPECT_FALSE(kit.pack.words.back().estimate);

    FillKit mac;
    mac.pack.store = Store::mac;
    mac.pack.words.push_back(mac.word("alpha"));
    EXPECT_EQ(mac.fill(), 0);
    // A count of 0 could also come from failed requests; the empty list shows that none was made.
    EXPECT_TRUE(mac.store.asked.empty());
}

} // namespace
} // namespace tallisk
