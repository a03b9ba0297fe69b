#pragma once

#include "Records/AIQuota.h"
#include "Records/Calendar.h"
#include "Strings/Plan.h"
#include "Strings/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk::Strings::NicheScreen {

// The find-a-niche page: its controls and the line of the last reading above; the map of the
// searches measured, the best openings and the agent's app ideas below. A search is a phrase the
// store was searched for; an opening, a search with places of its top 10 within reach; the open
// ground, the searches searched a lot with an easy top 10. Times arrive written "HH:mm", days as
// Strings::dayName writes them; counts are written here in plain digits.

// Header and controls.
inline constexpr Text lead{
    "Pick a category. Ranquill reads its top free and top paid apps, measures the searches their "
    "names share, and shows where a new app has room. None of your apps changes what it finds.",
    "Choisis une catégorie. Ranquill lit ses apps du top gratuit et du top payant, mesure les "
    "recherches que partagent leurs noms, et montre où une nouvelle app a de la place. Aucune de "
    "tes apps ne change ce qu'il trouve."};
inline constexpr Text categoryToRead{"Category to read", "Catégorie à lire"};
inline constexpr const Text& store = Plan::store;
// The Google Play segment of the store switch: help, hint and the note of its popover.
inline constexpr Text googlePlayReason{
    "Google Play publishes no category charts, so a niche is read on the App Store. On Google "
    "Play, Find Keywords starts from a word you type.",
    "Google Play ne publie pas de classement par catégorie : une niche se lit sur l'App Store. Sur "
    "Google Play, Trouver des mots part d'un mot que tu tapes."};
inline constexpr Text googlePlayUnavailable{"Not available", "Indisponible"};
inline constexpr Text searchCountry{"Search a country", "Chercher un pays"};
inline constexpr Text noCountry{"No country by that name.", "Aucun pays de ce nom."};
inline constexpr Text chooseCategory{"Choose a Category", "Choisir une catégorie"};

// The read button and its help, in the order the page tries them.
inline constexpr Text read{"Read the Category", "Lire la catégorie"};
inline constexpr Text whileRunning{
    "A category is being read: Stop it to pick another.",
    "Une catégorie est en cours de lecture : arrête-la pour en choisir une autre."};
inline constexpr Text pickFirst{"Pick a category first.", "Choisis d'abord une catégorie."};
inline constexpr Text doneToday{
    "Read today: one reading a day for each country and category.",
    "Lue aujourd'hui : une lecture par jour pour chaque pays et chaque catégorie."};
inline constexpr Text readHelp{
    "Reads the category’s charts, then searches each phrase once at the store’s pace: a few "
    "minutes.",
    "Lit les classements de la catégorie, puis cherche chaque expression une fois au rythme du "
    "store : quelques minutes."};
// Beside the progress line of a running reading.
std::string count(std::int64_t done, std::int64_t total);

// The last reading: when it was read, then what it found.
std::string readToday(std::string_view time);
std::string readYesterday(std::string_view time);
std::string readOn(std::string_view day, std::string_view time);
// `when`: one of the three above. `took`: inUnderAMinute or inAbout, for a reading of an hour or
// less.
std::string finishedLine(std::string_view when, std::int64_t apps, std::int64_t searched,
                         std::optional<std::string_view> took = std::nullopt);
std::string partialLine(std::string_view when, std::int64_t apps, std::int64_t searched,
                        std::int64_t total);
std::string noChartsLine(std::string_view when);
inline constexpr Text inUnderAMinute{"in under a minute", "en moins d'une minute"};
inline constexpr Counted inAbout{{"in about 1 minute", "en 1 minute environ"},
                                 {"in about {n} minutes", "en {n} minutes environ"}};
// A reading of today without a recorded end, and an unfinished reading of an earlier day.
inline constexpr Text interrupted{
    "This reading was interrupted: “Continue” goes on from there today.",
    "Cette lecture a été interrompue : « Continuer » reprend de là aujourd'hui."};
std::string unfinishedOn(std::string_view day);

// The map.
inline constexpr Text map{"The Map", "La carte"};
inline constexpr Text mapNote{"Each dot is a search. Bigger: more top apps use the word.",
                              "Chaque point est une recherche. Plus gros : plus d'apps du top "
                              "utilisent le mot."};
inline constexpr Text difficultyAxis{"Difficulty: how strong its top 10 is",
                                     "Difficulté : la force de son top 10"};
inline constexpr Text popularityAxis{"Popularity: how often people search it",
                                     "Popularité : à quel point on la cherche"};
inline constexpr Text openGround{"Open Ground", "Terrain libre"};
inline constexpr Text openGroundNote{"searched a lot, easy top 10", "très cherchée, top 10 facile"};
inline constexpr Text crowded{"Crowded", "Encombré"};
inline constexpr Text crowdedNote{"searched a lot, strong top 10", "très cherchée, top 10 solide"};
inline constexpr Text emptyMap{
    "Pick a country and a category, then “Read the Category”: each search measured lands on this "
    "map.",
    "Choisis un pays et une catégorie, puis « Lire la catégorie » : chaque recherche mesurée "
    "arrive sur cette carte."};
inline constexpr Text dotsComing{"Each search lands here once its popularity is measured.",
                                 "Chaque recherche arrive ici une fois sa popularité mesurée."};
// The map's accessibility label and hint: `count` searches, `open` of them in the open ground.
std::string summary(std::int64_t count, std::int64_t open);
inline constexpr Text summaryHint{"Best Openings lists them with their figures.",
                                  "Meilleures ouvertures les liste avec leurs chiffres."};
// The callout of a dot. `estimated`: the popularity comes from the store's suggestions.
std::string popularity(std::int64_t popularity, bool estimated);
std::string difficulty(std::int64_t difficulty);
std::string withinReach(std::int64_t places);
// `apps`: the top apps with the search in their name.
std::string sharedBy(std::int64_t apps);

// The best openings.
inline constexpr Text bestOpenings{"Best Openings", "Meilleures ouvertures"};
inline constexpr Text bestOpeningsNote{"Popularity, difficulty, small apps in its top 10",
                                       "Popularité, difficulté, petites apps dans son top 10"};
std::string ofTen(std::int64_t places);
std::string choose(std::string_view phrase);
std::string rowLabel(std::string_view phrase, std::int64_t popularity, std::int64_t difficulty,
                     std::int64_t withinReach);
// The detail of a row: `count` of the `apps` top apps' names use the search.
std::string usedInNames(std::int64_t count, std::int64_t apps);
// `ratings` is written grouped.
std::string medianTop10(std::int64_t ratings);
inline constexpr Text popularityFromApple{"Popularity: Apple’s figure.",
                                          "Popularité : chiffre d'Apple."};
inline constexpr Text popularityEstimated{"Popularity estimated from the store’s suggestions.",
                                          "Popularité estimée d'après les suggestions du store."};
// `name`: the app's name as the store gives it.
std::string smallApp(std::string_view name);
inline constexpr Text emptyPlace{"A place no app holds", "Une place qu'aucune app ne tient"};
inline constexpr Text listWaiting{
    "The best openings show here as their searches are measured.",
    "Les meilleures ouvertures arrivent ici à mesure que leurs recherches sont mesurées."};
inline constexpr Text noOpening{
    "No search measured here has a top 10 within reach: none is an opening.",
    "Aucune recherche mesurée ici n'a de top 10 à portée : aucune n'est une ouverture."};
std::string nothingInOpenGround(std::string_view phrase, std::int64_t popularity,
                                std::int64_t difficulty);
// The foot of the panel.
std::string chosen(std::int64_t count);
inline constexpr Text planWithThese{"Plan an App With These", "Planifier une app avec celles-ci"};
inline constexpr Text planWithTheseHelp{
    "Opens Plan an App with the searches ticked, in this country.",
    "Ouvre Planifier une app avec les recherches cochées, dans ce pays."};
inline constexpr Text chooseSome{"Tick the searches to plan an app with.",
                                 "Coche les recherches avec lesquelles planifier une app."};

// The agent's app ideas.
inline constexpr Text ideas{"App Ideas From This Map", "Idées d'apps tirées de cette carte"};
inline constexpr Text ideasLead{
    "The agent reads the openings measured above, and only those, and proposes three apps that "
    "could take them.",
    "L'agent lit les ouvertures mesurées ci-dessus, et seulement elles, et propose trois apps qui "
    "pourraient les prendre."};
inline constexpr Text suggest{"Suggest App Ideas", "Suggérer des idées d'apps"};
inline constexpr Text suggestOthers{"Suggest Other Ideas", "Suggérer d'autres idées"};
// The cost line under the button, from what is left of the month's proposals.
std::string usesOne(const AIQuota& quota, const Calendar& calendar = Calendar::current());
// The cost line while the service has not said yet what is left.
inline constexpr Text usesOneProposal{"Uses 1 of this month’s proposals",
                                      "Utilise 1 des propositions du mois"};
// Kept for a cost counted in calls; no screen shows it.
inline constexpr Text usesOneCall{"Uses 1 call to the agent", "Utilise 1 appel à l'agent"};
inline constexpr Text writtenNow{"Written by the agent from the measurements above.",
                                 "Écrites par l'agent d'après les mesures ci-dessus."};
std::string writtenOn(std::string_view day);
inline constexpr Text planThisApp{"Plan This App", "Planifier cette app"};
// `title`: the idea's title.
std::string planThisAppHelp(std::string_view title);
// `phrases`: the idea's searches, already listed.
std::string ideaLabel(std::string_view title, std::string_view phrases);
std::string chipLabel(std::string_view phrase, std::int64_t popularity, std::int64_t difficulty);
// Why ideas cannot be asked for, and an answer none of whose ideas was kept.
inline constexpr Text noAgent{"The agent isn’t available here.",
                              "L'agent n'est pas disponible ici."};
inline constexpr Text afterTheRun{"The agent reads the openings once the reading is over.",
                                  "L'agent lit les ouvertures une fois la lecture finie."};
inline constexpr Text needsOpenings{
    "The agent works from measured openings only: read a category first.",
    "L'agent part des ouvertures mesurées seulement : lis d'abord une catégorie."};
inline constexpr Text noIdeaKept{
    "The agent’s ideas used no opening of this map: none is kept. Ask again.",
    "Les idées de l'agent n'utilisaient aucune ouverture de cette carte : aucune n'est gardée. "
    "Redemande."};

} // namespace tallisk::Strings::NicheScreen
