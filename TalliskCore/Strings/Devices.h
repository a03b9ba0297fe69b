#pragma once

#include "Records/Store.h"
#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::Devices {

// An app measured on more than one store, and an app not out yet: the buttons that measure a
// product on another of its stores, the card that declares an app not out yet with its badge and
// link field, and the outcomes of those actions.

// The button that also measures the product on `store`; Google Play's reads the store's name alone.
std::string alsoOn(Store store);
// `name` is the app's display name; `keywords` the number of keywords tracked on `store`.
std::string nowAlsoOn(std::string_view name, Store store, std::int64_t keywords);

// The card that declares an app not out yet, its badge and its link field.
inline constexpr Text notOutTitle{"An App Not Out Yet", "Une app pas encore sortie"};
inline constexpr Text notOutNote{
    "Its keywords are measured from today: who holds them, how hard they are, what the store "
    "suggests. Its own ranks start the day the store shows it.",
    "Ses mots-clés sont mesurés dès aujourd'hui : qui les tient, leur difficulté, ce que le store "
    "suggère. Ses propres rangs commencent le jour où le store la montre."};
inline constexpr Text name{"Its name", "Son nom"};
inline constexpr Text storeID{"Its id, if you have one", "Son identifiant, si tu en as un"};
inline constexpr Text storeIDHelp{
    "The Apple ID App Store Connect gave it, or its Google Play package. Without one, link it the "
    "day it's out.",
    "L'identifiant Apple qu'App Store Connect lui a donné, ou son package Google Play. Sans, "
    "relie-la le jour où elle sort."};
inline constexpr Text store{"Store", "Store"};
inline constexpr Text notOut{"Not out yet", "Pas encore sortie"};
inline constexpr Text itsOut{"It's Out: Link It", "Elle est sortie : la relier"};
inline constexpr Text linkPlaceholder{"Its store link or id", "Son lien ou son identifiant"};
inline constexpr Text link{"Link", "Relier"};

// Outcomes of the actions.
// `name` is the app's display name, `storeID` the identifier read from the pasted link.
std::string linked(std::string_view name, std::string_view storeID);
// `name` is the name given to the new app.
std::string addedNotOut(std::string_view name);
// A pasted link or id of the other store family than the app's.
std::string otherStoresLink(Store store);
inline constexpr Text nameNeeded{"Give it a name.", "Donne-lui un nom."};

// The overview's header line for an app not out yet.
inline constexpr Text overviewNotOut{
    "Not out yet: its keywords are measured, its own ranks start the day the store shows it.",
    "Pas encore sortie : ses mots-clés sont mesurés, ses propres rangs commencent le jour où le "
    "store la montre."};

} // namespace tallisk::Strings::Devices
