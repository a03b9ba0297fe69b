#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>
#include <string_view>

namespace tallisk {

// Why no readable store page could be had. Stored and coded by its stored name, the case name.
enum class FailureReason {
    transient,       // the store did not answer; a later try may succeed
    blocked,         // the store refused and asked to slow down
    formatChanged,   // answers stopped being readable: the host is stopped for the day
    invalidResponse, // one answer was unreadable
    appNotFound,     // the store does not show the app
    offline,         // no network connection
    dayEnded,        // the day ended before the store answered
    runFailed,       // measuring failed on this computer
};

inline constexpr std::array kAllFailureReasons{
    FailureReason::transient,       FailureReason::blocked,     FailureReason::formatChanged,
    FailureReason::invalidResponse, FailureReason::appNotFound, FailureReason::offline,
    FailureReason::dayEnded,        FailureReason::runFailed};

std::string_view rawValue(FailureReason reason);
// Exact, case-sensitive match of a stored name; none otherwise.
std::optional<FailureReason> failureReasonFromRaw(std::string_view raw);

void to_json(nlohmann::json& json, FailureReason reason);
void from_json(const nlohmann::json& json, FailureReason& reason);

} // namespace tallisk
