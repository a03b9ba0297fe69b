#pragma once

#include "Navigation/PageDescriptor.h"

namespace tallisk {

// The read model of the market page, which the window model keeps in a slot.
struct MarketModel;

namespace PageRows {

PageDescriptor market();

} // namespace PageRows

} // namespace tallisk
