/*
 * Builds the key from `country` unchanged, so letter case counts.
 */
#include "Records/MarketKey.h"

namespace tallisk {

std::string marketKey(const Market& market)
{
    return std::string(rawValue(market.store)) + ":" + market.country;
}

} // namespace tallisk
