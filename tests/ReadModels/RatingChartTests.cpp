/*
 * Checks what `RatingChart::read` collects from a database for the 84 days ending on a fixed
 * today. Each test stores readings through the fixture, links competitors if it needs them, and
 * then reads the chart. The results show how the country, start of history, change, weekly
 * additions and competitor follow from the stored readings. Ages are given in days before today,
 * so 83 is the chart's first day and anything larger lies before it.
 */
#include "ReadModels/RatingChart.h"

#include "ReadModelSeeds.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

const Day kChartToday{2026, 6, 30};
const Day kChartFirst = kChartToday.adding(-83);

// `seeds` must stay declared before `app`: members are initialised in declaration order, and `app`
// is created through it.
class RatingChartRead : public ::testing::Test {
protected:
    testing::ReadModelSeeds seeds;
    TrackedApp app = seeds.addApp();

    // Stores one reading for an app and country. An empty `count` stands for a rating whose number
    // of ratings is unknown, which differs from a count of 0.
    void rate(const TrackedApp& who, std::string_view country, std::int64_t daysAgo, double rating,
              std::optional<std::int64_t> count, bool exact = true)
    {
        seeds.database.keepRating(
            *who.id, country, RatingReading{kChartToday.adding(-daysAgo), rating, count, exact});
    }
    // Creates the rival and records it as a competitor of `app`.
    TrackedApp competitor(std::string_view storeID, std::string_view name)
    {
        const auto rival = seeds.addCompetitor(storeID, name);
        seeds.database.recordCompetitor(*rival.id, *app.id, kChartToday);
        return rival;
    }
    // Reads the database afresh at each call, so a test can add readings between two calls and see
    // their effect.
    std::optional<RatingChart> chart() const
    {
        return RatingChart::read(seeds.database, app, kChartToday);
    }
};

TEST_F(RatingChartRead, noIdNoReadingOrAHistoryEndedBeforeTheChartGiveNoChart)
{
    TrackedApp unsaved = app;
    unsaved.id.reset();
    EXPECT_FALSE(RatingChart::read(seeds.database, unsaved, kChartToday));
    EXPECT_FALSE(chart());
    // Day 90 lies before the chart's first day, 83 days ago. Older readings alone do not produce a
    // chart.
    rate(app, "us", 90, 4.5, 10);
    EXPECT_FALSE(chart());
}

TEST_F(RatingChartRead, aHistoryStartedTenDaysAgoIsKeptSinceThenAndMovesFromItsFirstReading)
{
    rate(app, "us", 10, 4.2, 100);
    rate(app, "us", 0, 4.46, 130);
    const auto read = chart();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->appID, *app.id);
    EXPECT_EQ(read->country, "us");
    EXPECT_EQ(read->first, kChartFirst);
    EXPECT_EQ(read->keptSince, kChartToday.adding(-10));
    // With both averages exact, the move keeps two digits: 4.46 - 4.20 = 0.26. The count grows
    // from 100 to 130, and the change dates from the first reading, ten days ago.
    EXPECT_EQ(read->change, (RatingChange{0.26, 2, 30, kChartToday.adding(-10)}));
    EXPECT_EQ(read->latest()->day, kChartToday);

    ASSERT_EQ(read->weeks.size(), 12u);
    EXPECT_EQ(read->weeks.front().first, kChartFirst);
    EXPECT_EQ(read->weeks.back().last, kChartToday);
    // The week holding the first reading has none before it to count from.
    for (std::size_t j = 0; j + 1 < read->weeks.size(); ++j)
        EXPECT_FALSE(read->weeks[j].added) << j;
    // The last week covers days 6 to 0 ago and the one before it days 13 to 7, which holds the
    // first reading. So the last week adds 130 - 100 = 30.
    EXPECT_EQ(read->weeks.back().added, 30);
}

// Readings long before the chart, then a pause: the history is older than the chart, and the
// country with the most ratings today is chosen whatever the older readings say.
TEST_F(RatingChartRead, aHistoryResumedAfterAPauseIsNotKeptSince)
{
    rate(app, "us", 300, 4.0, 5000);
    rate(app, "us", 10, 4.2, 100);
    rate(app, "us", 0, 4.3, 120);
    rate(app, "fr", 300, 4.0, 9000);
    // France leads on the old readings, 9,000 to 5,000, but trails today, 90 to 120, so the United
    // States is chosen.
    rate(app, "fr", 0, 4.0, 90);
    const auto read = chart();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->country, "us");
    EXPECT_FALSE(read->keptSince);
}

TEST_F(RatingChartRead, aHistoryStartingOnTheFirstDayIsNotKeptSinceAndTodayAloneHasNoChange)
{
    // Day 83 ago is the chart's first day, so the history fills the whole chart and no start date
    // needs showing.
    rate(app, "us", 83, 4.0, 10);
    EXPECT_FALSE(chart()->keptSince);

    // A second database, because the reading stored above would otherwise serve as an earlier one
    // to compare with.
    testing::ReadModelSeeds fresh;
    const auto alone = fresh.addApp();
    fresh.database.keepRating(*alone.id, "us", RatingReading{kChartToday, 4.0, 10, true});
    const auto todayOnly = RatingChart::read(fresh.database, alone, kChartToday);
    EXPECT_FALSE(todayOnly->change);
    for (const auto& week : todayOnly->weeks)
        EXPECT_FALSE(week.added);
}

TEST_F(RatingChartRead, weeksAddTheirLastCountOverTheLastCountOfTheWeekBefore)
{
    // The first week counts from a reading before the chart.
    rate(app, "us", 86, 4.0, 990);
    rate(app, "us", 82, 4.0, 1000);
    // Week 1 (days 76 to 70 ago): only readings without a count.
    rate(app, "us", 72, 4.0, std::nullopt);
    // Week 2 (69 to 63 ago) counts from week 0's 1,000; week 3 fell.
    rate(app, "us", 64, 4.0, 1012);
    rate(app, "us", 57, 4.0, 1010);
    const auto weeks = chart()->weeks;
    // The last count of week 0 is 1,000, and the last one before the chart is 990, which leaves
    // 10.
    EXPECT_EQ(weeks[0].added, 10);
    // A reading without a count cannot give its week a number, even though the week does have a
    // rating.
    EXPECT_FALSE(weeks[1].added);
    EXPECT_FALSE(weeks[2].added); // the week before it has no counted reading
    EXPECT_FALSE(weeks[3].added); // 1,012 down to 1,010
}

TEST_F(RatingChartRead, theCompetitorIsTheOneWithTheMostRatingsInTheChartsCountry)
{
    rate(app, "us", 0, 4.5, 10);
    const auto beta = competitor("2", "Beta Notes: plan your day");
    const auto alpha = competitor("3", "alpha");
    const auto wide = competitor("4", "Wide");
    rate(beta, "us", 1, 4.1, 500);
    rate(alpha, "us", 2, 4.3, 500);
    // Wide's 900 ratings are in France, so they do not help it in a chart of the United States.
    rate(wide, "fr", 0, 4.9, 900);
    // Outside the chart's days: not read, not counted.
    rate(wide, "us", 90, 4.9, 5000);

    const auto read = chart();
    ASSERT_TRUE(read->competitor);
    EXPECT_EQ(read->competitor->app.id, alpha.id);
    // The competitor's readings are limited to the chart's country and days, like the app's own.
    EXPECT_EQ(read->competitor->readings,
              (std::vector{RatingReading{kChartToday.adding(-2), 4.3, 500, true}}));
}

// Neither rival has a count here, yet one is still picked: unknown counts do not rule a competitor
// out.
TEST_F(RatingChartRead, aCompetitorWithoutCountYieldsToTheNextWithReadings)
{
    rate(app, "us", 0, 4.5, 10);
    const auto first = competitor("2", "Aardvark");
    const auto second = competitor("3", "Badger");
    rate(first, "us", 0, 4.1, std::nullopt);
    rate(second, "us", 0, 4.0, std::nullopt);
    EXPECT_EQ(chart()->competitor->app.id, second.id);
}

TEST_F(RatingChartRead, anotherAppsCompetitorIsAFellowCompetitorOfTheSameOwnApp)
{
    const auto rival = competitor("2", "Rival");
    const auto fellow = competitor("3", "Fellow");
    rate(rival, "us", 0, 4.5, 10);
    rate(fellow, "us", 0, 4.1, 20);
    // The chart is read for the rival instead of the own app. Both rivals are recorded against
    // `app`, and that shared link is how the fellow is found; the rival itself is not its own
    // competitor.
    const auto read = RatingChart::read(seeds.database, rival, kChartToday);
    ASSERT_TRUE(read && read->competitor);
    EXPECT_EQ(read->competitor->app.id, fellow.id);
}

} // namespace
} // namespace tallisk
