/*
 * Checks how a day's store rating is kept and read back, for one app over a range of days and for
 * several apps since a day. The fixture gives each test a new in-memory database with two apps.
 * Readings go in through keepRating, and rows with an unusable day or rating through plain SQL.
 * Most results are compared as whole maps, so a row too many fails just as a missing one does.
 */
#include "Records/RatingReading.h"
#include "Storage/TalliskDatabase.h"

#include "QueryTestKit.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::addApp;
using testing::day;

RatingReading reading(std::string_view on, double rating, std::optional<std::int64_t> count,
                      bool exact)
{
    return RatingReading{.day = day(on), .rating = rating, .count = count, .exact = exact};
}

using ByCountry = std::map<std::string, std::vector<RatingReading>>;

class Ratings : public ::testing::Test {
protected:
    // Must stay the first member: the initialisers of the two app IDs below write to it, and
    // members are initialised in the order declared.
    TalliskDatabase database = TalliskDatabase::inMemory();
    std::int64_t first = database.write([](Connection& c) { return addApp(c, Store::mac, "1"); });
    std::int64_t second = database.write([](Connection& c) { return addApp(c, Store::mac, "2"); });
};

TEST_F(Ratings, aSecondReadingOfTheSameDayReplacesTheFirst)
{
    // Both readings share app, country and day. The second has no count, so the 100 of the first
    // must vanish with it: the row is replaced whole, not merged.
    database.keepRating(first, "us", reading("2026-03-10", 4.5, 100, true));
    database.keepRating(first, "us", reading("2026-03-10", 4.4, std::nullopt, false));
    EXPECT_EQ(database.ratingReadings(first, day("2026-03-10"), day("2026-03-10")),
              (ByCountry{{"us", {reading("2026-03-10", 4.4, std::nullopt, false)}}}));
}

TEST_F(Ratings, rangeIncludesBothEndsByCountryOldestFirst)
{
    // Kept out of order, so the ascending result cannot come from the order of writing. The 9th
    // and the 13th lie one day outside the range asked for.
    for (const auto* on : {"2026-03-12", "2026-03-09", "2026-03-10", "2026-03-13", "2026-03-11"})
        database.keepRating(first, "us", reading(on, 4.5, 10, true));
    database.keepRating(first, "gb", reading("2026-03-11", 3.9, 5, true));
    // Inside the range but of the other app, so it would show up if the read ignored the app.
    database.keepRating(second, "us", reading("2026-03-11", 2.0, 5, true));

    EXPECT_EQ(
        database.ratingReadings(first, day("2026-03-10"), day("2026-03-12")),
        (ByCountry{{"gb", {reading("2026-03-11", 3.9, 5, true)}},
                   {"us",
                    {reading("2026-03-10", 4.5, 10, true), reading("2026-03-11", 4.5, 10, true),
                     reading("2026-03-12", 4.5, 10, true)}}}));
    EXPECT_TRUE(database.ratingReadings(first, day("2026-04-01"), day("2026-04-30")).empty());
}

TEST_F(Ratings, sinceGroupsByAppThenCountryAndSkipsBadDays)
{
    // One day before the start asked for, so it is left out, while the reading of the 10th, the
    // start itself, is kept.
    database.keepRating(first, "us", reading("2026-03-09", 4.0, 1, true));
    database.keepRating(first, "us", reading("2026-03-10", 4.1, 2, true));
    database.keepRating(second, "us", reading("2026-03-11", 3.0, std::nullopt, false));
    database.write([&](Connection& c) {
        // As text, '2026-03-10x' sorts after '2026-03-10', so comparing texts alone would let the
        // row in; it has to drop out because it is no day.
        c.execute("INSERT INTO rating_day (app_id, country, day, rating) VALUES (" +
                  std::to_string(second) + ", 'us', '2026-03-10x', 3.5)");
    });

    EXPECT_EQ(database.ratingReadings(day("2026-03-10")),
              (std::map<std::int64_t, ByCountry>{
                  {first, {{"us", {reading("2026-03-10", 4.1, 2, true)}}}},
                  {second, {{"us", {reading("2026-03-11", 3.0, std::nullopt, false)}}}}}));
}

// A REAL column still takes infinity and numbers past the stars: such a row is no reading.
TEST_F(Ratings, rowsWhoseRatingIsNoAverageOfStarsAreLeftOut)
{
    database.keepRating(first, "us", reading("2026-03-10", 4.1, 2, true));
    database.write([&](Connection& c) {
        // Each bad rating gets a day of its own, the 10th to the 16th, so the seven rows do not
        // meet on one app, country and day, and all lie in the range read below.
        int dayOfMonth = 10;
        for (const auto* rating : {"1e999", "-1e999", "5.5", "0", "-2", "'inf'", "'4.2x'"})
            c.execute("INSERT INTO rating_day (app_id, country, day, rating) VALUES (" +
                      std::to_string(first) + ", 'fr', '2026-03-" + std::to_string(dayOfMonth++) +
                      "', " + rating + ")");
    });
    EXPECT_EQ(database.ratingReadings(first, day("2026-03-01"), day("2026-03-31")),
              (ByCountry{{"us", {reading("2026-03-10", 4.1, 2, true)}}}));
}

} // namespace
} // namespace tallisk
