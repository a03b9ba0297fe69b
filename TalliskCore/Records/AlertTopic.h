#pragma once

#include "Records/Alert.h"

#include <array>
#include <optional>
#include <string_view>

namespace tallisk {

// The coarse groups of alerts the user can switch off, as the settings page shows them. An alert
// kind belongs to one topic or to none, and a kind without a topic can never be switched off.
// `dailyMoves` and `betterKeywords` govern mails built from readings rather than from alert rows,
// so no kind maps to them.
enum class AlertTopic {
    storeProblems,
    dailyMoves,
    competitorChanges,
    nameIntruders,
    betterKeywords
};

inline constexpr std::array kAllAlertTopics{AlertTopic::storeProblems, AlertTopic::dailyMoves,
                                            AlertTopic::competitorChanges,
                                            AlertTopic::nameIntruders, AlertTopic::betterKeywords};

// The stored name: the case name.
std::string_view rawValue(AlertTopic topic);
// Exactly one of the five stored names, case-sensitive; anything else gives none.
std::optional<AlertTopic> alertTopicFromRaw(std::string_view raw);

// The topic an alert kind belongs to, if any.
std::optional<AlertTopic> topicOf(AlertKind kind);

} // namespace tallisk
