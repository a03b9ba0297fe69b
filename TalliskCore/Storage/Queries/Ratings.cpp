/*
 * Stores star ratings by app, country and day in rating_day and reads them back as series per
 * country, for one app or for all apps at once. Rows arrive in day order, so each series is sorted
 * oldest first as it is built. The reads share the type filter in SQL and the checks in ratingRow,
 * and a new read needs both to leave out the same rows.
 */
#include "Records/ListingRating.h"
#include "Records/RatingReading.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"

namespace tallisk {

namespace {

// The reading of a row, or none when its day is no day or its rating no average of stars: a
// column typed REAL still holds 1e999 as infinity, which no page can draw or round. The queries
// leave out ratings stored as text, which SQLite would read by their leading digits.
std::optional<RatingReading> ratingRow(const Statement& row)
{
    const auto day = Day::parse(row.text("day"));
    if (!day) return std::nullopt;
    const double rating = row.real("rating");
    if (!isStarAverage(rating)) return std::nullopt;
    // A missing count stays missing and does not become 0, so it can be told from a rating with no
    // votes.
    return RatingReading{.day = *day,
                         .rating = rating,
                         .count = row.optionalInt64("rating_count"),
                         .exact = row.int64("exact") != 0};
}

} // namespace

void TalliskDatabase::keepRating(Connection& c, std::int64_t appID, std::string_view country,
                                 const RatingReading& reading)
{
    // A conflicting row is replaced whole: a new reading without a count clears the older count
    // instead of keeping it.
    Statement s(c, "INSERT OR REPLACE INTO rating_day (app_id, country, day, rating, rating_count, "
                   "exact) VALUES (?, ?, ?, ?, ?, ?)");
    s.bindAll(appID, country, reading.day.string(), reading.rating, reading.count, reading.exact);
    s.run();
}

void TalliskDatabase::keepRating(std::int64_t appID, std::string_view country,
                                 const RatingReading& reading)
{
    write([&](Connection& c) { keepRating(c, appID, country, reading); });
}

std::map<std::string, std::vector<RatingReading>>
TalliskDatabase::ratingReadings(Connection& c, std::int64_t appID, Day from, Day to)
{
    // Both ends are included, so 2024-05-01 to 2024-05-03 covers three days.
    Statement s(c, "SELECT * FROM rating_day WHERE app_id = ? AND day >= ? AND day <= ? AND "
                   "typeof(rating) IN ('real', 'integer') ORDER BY day");
    s.bindAll(appID, from.string(), to.string());
    std::map<std::string, std::vector<RatingReading>> byCountry;
    while (s.step()) {
        // The country's entry is made only after a row has passed the checks. A country with
        // nothing but rejected rows is therefore absent from the map, not present with an empty
        // series.
        if (auto reading = ratingRow(s)) byCountry[s.text("country")].push_back(*reading);
    }
    return byCountry;
}

std::map<std::string, std::vector<RatingReading>>
TalliskDatabase::ratingReadings(std::int64_t appID, Day from, Day to) const
{
    return read([&](Connection& c) { return ratingReadings(c, appID, from, to); });
}

std::optional<Day> TalliskDatabase::firstRatingDay(std::int64_t appID, std::string_view country,
                                                   Day to) const
{
    return read([&](Connection& c) -> std::optional<Day> {
        // MIN(day) or LIMIT 1 would not do here, because the earliest row may fail in ratingRow.
        // With an infinite rating on 2024-05-01 and 4.5 on 2024-05-02, the loop passes over the
        // first and returns 2024-05-02.
        Statement s(c, "SELECT * FROM rating_day WHERE app_id = ? AND country = ? AND day <= ? AND "
                       "typeof(rating) IN ('real', 'integer') ORDER BY day");
        s.bindAll(appID, country, to.string());
        while (s.step())
            if (const auto reading = ratingRow(s)) return reading->day;
        return std::nullopt;
    });
}

std::map<std::int64_t, std::map<std::string, std::vector<RatingReading>>>
TalliskDatabase::ratingReadings(Connection& c, Day since)
{
    // One query serves all apps and is split by app and country while reading, which saves a query
    // per app. There is no upper end to the days.
    Statement s(c, "SELECT * FROM rating_day WHERE day >= ? AND typeof(rating) IN ('real', "
                   "'integer') ORDER BY day");
    s.bind(1, since.string());
    std::map<std::int64_t, std::map<std::string, std::vector<RatingReading>>> byApp;
    while (s.step()) {
        if (auto reading = ratingRow(s))
            byApp[s.int64("app_id")][s.text("country")].push_back(*reading);
    }
    return byApp;
}

std::map<std::int64_t, std::map<std::string, std::vector<RatingReading>>>
TalliskDatabase::ratingReadings(Day since) const
{
    return read([&](Connection& c) { return ratingReadings(c, since); });
}

} // namespace tallisk
