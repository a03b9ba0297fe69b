#pragma once

#include "ReadModels/History.h"
#include "ReadModels/KeyFigure.h"
#include "ReadModels/Movers.h"
#include "Records/Competition.h"
#include "Records/Day.h"
#include "Records/HistoryStatus.h"
#include "Records/ObservationStatus.h"
#include "Records/PopularityEstimate.h"
#include "Records/TrackedApp.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tallisk {

class TalliskDatabase;
struct DayReads;

// Store downloads of the last 30 days of traffic data, with the 30 days before.
struct StoreDownloads {
    std::int64_t last30 = 0;
    // None when the data does not reach back to the first of those days.
    std::optional<std::int64_t> previous30;
    Day lastDay; // the latest day with data

    bool operator==(const StoreDownloads&) const = default;
};

// One tracked keyword in one country, as the keywords table shows it.
struct KeywordRow {
    std::int64_t phraseID = 0;
    std::string keyword;
    std::string country;
    std::optional<ObservationStatus> status; // the reading that stands for today
    std::optional<std::int64_t> rank;        // of a measured status only
    std::optional<std::int64_t> change;      // places gained over the week
    std::optional<std::int64_t> best;        // the best measured final rank ever
    std::optional<std::int64_t> popularity;  // the store-ads figure
    std::optional<Competition> competition;
    std::optional<PopularityEstimate> estimate; // only without a store-ads figure

    // The competition's score from 0 to 100; none without competition.
    std::optional<int> difficulty() const;

    bool operator==(const KeywordRow&) const = default;
};

// The overview page of one app: its key figures, store downloads, the week's climbs and falls
// and the keywords table. The page's other cards (trends, category charts) are values of their
// own, built beside this one.
struct OverviewModel {
    TrackedApp app;
    Day day;
    std::int64_t keywords = 0;   // tracked keywords, once per market
    std::int64_t countries = 0;  // distinct countries among them
    std::optional<Day> firstDay; // of the app's first final reading, whatever its outcome
    KeyFigure topTen;
    KeyFigure ranked;
    KeyFigure averageRank{std::nullopt, std::nullopt, true};
    std::optional<StoreDownloads> downloads;
    std::optional<HistoryStatus> trafficStatus;              // of the store's traffic source
    std::vector<Move> ups;                                   // the five biggest climbs of the week
    std::vector<Move> downs;                                 // the five biggest falls
    std::map<std::int64_t, std::vector<SeriesPoint>> traces; // 30 days of each move, by phrase
    std::vector<KeywordRow> rows;                            // by phrase id

    bool operator==(const OverviewModel&) const = default;
};

namespace Overview {

inline constexpr std::size_t kMovesShown = 5;
inline constexpr std::int64_t kTraceDays = 30;

// The overview of `app` on `today`. Throws StorageError "app without id" for an unsaved app, and
// otherwise what the database throws. With `shared` (the day's reads of the same app and day),
// its trackings and finals stand for the overview's own reads of them.
OverviewModel model(const TalliskDatabase& database, const TrackedApp& app, Day today,
                    const DayReads* shared = nullptr);
// The downloads of the 30 days ending on the latest day of the rows (day, value), and of the 30
// before when the rows reach back to their first day; none without rows. Any order.
std::optional<StoreDownloads> thirtyDays(const std::vector<std::pair<Day, std::int64_t>>& rows);

} // namespace Overview

} // namespace tallisk
