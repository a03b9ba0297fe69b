#pragma once

#include "Records/Store.h"
#include "Strings/Keywords.h"
#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::ToDo {

// The to-do page of next steps: its headline, the better keywords found this week with their
// cards and meters, the changes to the listing, and the week of searching behind the better
// keywords, whose record composes its summary and empty state from the first group. Days arrive
// as Strings::shortDay writes them, countries as names already listed, stores as named inside a
// sentence (storeSubject at its start).

// The week of searching.
inline constexpr Text firstSearch{
    "Ranquill searches once a week, after the day’s measurement: the first search starts at its "
    "next launch.",
    "Ranquill cherche une fois par semaine, après la mesure du jour : la première recherche "
    "commence à son prochain lancement."};
inline constexpr Text noBetter{"No better keyword this week",
                               "Pas de meilleur mot-clé cette semaine"};
inline constexpr Text noBetterYet{"No better keyword so far this week",
                                  "Pas encore de meilleur mot-clé cette semaine"};
inline constexpr Text noneBeatsYours{
    "None of the phrases searched is searched more than most of your keywords with an easier top "
    "10, and your app isn’t in the top 30 of any.",
    "Aucune des expressions cherchées n'est plus cherchée que la plupart de tes mots-clés avec un "
    "top 10 plus facile, et ton app n'est dans le top 30 d'aucune."};
inline constexpr Text playTopThirtyOnly{
    "Google Play shows no review counts, so no difficulty: only a phrase where your app is already "
    "in the top 30 can come up.",
    "Google Play n'affiche pas le nombre d'avis, donc pas de difficulté : seule une expression où "
    "ton app est déjà dans le top 30 peut sortir."};
// The number of phrases searched, as the {phrases} of the sentences below.
inline constexpr Counted phrases{{"1 phrase measured", "1 expression mesurée"},
                                 {"{n} phrases measured", "{n} expressions mesurées"}};
std::string nothingToSearch(std::string_view nextDay);
// Searches of an earlier week, with no next search day set yet.
std::string lastSearched(std::string_view day, std::string_view phrases,
                         std::string_view countries);
// This week's searches, still going.
std::string searching(std::string_view phrases, std::string_view countries);
// This week's searches, done on one day or over several.
std::string searchedOn(std::string_view day, std::string_view phrases, std::string_view countries,
                       std::string_view nextDay);
std::string searchedFrom(std::string_view firstDay, std::string_view lastDay,
                         std::string_view phrases, std::string_view countries,
                         std::string_view nextDay);
// The countries where fewer than 3 keywords have figures.
std::string fewToCompare(std::string_view countries);
std::string storeBusy(std::string_view store);

// The page, its cards, meters and rows.
inline constexpr Text intro{"Read from your measurements. Once you publish a change, Ranquill "
                            "tells you on day 28 whether it worked.",
                            "D'après tes mesures. Une fois un changement publié, Ranquill te dit "
                            "au 28e jour s'il a marché."};
inline constexpr Text betterTitle{"Better Keywords, Found This Week",
                                  "Meilleurs mots-clés, trouvés cette semaine"};
inline constexpr Text changesTitle{"Changes to Your Listing", "Changements de ta fiche"};
inline constexpr Text changesDetail{"Most useful first, from your measurements.",
                                    "Le plus utile d'abord, d'après tes mesures."};
inline constexpr Text undo{"Undo", "Annuler"};
inline constexpr Text notNow{"Not Now", "Pas maintenant"};
inline constexpr Text showDetail{"Show the Details", "Voir le détail"};
inline constexpr Text hideDetail{"Hide the Details", "Masquer le détail"};
inline constexpr Text rankToday{"Your Rank Today", "Ta place aujourd'hui"};
inline constexpr Text notRanked{"Not ranked", "Non classé"};
inline constexpr Text withoutTracking{"without tracking it", "sans le suivre"};
inline constexpr const Text& popularity = Keywords::popularity;
inline constexpr const Text& difficulty = Keywords::difficulty;
inline constexpr Text estimated{"estimated", "estimée"};
inline constexpr Text tooFewOfYours{"too few of yours to compare",
                                    "trop peu des tiens pour comparer"};
inline constexpr Text noReviewCounts{"Google Play shows no review counts",
                                     "Google Play n'affiche pas le nombre d'avis"};
inline constexpr Text tooFewReviewCounts{"too few review counts in its top 10",
                                         "trop peu de nombres d'avis dans son top 10"};
inline constexpr Counted moreCountries{{"1 more country", "1 autre pays"},
                                       {"{n} more countries", "{n} autres pays"}};

// 0 and 1 have sentences of their own; any other count, negative ones too, the plural.
std::string headline(std::int64_t count, std::string_view app);
// The same product's steps on its other store.
std::string elsewhere(std::int64_t count, std::string_view store);
std::string elsewhereHelp(std::string_view store);
// A card's reading of another day than today.
std::string rankOn(std::string_view day);
std::string countryHelp(std::string_view country);
// `middle`: the median figure of the user's keywords, as a whole number.
std::string yours(std::string_view middle);
// Spoken meters: the meter's name and value, then the middle of the user's keywords.
std::string meterSpoken(std::string_view meter, std::string_view value);
std::string middleSpoken(std::string_view middle);
// Where the popularity estimate comes from: Google Play's sentence on Google Play, the App
// Store's on every other store.
std::string_view estimatedHelp(Store store);
// `keyword` may be empty.
std::string untracked(std::string_view keyword);
std::string undoFailed(std::string_view reason);

} // namespace tallisk::Strings::ToDo
