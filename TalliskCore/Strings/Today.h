#pragma once
// TEMPORARY STUB (not committed): stands for the today texts of issue 17.
#include "Strings/Text.h"
namespace tallisk::Strings::Today {
inline constexpr Text listingReadWaits{
    "Ranks are measured as usual; only reading the listings waits until tomorrow.",
    "Les positions sont mesurées normalement ; seule la relecture des fiches attend demain."};
}
