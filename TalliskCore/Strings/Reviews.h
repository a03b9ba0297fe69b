#pragma once

#include "Records/Store.h"
#include "Strings/Keywords.h"
#include "Strings/Listing.h"
#include "Strings/Setup.h"
#include "Strings/Text.h"

#include <optional>
#include <string>
#include <string_view>

namespace tallisk {
class ReviewsFailure;
struct ReviewsStatus;
} // namespace tallisk

namespace tallisk::Strings::Reviews {

// The reviews page.
inline constexpr const Text& allCountries = Keywords::allCountries;
inline constexpr const Text& openSettings = Setup::connectAction;

inline constexpr Text notReadYet{
    "Not read yet: your reviews come after the next measurement, or now with Refresh.",
    "Pas encore lus : tes avis arrivent après la prochaine mesure, ou tout de suite avec "
    "Actualiser."};
inline constexpr Text roleMissing{
    "This App Store Connect key can't read this app's reviews. It needs the Admin, App Manager or "
    "Customer Support role, in the team the app belongs to: change its role in App Store Connect "
    "› Users and Access › Integrations, or add that team's key in Settings › Store Connections.",
    "Cette clé App Store Connect ne peut pas lire les avis de cette app. Il lui faut le rôle "
    "Admin, App Manager ou Customer Support, dans l'équipe à laquelle l'app appartient : change "
    "son rôle dans App Store Connect › Utilisateurs et accès › Intégrations, ou ajoute la clé de "
    "cette équipe dans Réglages › Connexions aux stores."};
inline constexpr Text permissionMissing{
    "Your Google Play service account can't read reviews yet. In the Play Console's Users and "
    "permissions, give it “Reply to reviews” for this app. Once given, Google can take a few "
    "hours to pass it on.",
    "Ton compte de service Google Play ne peut pas encore lire les avis. Dans Utilisateurs et "
    "autorisations de la Play Console, donne-lui « Répondre aux avis » pour cette app. Une fois "
    "donné, Google peut mettre quelques heures à le transmettre."};
inline constexpr Text playKeepsReplies{
    "Google Play doesn't let apps delete a reply: change it instead.",
    "Google Play ne permet pas aux apps de supprimer une réponse : modifie-la plutôt."};

// The exported reviews table.
inline constexpr Text title{"Reviews", "Avis"};
inline constexpr Text dateColumn{"Date", "Date"};
inline constexpr Text starsColumn{"Stars", "Étoiles"};
inline constexpr const Text& titleColumn = Listing::title;
inline constexpr Text reviewColumn{"Review", "Avis"};
inline constexpr Text authorColumn{"Author", "Auteur"};
inline constexpr Text yourReplyColumn{"Your Reply", "Ta réponse"};
inline constexpr Text languageColumn{"Language", "Langue"};

// "App Store Connect" on the App Store stores, "Google Play" on Google Play.
std::string_view consoleName(Store store);
// Asking the user to connect the store's console.
std::string notConnected(Store store);
// The sentence of a failure of the review clients or the reviews job.
std::string failure(const ReviewsFailure& failure, Store store);
// The sentence of a stored `failed` code.
std::string failed(std::string_view code, Store store);
// The page's sentence for an app's last check; none for a successful reading.
std::optional<std::string> state(const std::optional<ReviewsStatus>& status, Store store);
// A language code's name in the interface language, its first letter upper-cased; the code itself
// when the locale has no name for it.
std::string language(std::string_view code);

} // namespace tallisk::Strings::Reviews
