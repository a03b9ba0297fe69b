#pragma once

#include "Records/Day.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

// The read-mark source of web-archive captures; a capture's file id is the app id, ":" and the
// capture's timestamp.
inline constexpr std::string_view kArchiveMarkSource = "wayback";

// The setting that keeps how many captures of the app the last index query found.
inline std::string archiveTotalSetting(std::int64_t appID)
{
    return "history.archive.total." + std::to_string(appID);
}

// How far the reading of one app's web-archive captures has come.
struct ArchiveProgress {
    // Captures marked as read; never more than `total` when the total is known.
    std::int64_t examined = 0;
    // Captures the last index query that found any kept; none before the first such query.
    std::optional<std::int64_t> total;

    // Captures still to read; 0 when the total is unknown or already reached.
    std::int64_t left() const { return std::max<std::int64_t>(0, total.value_or(0) - examined); }

    bool operator==(const ArchiveProgress&) const = default;
};

// The kept captures of one app: how many, and the days of the oldest and newest.
struct ArchivedCaptures {
    std::int64_t count = 0;
    std::optional<Day> first;
    std::optional<Day> last;

    bool operator==(const ArchivedCaptures&) const = default;
};

} // namespace tallisk
