#pragma once

#include <chrono>
#include <exception>
#include <optional>
#include <string_view>

namespace tallisk {

class TalliskDatabase;

// When Apple Ads last refused the saved keys (no token for them, no ad account behind them, a
// private key it cannot use), as a store-ads step of the agent saw it. The settings page shows it
// beside the keys, until a later session opens or the keys are saved again or removed. Kept in
// the database's settings so that the window reads what the agent wrote.
namespace AppleAdsRefusal {

using TimePoint = std::chrono::system_clock::time_point;

inline constexpr std::string_view kSetting = "appleads.refusedAt";

// Whether the failure says the keys themselves were refused, not the network or one query.
bool refusesKeys(const std::exception_ptr& failure);
// Records `at` when the failure refuses the keys; anything else leaves the record as it was.
void note(TalliskDatabase& db, const std::exception_ptr& failure, TimePoint at);
void clear(TalliskDatabase& db);
// None without a record, and when the record cannot be read.
std::optional<TimePoint> read(const TalliskDatabase& db);

} // namespace AppleAdsRefusal

} // namespace tallisk
