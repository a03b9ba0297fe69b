/*
 * Joins three market fields with colons, without escaping any of them.
 */
#include "Records/Demand.h"

namespace tallisk::Demand {

std::string cacheKey(const Market& market)
{
    return std::string(rawValue(market.store)) + ":" + market.country + ":" + market.language;
}

} // namespace tallisk::Demand
