#pragma once

#include "StoreAccess/Transport/HTTPRequest.h"

#include <string>
#include <string_view>
#include <vector>

namespace tallisk::AppleHints {

// The App Store's search hints (completions) for a typed prefix. `storefrontID` is the market's
// App Store store-front id, or the empty text when it has none.
HTTPRequest request(std::string_view prefix, std::string_view storefrontID);

// The hint terms of an answer (a binary or XML property list) in the store's order, duplicates and
// empty terms kept. Throws ParseError: malformed "not a plist", or missing "hints" when the root is
// no dictionary or its "hints" is not an array of dictionaries.
std::vector<std::string> parse(std::string_view body);

} // namespace tallisk::AppleHints
