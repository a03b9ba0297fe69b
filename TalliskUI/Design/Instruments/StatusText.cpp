/*
 * Tries the reading's cases one after another and returns the text of the one that matches; a
 * reading that matches none, such as a failed or skipped one, falls through to an empty string.
 */
#include "Instruments/StatusText.h"

namespace tallisk::StatusText {

std::string shortText(const std::optional<ObservationStatus>& status)
{
    if (!status) return "\u2026";
    if (const auto* measured = status->as<ObservationStatus::Measured>())
        return std::to_string(measured->rank);
    if (const auto* notRanked = status->as<ObservationStatus::NotRanked>())
        return std::string(">").append(std::to_string(notRanked->cap));
    if (const auto* corrected = status->as<ObservationStatus::Corrected>()) return corrected->to;
    if (const auto* suspect = status->as<ObservationStatus::Suspect>())
        return suspect->rank ? std::to_string(*suspect->rank) + "?" : "?";
    return {};
}

} // namespace tallisk::StatusText
