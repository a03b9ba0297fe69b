#include "Keywords/PopularityEstimates.h"

#include "Storage/TalliskDatabase.h"

namespace tallisk::PopularityEstimates {

std::optional<PopularityFigure> figure(Connection& c, std::string_view term, const Market& market)
{
    if (PopularityFigure::applesFigureCounts(market.store))
        if (const auto apple = TalliskDatabase::popularity(c, term, market.country))
            return PopularityFigure::of(apple, std::nullopt);
    return PopularityFigure::of(
        std::nullopt, TalliskDatabase::popularityEstimate(c, term, market.store, market.country));
}

std::optional<PopularityFigure> figure(std::string_view term, const Market& market,
                                       const TalliskDatabase& db)
{
    return db.read([&](Connection& c) { return figure(c, term, market); });
}

} // namespace tallisk::PopularityEstimates
