/*
 * Pins down which ranks each keyword filter lets through and shows that filters can serve as hash
 * map keys. A rank is an optional integer, and an empty one stands for a keyword without a rank.
 * Each table row pairs a filter with ranks it must select and ranks it must leave, and one
 * parameterised test walks both lists.
 */
#include "Navigation/KeywordFilter.h"

#include <gtest/gtest.h>

#include <unordered_map>

namespace tallisk {
namespace {

struct FilterCase {
    const char* name;
    KeywordFilter filter;
    std::vector<std::optional<std::int64_t>> selected;
    std::vector<std::optional<std::int64_t>> left;
};

class KeywordFilterRows : public ::testing::TestWithParam<FilterCase> {};

TEST_P(KeywordFilterRows, selectsRowsByTodaysRank)
{
    const FilterCase c = GetParam();
    // The -1 is only for the failure message; the filter itself gets the empty optional.
    for (const auto rank : c.selected)
        EXPECT_TRUE(c.filter.selects(rank)) << rank.value_or(-1);
    for (const auto rank : c.left)
        EXPECT_FALSE(c.filter.selects(rank)) << rank.value_or(-1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeywordFilterRows,
    ::testing::Values(
        FilterCase{"all", KeywordFilter::all(), {1, 300, std::nullopt}, {}},
        FilterCase{"topTen", KeywordFilter::topTen(), {1, 10}, {11, std::nullopt}},
        FilterCase{"ranked", KeywordFilter::ranked(), {1, 250}, {std::nullopt}},
        FilterCase{"notRanked", KeywordFilter::notRanked(), {std::nullopt}, {1}},
        FilterCase{"toFifty", KeywordFilter::segment(RankSegment::toFifty), {11, 50}, {10, 51}},
        FilterCase{
            "notRankedBand", KeywordFilter::segment(RankSegment::notRanked), {std::nullopt}, {3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeywordFilter, keysCountsApartEvenWhereTheirRowsOverlap)
{
    std::unordered_map<KeywordFilter, int> counts;
    counts[KeywordFilter::topTen()] = 4;
    counts[KeywordFilter::segment(RankSegment::topThree)] = 2;
    counts[KeywordFilter::notRanked()] = 1;
    counts[KeywordFilter::segment(RankSegment::notRanked)] = 1;
    // topTen and topThree share ranks, and both notRanked filters select an empty rank, yet four
    // entries remain: equality goes by the kind of filter, not by the rows it selects.
    EXPECT_EQ(counts.size(), 4U);
    EXPECT_EQ(counts.at(KeywordFilter::topTen()), 4);
    EXPECT_NE(KeywordFilter::notRanked(), KeywordFilter::segment(RankSegment::notRanked));
}

} // namespace
} // namespace tallisk
