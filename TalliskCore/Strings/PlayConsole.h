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

// `message`: Google's own text.
std::string forbidden(std::string_view message);
// `language`: the listing's language code.
std::string languageMissing(std::string_view language);
std::string rejected(std::string_view message);
std::string refusedByTallisk(std::string_view what);
std::string server(std::int64_t status);
std::string unreadable(std::string_view what);

} // namespace tallisk::Strings::PlayConsole
