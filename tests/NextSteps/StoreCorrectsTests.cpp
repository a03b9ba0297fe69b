/*
 * Checks how a phrase that the store silently corrects turns into a next step. The two text tests
 * call the replacement functions directly, once on running text and once on a comma-separated
 * keyword field. The fixture tests go the long way round: they write tracked phrases, listings and
 * daily observations into a test history, read them back as a context and hand that to the rule.
 * Because the context is read from the database when steps() is called, whatever a test wants the
 * rule to see has to be saved before that call.
 */
#include "NextSteps/NextStepsContext.h"
#include "NextSteps/NextStepsRules.h"

#include "Support/AdvisorHistory.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

const Market kCorrectedFR = Market::appStore("fr", "fr");
const Market kCorrectedBE = Market::appStore("be", "fr");

TEST(StoreCorrectsText, replacesTheFirstWholeWordOccurrenceKeepingItsCapital)
{
    struct Case {
        std::string text;
        std::optional<std::string> expected;
    };
    // A match has to be a whole word, and a digit counts as part of a word, so "mycalandrier" and
    // "calandrier2" give no result rather than the unchanged text. In the last row the embedded
    // match is passed over, the next one is replaced and the third stays, which shows that one
    // call makes one replacement.
    const Case cases[] = {
        {"Calandrier Pro", "Calendrier Pro"},
        {"mycalandrier", std::nullopt},
        {"calandrier2", std::nullopt},
        {"mycalandrier, calandrier et calandrier", "mycalandrier, calendrier et calandrier"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextSteps::replacing("calandrier", "calendrier", c.text), c.expected) << c.text;
}

TEST(StoreCorrectsText, replacesTheKeywordItemWithTheWordsTheFieldLacks)
{
    struct Case {
        std::string field;
        // Words the app already carries elsewhere. When the corrected word is among them the
        // keyword item is dropped instead of rewritten, so "agenda,calandrier,planning" becomes
        // "agenda,planning".
        std::set<std::string> carried;
        std::optional<std::string> expected;
    };
    // The whole item has to equal the phrase: padding around it is ignored and removed, but
    // "calandrier mensuel" is a different item and leaves the field without a proposal.
    const Case cases[] = {
        {"agenda,calandrier,planning", {}, "agenda,calendrier,planning"},
        {"agenda,calandrier,planning", {"calendrier"}, "agenda,planning"},
        {"agenda, calandrier ,planning", {}, "agenda,calendrier,planning"},
        {"agenda,calandrier mensuel", {}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextSteps::replacingKeyword("calandrier", "calendrier", c.field, c.carried),
                  c.expected)
            << c.field;
}

struct StoreCorrects : ::testing::Test {
    testing::AdvisorHistory history;
    // Members are initialised in declaration order, so history has to stay above today and app,
    // which read from it.
    Day today = history.today;
    TrackedApp app = history.own("12", "Planner Lab");

    void corrected(const Phrase& phrase, Day day)
    {
        history.final(app, phrase, day, ObservationStatus::corrected("calendrier", std::nullopt));
    }
    std::vector<NextStep> steps()
    {
        const auto context = NextStepsContext::read(history.db, app, history.db.apps(),
                                                    history.db.trackings(), today);
        return NextSteps::storeCorrects(context);
    }
};

TEST_F(StoreCorrects, aCorrectedPhraseInTheNameGivesADraftAndATrackTarget)
{
    history.listing(app, "fr", today, "Calandrier Pro", "Agenda simple");
    const auto phrase = history.track(app, "calandrier", kCorrectedFR);
    // Four corrected days in a row, from three days ago to today, so the step's start is today
    // minus 3.
    for (int back = 3; back >= 0; --back)
        corrected(phrase, today.adding(-back));

    const auto steps = this->steps();
    ASSERT_EQ(steps.size(), 1U);
    const auto& step = steps[0];
    // The id joins the app's row id with the typed and the corrected word. It holds no country,
    // which fits one step covering several markets.
    EXPECT_EQ(step.id, "corrected|" + std::to_string(*app.id) + "|calandrier>calendrier");
    ASSERT_TRUE(step.correction);
    EXPECT_EQ(step.correction->since, today.adding(-3));
    EXPECT_EQ(step.correction->inListing, ListingSlot::name);
    // The order is 0 here, where the listing's name holds the word, and 1 in the two-country test,
    // where no listing was saved.
    EXPECT_EQ(step.order, std::vector<double>{0});
    ASSERT_EQ(step.track.size(), 1U);
    EXPECT_EQ(step.track[0].text, "calendrier");
    EXPECT_EQ(step.track[0].market, kCorrectedFR);
    ASSERT_EQ(step.drafts.size(), 1U);
    EXPECT_EQ(step.drafts[0].fields[0].text, "Calendrier Pro");
    EXPECT_EQ(step.drafts[0].readOn, today);
}

TEST_F(StoreCorrects, twoCountriesMakeOneStepFromTheEarlierStart)
{
    const auto french = history.track(app, "calandrier", kCorrectedFR);
    const auto belgian = history.track(app, "calandrier", kCorrectedBE);
    for (int back = 2; back >= 0; --back)
        corrected(french, today.adding(-back));
    // The Belgian corrections run from five days ago to yesterday and have no reading today, yet
    // the market still counts. Its start, today minus 5, is earlier than the French today minus 2
    // and becomes the start of the shared step.
    for (int back = 5; back >= 1; --back)
        corrected(belgian, today.adding(-back));

    const auto steps = this->steps();
    ASSERT_EQ(steps.size(), 1U);
    EXPECT_EQ(steps[0].countries, (std::vector<std::string>{"fr", "be"}));
    EXPECT_EQ(steps[0].markets.size(), 2U);
    EXPECT_EQ(steps[0].track.size(), 2U);
    EXPECT_EQ(steps[0].correction->since, today.adding(-5));
    EXPECT_FALSE(steps[0].correction->inListing);
    EXPECT_EQ(steps[0].order, std::vector<double>{1});
}

// Three phrases share one database here, so a step from a single one of them would fail the final
// check.
TEST_F(StoreCorrects, nothingToDoGivesNoStep)
{
    // The corrected word tracked already, and no listing to write it in.
    const auto typed = history.track(app, "calandrier", kCorrectedFR);
    // Tracked with a capital while the correction is in lower case: the comparison has to ignore
    // case for this phrase to give no step.
    history.track(app, "Calendrier", kCorrectedFR);
    corrected(typed, today);
    // The app's own name corrected.
    const auto own = history.track(app, "planner lab", kCorrectedBE);
    corrected(own, today);
    // A correction the day before a measured day.
    const auto fixed = history.track(app, "agendda", kCorrectedBE);
    corrected(fixed, today.adding(-1));
    // The latest reading decides. A measured place today ends yesterday's correction, unlike the
    // Belgian case above, where nothing newer follows the last corrected day.
    history.final(app, fixed, today, ObservationStatus::measured(4));
    EXPECT_TRUE(steps().empty());
}

} // namespace
} // namespace tallisk
