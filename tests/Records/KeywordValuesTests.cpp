/*
 * Checks the figures derived for a keyword and the forms in which they are stored. Competition
 * condenses the review counts of apps into a median, a level and a difficulty, while
 * PopularityEstimate turns typed letters and a place in the suggestions into a value that ages by
 * the day. The remaining tests pin the JSON of estimates and rows and the text of the demand cache
 * key.
 */
#include "Records/Competition.h"
#include "Records/Demand.h"
#include "Records/JSONCoding.h"
#include "Records/PopularityEstimate.h"
#include "Records/PopularityRow.h"

#include "Support/JSONValue.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tallisk {
namespace {

// The rating is the same throughout, so only the review counts can change a result.
std::vector<std::optional<AppFace>> faces(std::initializer_list<std::optional<std::int64_t>> counts)
{
    std::vector<std::optional<AppFace>> result;
    for (const auto& count : counts)
        result.push_back(AppFace{std::nullopt, 4.5, count});
    return result;
}

TEST(Competition, ofTakesTheMedianOfTheKnownReviewCounts)
{
    // The result holds the median, the number of known counts and the level of that median.
    EXPECT_EQ(Competition::of(faces({3, 50, 120, 900, 15000})),
              (Competition{120, 5, Competition::Level::medium}));
    // Even count: the two middle counts averaged, the fraction dropped.
    EXPECT_EQ(Competition::of(faces({60, 10, 41, 20, 50, 30})),
              (Competition{35, 6, Competition::Level::low}));

    // Four known counts are too few although six apps are listed. The fifth brings a result, even
    // from an app without a rating, since only the count matters.
    auto sparse = faces({10, 20, std::nullopt, 30, 40});
    sparse.push_back(std::nullopt);
    EXPECT_EQ(Competition::of(sparse), std::nullopt);
    sparse.push_back(AppFace{std::nullopt, std::nullopt, 50});
    EXPECT_EQ(Competition::of(sparse), (Competition{30, 5, Competition::Level::low}));
}

TEST(Competition, levelsAndDifficultyFollowTheReviewScale)
{
    using Level = Competition::Level;
    // Both sides of each boundary are listed: a level begins at 100, 1000 and 10000 reviews.
    const std::vector<std::pair<std::int64_t, Level>> levels{
        {0, Level::low},     {99, Level::low},    {100, Level::medium},    {999, Level::medium},
        {1000, Level::high}, {9999, Level::high}, {10000, Level::veryHigh}};
    for (const auto& [reviews, level] : levels)
        EXPECT_EQ(Competition::levelOf(reviews), level) << reviews;
    EXPECT_LT(Level::low, Level::veryHigh);
    EXPECT_EQ(competitionLevelFromRaw(2), Level::high);
    EXPECT_EQ(competitionLevelFromRaw(4), std::nullopt);

    // The scores follow 20 times the base-ten logarithm, rounded down and held within 0 and 100.
    // For 99 reviews that is 39.9, hence 39; zero and negative counts have no logarithm and score
    // 0.
    const std::vector<std::pair<std::int64_t, int>> scores{
        {-5, 0},   {0, 0},     {1, 0},      {2, 6},        {99, 39},      {100, 40},
        {999, 59}, {1000, 60}, {10000, 80}, {100000, 100}, {1000000, 100}};
    for (const auto& [reviews, score] : scores)
        EXPECT_EQ(Competition::difficulty(reviews), score) << reviews;
    EXPECT_EQ((Competition{1000, 7, Level::high}).difficulty(), 60);
}

struct ValueCase {
    const char* name;
    std::optional<std::int64_t> letters;
    std::optional<std::int64_t> place;
    std::int64_t value;
};
void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.name;
}

class EstimateValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(EstimateValue, followsLettersAndPlaceWithinItsBounds)
{
    EXPECT_EQ(PopularityEstimate::valueOf(GetParam().letters, GetParam().place), GetParam().value);
}

// The values fit 95 less 12 for each further letter and 2 for each further place, but no less than
// 10. Three letters and place five give 95 - 24 - 8 = 63; eight letters and place two would give 9
// and are raised to 10. Inputs below one count as one, and huge ones must be bounded before
// multiplying, or signed arithmetic would overflow. A missing letter count or place gives 5, below
// that floor.
INSTANTIATE_TEST_SUITE_P(
    Cases, EstimateValue,
    ::testing::Values(ValueCase{"firstAfterOneLetter", 1, 1, 95}, ValueCase{"thirdPlace", 1, 3, 91},
                      ValueCase{"secondLetter", 2, 1, 83}, ValueCase{"threeLettersFifth", 3, 5, 63},
                      ValueCase{"eightLetters", 8, 1, 11}, ValueCase{"floorOfSuggested", 8, 2, 10},
                      ValueCase{"farBelowFloor", 9, 1, 10}, ValueCase{"zerosCountAsOne", 0, -3, 95},
                      ValueCase{"hugeInputs", INT64_MAX, INT64_MAX, 10},
                      ValueCase{"noLetters", std::nullopt, 3, 5},
                      ValueCase{"noPlace", 2, std::nullopt, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PopularityEstimate, staysFreshForSixDaysAfterItsDay)
{
    const auto estimate = PopularityEstimate::of(2, 1, std::string("bu"), Day{2026, 3, 3});
    EXPECT_EQ(estimate.value, 83);
    EXPECT_TRUE(estimate.suggested());
    // March 9 is six days after the estimate's day and still fresh, the seventh day is not. A date
    // before the estimate's own day counts as fresh too.
    EXPECT_TRUE(estimate.isFresh(Day{2026, 3, 9}));
    EXPECT_FALSE(estimate.isFresh(Day{2026, 3, 10}));
    EXPECT_TRUE(estimate.isFresh(Day{2026, 3, 1}));
}

TEST(PopularityEstimate, jsonKeepsTheStoredValueAndLeavesAbsentFieldsOut)
{
    const auto never =
        PopularityEstimate::of(std::nullopt, std::nullopt, std::nullopt, Day{2026, 3, 3});
    EXPECT_EQ(compactJSON(nlohmann::json(never)), R"({"day":"2026-03-03","value":5})");

    const auto decoded =
        parseJSON(R"({"value":40,"letters":1,"place":1,"typed":"b","day":"2026-03-03"})")
            .get<PopularityEstimate>();
    // Letters 1 and place 1 would work out as 95, so the 40 shows that reading keeps the stored
    // value and does not compute it anew.
    EXPECT_EQ(decoded, (PopularityEstimate{40, 1, 1, std::string("b"), Day{2026, 3, 3}}));
    EXPECT_THROW(parseJSON(R"({"day":"2026-03-03"})").get<PopularityEstimate>(), std::exception);
}

TEST(PopularityRow, jsonUsesTheFieldNamesAndLeavesAbsentOptionalsOut)
{
    const PopularityRow row{"budget", "fr", "2026-03-01", 42, 7, std::nullopt, std::nullopt};
    const auto json = nlohmann::json(row);
    EXPECT_EQ(
        compactJSON(json),
        R"({"country":"fr","inGenre":7,"popularity":42,"term":"budget","week":"2026-03-01"})");
    EXPECT_EQ(json.get<PopularityRow>(), row);
}

TEST(Demand, cacheKeyJoinsStoreCountryAndLanguage)
{
    // The country is passed in capitals and stands in the key in lower case, so either spelling
    // leads to the same entry.
    EXPECT_EQ(Demand::cacheKey(Market::on(Store::iPad, "CA", "fr")), "ipad:ca:fr");
    EXPECT_EQ(Demand::cacheKey(Market::googlePlay("ca", "en")), "android:ca:en");
}

} // namespace
} // namespace tallisk
