#pragma once

#include "Strings/AI.h"
#include "Strings/Keywords.h"
#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::Keyword {

// The keyword detail page: one tracked keyword in one market, its header and figures, its rank
// chart, today's top ten, the experiment card and the provenance card.

// What stands for an absent value in the page's figures.
inline constexpr const Text& none = AI::none;

// Period picker of the rank chart.
inline constexpr Text period{"Period", "Période"};
inline constexpr Text thirtyDays{"30 Days", "30 jours"};
inline constexpr Text ninetyDays{"90 Days", "90 jours"};
inline constexpr Text all{"All", "Tout"};

// Figures of the header.
// Places won or lost in seven days; also a column of the exported keywords and market tables.
inline constexpr Text over7Days{"Over 7 Days", "Sur 7 jours"};
inline constexpr Text bestRank{"Best Rank", "Meilleure place"};
inline constexpr const Text& popularity = Keywords::popularity;
// When the figure is Apple's own, read through Apple Ads.
inline constexpr Text popularityHelp{
    "The keyword’s popularity according to Apple (Apple Ads), from 1 to 100, updated weekly.",
    "La popularité du mot selon Apple (Apple Ads), de 1 à 100, mise à jour chaque semaine."};
inline constexpr const Text& competition = Keywords::difficulty;
inline constexpr Text competitionUnknownHelp{
    "It takes at least 5 apps in the top 10 with a known review count (App Store).",
    "Il faut au moins 5 apps du top 10 dont on connaît le nombre d'avis (App Store)."};
// The difficulty figure's value without a competition figure, on an App Store store and on
// Google Play.
inline constexpr Text notEnoughReviews{"not enough known reviews", "pas assez d'avis connus"};
inline constexpr Text appStoreOnly{"App Store only", "App Store seulement"};
inline constexpr Text correction{"Correction", "Correction"};
inline constexpr Text correctionHelp{
    "Does the store search for a word other than the one typed? (“calender” becomes “calendar”)",
    "Le store cherche-t-il un autre mot que celui tapé ? (« calandrier » devient « calendrier »)"};

// Rank chart. The rank axis reads `chartRank`, as do the rank columns of exported tables.
inline constexpr Text chartRank{"Rank", "Rang"};
// The time axis of the rank chart; also the day column of the exported listing changes.
inline constexpr Text chartDay{"Day", "Jour"};
inline constexpr Text rankOverTime{"Rank Over Time", "Position dans le temps"};
inline constexpr Text rankOneAtTop{"rank 1 at the top", "rang 1 en haut"};
inline constexpr Text footnote{
    "Hatching: a day without a measurement, hover for why · dotted line: a listing change, "
    "detected automatically",
    "Hachures : jour sans mesure, avec sa raison au survol · trait pointillé : un changement de "
    "la fiche, détecté automatiquement"};
// The series value that cuts the rank line into separate segments.
inline constexpr Text chartSegment{"Segment", "Tronçon"};
// The vertical rule of a day the listing changed.
inline constexpr Text chartChange{"Change", "Changement"};
// Empty chart: no reading today yet, or today's first readings still provisional.
inline constexpr Text chartAfterFirst{"The chart will show after the first measurements.",
                                      "La courbe apparaîtra après les premières mesures."};
inline constexpr Text chartFirstDay{
    "First day: the chart starts with tonight’s result.",
    "Premier jour : la courbe commence avec le résultat de ce soir."};

// Top ten of today's search.
inline constexpr Text topTen{"Top 10", "Les 10 premiers"};
inline constexpr Text changedIn7Days{"what changed in 7 days", "ce qui a changé en 7 jours"};
// The movement of an app that was not in the list seven days before (`new` is a C++ keyword).
inline constexpr Text newEntry{"new", "nouveau"};
inline constexpr Text rankingAfterFirst{"The ranking will show after the first measurement.",
                                        "Le classement apparaîtra après la première mesure."};

// Experiment card.
inline constexpr Text sevenDaysBefore{"7 days before", "7 j avant"};
inline constexpr Text since{"since", "depuis"};
inline constexpr Text tooEarly{
    "Too early to conclude: Apple takes 2 to 4 weeks to take a listing change into account.",
    "Trop tôt pour conclure : Apple met 2 à 4 semaines à prendre en compte un changement de "
    "fiche."};
inline constexpr Text noChange{
    "No change to your listing in this country in the last 5 weeks.",
    "Aucun changement de ta fiche dans ce pays ces 5 dernières semaines."};

// Provenance card. `whereRankComesFrom` holds the marker "{rank}" itself: the page splits the
// title there and sets the rank with its raised ordinal suffix in its place.
inline constexpr Text whereRankComesFrom{"Where This {rank} Comes From", "D'où vient ce {rank}"};
inline constexpr Text whereMeasureComesFrom{"Where This Measurement Comes From",
                                            "D'où vient cette mesure"};
inline constexpr Text noMeasureYet{"No measurement for this keyword yet.",
                                   "Pas encore de mesure pour ce mot."};

// "Keyword · France · iPhone": the market's country name and the store's device word.
std::string eyebrow(std::string_view country, std::string_view device);
// Under the keyword when its meaning differs from the phrase.
std::string meaning(std::string_view text);
// While today's reading is provisional; `searches` made so far today.
std::string provisional(std::int64_t searches);
// Appended directly after the best rank's number: two spaces, then the short day.
std::string onDay(std::string_view day);
// `level` and `median`: the competition's level and median texts.
std::string competitionHelp(std::string_view level, std::string_view median);

// Today's provisional point: "3rd · provisional".
std::string provisionalPoint(std::int64_t rank);
// Under the top ten when it does not show the app at its day's position.
std::string oneSearch(std::string_view position);

// The experiment card's title when no experiment runs; with one, the changed field's name, the
// upper-case country code and the short day the change was seen.
std::string_view experiment();
std::string experiment(std::string_view field, std::string_view country, std::string_view day);
// The new value first; `before` is empty when the field had no earlier value.
std::string replaces(std::string_view after, std::string_view before);
std::string verdictOn(std::string_view day);

// Title when the app was not ranked within the searched depth `cap`.
std::string whereNotRankedComesFrom(std::int64_t cap);

} // namespace tallisk::Strings::Keyword
