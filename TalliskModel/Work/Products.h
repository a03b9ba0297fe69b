#pragma once

#include <vector>

namespace tallisk {

struct Product; // Navigation/Product.h

// The user's products in the sidebar's order, as the window model and the pages hand them on.
using Products = std::vector<Product>;

} // namespace tallisk
