#pragma once

#include "Records/Store.h"
#include "Strings/Nav.h"
#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::Setup {

// The overview's set-up checklist: five steps, each with a title, a detail and mostly an action.
// The store connection step reads its store figures: a missing permission (Google Play) and a
// key without the Admin role have their own title, detail and action.

// Panel.
inline constexpr Text title{"Get Set Up", "Pour bien démarrer"};
inline constexpr Text hide{"Hide", "Masquer"};
inline constexpr Text hideHelp{
    "Hide these steps for this app; they come back if one is undone.",
    "Masquer ces étapes pour cette app ; elles reviennent si l'une se défait."};

// Step titles.
inline constexpr Text keywords{"Track the words people search",
                               "Suis les mots que les gens cherchent"};
inline constexpr Text competitors{"Follow the apps ahead of you", "Suis les apps devant toi"};
inline constexpr Text playReports{"Let Ranquill Read Google's Reports",
                                  "Laisse Ranquill lire les rapports de Google"};
inline constexpr Text adminKey{"Give Your Key the Admin Role", "Donne le rôle Admin à ta clé"};
inline constexpr Text appleAds{"Connect Apple Ads", "Connecte Apple Ads"};
inline constexpr Text firstWeek{"A week of measurements", "Une semaine de mesures"};

// Step details.
inline constexpr Text competitorsDetail{
    "Their positions next to yours every day, and a word when one passes you.",
    "Leur place à côté de la tienne chaque jour, et un mot quand l'une te dépasse."};
inline constexpr Text storeConnectionDetail{
    "How many people find your app by searching, and every version of your listing.",
    "Combien de gens trouvent ton app en cherchant, et chaque version de ta fiche."};
inline constexpr Text playReportsDetail{
    "Your service account is connected, but Google refuses it the reports. In the Play Console, "
    "its account permissions need “View app information and download bulk reports”. Once given, "
    "Google can take up to a day.",
    "Ton compte de service est connecté, mais Google lui refuse les rapports. Dans la Play "
    "Console, ses autorisations du compte doivent comprendre « Afficher les informations sur les "
    "applications et télécharger les rapports groupés ». Une fois le droit donné, Google peut "
    "mettre jusqu'à une journée."};
inline constexpr Text adminKeyDetail{
    "Apple sends your search traffic only to an Admin key. In App Store Connect › Users and "
    "Access › Integrations, make a key with the Admin role, then add it in Settings.",
    "Apple n'envoie ton trafic de recherche qu'à une clé Admin. Dans App Store Connect › "
    "Utilisateurs et accès › Intégrations, crée une clé avec le rôle Admin, puis ajoute-la dans "
    "Réglages."};
inline constexpr Text appleAdsDetail{
    "How often people search each keyword, as Apple measures it. Ranquill only reads it.",
    "À quel point on cherche chaque mot-clé, tel qu'Apple le mesure. Ranquill ne fait que lire."};
// The first week's step without a day from which its changes show.
inline constexpr Text firstWeekNotStarted{
    "Each day is measured by itself, from the first measurement.",
    "Chaque jour se mesure tout seul, dès la première mesure."};

// Step actions; the first week has none.
inline constexpr const Text& keywordsAction = Nav::findKeywords;
inline constexpr Text competitorsAction{"See Competitors", "Voir les concurrents"};
inline constexpr Text seeTraffic{"See Traffic", "Voir le trafic"};
inline constexpr Text connectAction{"Open Settings", "Ouvrir les réglages"};

// "2 of 5 done": the steps done, then all steps.
std::string progress(std::int64_t done, std::int64_t total);
// Names the store's console: the Play Console for Google Play, App Store Connect otherwise.
std::string_view storeConnection(Store store);
// `count`: the keywords the step asks for (5).
std::string keywordsDetail(std::int64_t count);
// `day`: the short day from which the week's changes show.
std::string firstWeekDetail(std::string_view day);

} // namespace tallisk::Strings::Setup
