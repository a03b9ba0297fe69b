#include "FirstRun/PrefixSuggestions.h"

#include "Keywords/AppTitle.h"
#include "StoreAccess/Fetching/Fetcher.h"

#include <algorithm>

namespace tallisk::OnboardingSetup {

Demand::SuggestionLists suggestions(const std::vector<std::string>& prefixes, const Market& market,
                                    TalliskDatabase& db, SearchService* search, Day today,
                                    std::chrono::system_clock::time_point now,
                                    std::stop_token stop)
{
    Demand::SuggestionLists lists;
    Demand::fill(lists, prefixes, market, db, search, today, now,
                 FetchScope::userAction(std::move(stop)));
    for (auto& [prefix, terms] : lists)
        std::erase_if(terms, [](const std::string& term) { return AppTitle::looksLikeATitle(term); });
    return lists;
}

} // namespace tallisk::OnboardingSetup
