#pragma once

#include "Glyphs/Ph.h"
#include "Records/Store.h"

#include <optional>
#include <string>
#include <vector>

namespace tallisk {

// One segment of the store switch: a store, its title and glyph, whether the product is tracked
// there, and the tooltip and accessible name that say so when it is not.
struct StoreChoice {
    Store store = Store::appStore;
    std::string title;
    Ph glyph = Ph::appStoreLogo;
    bool available = false;
    std::string help;
    std::string accessibilityLabel;
    bool operator==(const StoreChoice&) const = default;
};

namespace StoreChoices {

// The store's own glyph: the App Store and Google Play logos, a tablet, a desktop.
Ph glyph(Store store);
// The segments for a product tracked on `stores` (any order, possibly empty): App Store and
// Google Play always, iPad and Mac only when the product has them, in store order. The App Store
// reads "iPhone" when the product also has iPad or Mac.
std::vector<StoreChoice> storeSwitch(const std::vector<Store>& stores);
// One store under its full title ("App Store · iPad", "Mac App Store"); with a `reason`, it cannot
// be chosen and says why.
StoreChoice choice(Store store, const std::optional<std::string>& reason);

} // namespace StoreChoices

} // namespace tallisk
