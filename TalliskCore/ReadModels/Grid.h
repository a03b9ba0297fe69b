#pragma once

#include "ReadModels/Bands.h"
#include "Records/Day.h"
#include "Records/ObservationStatus.h"
#include "Records/Tracking.h"
#include "Strings/CountryOrder.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tallisk {

class Connection;
class TalliskDatabase;
struct DayReads;

// The one reading a tracking shows for today: a final (today's, else yesterday's carried), or
// today's samples so far when there is neither.
struct GridCell {
    std::int64_t phraseID = 0;
    std::string phrase;
    std::optional<ObservationStatus> status; // none before the first sample
    Day day;                                 // the day of the reading shown
    // How many of today's samples were taken so far, when the cell shows a sample; none when it
    // shows a final.
    std::optional<std::int64_t> samplesSoFar;

    bool operator==(const GridCell&) const = default;
};

struct TrackedCell {
    TrackingRow row;
    GridCell cell;

    bool operator==(const TrackedCell&) const = default;
};

// One keyword (concept) across the countries where it is tracked.
struct GridRow {
    std::int64_t conceptID = 0;
    std::string concept_;                  // the concept's label ("concept" is a C++ keyword)
    std::map<std::string, GridCell> cells; // by country code

    bool operator==(const GridRow&) const = default;
};

// The keyword-by-country grid of one app: countries in display order, keywords by concept id.
struct GridModel {
    std::vector<std::string> columns;
    std::vector<GridRow> rows;

    bool operator==(const GridModel&) const = default;
};

struct CountryBands {
    std::string country;
    Bands bands;

    bool operator==(const CountryBands&) const = default;
};

namespace ReadModels {

// The display order of countries: these first, then every other code in text order.
inline constexpr const auto& countryOrder = kCountryOrder;

// Each tracking of the app that has begun by `today` with its cell, by phrase id. Three reads in
// one snapshot: the trackings, the finals of yesterday and today, today's rows of the app. An app
// without id has none. Throws what the database throws. With `shared` (the day's reads of the
// same app and day), its trackings and finals stand for the first two reads.
std::vector<TrackedCell> cells(const TalliskDatabase& database, const TrackedApp& app, Day today,
                               const DayReads* shared = nullptr);
std::vector<TrackedCell> cells(Connection& c, const TrackedApp& app, Day today,
                               const DayReads* shared = nullptr);
// The cells arranged by concept and country; where one concept has two phrases in one country
// (two languages of Canada, say), the lower phrase id holds the place.
GridModel grid(const TalliskDatabase& database, const TrackedApp& app, Day today,
               const DayReads* shared = nullptr);
// The bands of each column, counted over the rows that have a cell there.
std::vector<CountryBands> countries(const GridModel& grid);
std::vector<std::string> sortedCountries(const std::set<std::string>& codes);

} // namespace ReadModels

} // namespace tallisk
