#pragma once

#include "Strings/Reviews.h"
#include "Strings/Sidebar.h"
#include "Strings/Steps.h"
#include "Strings/Text.h"
#include "Strings/Webhook.h"

#include <string>
#include <string_view>

namespace tallisk::Strings::Settings {

// The settings page: language and appearance, the daily measurement and the wake, the backup
// network, notifications, the Apple Ads keys, the data folder and the AI assistant.
inline constexpr const Text& title = Sidebar::settings;

// Language and appearance. The first choice of both pickers follows the computer's own setting.
inline constexpr const Text& language = Reviews::languageColumn;
inline constexpr Text languageSystem{"System", "Comme l'ordinateur"};
inline constexpr Text languageNote{
    "Ranquill switches language the next time it opens. “System” follows the first of the "
    "computer’s languages that is English or French.",
    "Ranquill change de langue à sa prochaine ouverture. « Comme l'ordinateur » suit la première "
    "langue de l'ordinateur qui est le français ou l'anglais."};
inline constexpr const Text& appearanceSystem = languageSystem;
inline constexpr Text appearanceLight{"Light", "Clair"};
inline constexpr Text appearanceDark{"Dark", "Sombre"};

// The daily measurement.
inline constexpr Text dailyMeasurement{"Daily Measurement", "Mesure quotidienne"};
inline constexpr Text scheduleNote{
    "At this time, at login, then every 2 hours until the day is done. If the computer stays off "
    "all day, the Ranquill network fills that day when it can; otherwise it shows hatched, with "
    "its reason.",
    "À cette heure, à l'ouverture de session, puis toutes les 2 heures si la journée n'est pas "
    "finie. Si l'ordinateur reste éteint toute la journée, le réseau Ranquill la remplit quand "
    "c'est possible ; sinon elle apparaît hachurée, avec sa raison."};
inline constexpr Text apply{"Apply", "Appliquer"};
inline constexpr Text applying{"Applying…", "Réglage en cours…"};

// The daily wake: a system timer, set through the system's password prompt. It resumes the
// computer from suspend only, and the note says so: a computer that is switched off or hibernating
// is not woken.
inline constexpr Text wakeToggle{"Wake the computer to measure",
                                 "Réveiller l'ordinateur pour mesurer"};
inline constexpr Text wakeNote{
    "Suspended at the measurement’s time, the computer wakes a minute later and measures, then "
    "your power settings put it back to sleep. It only wakes from suspend: switched off or "
    "hibernating, it stays so until you start it. The wake is a system timer, so the system asks "
    "for your password to set or change it.",
    "En veille à l'heure de la mesure, l'ordinateur se réveille une minute plus tard et mesure, "
    "puis tes réglages d'énergie le remettent en veille. Il ne sort que de la veille : éteint ou "
    "en hibernation, il le reste jusqu'à ce que tu le démarres. Le réveil est un minuteur du "
    "système : le système demande ton mot de passe pour le régler ou le changer."};
inline constexpr Text wakeCancelled{"Nothing changed: the password wasn't given.",
                                    "Rien n'a changé : le mot de passe n'a pas été donné."};
// `time`: the wake time as the window writes it.
std::string wakeOn(std::string_view time);
// `description`: the timer's calendar line.
std::string wakeTaken(std::string_view description);
std::string wakeBehind(std::string_view wake, std::string_view measurement);
std::string wakeMove(std::string_view time);
// `reason`: the helper's or the password prompt's own message.
std::string wakeFailed(std::string_view reason);
// The wake's privileged call lacks a file (`path`): the sentence names it and how to install it.
std::string wakeHelperMissing(std::string_view path);

// The backup network, which fills the days this computer missed.
inline constexpr Text backup{"Measured When the Computer Is Off",
                             "Mesuré quand l'ordinateur est éteint"};
inline constexpr Text backupToggle{
    "Fill the days this computer misses, with the Ranquill network",
    "Remplir les jours où cet ordinateur ne mesure pas, avec le réseau Ranquill"};
inline constexpr Text backupNote{
    "Every computer shares the result lists of the searches it does anyway. On a day yours "
    "misses, it takes back the lists other computers read for the same searches, and the Google "
    "Play ones Ranquill's server read when no computer did; those days say so. A keyword you add "
    "comes with the days the network already has. Only search words, countries and the stores' "
    "public lists are shared, never your apps, your listings or your keys, and your computer "
    "never searches for someone else. The App Store is never searched from a server: Apple "
    "refuses it.",
    "Chaque ordinateur partage les listes de résultats des recherches qu'il fait de toute façon. "
    "Un jour où le tien ne mesure pas, il reprend les listes que d'autres ordinateurs ont lues "
    "pour les mêmes recherches, et celles de Google Play lues par le serveur de Ranquill quand "
    "aucun ordinateur ne l'a fait ; ces jours-là le disent. Un mot-clé que tu ajoutes arrive avec "
    "les jours que le réseau a déjà. Seuls des mots, des pays et les listes publiques des stores "
    "sont partagés, jamais tes apps, tes fiches ni tes clés, et ton ordinateur ne cherche jamais "
    "pour quelqu'un d'autre. L'App Store n'est jamais cherché depuis un serveur : Apple le "
    "refuse."};

// Notifications; only the button is shown (the alert settings' panel).
inline constexpr Text notifications{"Notifications", "Notifications"};
inline constexpr Text notificationsNote{
    "An alert right away if a store changes format or blocks, if a country becomes suspect, or if "
    "days are missing. The rest: one summary a day, and nothing on quiet days.",
    "Une alerte tout de suite si un store change de format ou bloque, si un pays devient douteux, "
    "si des jours manquent. Le reste : un seul résumé par jour, et rien les jours calmes."};
inline constexpr Text openNotificationSettings{"Open Notification Settings",
                                               "Ouvrir les réglages de notifications"};

// Apple Ads and the store keys, kept in the desktop's keyring (encrypted on disk by the system).
inline constexpr Text appleAds{"Apple Ads (Official Keyword Popularity)",
                               "Apple Ads (popularité officielle des mots)"};
inline constexpr Text privateKey{"Private Key (PEM)", "Clé privée (PEM)"};
inline constexpr Text saveInKeychain{"Save in Keyring", "Enregistrer dans le trousseau"};
inline constexpr const Text& save = Webhook::save;
inline constexpr Text keysSaved{"Keys saved in the keyring.",
                                "Clés enregistrées dans le trousseau."};
// No screen shows it.
inline constexpr Text keySaved{"Key saved in the keyring.", "Clé enregistrée dans le trousseau."};
inline constexpr Text adsKeysSaved{"Apple Ads keys saved.", "Clés Apple Ads enregistrées."};
// The maker's services (backup, e-mail alerts, the AI agent) and the token that connects them.
inline constexpr Text servicesNotConnected{
    "Not connected to Ranquill’s services: backups, e-mail alerts and the AI agent need the "
    "service token Ranquill gave you.",
    "Pas relié aux services de Ranquill : les sauvegardes, les alertes par e-mail et l'agent IA "
    "ont besoin du jeton de service que Ranquill t'a donné."};
inline constexpr Text servicesConnectedNote{
    "Connected to Ranquill’s services: the token is kept in this computer’s keyring.",
    "Relié aux services de Ranquill : le jeton est gardé dans le trousseau de cet ordinateur."};
inline constexpr Text servicesConnected{"Connected to Ranquill’s services.",
                                        "Relié aux services de Ranquill."};
inline constexpr Text serviceTokenPlaceholder{"Service token", "Jeton de service"};
inline constexpr Text connectServices{"Connect", "Relier"};
inline constexpr Text disconnectServices{"Disconnect", "Délier"};
inline constexpr Text serviceTokenEmpty{"Paste the service token first.",
                                        "Colle d'abord le jeton de service."};
inline constexpr Text serviceTokenRefused{
    "Ranquill’s services refused this token: check it, then paste it again.",
    "Les services de Ranquill ont refusé ce jeton : vérifie-le, puis colle-le à nouveau."};

// Apple Ads refused the saved keys on `day` (as Strings::shortDay writes it).
std::string adsRefused(std::string_view day);
inline constexpr Text keysStay{
    "The keys stay in your keyring, which the system keeps encrypted on disk, and are never shown "
    "after they’re entered.",
    "Les clés restent dans ton trousseau, que le système garde chiffré sur le disque, et ne sont "
    "jamais affichées après saisie."};
inline constexpr Text deleteKey{"Delete", "Supprimer"};
// Drops a key pair made here and not saved: its private key exists nowhere else.
inline constexpr Text discardKeyPair{"Discard the Key Pair", "Abandonner la paire de clés"};
// Saving Apple Ads keys proves them first, as the console keys are proved.
inline constexpr Text adsUnreadableKey{
    "The private key can’t be read: paste the EC private key as it is, with its BEGIN and END "
    "lines.",
    "La clé privée ne peut pas être lue : colle la clé privée EC telle quelle, avec ses lignes "
    "BEGIN et END."};
inline constexpr Text adsMissingID{
    "The client ID, the team ID and the key ID are all needed.",
    "L'identifiant client, l'identifiant d'équipe et l'identifiant de clé sont tous nécessaires."};

// The data folder.
inline constexpr Text data{"Data", "Données"};
inline constexpr Text dataNote{
    "Local SQLite, one backup a day (30 kept), the stores’ raw answers kept 90 days to read a day "
    "again if a reader changes.",
    "SQLite local, une sauvegarde par jour (30 gardées), les réponses brutes des stores gardées 90 "
    "jours pour relire une journée si un lecteur change."};
// Opens the data folder in the desktop's file manager.
inline constexpr Text showInFinder{"Show in File Manager",
                                   "Afficher dans le gestionnaire de fichiers"};
inline constexpr Text backups{"Backups", "Sauvegardes"};
inline constexpr Text exportHistoryHelp{
    "A file that opens as it is in Excel, Numbers or Google Sheets: one row per app, keyword and "
    "day.",
    "Un fichier qui s'ouvre tel quel dans Excel, Numbers ou Google Sheets : une ligne par app, mot "
    "et jour."};

// The AI assistant, set up through MCP.
inline constexpr Text aiAssistant{"AI Assistant", "Assistant IA"};
inline constexpr Text aiAssistantNote{
    "Your AI assistant can read your ranks, find keyword ideas, and add keywords or competitors "
    "to measure. Add this to its MCP servers:",
    "Ton assistant IA peut lire tes positions, trouver des idées de mots-clés et ajouter des "
    "mots-clés ou des concurrents à mesurer. Ajoute ceci à ses serveurs MCP :"};
inline constexpr const Text& copy = Steps::copy;
inline constexpr Text copied{"Copied", "Copié"};

} // namespace tallisk::Strings::Settings
