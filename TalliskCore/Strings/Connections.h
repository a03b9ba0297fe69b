#pragma once

#include "Strings/Text.h"

#include <string>
#include <string_view>
#include <vector>

namespace tallisk::Strings::Connections {

// The store connections section of the settings: App Store Connect keys (a .p8 file each, one
// row per stored key with its test and removal) and the JSON key file of a Google Play service
// account. The address of the Google Play reports in the same section speaks through
// Strings::StoreHistory.

// App Store Connect keys.
inline constexpr Text title{"Store Connections", "Connexions aux stores"};
inline constexpr Text appStoreConnectKey{"App Store Connect Key", "Clé App Store Connect"};
inline constexpr Text appStoreConnectNote{
    "Create it in App Store Connect › Users and Access › Integrations. An Admin key also lets "
    "Apple send your search traffic, shown in Traffic.",
    "Crée-la dans App Store Connect › Utilisateurs et accès › Intégrations. Une clé Admin permet "
    "aussi à Apple d'envoyer ton trafic de recherche, affiché dans « Trafic »."};
inline constexpr Text chooseKeyFile{"Choose the .p8 File…", "Choisir le fichier .p8…"};
inline constexpr Text appStoreConnectKeys{"App Store Connect Keys", "Clés App Store Connect"};
// `keyID` is put in unchanged.
std::string keyRow(std::string_view keyID);
inline constexpr Text keptKey{"Key kept on this computer", "Clé gardée sur cet ordinateur"};
inline constexpr Text test{"Test", "Tester"};
inline constexpr Text testing{"Testing…", "Test…"};
inline constexpr Text testHelp{"Asks App Store Connect which apps this key sees.",
                               "Demande à App Store Connect quelles apps cette clé voit."};
// The apps a key sees: the one name alone, else counted and listed.
std::string sees(const std::vector<std::string>& apps);
inline constexpr Text seesNothing{
    "Sees no app: give this key access to your apps in App Store Connect › Users and Access › "
    "Integrations.",
    "Ne voit aucune app : donne-lui accès à tes apps dans App Store Connect › Utilisateurs et "
    "accès › Intégrations."};
// `reason`: a ready-made sentence.
std::string testFailed(std::string_view reason);
std::string removeQuestion(std::string_view keyID);
inline constexpr Text removeMessage{
    "It leaves this computer's keyring. To add it again you'll need its .p8 file: Apple lets you "
    "download it only once.",
    "Elle quitte le trousseau de cet ordinateur. Pour la remettre, il te faudra son fichier .p8 : "
    "Apple ne le laisse télécharger qu'une fois."};
inline constexpr Text remove{"Remove", "Retirer"};
inline constexpr Text cancel{"Cancel", "Annuler"};
inline constexpr Text addAnotherKey{"Add Another Key", "Ajouter une autre clé"};
inline constexpr Text addAnotherHelp{
    "One key per team: Ranquill reads each app with the key that sees it.",
    "Une clé par équipe : Ranquill lit chaque app avec la clé qui la voit."};

// Google Play service account.
inline constexpr Text playServiceAccount{"Google Play Service Account",
                                         "Compte de service Google Play"};
inline constexpr Text playNote{
    "The JSON key file of a service account invited in the Play Console's Users and permissions.",
    "Le fichier de clé JSON d'un compte de service invité dans les utilisateurs et autorisations "
    "de la Play Console."};
inline constexpr Text chooseJSONFile{"Choose the JSON File…", "Choisir le fichier JSON…"};
inline constexpr Text connected{"Connected: kept in this computer's keyring.",
                                "Connecté : gardé dans le trousseau de cet ordinateur."};
inline constexpr Text notAServiceAccount{
    "This file isn't a service account's key: it has no client_email and private_key.",
    "Ce fichier n'est pas la clé d'un compte de service : il n'a pas de client_email ni de "
    "private_key."};
// The question before the service account leaves the keyring.
inline constexpr Text removePlayQuestion{"Delete the Google Play service account?",
                                         "Supprimer le compte de service Google Play ?"};
inline constexpr Text removePlayMessage{
    "It leaves this computer's keyring. To add it again you'll need its JSON key file.",
    "Il quitte le trousseau de cet ordinateur. Pour le remettre, il te faudra son fichier de clé "
    "JSON."};
inline constexpr Text unreadableKeyFile{"This file can't be read.",
                                        "Ce fichier ne peut pas être lu."};

} // namespace tallisk::Strings::Connections
