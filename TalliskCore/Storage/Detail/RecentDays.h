#pragma once

#include "Records/Day.h"
#include "Storage/Statement.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallisk::detail {

// The latest readable day that `latest` (app id, then an upper bound, exclusive; days in
// descending order) gives before `before`; an unreadable day is passed over.
inline std::optional<Day> latestDay(Statement& latest, std::int64_t appID,
                                    const std::string& before)
{
    latest.reset();
    latest.bindAll(appID, before);
    while (latest.step())
        if (const auto day = Day::parse(latest.text("day"))) return day;
    return std::nullopt;
}

// A daily figure's last `days` days, ending on the app's latest day with figures, and the latest
// day before them when there is one, oldest first: what a span counted back from the latest day
// reads of a whole history. `span` takes the app id and the first and last day texts; `read`
// turns its rows into totals, oldest first.
template <typename Read>
auto recentDays(Statement& latest, Statement& span, std::int64_t appID, std::int64_t days,
                Read read) -> decltype(read(span))
{
    // Every day text begins with a digit, so sorts before ":".
    const auto last = latestDay(latest, appID, ":");
    if (!last) return {};
    const Day from = last->adding(1 - days);
    span.bindAll(appID, from.string(), last->string());
    auto totals = read(span);
    if (const auto before = latestDay(latest, appID, from.string())) {
        span.reset();
        span.bindAll(appID, before->string(), before->string());
        auto earlier = read(span);
        totals.insert(totals.begin(), earlier.begin(), earlier.end());
    }
    return totals;
}

} // namespace tallisk::detail
