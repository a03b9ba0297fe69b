/*
 * Checks how the ranks before and after a listing change become a verdict, and when that verdict
 * offers to undo the change. A small world saves the listing, the change, its experiment and two
 * windows of ranks, then reads a context for a chosen day and runs the rule on it. The tests vary
 * three things: the two rank windows, the subtitle that is live now, and the day on which the rule
 * is asked. A lower rank is a better place, so falling numbers mean that the change helped.
 */
#include "NextSteps/NextStepsContext.h"
#include "NextSteps/NextStepsRules.h"
#include "Records/ChangeEvent.h"
#include "Records/Experiment.h"
#include "Strings/Language.h"

#include "Support/AdvisorHistory.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using Ranks = std::vector<std::optional<std::int64_t>>;

const Market kVerdictUS = Market::appStore("us", "en");
const Day kOpened{2024, 2, 1};
// 28 days after 1 February 2024, which is 29 February because 2024 is a leap year.
const Day kVerdict = kOpened.adding(28);

// Kept apart from the gtest fixture so that a test can build further worlds of its own, as the
// table test does for each row. history comes first because the members below are initialised from
// it.
struct VerdictWorld {
    testing::AdvisorHistory history{kVerdict};
    Day today = history.today;
    TrackedApp app = history.own("12", "Photo Lab");
    // Tracked from 20 days before the change, 12 January, so that tracking is under way well
    // before the change opens.
    Phrase phrase = history.track(app, "collage maker", kVerdictUS, kOpened.adding(-20));

    // A subtitle change opened on kOpened, and the ranks around it.
    std::int64_t experiment(const Ranks& before, const Ranks& after,
                            std::string live = "Photo editor & collage")
    {
        // The default live subtitle equals change.after, meaning the change is still in place.
        // Passing another text stands for a later edit.
        history.listing(app, "us", today, "Photo Lab", live);
        ChangeEvent change;
        change.appID = *app.id;
        change.country = "us";
        change.field = ListingField::subtitle;
        change.before = "Edit pictures";
        change.after = "Photo editor & collage";
        change.day = kOpened;
        // The change is saved before the experiment because the experiment refers to it by the id
        // that saving gives.
        const auto saved = history.db.save(change);
        const auto opened =
            history.db.save(Experiment{std::nullopt, *saved.id, *app.id, "us", kOpened, kVerdict});
        // The first window is placed on the day before the opening and the second on the verdict
        // day, which keeps the day of the change itself out of the first.
        history.ranks(app, phrase, kOpened.adding(-1), before);
        history.ranks(app, phrase, kVerdict, after);
        return *opened.id;
    }
    std::vector<NextStep> steps(Day on)
    {
        const auto context =
            NextStepsContext::read(history.db, app, history.db.apps(), history.db.trackings(), on);
        return NextSteps::verdicts(context);
    }
};

struct Verdicts : ::testing::Test, VerdictWorld {};

TEST_F(Verdicts, ranksClearlyBetterAfterTheChangeMakeItHelp)
{
    // The averages are 37 / 3 = 12.333 and 17 / 2 = 8.5. The windows don't touch either: the best
    // place before, 12, is worse than the worst place after, 9.
    const auto id = experiment({12, 12, 13}, {8, 9});
    const auto steps = this->steps(today);
    ASSERT_EQ(steps.size(), 1U);
    const auto& step = steps[0];
    EXPECT_EQ(step.id, "verdict|" + std::to_string(id));
    EXPECT_EQ(step.kind, NextStep::Kind::verdict);
    ASSERT_EQ(step.verdict->helped.size(), 1U);
    // 37 / 3 has no exact double, hence the tolerance; 8.5 has one and can be compared directly.
    EXPECT_NEAR(step.verdict->helped[0].before, 12.333, 0.001);
    EXPECT_EQ(step.verdict->helped[0].after, 8.5);
    EXPECT_EQ(step.order, std::vector<double>{0});

    // The texts below are compared in English, so the language is set before the first of them is
    // built.
    Strings::ScopedLanguage english(UILanguage::en);
    EXPECT_EQ(step.legend(), "Verdict: Helped");
    EXPECT_EQ(step.title(), "Keep your new subtitle");
    const auto evidence = step.evidence(today);
    ASSERT_GE(evidence.size(), 2U);
    EXPECT_EQ(evidence[1].text, "Helped “collage maker”: from 12.3 to 8.5 on average.");
}

TEST_F(Verdicts, aHurtChangeStillLiveIsOfferedForUndo)
{
    // The ranks of the helping case the other way round: the average goes from 8.5 to 12.333, and
    // the live subtitle is still the one the change brought in.
    experiment({8, 9}, {12, 12, 13});
    const auto steps = this->steps(today);
    ASSERT_EQ(steps.size(), 1U);
    EXPECT_EQ(steps[0].kind, NextStep::Kind::undoChange);
    EXPECT_TRUE(steps[0].verdict->undoable);
    ASSERT_EQ(steps[0].drafts.size(), 1U);
    EXPECT_EQ(steps[0].drafts[0].fields[0].slot, ListingSlot::subtitle);
    // The draft holds the text from before the change, dated with the day the listing was read.
    EXPECT_EQ(steps[0].drafts[0].fields[0].text, "Edit pictures");
    EXPECT_EQ(steps[0].drafts[0].readOn, today);

    Strings::ScopedLanguage english(UILanguage::en);
    EXPECT_EQ(steps[0].legend(), "Verdict: Hurt");
    EXPECT_EQ(steps[0].title(), "Put back your old subtitle");
    ASSERT_EQ(steps[0].edit().size(), 1U);
    EXPECT_EQ(steps[0].edit()[0].text, "Subtitle before the change: “Edit pictures”.");
}

TEST_F(Verdicts, aHurtChangeEditedAgainHasNoUndo)
{
    // The live subtitle is neither the old nor the new text. Putting the old one back would
    // overwrite a later edit, so the step stays but carries no draft.
    experiment({8, 9}, {12, 12, 13}, "Something else");
    const auto steps = this->steps(today);
    ASSERT_EQ(steps.size(), 1U);
    EXPECT_FALSE(steps[0].verdict->undoable);
    EXPECT_TRUE(steps[0].drafts.empty());
}

TEST_F(Verdicts, windowsThatOverlapOrDifferByLessThanAPlaceChangeNothing)
{
    struct Case {
        Ranks before;
        Ranks after;
        NextStep::Kind kind;
        std::int64_t same;
    };
    // In the first row both windows average 11 and 11 lies between 10 and 12, so the phrase counts
    // as unchanged. In the second the average goes from 10 to 11 with no overlap: one full place
    // is already enough to count as hurt, and the step turns into an undo.
    const Case cases[] = {
        {{10, 12}, {11, 11}, NextStep::Kind::verdict, 1},
        {{10, 10}, {11, 11}, NextStep::Kind::undoChange, 0},
    };
    for (const auto& c : cases) {
        // A new world for each row keeps the previous row's experiment from adding a second step.
        VerdictWorld fresh;
        fresh.experiment(c.before, c.after);
        const auto steps = fresh.steps(fresh.today);
        ASSERT_EQ(steps.size(), 1U);
        EXPECT_EQ(steps[0].kind, c.kind);
        EXPECT_EQ(steps[0].verdict->same, c.same);
    }
}

TEST_F(Verdicts, aVerdictShowsForFourteenDaysFromItsDay)
{
    experiment({12, 12, 13}, {8, 9});
    // The verdict day counts as the first of the fourteen, so day 13 after it is the last one
    // shown and day 14 is out. The day before the verdict shows nothing, although the experiment
    // and its ranks are saved.
    EXPECT_EQ(steps(kVerdict.adding(13)).size(), 1U);
    EXPECT_TRUE(steps(kVerdict.adding(14)).empty());
    EXPECT_TRUE(steps(kVerdict.adding(-1)).empty());
}

} // namespace
} // namespace tallisk
