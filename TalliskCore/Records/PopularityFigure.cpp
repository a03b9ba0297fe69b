/*
 * Picks the one figure to show for a phrase, with a given Apple figure winning over an estimate.
 */
#include "Records/PopularityFigure.h"

namespace tallisk {

std::optional<PopularityFigure>
PopularityFigure::of(std::optional<std::int64_t> apple,
                     const std::optional<PopularityEstimate>& estimate)
{
    // The half not in use keeps its default, here and in the estimate case, so the defaulted
    // equality cannot differ over a leftover value.
    if (apple) return PopularityFigure{Kind::apple, *apple, {}};
    if (estimate) return PopularityFigure{Kind::estimate, 0, *estimate};
    return std::nullopt;
}

bool PopularityFigure::applesFigureCounts(Store store)
{
    return hasAppleAdsPopularity(store);
}

std::optional<std::int64_t> PopularityFigure::apple() const
{
    if (kind == Kind::apple) return appleFigure;
    return std::nullopt;
}

std::optional<PopularityEstimate> PopularityFigure::estimate() const
{
    if (kind == Kind::estimate) return estimateValue;
    return std::nullopt;
}

} // namespace tallisk
