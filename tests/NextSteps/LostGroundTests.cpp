/*
 * Exercises the rule that reports keywords where the app's median rank fell from one week to the
 * next. Daily ranks for the two weeks go into the history, the context is read from it, and
 * lostGround() compares the weeks. Later tests look at what a step carries: its id, its order, the
 * proposed edit, and the movers that passed the app or entered the top ten.
 */
#include "NextSteps/NextStepsContext.h"
#include "NextSteps/NextStepsRules.h"

#include "Support/AdvisorHistory.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using Ranks = std::vector<std::optional<std::int64_t>>;

const Market kLostUS = Market::appStore("us", "en");

// Seven equal ranks a week, or a list of them.
Ranks weekOf(std::optional<std::int64_t> rank)
{
    // Parentheses are needed: braces would build a list of two elements, 7 and the rank.
    return Ranks(7, rank);
}

// The older week comes first, since history.ranks() takes its values from oldest to newest and
// ends on the day it is given.
Ranks twoWeeks(const Ranks& before, const Ranks& now)
{
    Ranks all = before;
    all.insert(all.end(), now.begin(), now.end());
    return all;
}

struct LostGround : ::testing::Test {
    testing::AdvisorHistory history;
    Day today = history.today;
    TrackedApp app = history.own("12", "Photo Lab");

    // The listing carries "photo", "lab", "edit" and "pictures"; the tests choose keywords by
    // which of these words they lack.
    LostGround() { history.listing(app, "us", today, "Photo Lab", "Edit pictures"); }

    NextStepsContext context()
    {
        return NextStepsContext::read(history.db, app, history.db.apps(), history.db.trackings(),
                                      today);
    }
    std::vector<NextStep> steps() { return NextSteps::lostGround(context()); }
};

TEST_F(LostGround, aWeekFiveOrMorePlacesWorseFromFiftyOrBetterGivesAStep)
{
    struct Case {
        Ranks before;
        Ranks now;
        bool qualifies;
    };
    // The first case sits on both limits: exactly rank 50 before and exactly 5 places lost. Lists
    // of six days give a median halfway between two ranks, such as 24.5, which minus 20 is just
    // short of 5.
    const Case cases[] = {
        {weekOf(50), weekOf(55), true},
        {{50, 51, 50, 51, 50, 51}, weekOf(60), false}, // median 50.5 before
        {weekOf(20), {24, 25, 24, 25, 24, 25}, false}, // 4.5 places lost
        {{20, 20, 20}, weekOf(40), false},             // three days the week before
    };
    for (const auto& c : cases) {
        // Each case has its own history, so a keyword from an earlier case cannot add a step.
        testing::AdvisorHistory fresh;
        const auto own = fresh.own("12", "Photo Lab");
        const auto phrase = fresh.track(own, "photo editor", kLostUS);
        fresh.ranks(own, phrase, fresh.today.adding(-7), c.before);
        fresh.ranks(own, phrase, fresh.today, c.now);
        const auto context = NextStepsContext::read(fresh.db, own, fresh.db.apps(),
                                                    fresh.db.trackings(), fresh.today);
        EXPECT_EQ(NextSteps::lostGround(context).size(), c.qualifies ? 1U : 0U)
            << ::testing::PrintToString(c.before) << " then " << ::testing::PrintToString(c.now);
    }
}

TEST_F(LostGround, aKeywordMustBeTrackedForTwoWeeks)
{
    // Counting today, a start 12 days ago makes 13 days and one 13 days ago makes 14. The ranks
    // are the same for both keywords, so only the start date decides.
    const auto young = history.track(app, "photo editor", kLostUS, today.adding(-12));
    history.ranks(app, young, today, twoWeeks(weekOf(20), weekOf(30)));
    EXPECT_TRUE(steps().empty());
    const auto old = history.track(app, "photo collage", kLostUS, today.adding(-13));
    history.ranks(app, old, today, twoWeeks(weekOf(20), weekOf(30)));
    EXPECT_EQ(steps().size(), 1U);
}

TEST_F(LostGround, aKeywordGoneFromTheResultsProposesTheSubtitleWithItsLossAsOrder)
{
    const auto phrase = history.track(app, "photo editor", kLostUS);
    history.ranks(app, phrase, today, twoWeeks(weekOf(30), weekOf(std::nullopt)));
    const auto steps = this->steps();
    ASSERT_EQ(steps.size(), 1U);
    const auto& step = steps[0];
    // The id spells out the placement, so a different proposal for the same keyword gives a
    // different id.
    EXPECT_EQ(step.id, "lost|" + std::to_string(*app.id) + "|photo editor|put:subtitle:editor");
    // The first value is the median before. The second is the loss negated, 30 - 251 = -221, so an
    // absent week counts as rank 251.
    EXPECT_EQ(step.order, (std::vector<double>{30, -221}));
    ASSERT_EQ(step.drafts.size(), 1U);
    ASSERT_EQ(step.markets.size(), 1U);
    EXPECT_EQ(step.markets[0].weekBefore->median, 30);
    EXPECT_TRUE(step.markets[0].week->isAbsent());
}

TEST_F(LostGround, aKeywordTheListingCarriesStillGivesAStepWithoutChange)
{
    // The subtitle is exactly this keyword, so no word is missing, yet the fall from 8 to 15 is
    // still worth a step.
    const auto phrase = history.track(app, "edit pictures", kLostUS);
    history.ranks(app, phrase, today, twoWeeks(weekOf(8), weekOf(15)));
    const auto steps = this->steps();
    ASSERT_EQ(steps.size(), 1U);
    EXPECT_EQ(steps[0].id, "lost|" + std::to_string(*app.id) + "|edit pictures|carried");
    EXPECT_FALSE(steps[0].placement);
    EXPECT_TRUE(steps[0].drafts.empty());
}

TEST_F(LostGround, competitorsThatOvertookTheAppAndNewcomersToTheTopTenAreMovers)
{
    const auto phrase = history.track(app, "photo editor", kLostUS);
    history.ranks(app, phrase, today, twoWeeks(weekOf(8), weekOf(15)));
    struct Rival {
        const char* id;
        const char* name;
        Ranks ranks;
    };
    // The app goes from 8 to 15. A rival overtakes it only by being behind before and strictly
    // ahead now, so Level Tie, also at 15, is left out.
    const Rival rivals[] = {
        {"901", "Snap Edit", twoWeeks(weekOf(12), {4, 5, 4, 5, 4, 5})},   // 12 to 4.5
        {"902", "Pixel Mill", twoWeeks(weekOf(std::nullopt), weekOf(6))}, // from beyond
        {"903", "Level Tie", twoWeeks(weekOf(20), weekOf(15))},           // not ahead now
    };
    for (const auto& rival : rivals) {
        const auto competitor = history.competitor(rival.id, rival.name);
        history.db.recordCompetitor(*competitor.id, *app.id, today);
        history.track(competitor, phrase);
        history.ranks(competitor, phrase, today, rival.ranks);
    }
    // The user's own second app enters the top ten below, but is not listed as a mover.
    const auto sibling = history.own("13", "Photo Lab Pro");
    std::vector<SearchEntry> before;
    std::vector<SearchEntry> now;
    for (int rank = 1; rank <= 10; ++rank) {
        before.push_back({"old" + std::to_string(rank), "Old", std::nullopt});
        now.push_back({"old" + std::to_string(rank), "Old", std::nullopt});
    }
    // Index 2 is rank 3 and index 3 is rank 4. The other eight entries are the same in both weeks,
    // so they are not newcomers.
    now[2] = {"950", "Fresh Cam", std::nullopt};
    now[3] = {"13", "Photo Lab Pro", std::nullopt};
    history.top(phrase, today, now);
    history.top(phrase, today.adding(-7), before);

    const auto steps = this->steps();
    ASSERT_EQ(steps.size(), 1U);
    // The median 4.5 is shown as 5. Followed competitors come first, and the last field is true
    // only for the newcomer found in the search results.
    const std::vector<Mover> expected{
        {"Snap Edit", 12, 5, false},
        {"Pixel Mill", std::nullopt, 6, false},
        {"Fresh Cam", std::nullopt, 3, true},
    };
    EXPECT_EQ(steps[0].markets[0].movers, expected);
}

TEST_F(LostGround, noResultsStoredAWeekEarlierMeansNoNewcomers)
{
    const auto phrase = history.track(app, "photo editor", kLostUS);
    history.ranks(app, phrase, today, twoWeeks(weekOf(8), weekOf(15)));
    // Without an earlier list, Fresh Cam cannot be told from an app that was there all along.
    history.top(phrase, today, {{"950", "Fresh Cam", std::nullopt}});
    const auto steps = this->steps();
    ASSERT_EQ(steps.size(), 1U);
    EXPECT_TRUE(steps[0].markets[0].movers.empty());
}

} // namespace
} // namespace tallisk
