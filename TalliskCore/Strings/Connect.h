#pragma once

#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::Connect {

// What the user reads when App Store Connect refuses or fails: the sentences of ASCError.

inline constexpr Text badCredentials{
    "App Store Connect refused the keys: check the issuer, the key ID and the .p8 key in "
    "Settings, and that this computer’s date and time are right.",
    "App Store Connect a refusé les clés : vérifie l'émetteur, l'ID de clé et la clé .p8 dans "
    "Réglages, ainsi que la date et l'heure de cet ordinateur."};
inline constexpr Text unreadableKey{
    "The .p8 key can’t be read: paste the AuthKey_….p8 file as it is, with its BEGIN and END "
    "lines.",
    "La clé .p8 est illisible : colle le fichier AuthKey_….p8 tel quel, avec ses lignes BEGIN et "
    "END."};
inline constexpr Text notPreparable{
    "This proposal has a blocking issue: nothing is sent.",
    "Cette proposition a un problème bloquant : rien n'est envoyé."};
inline constexpr Text noEditableVersion{
    "No version being prepared in App Store Connect: create the next version (or wait for the "
    "review to end), then come back. Ranquill doesn’t create versions.",
    "Aucune version en préparation dans App Store Connect : crée la prochaine version (ou attends "
    "la fin de la vérification), puis reviens. Ranquill ne crée pas de versions."};
inline constexpr Text noEditableAppInfo{
    "The name and subtitle change only with a new version being prepared: nothing is sent.",
    "Le nom et le sous-titre ne changent qu'avec une nouvelle version en préparation : rien n'est "
    "envoyé."};
inline constexpr Text offline{"No connection: nothing was sent to App Store Connect.",
                              "Pas de connexion : rien n'a été envoyé à App Store Connect."};
// Stands for the console's error text when its answer gives none.
inline constexpr Text noDetail{"no detail", "sans détail"};
// What a Google Play listing offered to the App Store Connect writer is refused as.
inline constexpr Text aPlayListing{"a Google Play listing", "une fiche Google Play"};

// `detail`: the console's own error text.
std::string forbidden(std::string_view detail);
// `language`: the console's locale code.
std::string languageMissing(std::string_view language);
// `words`: the words already quoted and joined by ", ".
std::string customPagesUse(std::string_view words);
std::string conflict(std::string_view detail);
std::string invalid(std::string_view detail);
// `request`: what was refused, for example "POST /v1/appStoreVersionSubmissions".
std::string refusedByTallisk(std::string_view request);
std::string server(std::int64_t status);
std::string unreadable(std::string_view detail);
// `fields`: the field labels joined by ", "; `reason`: the sentence of what stopped the rest.
std::string partlyWritten(std::string_view fields, std::string_view reason);
// `path`: the request path whose answer was not a list.
std::string listExpected(std::string_view path);
// `fields`: the labels of the fields written, joined by ", ".
std::string prepared(std::string_view version, std::string_view locale, std::string_view fields);
// The name of an App Store Connect version state; a state without a name here (compared exactly,
// letter case included) comes back as it is.
std::string versionState(std::string_view state);

} // namespace tallisk::Strings::Connect
