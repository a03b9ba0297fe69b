#pragma once

#include "Records/Day.h"
#include "Records/ListingField.h"
#include "Records/RivalChange.h"
#include "Records/Store.h"
#include "Strings/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk::Strings::RivalChanges {

// What followed competitors change in their store listings: the competitors page's recent
// changes, the listing history of one competitor, the competitor-changed alert and its line in
// the to-watch list. The `name` field of a Google Play listing is its title.

// Recent-changes panel.
inline constexpr Text title{"Recent Changes", "Changements récents"};
// The number of followed apps.
inline constexpr Counted span{
    {"Last 30 days · 1 app followed", "30 derniers jours · 1 app suivie"},
    {"Last 30 days · {n} apps followed", "30 derniers jours · {n} apps suivies"}};
inline constexpr Text noneFollowed{
    "Follow a competitor to see what it changes in its listing: its name, subtitle, icon, "
    "version. Its listing is then read every day in the countries you track.",
    "Suis un concurrent pour voir ce qu'il change dans sa fiche : son nom, son sous-titre, son "
    "icône, sa version. Sa fiche est alors lue chaque jour dans les pays que tu suis."};
// No change in 30 days, by the number of followed apps.
inline constexpr Counted quiet{
    {"No change in the last 30 days. Its listing is read every day in the countries you track.",
     "Aucun changement ces 30 derniers jours. Sa fiche est lue chaque jour dans les pays que tu "
     "suis."},
    {"No change in the last 30 days among the {n} apps you follow. Their listings are read every "
     "day in the countries you track.",
     "Aucun changement ces 30 derniers jours chez les {n} apps que tu suis. Leurs fiches sont "
     "lues chaque jour dans les pays que tu suis."}};
// Heading of the per-app histories.
inline constexpr Text byApp{"Each App’s History", "L'historique de chaque app"};

// Listing-history sheet.
inline constexpr Text notReadYet{"Not read yet: its listing is read with the next measurement.",
                                 "Pas encore lue : sa fiche est lue à la prochaine mesure."};
inline constexpr Text nothingYet{"No change seen yet.", "Aucun changement vu pour l'instant."};

// The alert's second line in the to-watch list.
inline constexpr Text alertDetail{
    "The words of a name or subtitle move ranks: keep an eye on your keywords. Every change is in "
    "Competitors › Recent Changes.",
    "Les mots d'un nom ou d'un sous-titre font bouger les positions : garde un œil sur tes "
    "mots-clés. Chaque changement est dans Concurrents › Changements récents."};

// The chip of one app: its changes in 30 days, with a form of its own for none.
std::string count(std::int64_t changes);
// Help of the chip and of the panel's history entries.
std::string openHelp(std::string_view app);

// A change row's field label: "Name", "Title" on Google Play, "Screenshots" ...
std::string label(ListingField field, Store store);
// The countries where a change was seen: up to three named and listed, more only counted.
std::string places(const std::vector<std::string>& countries);
// A field's value as a row shows it: "(empty)" when absent or empty, a version as it is,
// anything else quoted.
std::string text(const std::optional<std::string>& value, ListingField field);
// What a row shows instead of values for the description, the screenshots and the icon.
std::string_view without(ListingField field);

// "Listing History · App Store · iPad": the store's own name, the same in both languages.
std::string historyEyebrow(Store store);
// Since when the listing is read, and where.
std::string reading(const Day& since, const std::vector<std::string>& countries);
std::string nothingSince(const Day& since);

// "its name", "its title" on Google Play, "its subtitle" ...
std::string_view its(ListingField field, Store store);
// The competitor-changed alert's message, in the language in force when it is raised. `app` is
// the competitor's name, unquoted; one change tells where it was seen, several list each one.
std::string alert(std::string_view app, Store store, const std::vector<RivalChange>& changes);

// Several changes in one line, in the order given: "name “A” → “B”; version 1 → 2", the field
// in lower case ("title" for the name of a Google Play listing), each change followed by where
// it was seen when `withPlaces`.
std::string parts(const std::vector<RivalChange>& changes, Store store, bool withPlaces);

} // namespace tallisk::Strings::RivalChanges
