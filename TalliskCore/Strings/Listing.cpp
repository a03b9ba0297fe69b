/*
 * Gives each listing slot the label of its field, read from the texts of the header in the
 * language in force.
 */
#include "Strings/Listing.h"

namespace tallisk::Strings::Listing {

std::string_view label(ListingSlot slot)
{
    switch (slot) {
    case ListingSlot::name:
        return name();
    case ListingSlot::subtitle:
        return subtitle();
    case ListingSlot::keywords:
        return keywords();
    case ListingSlot::title:
        return title();
    case ListingSlot::shortDescription:
        return shortDescription();
    }
    // Reached only by a value that no case handles; the label is then empty.
    return {};
}

} // namespace tallisk::Strings::Listing
