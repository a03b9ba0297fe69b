#pragma once

#include "Strings/Connect.h"
#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::PlayConsole {

// What the user reads when Google Play refuses or fails: the sentences of PlayError.

inline constexpr Text offline{"No connection: nothing was sent to Google.",
                              "Pas de connexion : rien n'a été envoyé à Google."};
inline constexpr Text badCredentials{
    "Google refuses this service account: check the JSON file in Settings, and that this "
    "computer’s date and time are right.",
    "Google refuse ce compte de service : vérifie le fichier JSON dans Réglages, ainsi que la date "
    "et l'heure de cet ordinateur."};
inline constexpr Text unreadableKey{
    "The service account key can’t be read: paste Google’s JSON file as it is.",
    "La clé du compte de service est illisible : colle le fichier JSON de Google tel quel."};
inline constexpr const Text& notPreparable = Connect::notPreparable;
// What could not be read in Google's answers.
inline constexpr Text noToken{"no access token", "pas de jeton d'accès"};
inline constexpr Text noEditID{"no edit ID", "pas d'ID de modification"};
inline constexpr Text noListing{"no store listing", "pas de fiche"};
// What an App Store listing offered to the Play publisher is refused as.
inline constexpr Text anAppStoreListing{"an App Store listing", "une fiche App Store"};

// `message`: Google's own text.
std::string forbidden(std::string_view message);
// `language`: the listing's language code.
std::string languageMissing(std::string_view language);
std::string rejected(std::string_view message);
std::string refusedByTallisk(std::string_view what);
std::string server(std::int64_t status);
std::string unreadable(std::string_view what);
// `language`: the listing's language code.
std::string nothingToChange(std::string_view language);
// `fields`: the labels of the fields written, joined by ", ".
std::string prepared(std::string_view language, std::string_view fields);

} // namespace tallisk::Strings::PlayConsole
