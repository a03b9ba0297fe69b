#pragma once

#include <optional>
#include <string_view>

namespace tallisk {

// A listing field a console writer changes: the first three on the App Store, the last two on
// Google Play.
enum class ListingSlot { name, subtitle, keywords, title, shortDescription };

// "name", "subtitle", "keywords", "title", "shortDescription": the attribute names written to
// App Store Connect and the member names of the Play listing.
std::string_view rawValue(ListingSlot slot);
std::optional<ListingSlot> listingSlotFromRaw(std::string_view raw);

} // namespace tallisk
