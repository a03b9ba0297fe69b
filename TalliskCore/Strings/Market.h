#pragma once

#include "Strings/Keyword.h"
#include "Strings/Keywords.h"
#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::Market {

// The market page: one app's keywords in one country of one store.

// Table title and columns.
inline constexpr const Text& keywords = Keywords::title;
inline constexpr Counted detail{
    {"1 keyword · best rank first", "1 mot · meilleur rang d'abord"},
    {"{n} keywords · best rank first", "{n} mots · meilleur rang d'abord"}};
inline constexpr Text keywordMeaning{"Keyword · Meaning", "Mot · sens"};
inline constexpr const Text& rank = Keyword::chartRank;
inline constexpr const Text& sevenDays = Keywords::change;
inline constexpr const Text& competition = Keywords::difficulty;
inline constexpr Text topFive{"Top 5", "Les 5 premiers"};

// Where the keyword's words stand in the user's listing. The listing's second line is the
// subtitle on the App Store stores and the short description on Google Play.
inline constexpr Text inName{"in the name", "dans le nom"};
inline constexpr Text inSubtitle{"in the subtitle", "dans le sous-titre"};
inline constexpr Text inShortDescription{"in the short description", "dans la description courte"};
inline constexpr Text nameAndSubtitle{"split between the name and the subtitle",
                                      "entre le nom et le sous-titre"};
inline constexpr Text nameAndShortDescription{"split between the name and the short description",
                                              "entre le nom et la description courte"};
inline constexpr Text notInListing{"not in your listing", "pas dans ta fiche"};

// Hover help of a hatched difficulty cell, on an App Store store and on Google Play.
inline constexpr Text notEnoughReviews{"Not enough known review counts in the top 10.",
                                       "Pas assez d'avis connus dans le top 10."};
inline constexpr Text playShowsNoReviews{
    "Google Play doesn’t show review counts in its results.",
    "Google Play ne montre pas le nombre d'avis dans ses résultats."};

// "By Country · Mac App Store": the store's name as the page writes it.
std::string eyebrow(std::string_view store);
// `missing`: the missing words joined by one space.
std::string partly(std::string_view missing);

} // namespace tallisk::Strings::Market
