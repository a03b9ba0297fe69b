#pragma once

#include "Records/Store.h"
#include "Strings/Keywords.h"
#include "Strings/Listing.h"
#include "Strings/Setup.h"
#include "Strings/Text.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk {
class Calendar;
class ReviewsFailure;
struct ReviewsStatus;
} // namespace tallisk

namespace tallisk::Strings::Reviews {

// The reviews page: header, notes, filters, rows, the reply composer, its confirmations and
// errors; the sidebar item and the exported reviews table. Where a text names the store, the App
// Store family (iPhone, iPad, Mac) shares one wording and Google Play has its own.

inline constexpr Text title{"Reviews", "Avis"};
inline constexpr Text lead{
    "What people write about your app on the store, newest first. Answer them here: your reply "
    "is public on the store, under your app’s name.",
    "Ce que les gens écrivent sur ton app dans le store, les plus récents d'abord. Réponds-leur "
    "ici : ta réponse est publique sur le store, au nom de ton app."};
inline constexpr Text playWeek{
    "Google Play gives only the reviews written or changed in the last week. Each one read stays "
    "here.",
    "Google Play ne donne que les avis écrits ou modifiés la dernière semaine. Chacun lu reste "
    "ici."};
inline constexpr Text refresh{"Refresh", "Actualiser"};
inline constexpr Text refreshHelp{"Reads the store’s reviews now.",
                                  "Lit les avis du store maintenant."};
inline constexpr Text reading{"Reading…", "Lecture…"};
inline constexpr Text yourAppsOnly{
    "Reviews are read for your own apps: the stores give them only to the app’s developer, with "
    "your keys.",
    "Les avis se lisent pour tes propres apps : les stores ne les donnent qu'au développeur de "
    "l'app, avec tes clés."};
inline constexpr Text notReadYet{
    "Not read yet: your reviews come after the next measurement, or now with Refresh.",
    "Pas encore lus : tes avis arrivent après la prochaine mesure, ou maintenant avec "
    "« Actualiser »."};
inline constexpr Text roleMissing{
    "This App Store Connect key can’t read this app’s reviews. It needs the Admin, App Manager or "
    "Customer Support role, in the team the app belongs to: change its role in App Store Connect "
    "› Users and Access › Integrations, or add that team’s key in Settings › Store Connections.",
    "Cette clé App Store Connect ne peut pas lire les avis de cette app. Il lui faut le rôle "
    "« Admin », « App Manager » ou « Customer Support », dans l'équipe à qui appartient l'app : "
    "change son rôle dans App Store Connect › Utilisateurs et accès › Intégrations, ou ajoute la "
    "clé de cette équipe dans Réglages › Connexions aux stores."};
inline constexpr Text permissionMissing{
    "Your Google Play service account can’t read reviews yet. In the Play Console’s Users and "
    "permissions, give it “Reply to reviews” for this app. Once given, Google can take a few "
    "hours to pass it on.",
    "Ton compte de service Google Play ne peut pas encore lire les avis. Dans Utilisateurs et "
    "autorisations de la Play Console, donne-lui « Répondre aux avis » pour cette app. Une fois "
    "le droit donné, Google peut mettre quelques heures à le transmettre."};

// Filters and tabs.
inline constexpr const Text& allCountries = Keywords::allCountries;
inline constexpr Text allLanguages{"All Languages", "Toutes les langues"};
inline constexpr Text allStars{"All Stars", "Toutes les notes"};
inline constexpr Text noneInFilter{"No review matches these filters.",
                                   "Aucun avis ne correspond à ces filtres."};

// Rows and the reply composer.
inline constexpr Text anonymous{"Someone", "Quelqu'un"};
inline constexpr Text reply{"Reply", "Répondre"};
inline constexpr Text editReply{"Edit Reply", "Modifier la réponse"};
inline constexpr Text deleteReply{"Delete Reply", "Supprimer la réponse"};
inline constexpr Text yourReply{"Your reply", "Ta réponse"};
inline constexpr Text waitingForApple{"Waiting for Apple’s check",
                                      "En attente de la vérification d'Apple"};
inline constexpr Text deleting{"Deleting…", "Suppression…"};
inline constexpr Text placeholder{"Write your reply…", "Écris ta réponse…"};
inline constexpr Text send{"Send Reply", "Envoyer la réponse"};
inline constexpr Text sendQuestion{"Send this reply?", "Envoyer cette réponse ?"};
inline constexpr Text deleteQuestion{"Delete your reply?", "Supprimer ta réponse ?"};
inline constexpr Text deleteMessage{
    "It disappears from the App Store. You can write another one.",
    "Elle disparaît de l'App Store. Tu pourras en écrire une autre."};
inline constexpr Text deleted{"Reply deleted.", "Réponse supprimée."};
inline constexpr Text playKeepsReplies{
    "Google Play doesn’t let apps delete a reply: change it instead.",
    "Google Play ne laisse pas une app supprimer une réponse : modifie-la plutôt."};
inline constexpr const Text& openSettings = Setup::connectAction;

// Columns of the exported reviews table.
inline constexpr Text dateColumn{"Date", "Date"};
inline constexpr Text starsColumn{"Stars", "Étoiles"};
inline constexpr Text reviewColumn{"Review", "Avis"};
inline constexpr Text authorColumn{"Author", "Auteur"};
inline constexpr Text yourReplyColumn{"Your Reply", "Ta réponse"};
inline constexpr const Text& titleColumn = Listing::title;
inline constexpr Text languageColumn{"Language", "Langue"};

// `time`: the hour and minute of today's last check; `day`: the short day of an older one.
std::string readToday(std::string_view time);
std::string readOn(std::string_view day);
std::string_view notConnected(Store store);
std::string_view noReviews(Store store);
// The note under the header for the app's last check; none once the reviews were read.
std::optional<std::string> state(const std::optional<ReviewsStatus>& status, Store store);

// A review language's name in the interface language, capitalised; the code when none is known.
std::string language(std::string_view code);
std::string stars(std::int64_t n);
std::string all(std::int64_t n);
std::string unanswered(std::int64_t n);

// The review's day in the calendar's zone: "5 Mar", with the year when not `now`'s.
std::string date(std::chrono::system_clock::time_point date,
                 std::chrono::system_clock::time_point now, const Calendar& calendar);
std::string outOfFive(std::int64_t n);
// "120 / 5,970".
std::string counter(std::int64_t used, std::int64_t limit);
std::string_view publicOn(Store store);
std::string_view sendMessage(Store store);
std::string_view sent(Store store);

// The sentence for a failed reading, reply or deletion.
std::string failure(const ReviewsFailure& failure, Store store);
// The note for a last reading that failed with the job's stored reason.
std::string failed(std::string_view reason, Store store);

} // namespace tallisk::Strings::Reviews
