/*
 * Exercises the rule that turns words used by apps ranking above ours into next steps. The fixture
 * stores a listing for each of two countries, page() adds a keyword with the app's rank and the
 * search results, and steps() reads everything back through a NextStepsContext. The context is
 * read when steps() is called, so pages must be stored before it.
 */
#include "NextSteps/NextStepsContext.h"
#include "NextSteps/NextStepsRules.h"

#include "Support/AdvisorHistory.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

const Market kWordsUS = Market::appStore("us", "en");
const Market kWordsFR = Market::appStore("fr", "fr");

struct CompetitorWords : ::testing::Test {
    // Must stay the first member: today and app are initialized from it, in declaration order.
    testing::AdvisorHistory history;
    Day today = history.today;
    TrackedApp app = history.own("12", "Sleep Lab");

    CompetitorWords()
    {
        history.listing(app, "us", today, "Sleep Lab", "Rest better");
        history.listing(app, "fr", today, "Sleep Lab", "Dors mieux");
    }

    // A keyword where the app ranks `rank` under these entries.
    void page(std::string_view text, const Market& market, std::int64_t rank,
              std::vector<SearchEntry> entries)
    {
        const auto phrase = history.track(app, text, market);
        history.final(app, phrase, today, ObservationStatus::measured(rank));
        history.top(phrase, today, std::move(entries));
    }
    std::vector<NextStep> steps()
    {
        const auto context = NextStepsContext::read(history.db, app, history.db.apps(),
                                                    history.db.trackings(), today);
        return NextSteps::competitorWords(context);
    }
};

TEST_F(CompetitorWords, aWordOfTwoAppsAboveOnTwoKeywordsBecomesAStep)
{
    // Ranks 3 and 4 leave both entries above the app on each page.
    page("sleep sounds", kWordsUS, 3,
         {{"901", "Zeno: Noise Machine", std::nullopt}, {"902", "Hush Noise", "Rain"}});
    page("white noise", kWordsUS, 4,
         {{"903", "Drift", "noise and rain"}, {"901", "Zeno: Noise Machine", std::nullopt}});
    const auto steps = this->steps();
    ASSERT_EQ(steps.size(), 1U);
    const auto& step = steps[0];
    // "noise" is tracked, "zeno" a brand, "machine" one app's, "rain" on two apps and keywords.
    EXPECT_EQ(step.id, "word|" + std::to_string(*app.id) + "|rain");
    EXPECT_EQ(step.countries, std::vector<std::string>{"us"});
    ASSERT_EQ(step.track.size(), 1U);
    ASSERT_TRUE(step.usage);
    // Drift comes first although Hush Noise was stored first.
    EXPECT_EQ(step.usage->apps, (std::vector<std::string>{"Drift", "Hush Noise"}));
    EXPECT_EQ(step.usage->keywords, (std::vector<std::string>{"sleep sounds", "white noise"}));
    // "rain" stands only in second lines here, never in a name.
    EXPECT_FALSE(step.usage->namesOnly);
}

TEST_F(CompetitorWords, onlyTheAppsAboveWithinTheFirstFiftyCount)
{
    // Ranked 1: nothing above; ranked 51: too far down.
    page("sleep sounds", kWordsUS, 1, {{"902", "Hush Rain", std::nullopt}});
    page("white noise", kWordsUS, 51, {{"903", "Drift Rain", std::nullopt}});
    // Rank 2 leaves just the first entry above, so Storm Rain does not count and "rain" stays one
    // app's word.
    page("rain sounds", kWordsUS, 2,
         {{"904", "Calm Rain", std::nullopt}, {"905", "Storm Rain", std::nullopt}});
    EXPECT_TRUE(steps().empty());
}

TEST_F(CompetitorWords, aWordOfTwoCountriesListsThemInTheSharedOrder)
{
    // France is stored first, so the expected order of us before fr cannot come from insertion
    // order.
    for (const auto* market : {&kWordsFR, &kWordsUS}) {
        const auto suffix = market->country;
        // The suffix gives each country its own texts: two texts in two countries make the four
        // keywords expected below.
        page("sleep sounds " + suffix, *market, 3,
             {{"901", "Drift Forest", std::nullopt}, {"902", "Hush Forest", std::nullopt}});
        page("white noise " + suffix, *market, 3,
             {{"902", "Hush Forest", std::nullopt}, {"901", "Drift Forest", std::nullopt}});
    }
    const auto steps = this->steps();
    // "drift" and "hush" are each one app's.
    ASSERT_EQ(steps.size(), 1U);
    const auto forest = steps.begin();
    EXPECT_EQ(forest->word, "forest");
    EXPECT_EQ(forest->countries, (std::vector<std::string>{"us", "fr"}));
    EXPECT_EQ(forest->track[0].market, kWordsUS);
    EXPECT_EQ(forest->usage->keywords.size(), 4U);
}

} // namespace
} // namespace tallisk
