/*
 * Checks the comparison between the app's own result list and the website's. agrees() looks up
 * where the website's ids stand in the native list and asks whether enough of them keep their
 * order, which rests on longestIncreasingRun(), tested first on plain numbers. The agreement cases
 * use the real depth and share constants, so changing either can change the expected results.
 */
#include "Measurement/CrossCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace tallisk {
namespace {

struct RunCase {
    const char* name;
    std::vector<int> values;
    int expected;
};

class LongestIncreasingRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(LongestIncreasingRun, countsTheLongestStrictlyRisingSubsequence)
{
    EXPECT_EQ(CrossCheck::longestIncreasingRun(GetParam().values), GetParam().expected);
}

// The members of a run need not be neighbours: {3, 1, 4, 2, 5} gives 3 through 3, 4, 5. Equal
// values do not extend it, so {1, 2, 2, 3} gives 3 and not 4. In the mixed case 0, 2, 6, 9 is one
// of the runs of length 4.
INSTANTIATE_TEST_SUITE_P(Cases, LongestIncreasingRun,
                         ::testing::Values(RunCase{"empty", {}, 0}, RunCase{"one", {7}, 1},
                                           RunCase{"falling", {4, 3, 2, 1}, 1},
                                           RunCase{"equalsDoNotRise", {1, 2, 2, 3}, 3},
                                           RunCase{"notAdjacent", {3, 1, 4, 2, 5}, 3},
                                           RunCase{"mixed", {0, 8, 4, 12, 2, 10, 6, 14, 1, 9}, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each id is its own place in the list, counted from 1, so the website's ids in the cases below
// can be read directly as native places.
std::vector<std::string> native(int count)
{
    std::vector<std::string> ids;
    for (int at = 1; at <= count; ++at)
        ids.push_back(std::to_string(at));
    return ids;
}

using Web = std::vector<std::optional<std::string>>;

struct AgreementCase {
    const char* name;
    std::vector<std::string> native;
    Web web;
    bool expected;
};

class CrossCheckAgreement : public ::testing::TestWithParam<AgreementCase> {};

TEST_P(CrossCheckAgreement, asksMostOfTheWebsitesAppsToKeepTheirOrder)
{
    EXPECT_EQ(
        CrossCheck::agrees(GetParam().native, GetParam().web, CrossCheck::depth, CrossCheck::share),
        GetParam().expected);
}

// Eight readable ids need a run of 6. Two swaps in {2, 1, 4, 3, 5, 6, 8, 7} leave only one id of
// each swapped pair, so 2, 4, 5, 6, 8 is a run of 5 and fails, while a single swap leaves 7 and
// passes. Gaps between places do no harm, as 1, 3, 5 rises just as well as 1, 2, 3. Five readable
// ids fail even in perfect order, whether the website gave five or eight entries.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrossCheckAgreement,
    ::testing::Values(
        AgreementCase{"fiveIdsNeverAgree", native(60), Web{"1", "2", "3", "4", "5"}, false},
        AgreementCase{"eightInOrder", native(60), Web{"1", "3", "5", "7", "9", "11", "13", "15"},
                      true},
        // Three of eight missing from the app's first 50: a run of 5 against a need of 6.
        AgreementCase{"threeMissing", native(60), Web{"1", "900", "3", "901", "5", "7", "902", "9"},
                      false},
        AgreementCase{"twoMissing", native(60), Web{"1", "900", "3", "5", "7", "902", "9", "11"},
                      true},
        // Places past the depth count as missing.
        AgreementCase{"pastTheDepth", native(60), Web{"1", "2", "3", "4", "5", "51", "52", "53"},
                      false},
        // Unreadable entries do not count: 6 readable in order, against a need of 5.
        AgreementCase{"unreadableEntriesLeftOut", native(60),
                      Web{"1", std::nullopt, "2", std::nullopt, "3", "4", std::nullopt, "5", "6"},
                      true},
        AgreementCase{"fiveReadableOfEight", native(60),
                      Web{"1", std::nullopt, "2", "3", std::nullopt, std::nullopt, "4", "5"},
                      false},
        AgreementCase{"twoSwapsBreakIt", native(60), Web{"2", "1", "4", "3", "5", "6", "8", "7"},
                      false},
        AgreementCase{"oneSwapKeepsIt", native(60), Web{"2", "1", "3", "4", "5", "6", "7", "8"},
                      true},
        // A repeated native id keeps its first place.
        AgreementCase{"repeatedNativeId",
                      {"1", "2", "3", "4", "5", "6", "7", "1"},
                      Web{"1", "2", "3", "4", "5", "6", "7", "8"},
                      true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tallisk
