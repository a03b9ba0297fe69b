/*
 * Puts the autocomplete lists on the pack, then marks each word from them.
 */
#include "Proposals/PackSuggestions.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace tallisk::Demand {

void apply(const SuggestionLists& lists, FactsPack& pack)
{
    pack.suggestions = lists;
    for (auto& word : pack.words) {
        const auto asked = prefixes(std::vector<std::string>{word.text});
        // One answered prefix is enough to judge the word; a list that came back empty counts as
        // an answer too.
        const bool answered = std::ranges::any_of(
            asked, [&](const std::string& prefix) { return lists.contains(prefix); });
        word.suggested =
            answered ? std::optional<bool>(isSuggested(word.text, lists)) : std::nullopt;
    }
}

} // namespace tallisk::Demand
