#pragma once

#include "Records/ListingSlot.h"
#include "Strings/Keywords.h"
#include "Strings/Text.h"

namespace tallisk::Strings::Listing {

// The fields of a store listing wherever listing lines are shown.

inline constexpr Text name{"Name", "Nom"};                // the App Store's name field
inline constexpr Text title{"Title", "Titre"};            // Google Play's title field
inline constexpr Text subtitle{"Subtitle", "Sous-titre"}; // the App Store's subtitle field
inline constexpr Text shortDescription{"Short Description", "Description courte"}; // Google Play
// The App Store's keywords field.
inline constexpr const Text& keywords = Keywords::title;

// The label of a field, in the interface language.
std::string_view label(ListingSlot slot);

} // namespace tallisk::Strings::Listing
