#pragma once

#include "Keywords/Demand.h"
#include "Records/Day.h"
#include "Records/Market.h"

#include <chrono>
#include <stop_token>
#include <string>
#include <vector>

namespace tallisk {

class SearchService;
class TalliskDatabase;

namespace OnboardingSetup {

// The store's suggestions for each typed beginning in one market, asking the store at most once
// per prefix and day (`today`): the lists it answers are kept for the day, stamped `now`, and
// served from there afterwards. Without `search` only the kept lists answer. Suggestions that
// read as an app's full title are left out of what is returned (not of what is kept), so a list
// may come back empty; a prefix the store did not answer has no entry. The store is asked as for
// a user who waits, one prefix after the other. Never throws.
Demand::SuggestionLists suggestions(const std::vector<std::string>& prefixes, const Market& market,
                                    TalliskDatabase& db, SearchService* search, Day today,
                                    std::chrono::system_clock::time_point now,
                                    std::stop_token stop = {});

} // namespace OnboardingSetup

} // namespace tallisk
