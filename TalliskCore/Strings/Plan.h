#pragma once

#include "Strings/Keywords.h"
#include "Strings/Listing.h"
#include "Strings/Market.h"
#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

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

// Why a plan cannot be created yet.
inline constexpr Text nameNeeded{"Give the app a name, even a working one.",
                                 "Donne un nom à l'app, même provisoire."};
inline constexpr Text briefNeeded{"Say what the app does: the agent writes the listing from it.",
                                  "Dis ce que fait l'app : l'agent écrit la fiche à partir de ça."};
inline constexpr Text noCountry{"Choose at least one country.", "Choisis au moins un pays."};
// Both numbers in plain digits, the brief's length first.
std::string briefTooLong(std::int64_t length, std::int64_t limit);
// `code` is put in as given: the caller upper-cases it.
std::string unknownCountry(std::string_view code);

// A plan created: the app's name and the number of its keywords measured from today.
std::string created(std::string_view name, std::int64_t keywords);
// A brief saved.
inline constexpr Text saved{"Saved.", "Enregistré."};

} // namespace tallisk::Strings::Plan
