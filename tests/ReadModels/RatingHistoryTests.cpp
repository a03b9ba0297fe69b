/*
 * Checks how series of ratings per country are reduced to a trend. `trend` picks one country,
 * keeps its recent readings and measures the moves over a week and a month; `change` is the
 * measurement for a single span and is tested directly at the edges of its search window. `trace`
 * turns a trend into one point per day, and `trends` does the reduction for the apps in a
 * database. Reading ages are counted back from a fixed day, so the results do not depend on the
 * clock.
 */
#include "ReadModels/RatingHistory.h"

#include "ReadModelSeeds.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

const Day kRatingToday{2026, 3, 10};

// A missing count means the number of ratings is unknown. `exact` set to false marks an average
// that is good to one decimal only.
RatingReading ratedDaysAgo(std::int64_t daysAgo, double rating, std::optional<std::int64_t> count,
                           bool exact = true)
{
    return RatingReading{kRatingToday.adding(-daysAgo), rating, count, exact};
}

using RatingsByCountry = std::map<std::string, std::vector<RatingReading>>;

TEST(RatingTrendCountry, aCountryThatStoppedMoreThanThreeDaysBeforeTheFreshestIsNeverChosen)
{
    // Freshness is tested before size. Five days behind the freshest reading excludes the United
    // States despite 5,000 ratings against 120, while three days behind, as in the second call,
    // still lets the larger count win.
    const auto trend = RatingHistory::trend(RatingsByCountry{{"fr", {ratedDaysAgo(0, 4.5, 120)}},
                                                             {"us", {ratedDaysAgo(5, 4.1, 5000)}}});
    ASSERT_TRUE(trend);
    EXPECT_EQ(trend->country, "fr");

    const auto fresher = RatingHistory::trend(RatingsByCountry{
        {"fr", {ratedDaysAgo(0, 4.5, 120)}}, {"us", {ratedDaysAgo(3, 4.1, 5000)}}});
    EXPECT_EQ(fresher->country, "us");
}

TEST(RatingTrendCountry, equalCountsGoToTheEarlierCountryInDisplayOrder)
{
    const auto pick = [](RatingsByCountry byCountry) {
        return RatingHistory::trend(byCountry)->country;
    };
    // The map iterates by country code, so "at" comes before "de" there; the expected "de" shows
    // that ties follow the display order instead of the map's.
    EXPECT_EQ(pick({{"at", {ratedDaysAgo(0, 4, 10)}}, {"de", {ratedDaysAgo(0, 4, 10)}}}), "de");
    EXPECT_EQ(pick({{"cl", {ratedDaysAgo(0, 4, 10)}}, {"ar", {ratedDaysAgo(0, 4, 10)}}}), "ar");
    // Two unknown counts tie just as equal numbers do, so the display order decides here as well.
    EXPECT_EQ(pick({{"gb", {ratedDaysAgo(0, 4, std::nullopt)}},
                    {"fr", {ratedDaysAgo(0, 4, std::nullopt)}}}),
              "fr");
    // A country that is listed but has no readings cannot give a trend.
    EXPECT_FALSE(RatingHistory::trend({{"us", {}}}));
}

TEST(RatingTrendReadings, keepTheLast32DaysAndMeasureTheMovesOnTheWholeSeries)
{
    std::vector<RatingReading> series;
    // The average rises by 0.01 a day, from 4.00 to 4.89, oldest reading first, so a move divided
    // by 0.01 reveals how many days it spans.
    for (std::int64_t daysAgo = 89; daysAgo >= 0; --daysAgo)
        series.push_back(ratedDaysAgo(daysAgo, 4.0 + static_cast<double>(89 - daysAgo) / 100, 100));
    const auto trend = RatingHistory::trend({{"us", series}});
    ASSERT_EQ(trend->readings.size(), 32u);
    // 32 daily readings run from 31 days ago to today, both included.
    EXPECT_EQ(trend->readings.front().day, kRatingToday.adding(-31));
    EXPECT_EQ(trend->latest().day, kRatingToday);
    ASSERT_TRUE(trend->week && trend->month);
    EXPECT_EQ(trend->week->since, kRatingToday.adding(-7));
    // The month is 28 days: 4.89 today less 4.61 then is 0.28.
    EXPECT_DOUBLE_EQ(trend->month->rating, 0.28);

    const auto single = RatingHistory::trend({{"us", {ratedDaysAgo(0, 4.2, 10)}}});
    EXPECT_EQ(single->readings.size(), 1u);
    EXPECT_FALSE(single->week);
    EXPECT_FALSE(single->month);
}

// For a span of 7 days the earlier reading may be 7 to 10 days old. The three calls use 6, 10 and
// 11 days: the first is too recent, the second is the oldest accepted, and the third is too old.
// `since` reports the day actually found, not the target day.
TEST(RatingChangeOverDays, looksForTheEarlierReadingInTheFourDaysEndingOnTheTargetDay)
{
    const auto latest = ratedDaysAgo(0, 4.5, 100);
    EXPECT_FALSE(RatingHistory::change({ratedDaysAgo(6, 4.4, 90), latest}, latest, 7));

    const auto tenDays = RatingHistory::change({ratedDaysAgo(10, 4.4, 90), latest}, latest, 7);
    ASSERT_TRUE(tenDays);
    EXPECT_EQ(tenDays->since, kRatingToday.adding(-10));
    EXPECT_EQ(tenDays->count, 10);

    EXPECT_FALSE(RatingHistory::change({ratedDaysAgo(11, 4.4, 90), latest}, latest, 7));
}

// Two readings and the change expected between them. In the cases below they are exactly seven
// days apart, so the window is met and only the arithmetic varies.
struct RatingMoveCase {
    const char* name;
    RatingReading earlier;
    RatingReading later;
    RatingChange expected;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in its
// messages instead of the bytes of the struct. It has to stay in the same namespace as the type.
void PrintTo(const RatingMoveCase& c, std::ostream* os)
{
    *os << c.name;
}

class RatingMove : public ::testing::TestWithParam<RatingMoveCase> {};

TEST_P(RatingMove, roundsEachAverageToTheDigitsBothCanTellBeforeSubtracting)
{
    const auto& param = GetParam();
    const auto change = RatingHistory::change({param.earlier, param.later}, param.later, 7);
    ASSERT_TRUE(change);
    EXPECT_EQ(*change, param.expected);
}

// One inexact side limits both to one decimal: 4.56 becomes 4.6, less 4.5 is 0.1, where
// subtracting first would give 0.06. Two exact sides keep two: 4.57 - 4.56 = 0.01. A half rounds
// up, 4.25 to 4.3. Counts are subtracted as they are, so 5 - 10 gives -5, and a count missing on
// either side leaves the difference unset.
INSTANTIATE_TEST_SUITE_P(
    Cases, RatingMove,
    ::testing::Values(RatingMoveCase{"oneFromListingTexts", ratedDaysAgo(7, 4.50, 100, false),
                                     ratedDaysAgo(0, 4.56, 130),
                                     RatingChange{0.1, 1, 30, kRatingToday.adding(-7)}},
                      RatingMoveCase{"bothExact", ratedDaysAgo(7, 4.561, 100),
                                     ratedDaysAgo(0, 4.567, 100),
                                     RatingChange{0.01, 2, 0, kRatingToday.adding(-7)}},
                      RatingMoveCase{"halfRoundsAway", ratedDaysAgo(7, 4.2, 10, false),
                                     ratedDaysAgo(0, 4.25, 5, false),
                                     RatingChange{0.1, 1, -5, kRatingToday.adding(-7)}},
                      RatingMoveCase{"countKnownOnOneSideOnly", ratedDaysAgo(7, 4.0, std::nullopt),
                                     ratedDaysAgo(0, 4.0, 1200),
                                     RatingChange{0, 2, std::nullopt, kRatingToday.adding(-7)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RatingMoveSame, anUnchangedAverageIsTheSame)
{
    EXPECT_TRUE((RatingChange{0, 1, std::nullopt, kRatingToday}).isSame());
    EXPECT_FALSE((RatingChange{-0.1, 1, std::nullopt, kRatingToday}).isSame());
}

// The value is (5 - rating) × 100, rounded, so better ratings get smaller numbers, as ranks do:
// 5.0 gives 0, 1.0 gives 400, and 4.567 gives 43.3, hence 43.
TEST(RatingTrace, mapsTheRatingOntoRankValuesDayByDay)
{
    const auto trend = RatingHistory::trend(
        {{"us", {ratedDaysAgo(10, 5.0, 1), ratedDaysAgo(4, 1.0, 1), ratedDaysAgo(0, 4.567, 1)}}});
    const auto trace = trend->trace();
    // Days 10 to 0 ago make eleven points. Days without a reading keep a point with no status, so
    // an index is also an offset in days: index 6 is four days ago.
    ASSERT_EQ(trace.size(), 11u);
    EXPECT_EQ(trace.front(),
              (SeriesPoint{kRatingToday.adding(-10), ObservationStatus::measured(0)}));
    EXPECT_EQ(trace[6], (SeriesPoint{kRatingToday.adding(-4), ObservationStatus::measured(400)}));
    EXPECT_EQ(trace[1], (SeriesPoint{kRatingToday.adding(-9), std::nullopt}));
    EXPECT_EQ(trace.back(), (SeriesPoint{kRatingToday, ObservationStatus::measured(43)}));
}

TEST(RatingTrends, readEveryAppsLast38DaysInOneGo)
{
    testing::ReadModelSeeds seeds;
    const auto app = seeds.addApp("1");
    const auto other = seeds.addApp("2");
    const auto gone = seeds.addApp("3");
    seeds.database.keepRating(*app.id, "us", ratedDaysAgo(0, 4.5, 10));
    seeds.database.keepRating(*app.id, "us", ratedDaysAgo(7, 4.4, 8));
    // 38 days ago is the oldest day still read. The third app's only reading is one day older, so
    // that app gets no entry in the map at all, instead of an empty trend.
    seeds.database.keepRating(*other.id, "fr", ratedDaysAgo(38, 3.9, 5));
    seeds.database.keepRating(*gone.id, "fr", ratedDaysAgo(39, 3.9, 5));

    const auto trends = RatingHistory::trends(seeds.database, kRatingToday);
    ASSERT_EQ(trends.size(), 2u);
    EXPECT_EQ(trends.at(*app.id).week->since, kRatingToday.adding(-7));
    EXPECT_EQ(trends.at(*other.id).country, "fr");
}

} // namespace
} // namespace tallisk
