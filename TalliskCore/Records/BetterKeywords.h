#pragma once

#include "Records/BetterKeywordReading.h"
#include "Records/Day.h"
#include "Records/Market.h"
#include "Records/Store.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The values of the weekly search for keywords that could serve an app better than those it
// tracks.
namespace tallisk::BetterKeywords {

// A find ranked this high or better already counts as a keyword the app holds.
inline constexpr std::int64_t rankedWithin = 30;
// Fewer tracked figures than this give no median to compare with.
inline constexpr std::size_t fewestTracked = 3;
// Better-keyword steps kept per app, and the days of finds they are drawn from.
inline constexpr std::size_t cardsPerApp = 5;
inline constexpr std::int64_t shownDays = 14;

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

// A phrase worth one store search, with the weight of every mention summed in `score`.
struct Candidate {
    std::string term; // lower-cased, single-spaced, as first met
    Source source = Source::suggested;
    std::int64_t score = 0;

    bool operator==(const Candidate&) const = default;
};

// The figures of the keywords an app tracks in one market, one entry per distinct keyword.
struct Baseline {
    std::vector<std::int64_t> apple;      // store-ads popularity figures
    std::vector<std::int64_t> estimated;  // autocomplete estimates
    std::vector<std::int64_t> difficulty; // of the first ten results

    bool operator==(const Baseline&) const = default;
};

// The middle of the sorted values, or the mean of the two middle ones; none for fewer than
// `fewestTracked` values.
std::optional<double> median(std::vector<std::int64_t> values);

// Why an answered, uncorrected find with a popularity beats the tracked keywords: searched more
// than most of them (same kind of figure) with a top 10 no harder, or already ranked within
// `rankedWithin` with some popularity. None when neither holds.
std::optional<BetterKeywordReading::Market> judge(const Found& found, std::string_view country,
                                                  const Baseline& against);

// The sort key of a judged market, compared ascending: more reasons, a better rank, a higher
// popularity first.
std::vector<double> order(const BetterKeywordReading::Market& market);

// Where the weekly search stands for one app: complete or not, what was searched lately, and why
// no better keyword may show. Derived from the stored finds each time; never stored.
struct Week {
    struct Searches {
        Day week;                           // the label the finds were stored under
        std::int64_t phrases = 0;           // distinct market and term key pairs
        std::vector<std::string> countries; // in the screens' country order
        Day first;
        Day last;

        bool operator==(const Searches&) const = default;
    };

    Day week; // this week's label
    Store store = Store::appStore;
    bool done = false;
    std::optional<Day> next; // when done: the day the next week's search may start
    std::optional<Searches> latest;
    std::vector<std::string> fewToCompare; // country codes
    bool storeBusy = false;

    bool operator==(const Week&) const = default;
};

} // namespace tallisk::BetterKeywords
