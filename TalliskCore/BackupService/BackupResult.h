#pragma once

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// One result list read for one search at one moment, as the backup service stores and returns it.
struct BackupResult {
    std::string store; // "appStore" or "googlePlay"
    std::string term;
    std::string country;
    std::string language;
    std::chrono::system_clock::time_point measuredAt;
    std::int64_t sample = 0; // 0, 1 or 2
    // Store ids in rank order: App Store numeric ids, Google Play package names.
    std::vector<std::string> ids;
    std::optional<std::int64_t> total;
    std::optional<std::string> corrected;
    // "network" when another user's computer read the list; anything else (or none): the service.
    std::optional<std::string> origin;

    // Whether the list may become observations: a known store, a sample of the day, at most the
    // store's cap of distinct well-shaped ids, a bounded total and correction. The search itself is
    // not tested: lists are only ever matched against the user's own searches.
    bool isWellFormed() const;

    bool operator==(const BackupResult&) const = default;
};

// The service's "origin" value of a list that another user's computer read.
inline constexpr std::string_view kNetworkOrigin = "network";

// JSON: "store", "term", "country", "language", "measuredAt", "sample" and "ids" required; "total",
// "corrected" and "source" (the origin) read when present and written only when present.
// "measuredAt" is an internet date and time (below): one that reads in neither form throws
// BackupFailure `unreadable`; any other fault is the usual DecodingError.
void to_json(nlohmann::json& json, const BackupResult& result);
void from_json(const nlohmann::json& json, BackupResult& result);

} // namespace tallisk
