#pragma once

#include "Records/Day.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tallisk {

// One App Store search figure of one day and territory, summed over every other column of an
// analytics report.
struct SearchTrafficCount {
    // The stored texts are "impressions", "page_views" and "first_downloads"; the order of the
    // cases is the order of metrics wherever counts are sorted.
    enum class Metric { impressions, pageViews, firstDownloads };

    Day day;
    std::string territory; // the report's field unchanged, possibly empty
    Metric metric = Metric::impressions;
    std::int64_t value = 0;

    bool operator==(const SearchTrafficCount&) const = default;
};

inline constexpr std::array kAllSearchMetrics{SearchTrafficCount::Metric::impressions,
                                              SearchTrafficCount::Metric::pageViews,
                                              SearchTrafficCount::Metric::firstDownloads};

std::string_view rawValue(SearchTrafficCount::Metric metric);
std::optional<SearchTrafficCount::Metric> searchMetricFromRaw(std::string_view raw);

// The two standard analytics reports read, in the order they are read.
enum class AppleReport { engagement, downloads };

inline constexpr std::array kAllAppleReports{AppleReport::engagement, AppleReport::downloads};

// "engagement", "downloads".
std::string_view rawValue(AppleReport report);
// The report's name in the analytics catalogue.
std::string_view apiName(AppleReport report);
// The metrics the report carries: impressions and page views, or first downloads.
std::span<const SearchTrafficCount::Metric> metrics(AppleReport report);

// One day of an app's search traffic, summed over all territories; 0 for a metric not stored.
struct SearchTrafficTotal {
    Day day;
    std::int64_t impressions = 0;
    std::int64_t pageViews = 0;
    std::int64_t firstDownloads = 0;

    bool operator==(const SearchTrafficTotal&) const = default;
};

} // namespace tallisk
