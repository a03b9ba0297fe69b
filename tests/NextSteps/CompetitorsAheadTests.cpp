/*
 * Exercises the rule that proposes a step when competitors rank high on a keyword the app is
 * absent from. The fixture owns one app and two recorded competitors, and absentOn() stores a
 * keyword with the app missing and the rivals placed. steps() then reads a fresh context, so a
 * test can add more data and ask again. A last test covers how rivals are named, without a
 * database.
 */
#include "NextSteps/NextStepsContext.h"
#include "NextSteps/NextStepsRules.h"

#include "Support/AdvisorHistory.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using Placement = NextStep::Placement;

const Market kAheadUS = Market::appStore("us", "en");

struct CompetitorsAhead : ::testing::Test {
    testing::AdvisorHistory history;
    Day today = history.today;
    TrackedApp app = history.own("12", "Sleep Lab");
    TrackedApp first = history.competitor("900", "Sleep: Sounds & Stories");
    TrackedApp second = history.competitor("901", "Calm Nights");

    CompetitorsAhead()
    {
        history.listing(app, "us", today, "Sleep Lab", "Rest better");
        // Both followed for this app, so both count as its competitors whatever they rank.
        history.db.recordCompetitor(*first.id, *app.id, today);
        history.db.recordCompetitor(*second.id, *app.id, today);
    }

    // A keyword the app is absent from while the two competitors rank as given.
    Phrase absentOn(std::string_view text, std::optional<std::int64_t> firstRank,
                    std::optional<std::int64_t> secondRank)
    {
        const auto phrase = history.track(app, text, kAheadUS);
        history.final(app, phrase, today, ObservationStatus::notRanked(250));
        for (const auto& [rival, rank] :
             {std::pair{first, firstRank}, std::pair{second, secondRank}}) {
            // The rival is tracked even without a rank, so a null rank means followed but not
            // placed, not unknown to the keyword.
            history.track(rival, phrase);
            if (rank) history.final(rival, phrase, today, ObservationStatus::measured(*rank));
        }
        return phrase;
    }
    std::vector<NextStep> steps()
    {
        const auto context = NextStepsContext::read(history.db, app, history.db.apps(),
                                                    history.db.trackings(), today);
        return NextSteps::competitorsAhead(context);
    }
};

TEST_F(CompetitorsAhead, twoRivalsInTheTopTenPutTheMissingWordsIntoTheKeywordField)
{
    // Rank 10 is the last that counts as top ten. The name "Sleep Lab" already carries "sleep",
    // which leaves only "timer" to place.
    absentOn("sleep timer", 3, 10);
    const auto steps = this->steps();
    ASSERT_EQ(steps.size(), 1U);
    const auto& step = steps[0];
    EXPECT_EQ(step.kind, NextStep::Kind::competitorsAhead);
    EXPECT_EQ(step.placement, Placement::put({"timer"}, ListingSlot::keywords));
    const auto& rivals = step.markets[0].rivals;
    ASSERT_EQ(rivals.size(), 2U);
    EXPECT_EQ(rivals[0].name, "Sleep");
    EXPECT_EQ(rivals[1].rank, 10);
    // The first value is the number of rivals negated, so more rivals sort lower; the second
    // matches the best rival rank, 3 out of 3 and 10.
    EXPECT_EQ(step.order, (std::vector<double>{-2.0, 3.0}));
    EXPECT_EQ(step.markets[0].status, ObservationStatus::notRanked(250));
}

TEST_F(CompetitorsAhead, aRivalAtElevenOrAnAppThatRanksGivesNoStep)
{
    // Rank 11 falls outside the top ten, and the one rival left at 3 is not enough.
    absentOn("sleep timer", 3, 11);
    EXPECT_TRUE(steps().empty());

    // Both rivals hold rank 2 here, so only the app's own rank of 40 keeps the step away.
    const auto ranked = history.track(app, "night sounds", kAheadUS);
    history.final(app, ranked, today, ObservationStatus::measured(40));
    for (const auto& rival : {first, second}) {
        history.track(rival, ranked);
        history.final(rival, ranked, today, ObservationStatus::measured(2));
    }
    EXPECT_TRUE(steps().empty());
}

TEST_F(CompetitorsAhead, aWordIsProposedOnceForOneStoreLocalization)
{
    // Both keywords lack the same word, "timer", in the same localization, so a single step
    // remains.
    absentOn("sleep timer", 1, 2);
    absentOn("timer", 1, 2);
    const auto steps = this->steps();
    ASSERT_EQ(steps.size(), 1U);
    EXPECT_EQ(steps[0].word, "sleep timer");
}

TEST_F(CompetitorsAhead, rivalsAreListedByRankThenNameAndTheMostRivalsOrderTheStep)
{
    // The second rival gets no rank and must not appear in the list; the first, at 7, ends up
    // behind the two added at 3.
    const auto phrase = absentOn("sleep timer", 7, std::nullopt);
    for (const auto& [id, name] : {std::pair{"902", "Beta"}, std::pair{"903", "alpha"}}) {
        const auto rival = history.competitor(id, name);
        history.db.recordCompetitor(*rival.id, *app.id, today);
        history.track(rival, phrase);
        history.final(rival, phrase, today, ObservationStatus::measured(3));
    }
    const auto steps = this->steps();
    ASSERT_EQ(steps.size(), 1U);
    std::vector<std::string> names;
    for (const auto& rival : steps[0].markets[0].rivals)
        names.push_back(rival.name);
    // Upper case comes first in scalar order.
    EXPECT_EQ(names, (std::vector<std::string>{"Beta", "alpha", "Sleep"}));
    // Three rivals are ranked, the best of them at 3.
    EXPECT_EQ(steps[0].order, (std::vector<double>{-3.0, 3.0}));
}

// The short name is the part before the colon. When it equals the keyword, whatever the case, the
// full name is used instead, and a label set by the user wins over both.
TEST(RivalName, aRivalIsNeverNamedByTheKeywordItRanksFor)
{
    TrackedApp rival;
    rival.name = "Sleep: Sounds & Stories";
    EXPECT_EQ(NextStepsContext::rivalName(rival, "white noise"), "Sleep");
    EXPECT_EQ(NextStepsContext::rivalName(rival, "SLEEP"), "Sleep: Sounds & Stories");
    rival.label = "Mine";
    EXPECT_EQ(NextStepsContext::rivalName(rival, "sleep"), "Mine");
}

} // namespace
} // namespace tallisk
