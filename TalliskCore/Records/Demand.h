#pragma once

#include "Records/Market.h"

#include <string>

namespace tallisk::Demand {

// The market key under which store autocomplete lists are filed and shared between the features
// that read them: the store's stored name, the country and the language joined by colons
// ("ipad:ca:fr"). The storefront id takes no part.
std::string cacheKey(const Market& market);

} // namespace tallisk::Demand
