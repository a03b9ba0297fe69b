#pragma once

#include "Records/SearchPage.h"
#include "StoreAccess/Transport/HTTPRequest.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk::PlaySearch {

// Google Play's web search page for a term in a display language (the market's playLanguage)
// and a country (sent in capitals).
HTTPRequest request(std::string_view term, std::string_view language, std::string_view country);

// Reads a search page: the featured card, then the result list, at most the first 30 apps, with
// their names and faces, and the store's spell correction. The title must name `expectedTerm`.
// A page it cannot read completely throws ParseError; there is no partial ranking. A Google error
// page served in its place, whatever its status and title, throws serverError.
SearchPage parse(std::string_view body, std::string_view expectedTerm);

// Whether a decoded section carries the store's no-results message.
bool saysNoResults(const nlohmann::json& section);
// The corrected term a decoded section offers ("did you mean"), or nothing.
std::optional<std::string> correction(const nlohmann::json& section);
// The position where a list section's range starts, from its name: of the two numbers the name
// ends in ("…_range_1_20"), the first; of a name ending in one number only, that number. Nothing
// when the name ends in no number.
std::optional<std::int64_t> rangeStart(std::string_view name);

} // namespace tallisk::PlaySearch
