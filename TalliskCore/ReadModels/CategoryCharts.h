#pragma once

#include "ReadModels/History.h"
#include "Records/ChartKind.h"
#include "Records/Day.h"
#include "Records/Store.h"
#include "Records/TrackedApp.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {

class TalliskDatabase;

// One top chart of one country, as its latest reading of the window left it.
struct ChartLine {
    std::string country;
    ChartKind chart = ChartKind::topFree;
    std::int64_t genre = 0;
    std::optional<std::string> genreName;
    std::optional<std::int64_t> rank; // none when the app was not in the chart
    std::int64_t listed = 0;
    Day day; // of the latest reading
    // Places gained over seven days: the rank seven days before `day` minus `rank`.
    std::optional<std::int64_t> change;
    // 28 days ending on `day`: measured where the app was placed, not ranked (the chart's size as
    // cap) where it was not, no status where nothing was read.
    std::vector<SeriesPoint> trace;

    // "fr|free".
    std::string id() const;
    bool operator==(const ChartLine&) const = default;
};

struct CountryCharts {
    std::string country;
    std::optional<ChartLine> main; // top free or top paid, whichever was read last
    std::optional<ChartLine> grossing;

    bool operator==(const CountryCharts&) const = default;
};

// The overview's card of an app's places in its category's top charts.
struct CategoryChartsCard {
    // `googlePlay`: a store without category charts (Mac App Store or Google Play); `waiting`: an
    // App Store app not read in the window yet.
    enum class State { read, waiting, googlePlay };

    std::int64_t appID = 0;
    State state = State::waiting;
    std::optional<std::int64_t> genre; // of the most recent line
    std::optional<std::string> genreName;
    std::vector<CountryCharts> countries; // best ranked first
    std::optional<ChartLine> best;        // the line to headline
    Store store = Store::appStore;        // an iPad app's card is the App Store's

    bool operator==(const CategoryChartsCard&) const = default;
};

namespace CategoryCharts {

inline constexpr std::int64_t days = 28;

// The card of one of the user's apps; none for another app or one without id. One read of 36
// days: the window and the week before it, for the changes. Throws what the database throws.
std::optional<CategoryChartsCard> card(const TalliskDatabase& database, const TrackedApp& app,
                                       Day today);

} // namespace CategoryCharts

} // namespace tallisk
