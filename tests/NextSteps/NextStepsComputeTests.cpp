/*
 * Checks how NextSteps::compute builds a report for the own apps in a database, and how steps are
 * then ordered and grouped. The compute tests fill an AdvisorHistory and look at the measured days
 * and at the steps, including those supplied by hooks. The ordering tests need no database: stepOf
 * builds small steps that differ in chosen fields, which go to NextSteps::precedes and
 * NextSteps::groups.
 */
#include "NextSteps/NextSteps.h"

#include "Support/AdvisorHistory.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

const Market kComputeUS = Market::appStore("us", "en");

TEST(NextStepsCompute, noOwnAppGivesAnEmptyReport)
{
    testing::AdvisorHistory history;
    const auto rival = history.competitor("900", "Rival");
    const auto phrase = history.track(rival, "photo editor", kComputeUS);
    // These ranks would qualify an own app for a near step, but a competitor's measurements lead
    // neither to steps nor to measured days.
    history.ranks(rival, phrase, history.today, {14, 14, 14, 14});
    const auto report = NextSteps::compute(history.db, history.today);
    EXPECT_TRUE(report.steps.empty());
    EXPECT_FALSE(report.firstMeasured);
    EXPECT_FALSE(report.olderMeasurements);
    EXPECT_EQ(report.measuredDays, 0);
}

TEST(NextStepsCompute, countsTheDistinctDaysMeasuredOverTheOwnApps)
{
    // Today is fixed, so the literal dates below keep their distance from it.
    testing::AdvisorHistory history{Day{2024, 3, 10}};
    const auto first = history.own("12", "Photo Lab");
    const auto second = history.own("13", "Sound Lab");
    const auto photo = history.track(first, "photo editor", kComputeUS);
    const auto sound = history.track(second, "sound editor", kComputeUS);
    for (const auto& day : {Day{2024, 3, 1}, Day{2024, 3, 5}})
        history.final(first, photo, day, ObservationStatus::measured(30));
    history.final(second, sound, Day{2024, 3, 3}, ObservationStatus::measured(30));

    const auto report = NextSteps::compute(history.db, history.today);
    EXPECT_EQ(report.firstMeasured, (Day{2024, 3, 1}));
    // Days are pooled over both apps: 1 and 5 March from the first and 3 March from the second
    // make three, and the earliest becomes firstMeasured.
    EXPECT_EQ(report.measuredDays, 3);
    EXPECT_FALSE(report.olderMeasurements);

    // 25 February is fourteen days before 10 March. A measurement this old sets olderMeasurements,
    // while the one from 1 March, nine days back, did not.
    history.final(second, sound, Day{2024, 2, 25}, ObservationStatus::measured(30));
    EXPECT_TRUE(NextSteps::compute(history.db, history.today).olderMeasurements);
}

TEST(NextStepsCompute, hooksAddTheirStepsAndHideKeywordsWaitingForLocalWords)
{
    testing::AdvisorHistory history;
    const auto app = history.own("12", "Photo Lab");
    history.listing(app, "us", history.today, "Photo Lab", "Edit pictures");
    const auto phrase = history.track(app, "photo editor", kComputeUS);
    history.ranks(app, phrase, history.today, {14, 14, 14, 14});
    // Without hooks the keyword gives one near step. This shows that its absence below is the
    // hooks' doing and not a lack of data.
    ASSERT_EQ(NextSteps::compute(history.db, history.today).steps.size(), 1U);

    NextSteps::Hooks hooks;
    // A phrase id returned here suppresses the near step for that keyword. The lambda holds phrase
    // by reference, which is valid because compute runs while phrase is in scope.
    hooks.localWordPhrases = [&](const TalliskDatabase&) {
        return std::set<std::int64_t>{*phrase.id};
    };
    hooks.localWords = [](const TalliskDatabase&, const TrackedApp& own) {
        return NextStep("local|1", NextStep::Kind::localWords, own, std::nullopt, {"us"});
    };
    hooks.betterKeywords = [](const NextStepsContext&) {
        return std::vector<NextStep>{
            NextStep("better|1", NextStep::Kind::betterKeyword, {}, "collage", {"us"})};
    };
    const auto report = NextSteps::compute(history.db, history.today, hooks);
    // Two steps remain, one from each of the other two hooks; the near step for "photo editor" is
    // gone.
    ASSERT_EQ(report.steps.size(), 2U);
    EXPECT_EQ(report.steps[0].id, "local|1");
    EXPECT_EQ(report.steps[1].id, "better|1");
}

// The id, the missing keyword and the country are the same for every step built here, so a
// comparison can be decided only by the arguments or by what a test changes afterwards.
NextStep stepOf(NextStep::Kind kind, std::vector<double> order, std::int64_t appID = 1,
                std::optional<std::int64_t> popularity = std::nullopt,
                Store store = Store::appStore)
{
    TrackedApp app;
    app.id = appID;
    app.store = store;
    NextStep step("s", kind, app, std::nullopt, {"us"});
    step.order = std::move(order);
    step.popularity = popularity;
    return step;
}

TEST(NextStepsOrder, comparesKindOrderCountriesPopularityAppAndStore)
{
    using Kind = NextStep::Kind;
    struct Case {
        const char* name;
        NextStep first;
        NextStep second;
    };
    auto wider = stepOf(Kind::nearTop10, {3});
    wider.countries.push_back("fr");
    auto noID = stepOf(Kind::nearTop10, {3}, 0, std::nullopt, Store::googlePlay);
    // The app id is removed from both steps of the last pair. Otherwise the ids 0 and 1 would
    // differ and the store would not be what decides.
    noID.app.id.reset();
    auto noIDApple = stepOf(Kind::nearTop10, {3});
    noIDApple.app.id.reset();
    // In each case the named field decides. A lostGround step with order 9 goes before a nearTop10
    // step with order 1, so kind outweighs order. A shorter order list goes before a longer one
    // that begins with it, and more countries go before fewer. A known popularity, even 0, goes
    // before an unknown one. The lower app id goes first, and without ids Google Play goes before
    // the App Store.
    const Case cases[] = {
        {"kind", stepOf(Kind::lostGround, {9}), stepOf(Kind::nearTop10, {1})},
        {"prefix", stepOf(Kind::nearTop10, {3}), stepOf(Kind::nearTop10, {3, 1})},
        {"smaller", stepOf(Kind::nearTop10, {2}), stepOf(Kind::nearTop10, {3})},
        {"countries", wider, stepOf(Kind::nearTop10, {3})},
        {"popularity", stepOf(Kind::nearTop10, {3}, 1, 0), stepOf(Kind::nearTop10, {3})},
        {"appID", stepOf(Kind::nearTop10, {3}, 3), stepOf(Kind::nearTop10, {3}, 7)},
        {"store", noID, noIDApple},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(NextSteps::precedes(c.first, c.second)) << c.name;
        // The reverse has to be false as well: a comparison that is true both ways is no strict
        // ordering and must not be given to a sort.
        EXPECT_FALSE(NextSteps::precedes(c.second, c.first)) << c.name;
    }
}

TEST(NextStepsOrder, groupsStepsPerAppAndStoreInFirstSeenOrder)
{
    const auto a = stepOf(NextStep::Kind::nearTop10, {1}, 1);
    const auto b = stepOf(NextStep::Kind::nearTop10, {2}, 2);
    // The two steps of app 1 are not adjacent, yet they land in one group, which comes first
    // because app 1 was seen first.
    const auto groups = NextSteps::groups({a, b, a});
    ASSERT_EQ(groups.size(), 2U);
    EXPECT_EQ(groups[0].app.id, 1);
    EXPECT_EQ(groups[0].steps.size(), 2U);
}

} // namespace
} // namespace tallisk
