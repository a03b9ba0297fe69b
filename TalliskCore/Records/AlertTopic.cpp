/*
 * Gives alert topics their stored names and sorts alert kinds into topics. The names work as they
 * do for the kinds: one switch spells them and the reverse lookup searches the list of all topics
 * through it.
 */
#include "Records/AlertTopic.h"

namespace tallisk {

std::string_view rawValue(AlertTopic topic)
{
    switch (topic) {
    case AlertTopic::storeProblems:
        return "storeProblems";
    case AlertTopic::dailyMoves:
        return "dailyMoves";
    case AlertTopic::competitorChanges:
        return "competitorChanges";
    case AlertTopic::nameIntruders:
        return "nameIntruders";
    case AlertTopic::betterKeywords:
        return "betterKeywords";
    }
    return "storeProblems";
}

std::optional<AlertTopic> alertTopicFromRaw(std::string_view raw)
{
    // Five short comparisons at most; a topic missing from the list would never be found.
    for (const auto topic : kAllAlertTopics)
        if (rawValue(topic) == raw) return topic;
    return std::nullopt;
}

std::optional<AlertTopic> topicOf(AlertKind kind)
{
    // The kinds without a topic are spelled out instead of falling to a default, so that compilers
    // can point here when a kind is added and its topic must be decided.
    switch (kind) {
    case AlertKind::formatChanged:
    case AlertKind::hostBlocked:
        return AlertTopic::storeProblems;
    case AlertKind::competitorChanged:
        return AlertTopic::competitorChanges;
    case AlertKind::anotherAppOnName:
        return AlertTopic::nameIntruders;
    case AlertKind::measureFailed:
    case AlertKind::canaryFailed:
    case AlertKind::bigMove:
    case AlertKind::overtaken:
    case AlertKind::brandCorrected:
    case AlertKind::appNotFound:
    case AlertKind::daysMissing:
    case AlertKind::measuringFailed:
    case AlertKind::sourceFailing:
    case AlertKind::sourceStopped:
    case AlertKind::dataNotKept:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace tallisk
