#pragma once

#include "Records/FailureReason.h"
#include "Strings/Text.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <system_error>

namespace tallisk {
class ParseError;
}

namespace tallisk::Strings::Errors {

// One short sentence for any error that reaches the user, in the language in force. The sentences
// are fragments meant to follow a colon ("Measuring failed: " + sentence): lower case unless they
// begin with a name, no final full stop. Nothing here fails or throws.
//
// Errors of this program's own types speak through TalliskError::sentence(), which each family
// overrides with the texts below, so this file never includes the areas above it. Errors of the
// standard library and of other libraries are read by their codes, never by their English text.

inline constexpr Text unexpected{"an unexpected error", "une erreur inattendue"};

// URL loading errors (the others read "the network failed").
inline constexpr Text noConnection{"no connection", "pas de connexion"};
inline constexpr Text tookTooLong{"the server took too long to answer",
                                  "le serveur a mis trop de temps à répondre"};
inline constexpr Text unreachable{"the server couldn’t be reached", "le serveur est injoignable"};
// An answer that came broken or in a form that is no HTTP: cut, reset, late, a head that never
// ended, a body that cannot be decoded. After a POST or PATCH that went out whole it is the
// sentence of a request the server may have taken.
inline constexpr Text answerNotRead{"the server’s answer couldn’t be read",
                                    "la réponse du serveur n'a pas pu être lue"};
// A URL loading error without a sentence of its own; its code is for the logs' detail only.
inline constexpr Text networkFailed{"the network failed", "le réseau a échoué"};
inline constexpr Text secureConnectionFailed{"the secure connection failed",
                                             "la connexion sécurisée a échoué"};
// The answer's body went past the most that this program takes from a server.
inline constexpr Text answerTooLarge{"the server’s answer was too large",
                                     "la réponse du serveur était trop volumineuse"};

// Why a store request or a measurement failed (the cases of FailureReason).
inline constexpr Text storeDidNotAnswer{"the store didn’t answer: try again in a moment",
                                        "le store n'a pas répondu : réessaie dans un instant"};
inline constexpr Text storeAskedToSlowDown{
    "the store asked to slow down: try again in a few minutes",
    "le store a demandé de ralentir : réessaie dans quelques minutes"};
inline constexpr Text unreadableAnswer{
    "the store answered in a form Ranquill couldn’t read",
    "le store a répondu sous une forme que Ranquill n'a pas pu lire"};
inline constexpr Text appNotShown{"the store doesn’t show this app",
                                  "le store ne montre pas cette app"};
inline constexpr Text dayEnded{"the day ended before the store answered",
                               "la journée s'est finie avant la réponse du store"};
inline constexpr Text runFailed{"measuring failed on this computer",
                                "la mesure a échoué sur cet ordinateur"};

// The database, by SQLite's result code (the others read "the database refused (code …)").
inline constexpr Text databaseBusy{"the database was busy: try again in a moment",
                                   "la base de données était occupée : réessaie dans un instant"};
inline constexpr Text diskFull{"the disk is full", "le disque est plein"};
inline constexpr Text databaseDamaged{"the database is damaged", "la base de données est abîmée"};

inline constexpr Text fileUnreadable{"a file couldn’t be read", "un fichier n'a pas pu être lu"};

// Sentences of later families, which their sentence() overrides return.
inline constexpr Text ascUnanswered{
    "App Store Connect didn’t say which key reads this app: try again in a moment",
    "App Store Connect n'a pas dit quelle clé lit cette app : réessaie dans un instant"};
// Apple Ads' answers about the saved keys themselves.
inline constexpr Text adsKeysRefused{"Apple Ads refused these keys", "Apple Ads a refusé ces clés"};
inline constexpr Text adsNoAccount{"Apple Ads has no ad account for these keys",
                                   "Apple Ads n'a aucun compte publicitaire pour ces clés"};
inline constexpr Text adsKeyUnreadable{"the private key can’t be read",
                                       "la clé privée ne peut pas être lue"};
// The secret store (the desktop's keyring through the Secret Service).
inline constexpr Text noSecretService{
    "no keyring answers on this computer: start the desktop’s keyring (GNOME Keyring or KWallet), "
    "as Ranquill keeps keys nowhere else",
    "aucun trousseau ne répond sur cet ordinateur : lance le trousseau du bureau (GNOME Keyring ou "
    "KWallet), car Ranquill ne garde les clés nulle part ailleurs"};
inline constexpr Text keyringLocked{"the keyring is locked: unlock it, then try again",
                                    "le trousseau est verrouillé : déverrouille-le, puis réessaie"};
inline constexpr Text badTime{"that time doesn’t exist", "cette heure n'existe pas"};
// A path to write into the agent's service holds a control character (a line break, say).
inline constexpr Text unitPathRefused{
    "a folder name holds a control character: rename it, then try again",
    "un nom de dossier contient un caractère de contrôle : renomme-le, puis réessaie"};
inline constexpr Text agentRefused{
    "the computer refused to start it: check that Ranquill’s user service is enabled "
    "(systemctl --user)",
    "l'ordinateur a refusé de le lancer : vérifie que le service utilisateur de Ranquill est "
    "activé (systemctl --user)"};

// The maker's backup service answered in a form that could not be read.
inline constexpr Text backupUnreadable{
    "the backup service answered in a form Ranquill couldn’t read",
    "le service de sauvegarde a répondu sous une forme que Ranquill n'a pas pu lire"};
// The maker's services (backup, alert mail, AI) have no token on this computer yet.
inline constexpr Text servicesNotConnected{
    "Ranquill’s services aren’t connected on this computer: add your service token in Settings",
    "les services de Ranquill ne sont pas reliés sur cet ordinateur : ajoute ton jeton de service "
    "dans les Réglages"};
// The maker's services refused the token kept on this computer, even after asking for a new one.
inline constexpr Text serviceTokenRefused{
    "Ranquill’s services refused the service token kept on this computer: check it in Settings, "
    "then paste it again",
    "les services de Ranquill ont refusé le jeton de service gardé sur cet ordinateur : "
    "vérifie-le dans les Réglages, puis colle-le à nouveau"};

// The operating system's own errors, by their errno value (the others read "the system refused
// (error …)").
inline constexpr Text diskReadOnly{"the disk is read-only", "le disque est en lecture seule"};
inline constexpr Text accessRefused{"access was refused", "l'accès a été refusé"};
inline constexpr Text fileMissing{"a file or folder is missing",
                                  "un fichier ou un dossier est introuvable"};

// The sentence for any error.
std::string plain(const std::exception& error);
// The same for whatever was thrown, for `catch (...)`; a null pointer or a thrown value that is no
// std::exception gives `unexpected`.
std::string plain(std::exception_ptr error);

// Why a store request or a measurement failed.
std::string failure(FailureReason reason);
// A store answer that could not be read: the server error with its status, else `unreadableAnswer`.
std::string parse(const ParseError& error);
std::string serversUnavailable(int status);
// The maker's backup service refused a request with this HTTP status.
std::string backupRefused(int status);
// A keychain status code; the status is written in decimal.
std::string keychain(std::int32_t status);
// The secret store's sentence for a refusal status as Keychain::refusalStatus gives it: -1 no
// keyring, -2 locked, any other the service's code.
std::string keyringRefusal(std::int32_t status);
// A refusal of the database that has no sentence of its own; `code` is the primary result code.
std::string databaseRefused(int code);
// By an errno value of the generic or system category; `unexpected` for any other category.
std::string operatingSystem(std::error_code code);
// App Store Connect gave no answer on which key reads an app: "offline" reads `noConnection`.
std::string unanswered(std::string_view reason);
// The store does not know what was looked up; the text is put in unchanged.
std::string storeDoesNotKnow(std::string_view text);

} // namespace tallisk::Strings::Errors
