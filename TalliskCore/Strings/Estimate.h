#pragma once

#include "Records/Day.h"
#include "Records/PopularityEstimate.h"
#include "Records/Store.h"
#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::Estimate {

// The popularity estimate worked out from a store's search suggestions: its figure, the word that
// marks it and the explanation of how it was found.

inline constexpr Text notYet{
    "Not estimated yet: Ranquill estimates it from the store’s suggestions once a week, after the "
    "day’s measurement.",
    "Pas encore estimée : Ranquill l'estime d'après les suggestions du store une fois par "
    "semaine, après la mesure du jour."};
inline constexpr Text word{"estimate", "estimation"};
inline constexpr Text title{"Estimated Popularity", "Popularité estimée"};
inline constexpr Text applesOwn{"Apple’s own figure comes with Apple Ads, connected in Settings.",
                                "Le chiffre d'Apple vient avec Apple Ads, à connecter dans "
                                "Réglages."};

// "~62 · estimate".
std::string shortText(std::int64_t value);
// What the store did with the phrase: "The App Store suggested “notes” after “no”: 2 letters,
// 3rd suggestion." `letters` 1 takes the singular.
std::string suggested(std::string_view phrase, Store store, std::string_view typed,
                      std::int64_t letters, std::int64_t place);
std::string neverSuggested(std::string_view phrase, Store store);
// How the figure follows from letters and place, with the estimate's own constants.
std::string formula();
// Where the estimate comes from and the day it was worked out.
std::string source(Store store, Day day);
// The finding, the formula, the source and, where Apple has a figure of its own, where to get it,
// one empty line between them: the tooltip of an estimate.
std::string explanation(const PopularityEstimate& estimate, std::string_view phrase, Store store);
// The finding alone: suggested when letters, place and prefix are all known, else never.
std::string finding(const PopularityEstimate& estimate, std::string_view phrase, Store store);
// Whether Apple's own figure exists for the store: the Apple Ads sentence then follows.
bool mentionsApplesOwn(Store store);

} // namespace tallisk::Strings::Estimate
