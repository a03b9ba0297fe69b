#pragma once

#include "ReadModels/KeyFigure.h"
#include "Records/Day.h"
#include "Records/ListingField.h"
#include "Records/TrackedApp.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tallisk {

class Connection;
class TalliskDatabase;
struct TrackingRow;

// The counts of one day's finals in one country.
struct DayTally {
    std::int64_t top10 = 0;   // measured at a rank from 1 to 10
    std::int64_t top3 = 0;    // measured at a rank from 1 to 3
    std::int64_t ranked = 0;  // measured at any rank
    std::int64_t rankSum = 0; // the sum of those ranks
    std::int64_t results = 0; // finals of any status
    std::int64_t read = 0; // finals whose page was read: measured, not ranked, corrected, suspect

    bool operator==(const DayTally&) const = default;
};

// One column of the top-ten chart: both counts when the day was read, else none, and then
// whether the missing day is a gap in the measured period.
struct DayPoint {
    Day day;
    std::optional<std::int64_t> top10;
    std::optional<std::int64_t> top3;
    bool gap = false;

    bool operator==(const DayPoint&) const = default;
};

// A listing change marked on the chart: the user's own of one day, or a competitor's of one day.
struct ChartEvent {
    Day day;
    // The competitor as read with its change; none for the user's own listing.
    std::optional<TrackedApp> competitor;
    std::vector<ListingField> fields;   // in declaration order, no repeats
    std::vector<std::string> countries; // ascending, no repeats

    bool isYours() const { return !competitor; }
    // "yours|2024-03-05", or the competitor's id: "17|2024-03-05". Unique within one history.
    std::string id() const;
    // The caption in the language in force.
    std::string label() const;

    bool operator==(const ChartEvent&) const = default;
};

// The note under the average position figure.
struct AverageNote {
    enum class Case { change, weekFrom, notMeasured, noneRanked, noWeekBefore };

    Case noteCase = Case::notMeasured;
    std::int64_t places = 0; // `change`: places gained in a week, positive when better
    Day from;                // `weekFrom`: the day the first week's change shows

    static AverageNote change(std::int64_t places) { return {Case::change, places, {}}; }
    static AverageNote weekFrom(Day day) { return {Case::weekFrom, 0, day}; }
    static AverageNote of(Case noteCase) { return {noteCase, 0, {}}; }
    // The note of a figure, given the first day of measuring and today.
    static AverageNote of(const KeyFigure& figure, std::optional<Day> firstDay, Day today);

    std::string text() const;

    bool operator==(const AverageNote&) const = default;
};

// What the average position reads of the overview: its day, its figure over all countries and
// each keyword row's country and rank.
struct KeywordRanks {
    Day day;
    KeyFigure averageRank;
    std::vector<std::pair<std::string, std::optional<std::int64_t>>> rows;
};

// The top-ten history of one app over the last 90 days, read once per load of the overview; the
// chart's span and country are sliced from it without reading again.
struct TopTenDays {
    static constexpr std::int64_t span = 90;

    std::int64_t appID = 0;
    Day today;
    // Each day with a counted final, by country.
    std::map<Day, std::map<std::string, DayTally>> tallies;
    std::optional<Day> firstMeasured; // the first day of the window some country read
    bool measuredBefore = false;      // a final lies before the window
    std::vector<ChartEvent> changes;  // newest day first

    // Throws StorageError corrupt for an app without id, and what the database throws.
    static TopTenDays read(const TalliskDatabase& database, const TrackedApp& app, Day today);
    // The same with the app's competitors (AppCompetitors::of) already built for the page: they
    // cost more to build than the rest of the read. `trackings`, when given, are every tracking,
    // read already for the page.
    static TopTenDays read(const TalliskDatabase& database, const TrackedApp& app, Day today,
                           const std::set<std::int64_t>& competitors,
                           const std::vector<TrackingRow>* trackings = nullptr);
    // The listing changes from `from` through `to`: the app's own of the fields an experiment
    // watches, its competitors' names and subtitles. None for an app without id.
    static std::vector<ChartEvent> readChanges(const TalliskDatabase& database,
                                               const TrackedApp& app,
                                               const std::set<std::int64_t>& competitors, Day from,
                                               Day to);
    static std::vector<ChartEvent> readChanges(Connection& c, const TrackedApp& app,
                                               const std::set<std::int64_t>& competitors, Day from,
                                               Day to);

    // One point per day of the last `days` days, oldest first; all countries when none is given.
    std::vector<DayPoint> points(std::int64_t days,
                                 const std::optional<std::string>& country) const;
    // The stored changes of the last `days` days, of one country when one is given.
    std::vector<ChartEvent> events(std::int64_t days,
                                   const std::optional<std::string>& country) const;
    // The overview's average position, or that of one country's keywords against its tally a
    // week before the overview's day.
    KeyFigure averagePosition(const KeywordRanks& overview,
                              const std::optional<std::string>& country) const;

    bool operator==(const TopTenDays&) const = default;
};

} // namespace tallisk
