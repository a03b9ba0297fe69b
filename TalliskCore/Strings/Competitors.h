#pragma once

#include "Records/FoundCompetitor.h"
#include "Strings/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk::Strings::Competitors {

// The competitors page: the apps found in the top 10 results of the user's measured keywords,
// why each counts, the buttons that follow them, and how a run following several ended.

// Header, list and empty states.
inline constexpr Text pageLead{
    "The apps that show before yours on your keywords, found in the top 10s you measure. Follow "
    "one to see its position next to yours every day: it costs no extra search.",
    "Les apps qui passent devant la tienne sur tes mots-clés, trouvées dans les top 10 que tu "
    "mesures. Suis-en une pour voir sa place à côté de la tienne chaque jour : ça ne coûte aucune "
    "recherche de plus."};
inline constexpr Counted appsFound{{"1 app found", "1 app trouvée"},
                                   {"{n} apps found", "{n} apps trouvées"}};
inline constexpr Text nothingMeasured{
    "No top 10 measured yet for these keywords: they come with the first measurement.",
    "Aucun top 10 mesuré pour ces mots-clés : ils arrivent avec la première mesure."};
inline constexpr Text noKeyword{
    "This app tracks no keyword on this store yet: add some in Find Keywords.",
    "Cette app ne suit encore aucun mot-clé sur ce store : ajoutes-en dans « Trouver des mots »."};
inline constexpr Text alone{"No other app in the top 10s measured for your keywords.",
                            "Aucune autre app dans les top 10 mesurés pour tes mots-clés."};
inline constexpr Text notInTheList{
    "Not in the list? Add it by its store link in Apps and Keywords.",
    "Absent de la liste ? Ajoute-le par son lien dans « Apps et mots-clés »."};
inline constexpr Text addByLink{"Add by Link", "Ajouter par lien"};

// Following buttons.
inline constexpr Counted followTop{{"Follow the First", "Suivre le premier"},
                                   {"Follow the Top {n}", "Suivre les {n} premiers"}};
inline constexpr Counted topFollowed{{"First Followed", "Premier suivi"},
                                     {"Top {n} Followed", "{n} premiers suivis"}};
inline constexpr Text allFollowed{"All Followed", "Tous suivis"};

// The user stopped a run: how many were followed.
inline constexpr Counted stopped{
    {"Stopped: 1 competitor followed.", "Arrêté : 1 concurrent suivi."},
    {"Stopped: {n} competitors followed.", "Arrêté : {n} concurrents suivis."}};

std::string measuredOn(std::string_view date);

// "In the top 10 for 2 of your 5 keywords · ahead of you on 1": `searched` is the number of the
// user's keywords searched on the store, `total` those the app tracks there.
std::string why(const FoundCompetitor& competitor, std::int64_t searched, std::int64_t total);
// On how many of the user's keywords the competitor was met (`met`).
std::string overlap(std::int64_t met, std::int64_t searched, std::int64_t total);
// On how many of the `of` keywords where it was met the competitor stands before the app.
std::string ahead(std::int64_t count, std::int64_t of);
// "Best rank: 1st for “budget” (France)".
std::string best(const BestPlace& place);

// The apps that come up most on the user's keywords.
std::string followTopHelp(const std::vector<std::string>& names);
std::string followAll(std::int64_t count);
std::string followAllHelp(std::int64_t count);

// The end of a run that followed several competitors: `followed` of `total`. `why` is the most
// frequent reason among those left out, and counts only when some were left out.
std::string followedMany(std::int64_t followed, std::int64_t total,
                         const std::optional<std::string>& why);
std::string cutOffline(std::int64_t followed, std::int64_t total);
std::string cutSlowDown(std::int64_t followed, std::int64_t total);
std::string cut(std::int64_t followed, std::int64_t total, std::string_view why);

} // namespace tallisk::Strings::Competitors
