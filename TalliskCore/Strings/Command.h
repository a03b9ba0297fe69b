#pragma once

#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The messages of the command-line tool "tallisk", a separate program that no screen of this one
// shows: secrets in the keyring, listing proposals, the App Store Connect version being prepared,
// checks and measuring runs, tracking and exports, store probes and page timings, the background
// agent and Apple Ads popularity. Every value comes in already written by the tool; numbers are
// plain digits. A text that begins with a space or " · " follows text on the same line; one that
// begins with a line feed starts a new line.
namespace tallisk::Strings::Command {

// Secrets in the keyring. `keyUsage` is four lines; the descriptions of the first two start at
// the 24th character.
inline constexpr Text keyUsage{
    "key set <account>      stores the secret read from standard input (on a terminal, it is "
    "asked for without being shown)\n"
    "key status             the stored secrets\n"
    "key delete <account>\n"
    "App Store Connect: “key set appstoreconnect” adds a key (the same key id replaces it), one "
    "per team; “key delete appstoreconnect:<key id>”",
    "key set <compte>       range le secret lu sur l'entrée standard (sur un terminal, il est "
    "demandé sans s'afficher)\n"
    "key status             les secrets rangés\n"
    "key delete <compte>\n"
    "App Store Connect : « key set appstoreconnect » ajoute une clé (le même key id la remplace), "
    "une par équipe ; « key delete appstoreconnect:<key id> »"};
inline constexpr Text secretPrompt{"Secret (nothing is shown): ", "Secret (rien ne s'affiche) : "};
inline constexpr Text nothingReceived{"Nothing received: nothing was stored.",
                                      "Rien reçu : rien n'a été rangé."};
inline constexpr Text nothingStored{" Nothing was stored.", " Rien n'a été rangé."};
std::string stored(std::string_view service, std::string_view account);
std::string deleted(std::string_view service, std::string_view account);
std::string keychainRefusesStore(std::string_view reason);
std::string keychainRefusesKey(std::string_view reason);
std::string keychainRefuses(std::string_view reason);
std::string checkFailed(std::string_view reason);
// The stored App Store Connect key ids, in the given order; "keys" stays plural for any count.
std::string ascKeys(const std::vector<std::string>& keyIDs);
std::string accountStatus(std::string_view account, bool stored);

// Listing proposals.
// `app` as the user named it; `store`: the store's name.
std::string noApp(std::string_view app, std::string_view store);
inline constexpr Text unknownLanguage{
    "Unknown language or country: give --locale (“en-US”, “fr-FR”) or --country (“us”).",
    "Langue ou pays inconnu : donne --locale (« en-US », « fr-FR ») ou --country (« us »)."};
std::string nothingToPropose(std::string_view app, std::string_view market);
std::string proposing(std::int64_t count);
// Ends with a colon: the tool prints what was sent after it.
std::string factsSent(std::int64_t count, std::string_view fingerprint);
std::string request(std::string_view first, std::string_view second);
inline constexpr Text dryRun{"\n(--dry-run: nothing was sent)",
                             "\n(--dry-run : rien n'a été envoyé)"};
inline constexpr Text reused{
    "\n(Same measurements and same model as the last proposal: nothing was asked again. --again "
    "asks for another.)",
    "\n(Mêmes mesures et même modèle que la dernière proposition : rien n'a été redemandé. "
    "--again pour en demander une autre.)"};
std::string liveKeywords(std::string_view version, std::string_view field);
std::string draftKeywords(std::string_view field);
std::string keepForPages(std::string_view words);
std::string suggestionsRead(std::int64_t count);
std::string demandEstimated(std::int64_t count);
// `length` in characters; `absent`: the tracked keywords missing from the description.
std::string descriptionRead(std::int64_t length, const std::vector<std::string>& absent);
std::string cannotFreeze(std::string_view field);
std::string failed(std::string_view subject, std::string_view reason);

// The App Store Connect version being prepared and its keyword field.
inline constexpr Text noAppStoreApp{"asc <App Store id>: no app of yours on the App Store.",
                                    "asc <App Store id> : aucune app à toi sur l'App Store."};
inline constexpr Text credsFromPipe{"--creds-stdin reads the keys from a pipe, never from the "
                                    "keyboard.",
                                    "--creds-stdin lit les clés dans un tube, jamais au clavier."};
inline constexpr Text unreadableCreds{
    "Unreadable App Store Connect keys on standard input (they aren’t shown).",
    "Clés App Store Connect illisibles sur l'entrée standard (elles ne sont pas affichées)."};
inline constexpr Text noConnectKey{"No App Store Connect key in the keyring.",
                                   "Aucune clé App Store Connect dans le trousseau."};
std::string versionPrepared(std::string_view version, std::string_view state);
inline constexpr Text noVersionPrepared{
    "No version being prepared: “Prepare” would have nowhere to write.",
    "Aucune version en préparation : « Préparer » n'aurait nulle part où écrire."};
std::string appInfo(std::string_view state);
inline constexpr Text editable{" (editable)", " (modifiable)"};
inline constexpr Text notEditable{" (not editable until a version is being prepared)",
                                  " (pas modifiable tant qu'aucune version n'est en préparation)"};
inline constexpr Text notFound{"not found", "introuvable"};
// Against the keyword field's limit of 100 characters.
std::string keywordsCount(std::int64_t length);
inline constexpr Text notInVersion{"not in the version", "pas dans la version"};
// `words`: the words custom product pages use, as one string.
std::string pagesKeep(std::int64_t count, std::string_view words);
inline constexpr Text readOnly{"(read only: nothing was changed in App Store Connect)",
                               "(lecture seule : rien n'a été modifié dans App Store Connect)"};

// Checks and measuring runs; the lock file "agent.lock" lets one measurement run at a time.
inline constexpr Text nothingToVerify{
    "Nothing to check: no keyword tracked. Track keywords in Ranquill, or with “tallisk track”.",
    "Rien à vérifier : aucun mot suivi. Suis des mots dans Ranquill, ou avec « tallisk track »."};
inline constexpr Text offlineStopped{"Offline: check stopped.",
                                     "Hors ligne : vérification arrêtée."};
std::string done(std::int64_t count);
// A check stopped (masculine in French); `measureStoppedOffline` is a measurement's (feminine).
inline constexpr Text stoppedOffline{" · stopped: offline", " · arrêté : hors ligne"};
inline constexpr Text otherRunning{" · another measurement was running",
                                   " · une autre mesure tournait"};
inline constexpr Text alreadyRunning{"A measurement is already running (agent.lock).",
                                     "Une mesure tourne déjà (agent.lock)."};
// The figures of one measuring run.
struct MeasuredFigures {
    std::int64_t searches = 0;
    std::int64_t measured = 0;
    std::int64_t notRanked = 0;
    std::int64_t corrected = 0;
    std::int64_t suspect = 0;
    std::int64_t failed = 0;
    std::int64_t waiting = 0;
    std::int64_t passed = 0; // cross-checks passed
    std::int64_t checks = 0; // cross-checks made
};
std::string measured(std::string_view day, const MeasuredFigures& figures);
inline constexpr Text measureStoppedOffline{" · stopped: offline", " · arrêtée : hors ligne"};
std::string nextAt(std::string_view time);

// Tracking, removing and exporting; an app is feminine in French.
std::string added(std::int64_t id, std::string_view name);
std::string removed(std::int64_t id);
std::string tracked(std::string_view app, std::string_view phrase, std::string_view market);
std::string written(std::string_view path, std::int64_t rows);
std::string written(std::string_view path);
// The summary of a day read again from its raw answers: samples read again, samples whose answer
// is missing or damaged, and samples whose answer the reader rejected.
std::string reparsed(std::int64_t reparsed, std::int64_t missing, std::int64_t rejected);

// Store probes and page timings. `timing` is written by the tool, with `median` say.
inline constexpr Text storeDidNotAnswer{"The store didn’t answer.", "Le store n'a pas répondu."};
std::string competition(std::string_view first, std::string_view second);
inline constexpr Text noAnswer{"  →  no answer", "  →  pas de réponse"};
std::string faces(std::int64_t listings, std::int64_t icons);
std::string median(std::string_view median, std::string_view low, std::string_view high);
std::string readDay(std::string_view timing);
std::string todayFresh(std::string_view timing);
std::string todayAgain(std::string_view timing);
std::string keywordFresh(std::string_view timing);
std::string keywordAgain(std::string_view timing);

// The background agent (the systemd units of the daily measurement) and Apple Ads popularity.
std::string agentInstalled(std::string_view path);
inline constexpr Text agentRemoved{"Background agent removed.", "Agent d'arrière-plan retiré."};
std::string agentStatus(std::string_view first, std::string_view second);
inline constexpr Text agentMissing{"Not installed.", "Pas installé."};
inline constexpr Text noAdsKeys{"No Apple Ads keys: enter them in Ranquill › Settings.",
                                "Aucune clé Apple Ads : saisis-les dans Ranquill › Réglages."};
std::string popularitySaved(std::int64_t count);

} // namespace tallisk::Strings::Command
