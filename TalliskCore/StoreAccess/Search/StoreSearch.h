#pragma once

#include "Records/Market.h"
#include "Records/SearchPage.h"
#include "StoreAccess/Transport/HTTPRequest.h"

#include <string_view>

// The ranked search of a keyword in a market, store by store: the App Store's native search for
// App Store and iPad markets, its web search page for Mac markets, Google Play's search page for
// Google Play markets. The live search service and the search universe both ask through here, so
// a market is always searched and read the same way.
namespace tallisk::StoreSearch {

HTTPRequest request(std::string_view term, const Market& market);

// Reads the answer to `request(term, market)`. Throws ParseError; no partial page.
SearchPage read(std::string_view body, std::string_view term, const Market& market);

} // namespace tallisk::StoreSearch
