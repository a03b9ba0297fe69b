#pragma once

#include "StoreAccess/Transport/HTTPRequest.h"

#include <string>
#include <string_view>
#include <vector>

// Google Play's search-box suggestions, asked through its batch-execute endpoint: a form-encoded
// JSON envelope goes out, lines of JSON come back. Pure; callable from any thread.
namespace tallisk::PlaySuggest {

// The suggestions for a typed prefix in a language (sent in small letters) and a country (sent in
// capitals). Never fails.
HTTPRequest request(std::string_view prefix, std::string_view language, std::string_view country);

// The suggestions of an answer in the store's order, duplicates kept; possibly none. Lines, calls
// and results that do not read are passed over; throws ParseError missing "wrb.fr IJ4APc" when no
// line answers the suggestion call.
std::vector<std::string> parse(std::string_view body);

} // namespace tallisk::PlaySuggest
