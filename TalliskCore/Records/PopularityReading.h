#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

// Where a stored popularity figure came from. Stored by its raw value.
enum class PopularitySource {
    appleAds, // "appleads": the store-ads service's weekly figure
    astro,    // "astro": imported from another keyword tool's export
};

std::string_view rawValue(PopularitySource source);
// Exact raw values only; any other text gives none.
std::optional<PopularitySource> popularitySourceFromRaw(std::string_view raw);

// One stored weekly figure as the keyword page shows it.
struct PopularityReading {
    std::int64_t value = 0;
    std::string week;
    PopularitySource source = PopularitySource::appleAds;
    std::chrono::system_clock::time_point readAt;

    bool operator==(const PopularityReading&) const = default;
};

// One figure read from another keyword tool's export.
struct ImportedPopularity {
    std::string term;
    std::string country;
    std::string week;
    std::int64_t popularity = 0;
    std::chrono::system_clock::time_point readAt;

    bool operator==(const ImportedPopularity&) const = default;
};

} // namespace tallisk
