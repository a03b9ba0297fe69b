#pragma once

#include "Records/ListingSnapshot.h"
#include "StoreAccess/AppStore/AppStoreProductPage.h"
#include "StoreAccess/AppStore/ITunesLookup.h"

#include <optional>

// The day's listing of an App Store app, from its product page and its lookup record. Pure.
namespace tallisk::AppStoreListing {

// Merges the two readings of one app; either may be absent, and with neither there is no
// snapshot. The page gives name and subtitle, the lookup the description fingerprint; the
// promotional text is what the page's text holds before the lookup's description. Keywords, short
// description, installs and icon are never set. Never fails.
std::optional<ListingSnapshot> snapshot(const std::optional<ProductPageReading>& page,
                                        const std::optional<LookupReading>& lookup);

} // namespace tallisk::AppStoreListing
