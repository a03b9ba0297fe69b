#pragma once

#include "Records/ObservationStatus.h"

#include <optional>
#include <string>

namespace tallisk::StatusText {

// A reading in a few characters, for figures and compact cells: "12", ">250", the corrected term,
// "12?" or "?" when in doubt, "…" when there is no reading, and nothing for a failed or skipped
// measurement (those show as hatching).
std::string shortText(const std::optional<ObservationStatus>& status);

} // namespace tallisk::StatusText
