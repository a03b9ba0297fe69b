/*
 * Builds the text keys of found apps and searches, counts the keywords of a standing, and hashes a
 * search. The three counts nest: top ten within ranked, ranked within searched.
 */
#include "Records/FoundCompetitor.h"

#include "Records/Detail/Hashing.h"

#include <algorithm>

namespace tallisk {

std::string FoundApp::id() const
{
    return std::string(rawValue(store)) + ":" + storeID;
}

// The market's language is left out, so searches that differ only in language share this key.
std::string CompetitorSearch::key() const
{
    return std::string(rawValue(market.store)) + ":" + market.country + ":" + keyword;
}

std::int64_t Standing::searched() const
{
    return std::count_if(places.begin(), places.end(),
                         [](const KeywordPlace& place) { return place.place.has_value(); });
}

std::int64_t Standing::ranked() const
{
    return std::count_if(places.begin(), places.end(), [](const KeywordPlace& place) {
        return place.place && place.place->kind == YourPlace::Kind::ranked;
    });
}

std::int64_t Standing::topTen() const
{
    // Rank 10 counts, 11 does not. The kind is tested as well because absent and corrected places
    // carry rank 0, which would pass the limit.
    return std::count_if(places.begin(), places.end(), [](const KeywordPlace& place) {
        return place.place && place.place->kind == YourPlace::Kind::ranked &&
               place.place->rank <= 10;
    });
}

} // namespace tallisk

std::size_t std::hash<tallisk::CompetitorSearch>::operator()(
    const tallisk::CompetitorSearch& search) const noexcept
{
    std::size_t seed = 0;
    tallisk::detail::hashCombine(seed, search.keyword);
    tallisk::detail::hashCombine(seed, std::hash<tallisk::Market>{}(search.market));
    return seed;
}
