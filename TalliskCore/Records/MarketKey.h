#pragma once

#include "Records/Market.h"

#include <string>

namespace tallisk {

// A market as the day's checks and the name watch file it: the store's stored name, ":" and the
// country code ("ios:us"). Markets that differ only in language or storefront share one key.
std::string marketKey(const Market& market);

} // namespace tallisk
