#pragma once

#include "Records/Market.h"
#include "Records/SearchPage.h"
#include "StoreAccess/Transport/HTTPRequest.h"

#include <optional>
#include <string_view>

namespace tallisk::AppStoreNativeSearch {

// The search as the App Store client of an iPhone or iPad sends it, for App Store and iPad markets.
// `term` goes out exactly as the user tracks it.
HTTPRequest request(std::string_view term, const Market& market);

// Reads a JSON answer into its ranked ids, total, spell correction, echoes, named entries and app
// faces. The answer must echo `expectedTerm` under TermMatching and, when `expectedStorefront` is
// given, that exact store-front id. Throws ParseError at the first failing step; no partial page.
SearchPage parse(std::string_view body, std::string_view expectedTerm,
                 std::optional<std::string_view> expectedStorefront);

} // namespace tallisk::AppStoreNativeSearch
