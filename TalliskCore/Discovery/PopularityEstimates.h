#pragma once

#include "Records/PopularityFigure.h"

#include <optional>
#include <string_view>

namespace tallisk {

class Connection;
class TalliskDatabase;
struct Market;

namespace PopularityEstimates {

// The stored figure of a term in a market: in the iPhone and iPad App Store, the store-ads figure
// of the market's country when one is stored; otherwise the latest stored estimate from store
// suggestions; none when neither is stored. Throws what the database throws.
std::optional<PopularityFigure> figure(const TalliskDatabase& database, std::string_view term,
                                       const Market& market);
std::optional<PopularityFigure> figure(Connection& c, std::string_view term, const Market& market);

} // namespace PopularityEstimates

} // namespace tallisk
