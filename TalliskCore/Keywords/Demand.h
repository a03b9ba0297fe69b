#pragma once

#include "Records/Day.h"
#include "Records/Demand.h"
#include "Records/TrackedApp.h"
#include "StoreAccess/Fetching/Fetcher.h"

#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {
class SearchService;
class TalliskDatabase;
} // namespace tallisk

// What the store's autocomplete says of the phrases an app tracks. Lists are filed in the
// suggestion table by day, market key and prefix, shared with every other reader of autocomplete,
// so a list the store has answered is not asked again that day.
namespace tallisk::Demand {

// Autocomplete lists by prefix exactly as typed, each in the store's order.
using SuggestionLists = std::map<std::string, std::vector<std::string>>;

// Each phrase as written and, for a phrase of two or more space-separated words, its first word;
// a candidate whose comparison form (composed, lower-cased) was met before is left out.
std::vector<std::string> prefixes(const std::vector<std::string>& phrases);

// Adds to `lists` the list of each prefix it has no entry for yet, in order: the list stored for
// the market on `today`, else, when `search` is given, the store's answer, stored for the rest of
// the day (a failed save ignored). Never fails: an unreadable store of lists only costs requests,
// and a prefix the store does not answer stays without an entry, so a later call asks again.
void fill(SuggestionLists& lists, const std::vector<std::string>& prefixes, const Market& market,
          TalliskDatabase& db, SearchService* search, Day today,
          std::chrono::system_clock::time_point now, const FetchScope& scope = {});

// The lists of the app's tracked phrases in `countries`, market by market: today's stored lists
// first, then the store when `search` is given (answers stored, a failed save ignored). Never
// fails: a missing app id or an unreadable tracking list gives nothing, an unanswered prefix no
// entry. A prefix shared by several markets keeps the first market's list.
SuggestionLists gather(TalliskDatabase& db, const TrackedApp& app,
                       const std::vector<std::string>& countries, SearchService* search, Day today,
                       std::chrono::system_clock::time_point now);

// The phrase equals a suggestion of any list in comparison form (composed, lower-cased; no other
// folding, no trimming).
bool isSuggested(std::string_view phrase, const SuggestionLists& lists);

} // namespace tallisk::Demand
