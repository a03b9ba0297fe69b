/*
 * Finds by binary search the shortest typed prefix whose autocomplete list holds a keyword, and
 * the keyword's place there. The keyword is spelled out into typing steps, lists already in the
 * book are mapped onto those steps to narrow the range, and the remaining ones are read through
 * the book. The search relies on longer prefixes still proposing the keyword once a shorter one
 * does.
 */
#include "Keywords/PopularityEstimator.h"

#include "Keywords/SuggestionBook.h"
#include "Text/TextFolding.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <limits>
#include <map>

namespace tallisk::PopularityEstimator {

namespace {

bool endsWithWhitespace(std::string_view text)
{
    const auto pieces = characters(text);
    return !pieces.empty() && trimmedWhitespace(pieces.back()).empty();
}

bool holds(const std::vector<std::string>& list, const std::string& target)
{
    return std::any_of(list.begin(), list.end(), [&](const std::string& suggestion) {
        return termKey(suggestion) == target;
    });
}

} // namespace

std::vector<std::string> prefixes(std::string_view term)
{
    std::vector<std::string> result;
    std::string typed;
    // "to do" gives "t", "to", "to d", "to do". The joining space is added just before the next
    // word's first letter, so it makes no entry of its own, and index n - 1 holds the prefix of n
    // letters.
    for (const auto word : whitespaceSeparated(term)) {
        if (!typed.empty()) typed += ' ';
        for (const auto character : characters(word)) {
            typed += character;
            result.push_back(typed);
        }
    }
    return result;
}

std::optional<Cut> cut(std::string_view typed, const std::vector<std::string>& of)
{
    const bool spaced = endsWithWhitespace(typed);
    // Splitting the typed text the same way gives its letter count without spaces, which is also
    // its position: "to" counts 2 and is compared with entry 1 of "to do".
    const auto count = prefixes(typed).size();
    if (count == 0 || of.size() < count) return std::nullopt;
    const auto typedKey = termKey(typed);
    if (termKey(of[count - 1]) != typedKey) return std::nullopt;
    if (!spaced) return Cut{static_cast<std::int64_t>(count), false};
    // A trailing space fits only where a new word begins. After "to ", the next entry of "to do"
    // is "to d", which passes; the next entry of "top" is "top", which does not.
    if (count < of.size() && termKey(of[count]).starts_with(typedKey + " "))
        return Cut{static_cast<std::int64_t>(count), true};
    return std::nullopt;
}

std::optional<Finding> find(std::string_view term, SuggestionBook& book, const FetchScope& scope)
{
    const auto typedSoFar = prefixes(term);
    if (typedSoFar.empty()) return std::nullopt;
    const auto target = termKey(typedSoFar.back());
    const auto count = static_cast<std::int64_t>(typedSoFar.size());

    // Lists by letter count, so a step read twice costs no second call to the book. Inserting into
    // a std::map leaves its other elements in place, so pointers handed out by read stay valid.
    std::map<std::int64_t, std::vector<std::string>> memo;
    auto read = [&](std::int64_t letters) -> const std::vector<std::string>* {
        if (const auto found = memo.find(letters); found != memo.end()) return &found->second;
        auto list = book.terms(typedSoFar[static_cast<std::size_t>(letters - 1)], scope);
        if (!list) return nullptr;
        return &memo.insert_or_assign(letters, std::move(*list)).first->second;
    };

    // What the book already knows narrows the range before any request.
    std::int64_t lo = 1;
    std::optional<std::int64_t> hi;
    for (const auto& [prefix, list] : book.known()) {
        const auto place = cut(prefix, typedSoFar);
        if (!place) continue;
        if (holds(list, target)) {
            // A hit for "to " says nothing about "to" itself, so the bound is the next letter, "to
            // d". A miss rules out its own letter count either way: a miss at 2 and a hit at 5
            // leave 3 to 5.
            const auto bound = place->spaced ? place->letters + 1 : place->letters;
            hi = std::min(hi.value_or(std::numeric_limits<std::int64_t>::max()), bound);
        } else {
            lo = std::max(lo, place->letters + 1);
        }
        // A list asked with a trailing space only bounds the search: it is not the list of those
        // letters.
        if (!place->spaced) memo.try_emplace(place->letters, list);
    }
    // With no known hit, the whole keyword is asked first. If even that list lacks it, the search
    // ends here; otherwise it gives the loop its upper end.
    if (!hi) {
        const auto* whole = read(count);
        if (whole == nullptr) return std::nullopt;
        if (!holds(*whole, target)) return Never{};
        hi = count;
    }
    // With 8 letters and a first hit at 3, the steps read are 4, 2 and 3. An unanswered step ends
    // the search, since neither half can be ruled out.
    while (lo < *hi) {
        const auto mid = (lo + *hi) / 2;
        const auto* list = read(mid);
        if (list == nullptr) return std::nullopt;
        if (holds(*list, target))
            hi = mid;
        else
            lo = mid + 1;
    }
    // The upper end may rest on a spaced hit whose own list was not read, so the list is fetched
    // and searched here rather than assumed to hold the keyword.
    const auto* list = read(*hi);
    if (list == nullptr) return std::nullopt;
    for (std::size_t i = 0; i < list->size(); ++i)
        if (termKey((*list)[i]) == target)
            return Suggested{*hi, static_cast<std::int64_t>(i + 1),
                             typedSoFar[static_cast<std::size_t>(*hi - 1)]};
    // The store's lists contradict themselves: nothing can be said.
    return std::nullopt;
}

} // namespace tallisk::PopularityEstimator
