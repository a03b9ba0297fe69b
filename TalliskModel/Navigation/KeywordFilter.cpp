/*
 * Decides whether a keyword row is listed, from the filter's choice and the row's rank.
 */
#include "Navigation/KeywordFilter.h"

namespace tallisk {

bool KeywordFilter::selects(std::optional<std::int64_t> rank) const
{
    if (const auto* band = std::get_if<RankSegment>(&choice))
        return RankSegments::holds(*band, rank);
    switch (std::get<Wide>(choice)) {
    case Wide::all:
        return true;
    case Wide::topTen:
        // Rank 10 is in; 11 and no rank are out.
        return rank && *rank >= 1 && *rank <= 10;
    case Wide::ranked:
        return rank.has_value();
    case Wide::notRanked:
        return !rank;
    }
    return false;
}

} // namespace tallisk
