#pragma once

#include "Strings/Keywords.h"
#include "Strings/Listing.h"
#include "Strings/Market.h"
#include "Strings/Text.h"

namespace tallisk::Strings::Plan {

// Launch plans of unreleased apps.
inline constexpr const Text& name = Listing::name;
inline constexpr const Text& keyword = Keywords::keyword;
inline constexpr const Text& keywords = Keywords::title;
inline constexpr const Text& stepKeywords = Keywords::title;
inline constexpr const Text& popularity = Keywords::popularity;
inline constexpr const Text& difficulty = Keywords::difficulty;
inline constexpr const Text& inTheName = Market::inName;
inline constexpr const Text& inTheSubtitle = Market::inSubtitle;
inline constexpr const Text& inTheShortDescription = Market::inShortDescription;

} // namespace tallisk::Strings::Plan
