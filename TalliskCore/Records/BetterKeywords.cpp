/*
 * Judges whether a searched phrase beats the keywords an app already tracks, and picks the market
 * that shows it best. The judge function holds one find against medians of the Baseline and fills
 * a Market reading; order turns such a reading into a sort key, and lead returns the reading with
 * the smallest key. Sources convert to and from their stored text here too.
 */
#include "Records/BetterKeywords.h"

#include <algorithm>

namespace tallisk::BetterKeywords {

std::string_view rawValue(Source source)
{
    switch (source) {
    case Source::competitor:
        return "competitor";
    case Source::suggested:
        return "suggested";
    case Source::topTen:
        return "topTen";
    }
    return "suggested";
}

std::optional<Source> sourceFromRaw(std::string_view raw)
{
    // Searching through rawValue keeps both directions in step; a source absent from kAllSources
    // could be written but not read back.
    for (const Source source : kAllSources) {
        if (rawValue(source) == raw) return source;
    }
    return std::nullopt;
}

} // namespace tallisk::BetterKeywords

namespace tallisk::BetterKeywords {

std::optional<double> median(std::vector<std::int64_t> values)
{
    // This guard also keeps the index middle - 1 valid below.
    if (values.size() < fewestTracked) return std::nullopt;
    std::ranges::sort(values);
    const auto middle = values.size() / 2;
    if (values.size() % 2 == 1) return static_cast<double>(values[middle]);
    // For 10, 20, 30, 40 the middle is 2, so the result is (20 + 30) * 0.5 = 25.
    return static_cast<double>(values[middle - 1] + values[middle]) * 0.5;
}

std::optional<BetterKeywordReading::Market> judge(const Found& found, std::string_view country,
                                                  const Baseline& against)
{
    // A corrected find was searched under another term, so its figures say nothing about this one.
    if (!found.answered || found.corrected || !found.popularity) return std::nullopt;
    const auto popularity = *found.popularity;
    // An estimate is only held against estimates, a store-ads figure against store-ads figures.
    const auto theirs = median(found.estimated ? against.estimated : against.apple);
    const auto hardness = median(against.difficulty);
    // Popularity must exceed its median, while difficulty may equal its own: against medians of 40
    // and 50, a find with 41 and 50 passes and one with 40 and 50 does not. A missing median or
    // difficulty rules out only this reason.
    const bool popularAndEasier = theirs && hardness && found.difficulty &&
                                  static_cast<double>(popularity) > *theirs &&
                                  static_cast<double>(*found.difficulty) <= *hardness;
    // Needs no baseline, so a find can pass on its rank even where too few keywords are tracked.
    const bool alreadyRanks = popularity >= 6 && found.rank && *found.rank <= rankedWithin;
    if (!popularAndEasier && !alreadyRanks) return std::nullopt;
    return BetterKeywordReading::Market{.country = std::string(country),
                                        .popularity = popularity,
                                        .estimated = found.estimated,
                                        .yourPopularity = theirs,
                                        .difficulty = found.difficulty,
                                        .yourDifficulty = hardness,
                                        .rank = found.rank,
                                        .depth = found.depth,
                                        .popularAndEasier = popularAndEasier,
                                        .alreadyRanks = alreadyRanks,
                                        .searchedOn = found.day};
}

std::vector<double> order(const BetterKeywordReading::Market& market)
{
    const double reasons =
        (market.popularAndEasier ? 1.0 : 0.0) + (market.alreadyRanks ? 1.0 : 0.0);
    // Vectors compare element by element, so negated values put the larger first: two reasons,
    // rank 12 and popularity 40 give {-2, 12, -40}. A missing rank counts as 1000.
    return {-reasons, market.rank ? static_cast<double>(*market.rank) : 1000.0,
            market.popularity ? -static_cast<double>(*market.popularity) : 0.0};
}

} // namespace tallisk::BetterKeywords

namespace tallisk {

std::optional<BetterKeywordReading::Market> BetterKeywordReading::lead() const
{
    if (markets.empty()) return std::nullopt;
    const Market* kept = &markets.front();
    // The strict comparison keeps the earlier market on a tie.
    for (const auto& market : markets)
        if (BetterKeywords::order(market) < BetterKeywords::order(*kept)) kept = &market;
    return *kept;
}

} // namespace tallisk
