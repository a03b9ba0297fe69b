/*
 * Turns tracked phrases into autocomplete prefixes, collects a list for each and checks phrases
 * against those lists. An app's phrases are grouped by market, reduced to distinct prefixes, then
 * resolved from the database before the store is asked. The markets share one result map keyed by
 * prefix alone, so the order in which they are filled decides whose list is kept.
 */
#include "Keywords/Demand.h"

#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Search/SearchService.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <set>

namespace tallisk::Demand {

namespace {

std::string comparisonForm(std::string_view text)
{
    return lowercased(composed(text));
}

// The result is a view into the phrase, which must outlive it. Runs of spaces make no empty words:
// " photo  editor" yields "photo", while "photo " has a single word and yields nothing.
std::optional<std::string_view> firstOfSeveralWords(std::string_view phrase)
{
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start <= phrase.size()) {
        // Clamping npos to the size makes the next start pass the end and stops the loop.
        // Unclamped, end + 1 would wrap to 0 and the loop would start over.
        const auto end = std::min(phrase.find(' ', start), phrase.size());
        if (end > start) words.push_back(phrase.substr(start, end - start));
        start = end + 1;
    }
    if (words.size() < 2) return std::nullopt;
    return words.front();
}

} // namespace

std::vector<std::string> prefixes(const std::vector<std::string>& phrases)
{
    std::vector<std::string> result;
    std::set<std::string> seen;
    auto take = [&](std::string_view candidate) {
        // The set holds comparison forms and the result the original spelling, so "Photo" followed
        // by "photo" keeps only "Photo".
        if (seen.insert(comparisonForm(candidate)).second) result.emplace_back(candidate);
    };
    for (const auto& phrase : phrases) {
        take(phrase);
        if (const auto first = firstOfSeveralWords(phrase)) take(*first);
    }
    return result;
}

void fill(SuggestionLists& lists, const std::vector<std::string>& prefixes, const Market& market,
          TalliskDatabase& db, SearchService* search, Day today,
          std::chrono::system_clock::time_point now, const FetchScope& scope)
{
    const auto key = cacheKey(market);
    SuggestionLists stored;
    try {
        // One read fetches the whole market's lists for the day, so the loop below needs no query
        // per prefix.
        stored = db.suggestions(today, key);
    } catch (const std::exception&) {
        stored.clear(); // asked again below, as if nothing were stored
    }
    for (const auto& prefix : prefixes) {
        // Also true for an entry left by an earlier market, which is how the first market's list
        // survives in a shared map.
        if (lists.contains(prefix)) continue;
        if (const auto found = stored.find(prefix); found != stored.end()) {
            lists.emplace(prefix, found->second);
            continue;
        }
        if (search == nullptr) continue;
        auto answer = search->suggestions(prefix, market, scope);
        if (!answer) continue;
        try {
            db.saveSuggestions(today, key, prefix, *answer, now);
        } catch (const std::exception&) {
            // The list still serves this call.
        }
        // Moved only here, because the save above still reads the list.
        lists.emplace(prefix, std::move(*answer));
    }
}

SuggestionLists gather(TalliskDatabase& db, const TrackedApp& app,
                       const std::vector<std::string>& countries, SearchService* search, Day today,
                       std::chrono::system_clock::time_point now)
{
    if (!app.id) return {};
    std::vector<TrackingRow> trackings;
    try {
        trackings = db.trackings();
    } catch (const std::exception&) {
        return {};
    }
    std::vector<std::pair<Market, std::vector<std::string>>> markets;
    for (const auto& row : trackings) {
        if (row.app.id != app.id) continue;
        const auto& market = row.phrase.market;
        if (std::find(countries.begin(), countries.end(), market.country) == countries.end())
            continue;
        // A vector searched in turn keeps markets in the order of their first tracking row. A
        // sorted map would change which market's list wins for a shared prefix.
        auto found = std::find_if(markets.begin(), markets.end(),
                                  [&](const auto& entry) { return entry.first == market; });
        // Inserting may reallocate the vector, so the iterator is taken from insert's return
        // value.
        if (found == markets.end()) found = markets.insert(markets.end(), {market, {}});
        found->second.push_back(row.phrase.text);
    }

    SuggestionLists result;
    for (const auto& [market, phrases] : markets)
        fill(result, prefixes(phrases), market, db, search, today, now);
    return result;
}

bool isSuggested(std::string_view phrase, const SuggestionLists& lists)
{
    // Suggestions are compared whole: "photo" is not suggested by a list that holds only "photo
    // editor".
    const auto form = comparisonForm(phrase);
    for (const auto& [prefix, list] : lists)
        for (const auto& term : list)
            if (comparisonForm(term) == form) return true;
    return false;
}

} // namespace tallisk::Demand
