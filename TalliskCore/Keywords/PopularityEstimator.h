#pragma once

#include "StoreAccess/Fetching/Fetcher.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tallisk {

class SuggestionBook;

// Finds the fewest letters of a keyword after which the store's autocomplete proposes it, and its
// place in that list, with as few store requests as possible. Keywords, prefixes and suggestions
// are compared by term key, and a suggestion matches only as a whole.
namespace PopularityEstimator {

struct Suggested {
    std::int64_t letters = 0; // letters typed, spaces not counted, from 1
    std::int64_t place = 0;   // the keyword's place in that list, from 1
    std::string typed;        // the prefix typed, in the keyword's own case and accents
    bool operator==(const Suggested&) const = default;
};
struct Never {
    bool operator==(const Never&) const = default;
};
// The store proposes the keyword after some letters, or not even when it is typed whole.
using Finding = std::variant<Suggested, Never>;

// What has been typed after each letter of the term, words joined by one space; never ends with
// a space. Empty for an empty or all-white term.
std::vector<std::string> prefixes(std::string_view term);

struct Cut {
    std::int64_t letters = 0;
    bool spaced = false; // the typed prefix ended with white space
    bool operator==(const Cut&) const = default;
};
// Where a typed prefix stands among a keyword's `prefixes`; none when it is not one of them (a
// spaced prefix must be followed by another word of the keyword).
std::optional<Cut> cut(std::string_view typed, const std::vector<std::string>& of);

// None when the store left a needed request unanswered (or the term is empty: nothing is sent).
// All requests go through the book, so they are cached and counted there.
std::optional<Finding> find(std::string_view term, SuggestionBook& book,
                            const FetchScope& scope = {});

} // namespace PopularityEstimator
} // namespace tallisk
