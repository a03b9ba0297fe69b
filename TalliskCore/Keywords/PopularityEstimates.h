#pragma once

#include "Records/Market.h"
#include "Records/PopularityFigure.h"

#include <optional>
#include <string_view>

namespace tallisk {

class Connection;
class TalliskDatabase;

namespace PopularityEstimates {

// The popularity shown for a term in a market: the store-ads figure where the store has one
// stored for the country, else the latest autocomplete estimate whatever its age; none when
// neither is stored. Throws the database's errors.
std::optional<PopularityFigure> figure(std::string_view term, const Market& market,
                                       const TalliskDatabase& db);
// The same inside a read the caller already holds.
std::optional<PopularityFigure> figure(Connection& c, std::string_view term, const Market& market);

} // namespace PopularityEstimates
} // namespace tallisk
