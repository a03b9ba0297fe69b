#include "Keywords/PopularityEstimates.h"

#include "Storage/TalliskDatabase.h"

namespace tallisk::PopularityEstimates {

std::optional<PopularityFigure> figure(std::string_view term, const Market& market,
                                       const TalliskDatabase& db)
{
    if (PopularityFigure::applesFigureCounts(market.store))
        if (const auto apple = db.popularity(term, market.country))
            return PopularityFigure::of(apple, std::nullopt);
    return PopularityFigure::of(std::nullopt,
                                db.popularityEstimate(term, market.store, market.country));
}

} // namespace tallisk::PopularityEstimates
