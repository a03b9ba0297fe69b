#include "FirstRun/PrefixSuggestions.h"

#include "Keywords/AppTitle.h"
#include "Records/StorefrontTable.h"
#include "StoreAccess/Fetching/Fetcher.h"

#include <algorithm>

namespace tallisk::OnboardingSetup {

namespace {

bool isLowerAlphanumeric(char character)
{
    return (character >= 'a' && character <= 'z') || (character >= '0' && character <= '9');
}

// A language tag as the markets write it: two or three letters, then "-" and a region or script
// ("pt-br", "es-419", "zh-hant"). Only such a tag goes into a store request.
bool isLanguageTag(std::string_view tag)
{
    const auto dash = tag.find('-');
    const auto language = tag.substr(0, dash);
    if (language.size() < 2 || language.size() > 3 ||
        !std::all_of(language.begin(), language.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
        return false;
    if (dash == std::string_view::npos) return true;
    for (auto rest = tag.substr(dash + 1);;) {
        const auto next = rest.find('-');
        const auto part = rest.substr(0, next);
        if (part.empty() || part.size() > 8 ||
            !std::all_of(part.begin(), part.end(), isLowerAlphanumeric))
            return false;
        if (next == std::string_view::npos) return true;
        rest.remove_prefix(next + 1);
    }
}

} // namespace

Demand::SuggestionLists suggestions(const std::vector<std::string>& prefixes, const Market& market,
                                    TalliskDatabase& db, SearchService* search, Day today,
                                    std::chrono::system_clock::time_point now, std::stop_token stop)
{
    // A market the program does not measure in is never asked about; its kept lists still answer.
    const bool askable = StorefrontTable::id(market.country) && isLanguageTag(market.language);
    Demand::SuggestionLists lists;
    Demand::fill(lists, prefixes, market, db, askable ? search : nullptr, today, now,
                 FetchScope::userAction(std::move(stop)));
    for (auto& [prefix, terms] : lists)
        std::erase_if(terms,
                      [](const std::string& term) { return AppTitle::looksLikeATitle(term); });
    return lists;
}

} // namespace tallisk::OnboardingSetup
