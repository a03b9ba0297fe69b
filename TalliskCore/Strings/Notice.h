#pragma once

#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::Notice {

// The one-line notices of the main window: the success or failure of the last action, with the
// labels of the notice line's close button and of the measuring banner's retry button. A
// {reason} is always the error's sentence from Errors::plain, and may be empty.

// Start, database and background measuring.
inline constexpr Text noDatabase{"Database unavailable.", "Base de données indisponible."};
inline constexpr Text tryAgain{"Try Again", "Réessayer"};
inline constexpr Text close{"Close", "Fermer"};

// Adding, following and removing apps.
inline constexpr Text pasteALink{
    "Paste an App Store or Google Play link, an App Store ID or a package name.",
    "Colle un lien App Store ou Google Play, un identifiant App Store ou un nom de package."};

// Tracking a keyword by hand.
inline constexpr Text trackNeeds{"A meaning, a country (2 letters) and a word are needed.",
                                 "Il faut un concept, un pays (2 lettres) et un mot."};
inline constexpr Text invalidMeaning{"Invalid meaning.", "Concept invalide."};

// Exporting, copying and saving.
inline constexpr Counted copied{
    {"Table copied (1 row): paste it into Excel, Numbers or Google Sheets.",
     "Tableau copié (1 ligne) : colle-le dans Excel, Numbers ou Google Sheets."},
    {"Table copied ({n} rows): paste it into Excel, Numbers or Google Sheets.",
     "Tableau copié ({n} lignes) : colle-le dans Excel, Numbers ou Google Sheets."}};
// The save panel's message.
inline constexpr Text opensAsIs{
    "The file opens as it is in Excel, Numbers or Google Sheets.",
    "Le fichier s'ouvre tel quel dans Excel, Numbers ou Google Sheets."};

// Daily measuring time, while the program still runs from outside its installed place.
inline constexpr Text openFromApplications{
    "Open Ranquill from the applications menu to set the time.",
    "Lance Ranquill depuis le menu des applications pour régler l'heure."};

std::string databaseUnreadable(std::string_view reason);
std::string readFailed(std::string_view reason);
// The background agent's last run ended on an error; names the support address.
std::string backgroundFailed();
// The daily time is set but the measuring helper is missing; names the maker's web site.
std::string agentMissing();

// `app` is the app's display name.
std::string added(std::string_view app);
std::string alreadyHere(std::string_view app);
std::string nowMine(std::string_view app);
std::string nowCompetitor(std::string_view app);
std::string isYours(std::string_view app);
std::string halfFollowed(std::string_view app, std::string_view reason);
std::string notFoundInUS(std::string_view name);
std::string addFailed(std::string_view reason);
// `what`: an app's display name or a stored connection's name ("Apple Ads", ...).
std::string removeFailed(std::string_view what, std::string_view reason);

std::string unknownCountry(std::string_view code);
// The country of a Google Play keyword, which has no App Store storefront to name.
std::string unknownPlayCountry(std::string_view code);
// `language`: the search language as typed, lower-cased.
std::string unknownLanguage(std::string_view language);
// `countries`: upper-case codes joined by ", ".
std::string tracked(std::string_view phrase, std::string_view countries);
std::string trackFailed(std::string_view reason);

std::string exportFailed(std::string_view reason);
// `file`: the last component of the saved file's path.
std::string saved(std::string_view file);
std::string saveFailed(std::string_view reason);

// `time`: "09:07".
std::string dailyAt(std::string_view time);
std::string scheduleFailed(std::string_view reason);

} // namespace tallisk::Strings::Notice
