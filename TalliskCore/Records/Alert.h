#pragma once

#include "Records/Day.h"

#include <nlohmann/json_fwd.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

// What sort of alert the system raised; stored and coded by its stored name, the case name.
// Which kinds are urgent, and how they group into topics, is for alert delivery to decide.
enum class AlertKind {
    measureFailed,
    formatChanged,
    hostBlocked,
    canaryFailed,
    bigMove,
    overtaken,
    brandCorrected,
    appNotFound,
    daysMissing,
    measuringFailed,
    sourceFailing,
    sourceStopped,
    dataNotKept, // subject "backup" or "archive"
    competitorChanged,
    anotherAppOnName,
};

inline constexpr std::array kAllAlertKinds{
    AlertKind::measureFailed,   AlertKind::formatChanged,     AlertKind::hostBlocked,
    AlertKind::canaryFailed,    AlertKind::bigMove,           AlertKind::overtaken,
    AlertKind::brandCorrected,  AlertKind::appNotFound,       AlertKind::daysMissing,
    AlertKind::measuringFailed, AlertKind::sourceFailing,     AlertKind::sourceStopped,
    AlertKind::dataNotKept,     AlertKind::competitorChanged, AlertKind::anotherAppOnName};

std::string_view rawValue(AlertKind kind);
// Exact, case-sensitive match of a stored name; none otherwise.
std::optional<AlertKind> alertKindFromRaw(std::string_view raw);

void to_json(nlohmann::json& json, AlertKind kind);
void from_json(const nlohmann::json& json, AlertKind& kind);

// The kinds told at once rather than in the daily digest: measuring itself is at risk, or one of
// the user's apps could not be found.
inline constexpr std::array kUrgentAlertKinds{AlertKind::formatChanged, AlertKind::hostBlocked,
                                              AlertKind::daysMissing,   AlertKind::canaryFailed,
                                              AlertKind::appNotFound,   AlertKind::measuringFailed};

constexpr bool isUrgent(AlertKind kind)
{
    return std::find(kUrgentAlertKinds.begin(), kUrgentAlertKinds.end(), kind) !=
           kUrgentAlertKinds.end();
}

// A message the system raised for the user. Day, kind and subject identify it.
struct Alert {
    std::optional<std::int64_t> id; // row id; none until stored
    Day day;
    AlertKind kind = AlertKind::measureFailed;
    std::string subject; // what the alert is about, in the raising job's words
    std::string message; // the sentence shown or sent to the user
    std::chrono::system_clock::time_point createdAt;
    bool notified = false; // delivered to the user

    bool operator==(const Alert&) const = default;
};

} // namespace tallisk
