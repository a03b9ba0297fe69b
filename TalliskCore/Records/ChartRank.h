#pragma once

#include "Records/ChartKind.h"
#include "Records/Day.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace tallisk {

// Where one app stood in one store top chart of its category, in one country, on one day.
struct ChartRank {
    Day day;
    std::int64_t appID = 0;
    std::string country;
    ChartKind chart = ChartKind::topFree;
    std::int64_t genre = 0;               // the store's category id of the chart
    std::optional<std::string> genreName; // the category's name, when the store gave one
    std::optional<std::int64_t> rank;     // 1-based place; absent when the app is not in the chart
    std::int64_t listed = 0;              // how many apps the chart listed
    std::chrono::system_clock::time_point readAt;

    bool operator==(const ChartRank&) const = default;
};

} // namespace tallisk
