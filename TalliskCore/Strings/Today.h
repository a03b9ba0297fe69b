#pragma once

#include "Records/Alert.h"
#include "Strings/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk::Strings::Today {

// The day's readings of one app: the today screen's header, moves and to-watch list, the items of
// the to-watch list and of the overview's attention panel, where the app stands (country ladder,
// reading bands, seven-day change) and who stands above it (who-is-ahead panel, follow button).
// Numbers are written in plain digits. The texts that begin with a space are appended directly
// after the sentence before them.

// Header and moves block.
inline constexpr Text whatMoved{"What Moved", "Ce qui a bougé"};
inline constexpr Text sevenDays{"7 days", "7 jours"};
inline constexpr Text noMoveYet{"No move yet", "Pas encore de mouvement"};
// Under `noMoveYet` while the app's day seal says no run today; `twoDaysNeeded` otherwise.
inline constexpr Text movesAfterFirst{"Moves will show after the first measurements.",
                                      "Les mouvements apparaîtront après les premières mesures."};
inline constexpr Text twoDaysNeeded{
    "Two measured days are needed to compare: the first comparison comes tomorrow.",
    "Il faut deux journées mesurées pour comparer : la première comparaison arrive demain."};

// To-watch list.
inline constexpr Text toWatch{"To Watch", "À surveiller"};
inline constexpr Text nothingToReport{"Nothing to report", "Rien à signaler"};
inline constexpr Text quiet{"No competitor overtook you, no correction, no failure.",
                            "Aucun concurrent ne t'a doublé, aucune correction, aucune panne."};

// Overtake items.
inline constexpr Counted placesAhead{{"1 place ahead of you.", "1 place devant toi."},
                                     {"{n} places ahead of you.", "{n} places devant toi."}};
inline constexpr Text aheadWhileAbsent{"Ahead of you; you’re not in the results.",
                                       "Devant toi, absent des résultats."};

// Correction items: `correctionDetail` is followed by one of these two.
inline constexpr Text sinceYesterday{" At least since yesterday.", " Depuis au moins hier."};
inline constexpr Text newToday{" New today.", " Nouveau aujourd'hui."};

// Experiment items: `verdictOn` is followed by `soFar`, or by this one when fewer than one
// phrase was measured since the change.
inline constexpr Text noMeasureSinceChange{" No measurement after the change yet.",
                                           " Pas encore de mesure après le changement."};

// Failed measurements of the day before.
inline constexpr Counted failedYesterday{
    {"1 measurement failed yesterday", "1 mesure a échoué hier"},
    {"{n} measurements failed yesterday", "{n} mesures ont échoué hier"}};
inline constexpr Text reasonOnHover{"Hover over the grid’s hatched cells to see why.",
                                    "La raison est au survol des cases hachurées de la grille."};

// Explanations of measurement alerts, by kind, when the health texts give no detail of their
// own. A format-changed or host-blocked alert whose subject ends in "/listing" only stops the
// reading of listings: `listingReadWaits`.
inline constexpr Text formatChanged{
    "Ranquill couldn’t read its answers: this store’s measurements resume tomorrow, with nothing "
    "made up until then.",
    "Ranquill n'a pas su lire ses réponses : les mesures de ce store reprennent demain, sans rien "
    "inventer d'ici là."};
inline constexpr Text listingReadWaits{
    "Ranks are measured as usual; only reading the listings waits until tomorrow.",
    "Les positions sont mesurées normalement ; seule la relecture des fiches attend demain."};
inline constexpr Text hostBlocked{
    "The store refused too many searches: Ranquill resumes tomorrow rather than insist.",
    "Le store a refusé trop de recherches : Ranquill reprend demain plutôt que d'insister."};
inline constexpr Text canaryFailed{
    "A check failed: this country’s ranks are marked suspect today.",
    "Un contrôle a échoué : les positions de ce pays sont marquées douteuses aujourd'hui."};
inline constexpr Text appNotFound{"The store no longer finds this app in this country.",
                                  "Le store ne trouve plus cette app dans ce pays."};
inline constexpr Text daysMissing{
    "The computer was off or offline on those days: the grid shows them hatched.",
    "L'ordinateur était éteint ou hors ligne ces jours-là : la grille les montre hachurés."};

// Country ladder.
inline constexpr Text byCountry{"By Country", "Par pays"};
inline constexpr Text inTheTop10{"in the top 10", "dans le top 10"};

// Who-is-ahead panel.
inline constexpr Text whoIsAhead{"Who’s Ahead of You", "Qui te devance"};
inline constexpr Text whoIsAheadDetail{"on your keywords, today’s top 10",
                                       "sur tes mots-clés, top 10 du jour"};
inline constexpr Text noOneAhead{"No one ahead of you", "Personne devant toi"};
inline constexpr Text noOneAheadDetail{
    "Your app leads every top 10 measured, or no top 10 is kept yet.",
    "Ton app est en tête de chaque top 10 mesuré, ou aucun top 10 n'est encore gardé."};
// Beside the number the card shows; holds no number itself.
inline constexpr Counted keywordsAhead{{"keyword ahead", "mot devant"},
                                       {"keywords ahead", "mots devant"}};
inline constexpr Text noRatingYet{"no rating yet", "pas encore de note"};

// Follow button.
inline constexpr Text follow{"Follow", "Suivre"};
inline constexpr Text following{"Following", "Suivi"};

// Day seal and reading strip.
inline constexpr Text sealHelp{
    "Each keyword is searched 3 times a day, at least 20 minutes apart, and Ranquill keeps the "
    "middle rank. The checks verify the measurement: your app must come up in the top 3 when its "
    "name is searched, and the order must match Apple’s website.",
    "Chaque mot est cherché 3 fois par jour, à 20 minutes d'écart au moins, et Ranquill garde la "
    "place du milieu. Les contrôles vérifient la mesure : ton app doit sortir dans les 3 premières "
    "quand on cherche son nom, et l'ordre doit être le même que sur le site d'Apple."};
inline constexpr Text top10Help{"Keywords where your app comes up in the first 10 results.",
                                "Mots-clés où ton app sort parmi les 10 premiers résultats."};
inline constexpr Text correctedHelp{
    "Keywords the store replaces with another word: it searches “calendar” when someone types "
    "“calender”.",
    "Mots-clés que le store remplace par un autre mot : il cherche « calendrier » quand on tape "
    "« calandrier »."};

// Seven-day change: `gained` for a change of 1 or more places up, else `lost` with the opposite
// of the change.
inline constexpr Counted gained{{"up 1 in 7 days", "gagne 1 place en 7 jours"},
                                {"up {n} in 7 days", "gagne {n} places en 7 jours"}};
inline constexpr Counted lost{{"down 1 in 7 days", "perd 1 place en 7 jours"},
                              {"down {n} in 7 days", "perd {n} places en 7 jours"}};

// What a measurement alert of these kinds means, for its detail line when the health texts give
// none; none for the kinds that other texts explain.
std::optional<std::string_view> alertExplanation(AlertKind kind, std::string_view subject);

// "Today · {day} · 3 keywords in 2 countries"; `day` is the day in long form.
std::string eyebrow(std::string_view day, std::int64_t keywords, std::int64_t countries);
// "{app} is 12th for “{keyword}” ({country})"; `country` is the upper-case code.
std::string overtake(std::string_view app, std::int64_t rank, std::string_view keyword,
                     std::string_view country);
// Appended directly after the overtake's detail when the competitor's listing has a subtitle.
std::string itsSubtitle(std::string_view subtitle);
std::string correction(std::string_view typed, std::string_view corrected);
// `countries`: the upper-case codes joined by " · ".
std::string correctionDetail(std::string_view countries);
// `field` as fieldName writes it, the upper-case country code and the short day of the change.
std::string experiment(std::string_view field, std::string_view country, std::string_view day);
std::string verdictOn(std::string_view day);
// The numbers of phrases that went up, stayed level and went down since the change.
std::string soFar(std::int64_t up, std::int64_t same, std::int64_t down);

// "France: 3 of 12 keywords in the top 10"; `total` counts the keywords of every reading band.
std::string countryHelp(std::string_view country, std::int64_t inTop10, std::int64_t total);
// `countries`: the competitor's countries joined by ", ".
std::string rivalHelp(std::string_view app, std::int64_t keywords, std::int64_t best,
                      std::string_view countries);
std::string followHelp(std::string_view app);
// Names the apps page, where a followed competitor is removed.
std::string followingHelp();
// The notice after a follow: in how many of the user's searches the competitor is measured.
std::string followed(std::string_view app, std::int64_t searches);
// The help of places 11 to `last` (the smaller of the store's cap and 50).
std::string top50Help(std::int64_t last);
// The help of places 51 to `cap`.
std::string beyondHelp(std::int64_t cap);
std::string absentHelp(std::int64_t cap);

} // namespace tallisk::Strings::Today
