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

// RFC 3339 in UTC to the second: "2025-03-14T09:07:12Z".
std::string internetDateTime(std::chrono::system_clock::time_point instant);
// An RFC 3339 date and time with a "T", seconds and a zone ("Z" or "+hh:mm"), read first with
// fractional seconds, then without; none for any other text ("2025-03-14 09:07", say).
std::optional<std::chrono::system_clock::time_point> instantFromInternetDate(std::string_view text);

} // namespace tallisk
