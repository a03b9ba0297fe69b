#pragma once

#include "Records/Day.h"
#include "Records/Market.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The values of the weekly search for keywords that could serve an app better than those it
// tracks.
namespace tallisk::BetterKeywords {

// Where a candidate keyword came from. Stored by its raw value, the case name.
enum class Source {
    competitor, // followed competitors were seen ranking on it
    suggested,  // store autocomplete offered it for one of the app's keywords or their words
    topTen,     // a word or pair of words of an app ranked ahead in the first ten results
};

inline constexpr std::array kAllSources{Source::competitor, Source::suggested, Source::topTen};

std::string_view rawValue(Source source);
std::optional<Source> sourceFromRaw(std::string_view raw);

// One candidate as the weekly scan searched it.
struct Found {
    std::string term; // as searched
    Source source = Source::suggested;
    // False when the term is the name of an app among the first ten results, or the search failed;
    // rank, difficulty and popularity are then absent.
    bool answered = true;
    std::optional<std::int64_t> rank;     // the app's place from 1; none when not among the results
    std::int64_t depth = 0;               // how many leading results count: the store's search cap
    std::optional<std::string> corrected; // the term the store searched instead
    std::optional<std::int64_t> difficulty; // 0 to 100, of the first ten results
    // Filled in after the search; `estimated` tells an autocomplete estimate from a store-ads
    // figure, and is false while there is no popularity.
    std::optional<std::int64_t> popularity;
    bool estimated = false;
    Day day; // of the search

    bool operator==(const Found&) const = default;
};

// A find together with the market it was searched in.
struct MarketFind {
    Market market;
    Found found;

    bool operator==(const MarketFind&) const = default;
};

} // namespace tallisk::BetterKeywords
