/*
 * Checks how the makers in NextSteps turn findings into steps. The add functions build an id from
 * the kind of step, the app, the phrase and the placement or correction, and findings with the
 * same id share one step in the StepBuilder, where their markets, drafts, order and popularity are
 * combined. Steps for competitor words are made in one go from a CompetitorWordUsage, and
 * usageBefore ranks those usages. The fixture supplies the context, the builder and a ready
 * finding for the tests to vary.
 */
#include "NextSteps/NextStepsContext.h"
#include "NextSteps/StepMakers.h"

#include "Support/Days.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tallisk {
namespace {

using testing::day;
using Placement = NextStep::Placement;

// GoogleTest makes a new fixture for each test, so the builder starts empty every time.
struct StepMakers : ::testing::Test {
    NextStepsContext context;
    StepBuilder builder;

    StepMakers()
    {
        // The context holds the id both in its app and as appID. The two are kept equal here, and
        // 12 is the number that the step ids carry.
        context.app.id = 12;
        context.app.name = "Photo Lab";
        context.appID = 12;
    }

    StepFinding finding(std::string_view country, std::string_view locale = "en-US")
    {
        StepFinding made;
        // Capitals on purpose: step ids must hold the phrase in lower case, while the step's word
        // keeps it as written.
        made.row.phrase.text = "Photo Editor";
        made.market = Market::appStore(country, "en");
        made.reading = MarketReading(std::string(country), 1);
        made.placement = Placement::put({"editor"}, ListingSlot::subtitle);
        ListingDraft draft;
        draft.language = {std::string(country), std::string(locale), {std::string(country)}};
        made.draft = draft;
        return made;
    }
    // Checks the count with EXPECT_EQ because ASSERT_EQ can't be used in a function that returns a
    // value. Call it only after a finding has been added.
    NextStep only()
    {
        const auto all = builder.all();
        EXPECT_EQ(all.size(), 1U);
        return all.front();
    }
};

TEST_F(StepMakers, nearTopTenStepsKeepTheBestMedianAndTheGreatestPopularity)
{
    // The best median stands in the middle, so that keeping the first or the last would fail: out
    // of 14, 12 and 17, 12 stays.
    const std::pair<const char*, double> medians[] = {{"us", 14}, {"fr", 12}, {"de", 17}};
    // The missing value comes between the two others and must not wipe out the 30. The greatest,
    // 45, stays.
    const std::optional<std::int64_t> popularities[] = {30, std::nullopt, 45};
    for (int index = 0; index < 3; ++index) {
        auto found = finding(medians[index].first);
        found.week = WeekRanks{{}, {}, medians[index].second, 4, 250};
        found.popularity = popularities[index];
        NextSteps::addNearTop10(builder, context, found);
    }
    const auto step = only();
    EXPECT_EQ(step.id, "near|12|photo editor|put:subtitle:editor");
    EXPECT_EQ(step.word, "Photo Editor");
    EXPECT_EQ(step.markets.size(), 3U);
    EXPECT_EQ(step.order, std::vector<double>{12.0});
    EXPECT_EQ(step.popularity, 45);
    EXPECT_EQ(step.placement, Placement::put({"editor"}, ListingSlot::subtitle));
}

TEST_F(StepMakers, oneDraftPerStoreLanguage)
{
    NextSteps::addNearTop10(builder, context, finding("us", "en-US"));
    // Another market, Puerto Rico, whose draft has the same language as the first: three findings,
    // but two drafts.
    auto shared = finding("us", "en-US");
    shared.market = Market::appStore("pr", "en");
    NextSteps::addNearTop10(builder, context, shared);
    NextSteps::addNearTop10(builder, context, finding("gb", "en-GB"));
    EXPECT_EQ(only().drafts.size(), 2U);
}

TEST_F(StepMakers, competitorsAheadKeepTheGreatestOrder)
{
    auto first = finding("us");
    // Orders compare number by number. −2 beats −3, so the first finding stays although more
    // findings follow.
    first.order = {-2.0, 3.0};
    auto second = finding("fr");
    second.order = {-3.0, 1.0};
    NextSteps::addCompetitorsAhead(builder, context, first);
    NextSteps::addCompetitorsAhead(builder, context, second);
    EXPECT_EQ(only().order, (std::vector<double>{-2.0, 3.0}));
    EXPECT_EQ(only().id, "ahead|12|photo editor|put:subtitle:editor");

    // A tie on −2 leaves the choice to the second number: 5 beats 3, and the order is replaced.
    second.order = {-2.0, 5.0};
    NextSteps::addCompetitorsAhead(builder, context, second);
    EXPECT_EQ(only().order, (std::vector<double>{-2.0, 5.0}));
}

TEST_F(StepMakers, lostGroundWithoutPlacementIsCarried)
{
    auto found = finding("us");
    // Neither a placement nor a draft: the id then ends in “carried” instead of naming a slot.
    found.placement.reset();
    found.draft.reset();
    found.order = {40.0, -6.0};
    NextSteps::addLostGround(builder, context, found);
    const auto step = only();
    EXPECT_EQ(step.id, "lost|12|photo editor|carried");
    EXPECT_EQ(step.kind, NextStep::Kind::lostGround);
    EXPECT_FALSE(step.placement);
    EXPECT_TRUE(step.drafts.empty());
}

TEST_F(StepMakers, storeCorrectionsKeepTheEarliestDayAndSortWhatTheListingHoldsFirst)
{
    auto found = finding("fr");
    found.row.phrase.text = "Calandrier";
    found.corrected = "calendrier";
    found.since = day("2024-03-10");
    found.draft.reset();
    found.track = true;
    NextSteps::addStoreCorrection(builder, context, found);
    // 1 as long as no finding tells which field holds the word. The next finding names one, and
    // the order falls to 0.
    EXPECT_EQ(only().order, std::vector<double>{1.0});

    // Comes second but is dated six days earlier, so the step must take over its day. Its slot
    // fills the one the first finding left empty.
    auto earlier = found;
    earlier.market = Market::appStore("be", "fr");
    earlier.since = day("2024-03-04");
    earlier.slot = ListingSlot::subtitle;
    NextSteps::addStoreCorrection(builder, context, earlier);
    const auto step = only();
    EXPECT_EQ(step.id, "corrected|12|calandrier>calendrier");
    // The reading keeps the capital of the tracked phrase, although the id is in lower case.
    EXPECT_EQ(step.correction, (CorrectionReading{"Calandrier", "calendrier", day("2024-03-04"),
                                                  ListingSlot::subtitle}));
    EXPECT_EQ(step.order, std::vector<double>{0.0});
    // Both markets stay, as the corrected word has to be tracked in each store.
    ASSERT_EQ(step.track.size(), 2U);
    EXPECT_EQ(step.track[0].text, "calendrier");
    EXPECT_EQ(step.track[0].concept_, "calendrier");
    EXPECT_EQ(step.popularity, std::nullopt);
}

TEST_F(StepMakers, competitorWordStepsListAppsByRankThenName)
{
    CompetitorWordUsage usage;
    // Zed and Alpha tie at rank 4, so the name decides between them, after Mid at rank 2.
    usage.apps = {{"1", {"Zed", 4}}, {"2", {"Alpha", 4}}, {"3", {"Mid", 2}}};
    usage.keywords = {"photo", "collage"};
    usage.countries = {"us", "fr"};
    usage.popularity = 20;
    auto step = NextSteps::competitorWordStep("filters", usage, context);
    EXPECT_EQ(step.id, "word|12|filters");
    EXPECT_EQ(step.countries, (std::vector<std::string>{"us", "fr"}));
    // The numbers of apps and keywords with their signs turned, 3 and 2, so that a rising sort
    // puts the most used words first.
    EXPECT_EQ(step.order, (std::vector<double>{-3.0, -2.0}));
    EXPECT_EQ(step.usage, (WordUsage{{"Mid", "Alpha", "Zed"}, {"collage", "photo"}, false}));
    // On Google Play the same usage counts names alone, which the sentences about it have to
    // reflect.
    context.app.store = Store::googlePlay;
    EXPECT_TRUE(NextSteps::competitorWordStep("filters", usage, context).usage->namesOnly);
}

TEST(CompetitorWordOrder, moreAppsThenMoreKeywordsThenMoreCountriesThenTheWord)
{
    CompetitorWordUsage two;
    two.apps = {{"1", {"A", 1}}, {"2", {"B", 2}}, {"3", {"C", 3}}};
    two.keywords = {"a", "b"};
    // Same apps, fewer keywords, but more countries and, below, a word earlier in the alphabet. If
    // a later criterion were weighed before the keywords, this one would win.
    auto one = two;
    one.keywords = {"a"};
    one.countries = {"us", "fr", "de"};
    EXPECT_TRUE(NextSteps::usageBefore({"zebra", two}, {"alpha", one}));
    EXPECT_FALSE(NextSteps::usageBefore({"alpha", one}, {"zebra", two}));
    EXPECT_TRUE(NextSteps::usageBefore({"alpha", two}, {"beta", two}));
    // An entry never comes before its equal, as std::sort requires of a comparison.
    EXPECT_FALSE(NextSteps::usageBefore({"alpha", two}, {"alpha", two}));
}

} // namespace
} // namespace tallisk
