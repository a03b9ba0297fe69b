/*
 * Searches and sorts countries by their localized names, both through the same folding helper, so
 * a difference that the search ignores does not affect the order either.
 */
#include "Countries/CountrySearch.h"

#include "Strings/TextHelpers.h"
#include "Text/TextFolding.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <utility>

namespace tallisk::CountrySearch {

namespace {

std::string folded(std::string_view text)
{
    return lowercased(termKey(text));
}

} // namespace

bool matches(std::string_view country, std::string_view query)
{
    const auto wanted = folded(trimmedWhitespace(query));
    if (wanted.empty()) return true;
    if (folded(Strings::countryName(country)).find(wanted) != std::string::npos) return true;
    // The code has to match as a whole: "de" finds the country "de" by its code, while "d" can
    // match by name alone.
    return lowercased(country) == wanted;
}

std::vector<std::string> sorted(const std::vector<std::string>& countries)
{
    // Each name is folded once, up front, and not again in every comparison of the sort.
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(countries.size());
    for (const auto& country : countries)
        keyed.emplace_back(folded(Strings::countryName(country)), country);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> codes;
    codes.reserve(keyed.size());
    for (auto& [key, country] : keyed)
        codes.push_back(std::move(country));
    return codes;
}

} // namespace tallisk::CountrySearch
