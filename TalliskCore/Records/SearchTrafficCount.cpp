/*
 * Holds the fixed texts of search metrics and analytics reports, and which metrics belong to which
 * report. The stored metric texts are not the case names (pageViews is "page_views"), so they have
 * to be converted through these functions.
 */
#include "Records/SearchTrafficCount.h"

namespace tallisk {

namespace {

using Metric = SearchTrafficCount::Metric;

// Constants with static storage: the spans that metrics() hands out point into these arrays and
// stay valid for the whole program.
constexpr std::array kEngagementMetrics{Metric::impressions, Metric::pageViews};
constexpr std::array kDownloadsMetrics{Metric::firstDownloads};

} // namespace

std::string_view rawValue(SearchTrafficCount::Metric metric)
{
    switch (metric) {
    case Metric::impressions:
        return "impressions";
    case Metric::pageViews:
        return "page_views";
    case Metric::firstDownloads:
        return "first_downloads";
    }
    return "impressions";
}

std::optional<SearchTrafficCount::Metric> searchMetricFromRaw(std::string_view raw)
{
    // Finds only what kAllSearchMetrics lists; matching is exact, so "pageViews" gives none.
    for (const auto metric : kAllSearchMetrics)
        if (rawValue(metric) == raw) return metric;
    return std::nullopt;
}

std::string_view rawValue(AppleReport report)
{
    // Anything but engagement counts as downloads, here and in the two functions below; a third
    // report would need its own branch in each.
    return report == AppleReport::engagement ? "engagement" : "downloads";
}

std::string_view apiName(AppleReport report)
{
    return report == AppleReport::engagement ? "App Store Discovery and Engagement Standard"
                                             : "App Downloads Standard";
}

std::span<const SearchTrafficCount::Metric> metrics(AppleReport report)
{
    if (report == AppleReport::engagement) return kEngagementMetrics;
    return kDownloadsMetrics;
}

} // namespace tallisk
