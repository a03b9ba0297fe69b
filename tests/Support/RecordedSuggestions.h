/*
 * Plays the search service for tests of autocomplete: suggestions come from a map the test fills,
 * and the other calls give fixed answers with nothing found. It has no lock, so the test must not
 * call it from several threads at once.
 */
#pragma once

#include "Records/Market.h"
#include "StoreAccess/Search/SearchService.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk::testing {

// Autocomplete answered from recorded lists by prefix; a prefix without one goes unanswered.
// Records every prefix asked.
class RecordedSuggestions final : public SearchService {
public:
    // An empty list is still an answer, and differs from a prefix that is not in the map.
    std::map<std::string, std::vector<std::string>> lists;
    std::vector<std::string> asked;

    SearchResult search(std::string_view, const Market&, const FetchScope&) override
    {
        return SearchResult::offline();
    }
    std::optional<std::vector<std::optional<std::string>>>
    webTop(std::string_view, std::string_view, const FetchScope&) override
    {
        return std::nullopt;
    }
    std::map<std::string, LookupReading> lookupApps(const std::vector<std::string>&,
                                                    std::string_view, const FetchScope&) override
    {
        return {};
    }
    std::optional<std::vector<std::string>> suggestions(std::string_view prefix, const Market&,
                                                        const FetchScope&) override
    {
        // Noted before the lookup, so prefixes that go unanswered are on record too.
        asked.emplace_back(prefix);
        const auto found = lists.find(std::string{prefix});
        if (found == lists.end()) return std::nullopt;
        return found->second;
    }
};

} // namespace tallisk::testing
