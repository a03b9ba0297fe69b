#pragma once

#include "History/ReportRow.h"
#include "Records/Day.h"
#include "Records/SearchTrafficCount.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {

// App Store search figures read out of the rows of an analytics report. Pure; callable from any
// thread.
namespace SearchTraffic {

// What counts are summed under.
struct Key {
    Day day;
    std::string territory;
    SearchTrafficCount::Metric metric = SearchTrafficCount::Metric::impressions;

    bool operator==(const Key&) const = default;
};

// The metric a row counts in the report: its "event" (impressions, page views) for the engagement
// report, its "download type" (first-time downloads) for the downloads report; none otherwise.
std::optional<SearchTrafficCount::Metric> metric(const ReportRow& row, AppleReport report);

// The App Store search rows of a report summed per day, territory and metric, sorted by day, then
// territory, then metric. Rows of another source type, without a day, with a count that is no
// whole number or with no metric of the report are skipped.
std::vector<SearchTrafficCount> counts(const std::vector<ReportRow>& rows, AppleReport report);

} // namespace SearchTraffic

} // namespace tallisk

template <> struct std::hash<tallisk::SearchTraffic::Key> {
    std::size_t operator()(const tallisk::SearchTraffic::Key& key) const noexcept;
};
