#pragma once

#include "Records/Store.h"
#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::Overview {

// The overview page: identity line, measuring status pill, store figure, trends, moves and next
// steps. Signed numbers carry "+" from 1 up (from 0 up for percents), their minus sign below 0.

// Measuring status pill.
inline constexpr Text measuringNow{
    "Measuring now: results fill in as searches come back",
    "Mesure en cours : les résultats arrivent au fil des recherches"};
inline constexpr Text notMeasuredToday{"Not measured yet today", "Pas encore mesuré aujourd'hui"};
// The pill's help when no run happened today.
inline constexpr Text latestFigures{
    "Or as soon as your computer is on, if it's off then: it doesn't have to stay on all day. "
    "Until then, the figures are the latest measured.",
    "Ou dès que ton ordinateur est allumé, s'il est éteint à cette heure-là : pas besoin de le "
    "laisser allumé toute la journée. D'ici là, les chiffres sont ceux de la dernière mesure."};

// Store figure: downloads from search on the App Store stores, installs from the listing on
// Google Play, with the detail under the value.
inline constexpr Text downloadsFromSearch{"Downloads from Search",
                                          "Téléchargements depuis la recherche"};
inline constexpr Text downloadsFromSearchHelp{
    "First downloads by people who found your app by searching, the last 30 days Apple has sent.",
    "Premiers téléchargements de gens qui ont trouvé ton app en cherchant, sur les 30 derniers "
    "jours envoyés par Apple."};
inline constexpr Text installsFromListing{"Installs from Your Listing",
                                          "Installations depuis ta fiche"};
inline constexpr Text installsFromListingHelp{
    "Installs by people who visited your Google Play listing, the last 30 days Google has sent.",
    "Installations par les visiteurs de ta fiche Google Play, sur les 30 derniers jours envoyés "
    "par Google."};
// No earlier period to compare with.
inline constexpr Text thirtyDays{"last 30 days", "30 derniers jours"};
inline constexpr Text figuresWaiting{
    "Connected. The first figures come with the store's next report.",
    "Connecté. Les premiers chiffres arrivent avec le prochain rapport du store."};
inline constexpr Text figuresFailed{
    "Connected. The last reading failed; it's tried again after the next measurement.",
    "Connecté. La dernière lecture a échoué ; elle est retentée après la prochaine mesure."};

// Average position and week change.
inline constexpr Text averagePositionHelp{
    "Your average position on the keywords where you are ranked. Smaller is better.",
    "Ta position moyenne sur les mots-clés où ton app est classée. Plus c'est petit, mieux c'est."};
// Before anything was measured.
inline constexpr Text weekAfterMeasuring{"week's change after a week of measuring",
                                         "évolution après une semaine de mesure"};
inline constexpr Text sameAsLastWeek{"same as a week ago", "comme il y a une semaine"};

// Keywords that moved in seven days.
inline constexpr Text goingUp{"Going Up", "En hausse"};
inline constexpr Text goingDown{"Going Down", "En baisse"};
inline constexpr Text sevenDays{"in 7 days", "en 7 jours"};
inline constexpr Text nothingUp{"Nothing went up this week.", "Rien n'est monté cette semaine."};
inline constexpr Text nothingDown{"Nothing went down this week.",
                                  "Rien n'est descendu cette semaine."};

// Next steps.
inline constexpr Text whatToDo{"What to Do Next", "Quoi faire maintenant"};
inline constexpr Text fromYourMeasures{"read from your measurements", "lu dans tes mesures"};
inline constexpr Text nothingToDo{
    "Nothing to change for now: Ranquill suggests changes as soon as your measurements show one.",
    "Rien à changer pour l'instant : Ranquill propose un changement dès que tes mesures en "
    "montrent un."};

// "3 keywords in 2 countries": written after the store's name and ", ".
std::string keywordsIn(std::int64_t keywords, std::int64_t countries);
// `time`: "HH:mm", as the page writes it.
std::string measuredAt(std::string_view time);
std::string nextMeasurement(std::string_view time);
// "+12% vs the 30 days before"; the percent is the rounded change.
std::string versusBefore(std::int64_t percent);
// The store refuses its reports: a permission (Google Play) or the key's role is missing.
std::string_view figuresRefused(Store store);

// "+1 place this week": singular when the change is 1 or -1.
std::string placesThisWeek(std::int64_t places);
// `day`: the short day the week's change first shows.
std::string weekFrom(std::string_view day);
// The change of a figure not counted in places.
std::string thisWeek(std::int64_t change);
// "#14 → #6": the rank seven days before, then today's.
std::string move(std::int64_t from, std::int64_t to);
std::string seeAllKeywords(std::int64_t count);
// Shown only when the block has 4 steps or more.
std::string seeAll(std::int64_t count);

} // namespace tallisk::Strings::Overview
