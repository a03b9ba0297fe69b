#pragma once

#include "Records/SearchPage.h"
#include "Records/Store.h"
#include "StoreAccess/Transport/HTTPRequest.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk::AppStoreWebSearch {

// The App Store web site's search page for a keyword in a country, as a browser asks for it. The
// device word of the path follows `device` (iPad, Mac, else iPhone). `country` must be a code of
// plain letters; it goes into the path lower-cased.
HTTPRequest request(std::string_view term, std::string_view country, Store device);

// Reads a ranked search page (the rank source of Mac markets): at most the first 15 distinct apps
// of the search-result shelf, after checking that the page searched `expectedTerm`. A page without
// a search-result shelf is a page without results. Throws ParseError; no partial page.
SearchPage page(std::string_view body, std::string_view expectedTerm);

// The app ids of a search page's result shelf (else its first shelf) in page order, with no term
// check, cap or removal of repeats; nothing for an item that names no app. Throws ParseError.
std::vector<std::optional<std::string>> parse(std::string_view body);

} // namespace tallisk::AppStoreWebSearch
