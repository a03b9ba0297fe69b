#pragma once

#include "Strings/Export.h"
#include "Strings/Nav.h"
#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::SideNav {

// The side navigation: its page rows, the app card's stage line and the app switcher.

// Row titles and group headings.
inline constexpr Text launchPlan{"Launch Plan", "Plan de lancement"};
inline constexpr Text writeYourListing{"Write Your Listing", "Écrire ta fiche"};
inline constexpr Text findANiche{"Find a Niche", "Trouver une niche"};
inline constexpr Text planAnApp{"Plan an App", "Planifier une app"};
inline constexpr Text apps{"Apps", "Apps"};
inline constexpr Text newApp{"New App", "Nouvelle app"};
// Under the rows of an app that is not out yet.
inline constexpr Text notOutNote{"Reviews and Traffic open once the app is out.",
                                 "Les avis et le trafic s'ouvrent une fois l'app sortie."};

// The stage of a released app.
inline constexpr const Text& live = Export::live;
inline constexpr Text notOutYet{"Not out yet", "Pas encore sortie"};

// The app switcher.
inline constexpr Text switcherHelp{
    "Type to search, arrows to move, Return to open, Escape to close",
    "Tape pour chercher, flèches pour choisir, Entrée pour ouvrir, Échap pour fermer"};
inline constexpr Text searchApps{"Search Apps", "Chercher une app"};
inline constexpr Text clearSearch{"Clear the Search", "Effacer la recherche"};
inline constexpr Text recentCompetitors{"Recent Competitors", "Concurrents récents"};
inline constexpr const Text& addOrRemoveApps = Nav::addOrRemoveApps;
inline constexpr Text inTopTen{"in top 10", "dans le top 10"};
inline constexpr Text notOutChip{"Not Out Yet", "Pas encore sortie"};
inline constexpr Counted inTopTenHelp{{"1 keyword in the top 10 on the latest day measured",
                                       "1 mot-clé dans le top 10 au dernier jour mesuré"},
                                      {"{n} keywords in the top 10 on the latest day measured",
                                       "{n} mots-clés dans le top 10 au dernier jour mesuré"}};

// "App Store", "Google Play" or both: `ios` when the product is on an Apple store, `android` when
// it is on Google Play. Neither reads "App Store".
std::string_view stores(bool ios, bool android);
// The stage word, then the stores: "Live, App Store".
std::string stage(std::string_view stage, std::string_view stores);
std::string seeAll(std::int64_t count);
std::string seeAllCompetitors(std::int64_t count);
std::string noAppMatches(std::string_view query);
std::string moreMatches(std::int64_t count);
std::string competitorOf(std::string_view app);
std::string removeApp(std::string_view name);
// The switcher line of an own app not out yet: how many of its keywords are measured.
std::string draftKeywords(std::int64_t count);

} // namespace tallisk::Strings::SideNav
