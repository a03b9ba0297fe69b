/*
 * Picks the stored popularity figure of a term in a market, preferring the Apple figure over the
 * estimate; the database overload runs the connection overload inside one read.
 */
#include "Discovery/PopularityEstimates.h"

#include "Records/Market.h"
#include "Storage/TalliskDatabase.h"

namespace tallisk::PopularityEstimates {

std::optional<PopularityFigure> figure(Connection& c, std::string_view term, const Market& market)
{
    if (hasAppleAdsPopularity(market.store)) {
        if (const auto apple = TalliskDatabase::popularity(c, term, market.country))
            return PopularityFigure::ofApple(*apple);
    }
    // Reached for other stores, and for Apple markets whose country has no stored figure.
    if (auto estimate = TalliskDatabase::popularityEstimate(c, term, market.store, market.country))
        return PopularityFigure::ofEstimate(std::move(*estimate));
    return std::nullopt;
}

std::optional<PopularityFigure> figure(const TalliskDatabase& database, std::string_view term,
                                       const Market& market)
{
    return database.read([&](Connection& c) { return figure(c, term, market); });
}

} // namespace tallisk::PopularityEstimates
