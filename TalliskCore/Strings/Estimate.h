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
// The popularity cell of an idea while its estimate is being worked out: one word in both
// languages.
inline constexpr Text estimating{"Estimation…", "Estimation…"};
inline constexpr Text notYetShort{"Not estimated yet", "Pas encore estimée"};
// Under the keyword tables of a store whose popularity is estimated.
inline constexpr Text hint{
    "These popularities are estimated from the App Store’s suggestions. Connect Apple Ads for "
    "Apple’s own figure: Ranquill only reads it, it never spends.",
    "Ces popularités sont estimées d'après les suggestions de l'App Store. Connecte Apple Ads pour "
    "le chiffre d'Apple : Ranquill ne fait que lire, il ne dépense jamais."};
// The note under the proposer's word chips.
inline constexpr Text chipNote{
    "“~” marks a popularity estimated from the store’s suggestions, not Apple’s figure.",
    "« ~ » marque une popularité estimée d'après les suggestions du store, pas le chiffre "
    "d'Apple."};

// "~62 · estimate".
std::string shortText(std::int64_t value);
// A proposed word's chip ("pop. ~62 (estimate)"), the piece its help appends after the word
// (" · popularity ~62, an estimate", leading separator included) and the figure inside a sentence.
std::string chip(std::int64_t value);
std::string chipHelp(std::int64_t value);
std::string inText(std::int64_t value);
// The help of a popularity column: Apple's figure or the estimate on the iPhone and iPad App
// Store, none on the Mac App Store, the estimate alone on Google Play.
std::string_view columnHelp(Store store);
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
