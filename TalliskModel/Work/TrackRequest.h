#pragma once

#include "Records/Market.h"
#include "Records/TrackedApp.h"
#include "Work/ActionOutcome.h"

#include <string>
#include <string_view>
#include <variant>

namespace tallisk {

// A phrase to track, trimmed, in the app's market for the country.
struct TrackRequest {
    Market market;
    std::string label;
    std::string text;
};

// The checks of tracking a phrase under a meaning in a country (and search language, empty for
// the country's own): the request, or the outcome that refuses it.
std::variant<TrackRequest, ActionOutcome>
checkTracking(const TrackedApp& app, std::string_view meaning, std::string_view country,
              std::string_view language, std::string_view phrase);

} // namespace tallisk
