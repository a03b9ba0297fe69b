/*
 * Checks the plain values that steps are made of, without a database: step kinds, placements and
 * their keys, draft fields measured against a slot's character limit, formatted means, a week's
 * ranks, the report's start dates and country lines. Most of these are derived on request from a
 * few stored fields, so the tests build a value directly and ask for the result. Several
 * expectations pin an exact boundary, such as the last raw kind, the rank cap or the day on which
 * a start date disappears.
 */
#include "NextSteps/NextStep.h"

#include "Strings/Language.h"

#include "Support/Days.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace tallisk {
namespace {

using testing::day;
using Placement = NextStep::Placement;

TEST(NextStepKind, rawValuesOutsideTheTenKindsGiveNone)
{
    EXPECT_EQ(nextStepKind(0), NextStep::Kind::undoChange);
    EXPECT_EQ(nextStepKind(9), NextStep::Kind::verdict);
    EXPECT_EQ(nextStepKind(10), std::nullopt);
    // Raw values are checked at both ends, so a negative number gives no kind instead of being
    // cast to one.
    EXPECT_EQ(nextStepKind(-1), std::nullopt);
    ASSERT_EQ(NextStep::allKinds.size(), 10U);
    EXPECT_EQ(NextStep::allKinds.front(), NextStep::Kind::undoChange);
    EXPECT_EQ(NextStep::allKinds.back(), NextStep::Kind::verdict);
    // Kinds can be compared, and their order matters: NextSteps::precedes puts a lostGround step
    // before a nearTop10 step.
    EXPECT_LT(NextStep::Kind::lostGround, NextStep::Kind::nearTop10);
}

TEST(NextStepPlacement, keysTellWordOrderAndCasesApart)
{
    const auto ab = Placement::put({"a", "b"}, ListingSlot::keywords);
    const auto ba = Placement::put({"b", "a"}, ListingSlot::keywords);
    EXPECT_EQ(ab.key(), "put:keywords:a b");
    EXPECT_EQ(ba.key(), "put:keywords:b a");
    EXPECT_NE(ab, ba);
    // With no words the key keeps its final colon, so it still differs in form from a move key.
    EXPECT_EQ(Placement::put({}, ListingSlot::name).key(), "put:name:");
    EXPECT_EQ(Placement::put({"photo", "editor"}, ListingSlot::subtitle).key(),
              "put:subtitle:photo editor");
    EXPECT_EQ(Placement::move(ListingSlot::name).key(), "move:name");
    EXPECT_EQ(Placement::move(ListingSlot::subtitle).slot, ListingSlot::subtitle);

    // Four values go in, but ab is there twice. Equality and hash have to agree for the set to end
    // with three.
    const std::unordered_set<Placement> set{ab, ba, ab, Placement::move(ListingSlot::keywords)};
    EXPECT_EQ(set.size(), 3U);
}

TEST(ListingDraftField, overCostAndLeftCountCharactersAgainstTheSlotLimit)
{
    using Field = ListingDraft::Field;
    // The second value is the live text and the third is the draft. Without a draft nothing can be
    // over the limit; 35 characters in a name exceed its 30 by 5, and a draft below the limit
    // gives 0, not a negative number.
    EXPECT_EQ((Field{ListingSlot::name, std::nullopt, std::nullopt, {}, {}}).over(), 0);
    EXPECT_EQ((Field{ListingSlot::name, std::nullopt, std::string(35, 'x'), {}, {}}).over(), 5);
    EXPECT_EQ((Field{ListingSlot::keywords, std::nullopt, std::string(95, 'x'), {}, {}}).over(), 0);
    // Characters, not bytes: 30 "é" fit a name.
    std::string accented;
    // In UTF-8 these 30 letters take 60 bytes, so counting bytes would report 30 over.
    for (int i = 0; i < 30; ++i)
        accented += "é";
    EXPECT_EQ((Field{ListingSlot::name, std::nullopt, accented, {}, {}}).over(), 0);

    const Field noLive{ListingSlot::subtitle, std::nullopt, "Edit", {}, {}};
    // Without a known live text there is nothing to compare with, so both results are absent
    // instead of treating the live text as empty.
    EXPECT_EQ(noLive.cost(), std::nullopt);
    EXPECT_EQ(noLive.left(), std::nullopt);
    const Field longer{ListingSlot::subtitle, std::string(32, 'x'), "Photo editor", {}, {}};
    // Cost is draft length minus live length, 12 - 32 = -20. What is left is counted from the live
    // text, 30 - 32 = -2, and may be negative.
    EXPECT_EQ(longer.cost(), -20);
    EXPECT_EQ(longer.left(), -2);
}

TEST(NextStepMean, wholeValuesLoseTheirDecimalsOthersKeepOneInTheLanguagesMark)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    EXPECT_EQ(NextStep::mean(7.0), "7");
    // The double nearest to 7.05 lies slightly below it, so rounding gives 7.0. The decimal stays
    // because the value itself is not whole.
    EXPECT_EQ(NextStep::mean(7.05), "7.0");
    EXPECT_EQ(NextStep::mean(12.46), "12.5");
    {
        const Strings::ScopedLanguage french(UILanguage::fr);
        EXPECT_EQ(NextStep::mean(7.05), "7,0");
        EXPECT_EQ(NextStep::mean(12.0), "12");
    }
}

TEST(WeekRanksAbsence, aMedianBeyondTheCapIsAbsent)
{
    // A median equal to the cap of 250 is still a rank. Unranked days count as 251, so a median
    // above the cap means absence.
    EXPECT_FALSE((WeekRanks{{}, {}, 250, 4, 250}).isAbsent());
    EXPECT_TRUE((WeekRanks{{}, {}, 251, 4, 250}).isAbsent());
}

TEST(NextStepsReportStarts, newUsersLearnWhenNearAndLostStepsCanFirstAppear)
{
    NextStepsReport report;
    report.firstMeasured = day("2024-03-01");
    report.day = day("2024-03-06");
    // Near steps can start on the seventh day, 1 March plus 6. Lost steps can start on the
    // fourteenth, 1 March plus 13.
    EXPECT_EQ(report.nearStarts(), day("2024-03-07"));
    EXPECT_EQ(report.lostStarts(), day("2024-03-14"));
    // Once the report's day reaches a start date, that date is no longer given.
    report.day = day("2024-03-07");
    EXPECT_EQ(report.nearStarts(), std::nullopt);
    EXPECT_EQ(report.lostStarts(), day("2024-03-14"));
    // Older measurements lift the wait for lost steps although 14 March has not come.
    report.olderMeasurements = true;
    EXPECT_EQ(report.lostStarts(), std::nullopt);
    report.olderMeasurements = false;
    report.firstMeasured.reset();
    EXPECT_EQ(report.nearStarts(), std::nullopt);
}

TEST(StepLineCountry, aLineWithoutCountryHasNone)
{
    const StepLine none(std::optional<std::string>{}, std::nullopt, "text");
    EXPECT_TRUE(none.countries.empty());
    EXPECT_EQ(none.country(), std::nullopt);
    const StepLine one(std::optional<std::string>{"fr"}, std::nullopt, "text");
    EXPECT_EQ(one.countries, std::vector<std::string>{"fr"});
    EXPECT_EQ(one.country(), "fr");
}

TEST(NextStepRecord, theFiveFieldInitialiserLeavesEverythingElseEmpty)
{
    const NextStep step("near|1|photo", NextStep::Kind::nearTop10, TrackedApp{}, "photo", {"us"});
    EXPECT_TRUE(step.markets.empty() && step.order.empty() && step.drafts.empty() &&
                step.track.empty());
    EXPECT_FALSE(step.placement || step.popularity || step.correction || step.usage ||
                 step.wasted || step.verdict || step.localWords || step.better);
    // Popularity takes part in equality, so two steps that differ in nothing else are unequal.
    auto other = step;
    other.popularity = 3;
    EXPECT_NE(step, other);
}

} // namespace
} // namespace tallisk
