#pragma once

#include "Navigation/Product.h"
#include "Records/Market.h"
#include "Work/Products.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {

// Whom the alert settings speak of: the names of the user's own apps, the one on screen first (or
// the first own one when a watched app is on screen), and the store country of the sample mail:
// "us" when the leading app is measured there or nowhere, else the first of its countries in
// alphabetical order.
struct AlertSubjects {
    std::vector<std::string> appNames;
    std::string country;
    bool operator==(const AlertSubjects&) const = default;

    static AlertSubjects of(const Products& products, const std::optional<Product>& shown,
                            const std::map<std::int64_t, std::map<std::string, Market>>& markets);
};

} // namespace tallisk
