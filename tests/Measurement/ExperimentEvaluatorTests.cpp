/*
 * Checks how the ranks from before and after an opening day are weighed against each other.
 * ExperimentWindow::ranges picks the days of both sides, ExperimentEvaluator::verdict judges the
 * two lists of ranks once enough days have passed, and label puts a verdict into English or
 * French. Lower ranks are better, so a falling average means the app was helped. Verdicts and
 * labels are tested from tables, where a new case is one more row.
 */
#include "Measurement/ExperimentEvaluator.h"

#include "Support/TextCase.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tallisk {
namespace {

using Ranks = std::vector<std::int64_t>;

TEST(ExperimentWindow, beforeIsTheWeekBeforeAndAfterNeverEmpty)
{
    using ExperimentWindow::DayRange;
    const Day opened{2026, 3, 10};
    // Before covers seven days, 3 to 9 March, and ends on the eve of the opening. After starts
    // three days past the opening, on 13 March; today is only the 11th, so the range is held at
    // that single day instead of ending before it begins.
    EXPECT_EQ(ExperimentWindow::ranges(opened, Day{2026, 3, 11}),
              (ExperimentWindow::Ranges{DayRange{Day{2026, 3, 3}, Day{2026, 3, 9}},
                                        DayRange{Day{2026, 3, 13}, Day{2026, 3, 13}}}));
    // Across a month end, after runs to today.
    EXPECT_EQ(ExperimentWindow::ranges(Day{2026, 2, 27}, Day{2026, 3, 20}).after,
              (DayRange{Day{2026, 3, 2}, Day{2026, 3, 20}}));
}

TEST(ExperimentEvaluator, isPendingUntilTheTwentyEighthDay)
{
    const Day opened{2026, 3, 1};
    // 1 March plus 28 days is 29 March. On the 28th the verdict is still pending and names the day
    // it falls due; one day later the same ranks are judged.
    EXPECT_EQ(ExperimentEvaluator::verdict(opened, Day{2026, 3, 28}, {10}, {5}),
              (Verdict{Verdict::Pending{Day{2026, 3, 29}}}));
    EXPECT_EQ(ExperimentEvaluator::verdict(opened, Day{2026, 3, 29}, {10}, {5}),
              (Verdict{Verdict::Better{10, 5}}));
}

struct VerdictCase {
    // Also becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    Ranks before;
    Ranks after;
    Verdict expected;
};

// GoogleTest finds this function through the argument's namespace and prints the case's name in
// place of the bytes of the struct.
void PrintTo(const VerdictCase& c, std::ostream* os)
{
    *os << c.name;
}

class Verdicts : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(Verdicts, judgeSeparatedSidesAtLeastOnePlaceApart)
{
    // Fifty days lie between the opening and 20 April, so no case here can come out as pending.
    const Day opened{2026, 3, 1};
    const auto& c = GetParam();
    EXPECT_EQ(ExperimentEvaluator::verdict(opened, Day{2026, 4, 20}, c.before, c.after),
              c.expected);
}

// What decides is the gap between the nearest ranks of the two sides, not the averages. For
// "helped" the worst rank after is 9 and the best before is 10, one place apart, which is enough.
// For "touchingSidesAreTheSame" both are 10, so the fall from 11 to 9.5 on average counts for
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, Verdicts,
    ::testing::Values(
        VerdictCase{"helped", {10, 12}, {8, 9}, Verdict{Verdict::Better{11.0, 8.5}}},
        VerdictCase{"touchingSidesAreTheSame", {10, 12}, {9, 10}, Verdict{Verdict::Same{11, 9.5}}},
        VerdictCase{"hurt", {10, 11}, {12}, Verdict{Verdict::Worse{10.5, 12}}},
        VerdictCase{"exactlyOnePlaceIsEnough", {20}, {21}, Verdict{Verdict::Worse{20, 21}}},
        VerdictCase{
            "overlappingSidesAreTheSame", {3, 9}, {1, 5, 2}, Verdict{Verdict::Same{6, 8.0 / 3}}},
        VerdictCase{"noAfterRank", {10}, {}, Verdict{Verdict::NotEnoughData{}}},
        VerdictCase{"noBeforeRank", {}, {10}, Verdict{Verdict::NotEnoughData{}}}),
    [](const auto& info) { return std::string(info.param.name); });

class VerdictLabels : public tallisk::testing::TextTable {};

TEST_P(VerdictLabels, writeAveragesWholeOrWithOneDecimal)
{
    checkRow();
}

using tallisk::testing::en;
using tallisk::testing::fr;
using tallisk::testing::TextCase;

// The label sits inside a lambda, so its text is made when the row is checked and not while the
// table is being built.
INSTANTIATE_TEST_SUITE_P(
    Cases, VerdictLabels,
    ::testing::Values(TextCase{"pending", en,
                               [] {
                                   return label({Verdict::Pending{Day{2026, 3, 14}}});
                               },
                               "verdict on 14 March"},
                      TextCase{"helped", en,
                               [] {
                                   return label({Verdict::Better{11.0, 8.5}});
                               },
                               "helped: from 11 to 8.5 on average"},
                      TextCase{"hurtFr", fr,
                               [] {
                                   // label writes the averages in the order given and doesn't test
                                   // them against the verdict, so a Worse with a falling average
                                   // is printed as it stands. French uses a decimal comma, and 8.0
                                   // loses its decimal.
                                   return label({Verdict::Worse{12.5, 8.0}});
                               },
                               "a nui : de 12,5 à 8 en moyenne"},
                      TextCase{"same", en,
                               [] {
                                   return label({Verdict::Same{6, 8.0 / 3}});
                               },
                               "no measurable effect"},
                      TextCase{"notEnoughFr", fr, [] { return label({Verdict::NotEnoughData{}}); },
                               "pas assez de mesures pour conclure"}),
    tallisk::testing::textCaseName);

} // namespace
} // namespace tallisk
