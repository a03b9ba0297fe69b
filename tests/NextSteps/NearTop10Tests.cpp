/*
 * Checks when a tracked keyword ranked just outside the first ten results yields a suggested
 * listing change, and what that suggestion holds. The tests write trackings, ranks, listings and
 * search pages into an AdvisorHistory; NextStepsContext::read gathers them from its database, and
 * NextSteps::nearTop10 turns that context into steps. Data has to be written before the context is
 * read. The fixture supplies one own app with a US listing, while the median test builds a new
 * history for each case.
 */
#include "NextSteps/NextStepsContext.h"
#include "NextSteps/NextStepsRules.h"

#include "Support/AdvisorHistory.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using Placement = NextStep::Placement;
using Ranks = std::vector<std::optional<std::int64_t>>;

const Market kNearUS = Market::appStore("us", "en");

struct NearTop10 : ::testing::Test {
    // Must stay the first member: today and app are initialised from it, and members are
    // initialised in declaration order.
    testing::AdvisorHistory history;
    Day today = history.today;
    TrackedApp app = history.own("12", "Photo Lab");

    NearTop10() { history.listing(app, "us", today, "Photo Lab", "Edit pictures"); }

    std::vector<NextStep> steps()
    {
        // A new context is built on each call, so a test can add trackings after one call and see
        // their effect in the next.
        const auto context = NextStepsContext::read(history.db, app, history.db.apps(),
                                                    history.db.trackings(), today);
        return NextSteps::nearTop10(context);
    }
};

TEST_F(NearTop10, aKeywordJustBelowTheTopTenGetsItsMissingWordsInTheSubtitle)
{
    const auto phrase = history.track(app, "photo editor", kNearUS);
    // Sorted, the seven days are 12, 13, 14, 14, 14, 15, 16. Their median, 14, is the value
    // expected in step.order below.
    history.ranks(app, phrase, today, {14, 15, 13, 14, 16, 12, 14});
    std::vector<SearchEntry> top;
    for (int rank = 1; rank <= 10; ++rank)
        top.push_back({std::to_string(rank), "App " + std::to_string(rank), std::nullopt});
    // Index 9 is rank 10. The entry keeps the name "App 10", so isYou can hold below only through
    // the store id.
    top[9].id = "12";
    history.top(phrase, today, top);

    const auto steps = this->steps();
    ASSERT_EQ(steps.size(), 1U);
    const auto& step = steps.front();
    EXPECT_EQ(step.id, "near|" + std::to_string(*app.id) + "|photo editor|put:subtitle:editor");
    EXPECT_EQ(step.placement, Placement::put({"editor"}, ListingSlot::subtitle));
    EXPECT_EQ(step.countries, std::vector<std::string>{"us"});
    EXPECT_EQ(step.order, std::vector<double>{14.0});
    ASSERT_EQ(step.drafts.size(), 1U);
    // "photo" is already in the name, so "editor" alone is added. The 13 live characters plus ",
    // editor" make 21, within the subtitle's 30.
    EXPECT_EQ(step.drafts[0].fields[0].text, "Edit pictures, editor");
    ASSERT_TRUE(step.markets[0].tenth);
    EXPECT_TRUE(step.markets[0].tenth->isYou);
    EXPECT_EQ(step.markets[0].tenth->rank, 10);
}

TEST_F(NearTop10, theWeeksMedianMustLieBetweenElevenAndTwentyOverFourDays)
{
    struct Case {
        Ranks ranks;
        bool qualifies;
    };
    // The medians are 20, which is still inside the range, then 10.5, which is just below 11. The
    // third case has a good median of 14 but one day too few. With a cap of 250 the last would be
    // the mean of 13 and 251, 132.
    const Case cases[] = {
        {{11, 20, 20, 20}, true},
        {{10, 10, 11, 11}, false},
        {{14, 14, 14}, false},
        // Days not ranked count as the cap plus one.
        {{12, 13, std::nullopt, std::nullopt}, false},
    };
    for (const auto& c : cases) {
        testing::AdvisorHistory fresh;
        const auto own = fresh.own("12", "Photo Lab");
        fresh.listing(own, "us", fresh.today, "Photo Lab", "Edit pictures");
        const auto phrase = fresh.track(own, "photo editor", kNearUS);
        fresh.ranks(own, phrase, fresh.today, c.ranks);
        const auto context = NextStepsContext::read(fresh.db, own, fresh.db.apps(),
                                                    fresh.db.trackings(), fresh.today);
        EXPECT_EQ(NextSteps::nearTop10(context).size(), c.qualifies ? 1U : 0U)
            << ::testing::PrintToString(c.ranks);
    }
}

TEST_F(NearTop10, aKeywordTrackedForLessThanAWeekOrAlreadyVisibleGivesNoStep)
{
    // A start five days back makes today the sixth day of tracking. Five measured days would be
    // enough for the median, so the short tracking time is what holds the step back.
    const auto young = history.track(app, "photo editor", kNearUS, today.adding(-5));
    history.ranks(app, young, today, {14, 14, 14, 14, 14});
    // Both words already stand in the subtitle, leaving nothing to add.
    const auto shown = history.track(app, "edit pictures", kNearUS);
    history.ranks(app, shown, today, {14, 14, 14, 14});
    EXPECT_TRUE(steps().empty());

    // One day earlier than the first keyword, so today is the seventh day and the week is
    // complete.
    const auto ready = history.track(app, "photo collage", kNearUS, today.adding(-6));
    history.ranks(app, ready, today, {14, 14, 14, 14});
    EXPECT_EQ(steps().size(), 1U);
}

TEST_F(NearTop10, oneKeywordInTwoCountriesNeedingTheSameWordsIsOneStep)
{
    for (const auto* country : {"be", "fr"}) {
        history.listing(app, country, today, "Photo Lab", "Retouche");
        // Both listings contain "photo" but lack "editor", so the two markets need the same change
        // and share a step.
        const auto phrase = history.track(app, "photo editor", Market::appStore(country, "fr"));
        history.ranks(app, phrase, today, {14, 14, 14, 14});
    }
    const auto steps = this->steps();
    ASSERT_EQ(steps.size(), 1U);
    // The countries were recorded as be, then fr, so the step does not simply keep the order of
    // recording.
    EXPECT_EQ(steps[0].countries, (std::vector<std::string>{"fr", "be"}));
    EXPECT_EQ(steps[0].markets.size(), 2U);
}

} // namespace
} // namespace tallisk
