#pragma once

#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::Keywords {

// The keywords page: the table of tracked keywords of one app on one store, its filters and its
// columns. Several texts also title the columns of other tables and of exported ones.

// Page header, empty states and footnote.
inline constexpr Text title{"Keywords", "Mots-clés"};
inline constexpr Text lead{
    "Where your app shows when people search each keyword, measured every day with real "
    "searches.",
    "Où ton app apparaît quand on cherche chaque mot-clé, mesuré chaque jour par de vraies "
    "recherches."};
inline constexpr Text findAndAdd{"Find & Add Keywords", "Trouver et ajouter des mots-clés"};
inline constexpr Text noKeyword{
    "No keyword tracked yet on this store. Add the words people type to find an app like yours.",
    "Aucun mot-clé suivi sur ce store pour l'instant. Ajoute les mots que les gens tapent pour "
    "trouver une app comme la tienne."};
inline constexpr Text noneInFilter{"No keyword here.", "Aucun mot-clé ici."};
inline constexpr Text measuredHow{
    "Every keyword is searched three times a day on the store itself, as a person would; the "
    "median of the three is the day's position.",
    "Chaque mot-clé est cherché trois fois par jour sur le store lui-même, comme le ferait une "
    "personne ; la médiane des trois donne la position du jour."};

// Country menu (also the first entry of other pages' country menus), search field and layout.
inline constexpr Text allCountries{"All Countries", "Tous les pays"};
inline constexpr Text searchPrompt{"Filter keywords", "Filtrer les mots-clés"};
inline constexpr Text asList{"As a list", "En liste"};
inline constexpr Text byCountry{"By country", "Par pays"};

// Columns and their help.
inline constexpr Text keyword{"Keyword", "Mot-clé"};
inline constexpr Text country{"Country", "Pays"};
inline constexpr Text position{"Position", "Position"};
inline constexpr Text positionHelp{
    "Your place in the store's results today: the median of the day's three searches, so one odd "
    "search never moves it.",
    "Ta place dans les résultats du store aujourd'hui : la médiane des trois recherches du jour, "
    "pour qu'une recherche bizarre ne la fasse jamais bouger."};
// The change over seven days.
inline constexpr Text change{"7 Days", "7 jours"};
inline constexpr Text changeHelp{"Places gained (green) or lost (red) since a week ago.",
                                 "Places gagnées (vert) ou perdues (rouge) depuis une semaine."};
inline constexpr Text best{"Best", "Meilleure"};
inline constexpr Text bestHelp{"Your best position on this keyword so far.",
                               "Ta meilleure position sur ce mot-clé jusqu'ici."};
inline constexpr Text popularity{"Popularity", "Popularité"};
inline constexpr Text difficulty{"Difficulty", "Difficulté"};
inline constexpr Text difficultyHelp{
    "How hard the top 10 is to enter, out of 100, from the reviews of the apps already there: "
    "100 reviews make 40, 1,000 make 60, 10,000 make 80.",
    "À quel point le top 10 est dur à rejoindre, sur 100, d'après les avis des apps déjà dedans : "
    "100 avis font 40, 1 000 font 60, 10 000 font 80."};

// Cells of a line.
inline constexpr Text notMeasured{"Not measured", "Pas mesuré"};
inline constexpr Text doubtful{"Being checked", "En vérification"};
inline constexpr Text popularityUnknown{
    "Not known yet: connect Apple Ads in Settings to see it.",
    "Pas encore connue : connecte Apple Ads dans Réglages pour la voir."};
inline constexpr Text difficultyUnknown{
    "Not known yet: it needs the reviews of the apps in the top 10, read with the measurement.",
    "Pas encore connue : il faut les avis des apps du top 10, lus avec la mesure."};

// The hint that invites the user to connect Apple Ads, on a store that has its popularity.
inline constexpr Text popularityHint{
    "Connect Apple Ads to see how often people search each keyword: Ranquill only reads it, it "
    "never spends.",
    "Connecte Apple Ads pour voir à quel point on cherche chaque mot-clé : Ranquill ne fait que "
    "lire, il ne dépense jamais."};
inline constexpr Text connectAppleAds{"Connect Apple Ads", "Connecter Apple Ads"};

// Filter tabs, each with its count.
std::string all(std::int64_t count);
std::string topTen(std::int64_t count);
std::string ranked(std::int64_t count);
std::string notRanked(std::int64_t count);
// `column`: that column's title.
std::string sortBy(std::string_view column);
// `depth`: how many of the store's results were read.
std::string notInTop(std::int64_t depth);
// `term`: the word the store searched instead of the one typed.
std::string storeShowsHelp(std::string_view term);

} // namespace tallisk::Strings::Keywords
