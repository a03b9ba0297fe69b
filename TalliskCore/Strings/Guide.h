/*
 * Holds the two-language wording of the connection guide and of the key-pair controls, as
 * constants with no logic. Each Text gives English first, then French. For each service an
 * “Unlocks” text says what is gained and the numbered texts give the steps, whose order matters
 * because later steps use files, identifiers or accounts obtained in earlier ones. Button and menu
 * names are typed into the sentences, not linked to the controls, so renaming a control means
 * editing the steps that mention it, in both languages.
 */
#pragma once

#include "Strings/Text.h"

namespace tallisk::Strings::Guide {

// The connection guide: for App Store Connect, Google Play (through a Google Cloud service
// account) and Apple Ads, what the connection unlocks, then numbered steps, some with a button
// that opens the console page of the step. The steps name the settings' own buttons in the same
// words ("Save in Keyring", "Create a Key Pair", ...). `done` also closes the listing-history
// sheet of a competitor, the local words sheet and the competitor-keywords sheet and panel.

// Guide sheet and links.
inline constexpr Text title{"Connection Guide", "Guide des connexions"};
// This is a promise to the user about where keys are kept; it has to be revised if key storage or
// what is sent ever changes.
inline constexpr Text lead{
    "Each connection is optional. Keys stay in this computer’s keyring; nothing is sent to "
    "Ranquill.",
    "Chaque connexion est facultative. Les clés restent dans le trousseau de cet ordinateur ; rien "
    "n'est envoyé à Ranquill."};
inline constexpr Text howToConnect{"How to Connect", "Comment connecter"};
// Shared with sheets that have nothing to do with connections, so the word has to stay general.
inline constexpr Text done{"Done", "Terminé"};

// App Store Connect, through an API key.
inline constexpr Text ascUnlocks{
    "Reads your keyword field and the words your custom product pages use, so a proposal never "
    "drops them; “Prepare” writes a checked listing into the version you’re preparing, never "
    "submitted. With the Admin role, Apple also sends your App Store search traffic, shown in "
    "Traffic.",
    "Lit ton champ de mots-clés et les mots de tes pages produit personnalisées, pour qu'une "
    "proposition ne les retire jamais ; « Préparer » écrit une fiche vérifiée dans la version en "
    "préparation, jamais soumise. Avec le rôle Admin, Apple envoie aussi ton trafic de recherche "
    "App Store, affiché dans « Trafic »."};
inline constexpr Text openASC{"Open App Store Connect", "Ouvrir App Store Connect"};
// The French text gives the French menu names of App Store Connect, so the path must be checked in
// each language when Apple renames a page.
inline constexpr Text asc1{
    "In App Store Connect, open Users and Access › Integrations › App Store Connect API, on the "
    "Team Keys tab.",
    "Dans App Store Connect, ouvre Utilisateurs et accès › Intégrations › API App Store Connect, "
    "onglet Clés d'équipe."};
// The role chosen here is what the traffic part of ascUnlocks depends on; naming a lesser role
// would leave that promise unfulfilled for users who follow the steps.
inline constexpr Text asc2{
    "Click +, name the key “Ranquill”, choose the Admin role, then Generate. Admin is what lets "
    "Apple send your search traffic, shown in Traffic.",
    "Clique sur +, nomme la clé « Ranquill », choisis le rôle Admin, puis Générer. C'est le rôle "
    "Admin qui permet à Apple d'envoyer ton trafic de recherche, affiché dans « Trafic »."};
// The warning matters because asc4 asks for this same file: a user who loses it has to generate
// another key and start again from asc2.
inline constexpr Text asc3{
    "Click Download in the new key’s row. Apple lets you download it only once: keep the .p8 file "
    "somewhere safe.",
    "Clique sur Télécharger dans la ligne de la nouvelle clé. Apple ne la laisse télécharger "
    "qu'une fois : garde le fichier .p8 en lieu sûr."};
// “Here” means this app, after three steps in Apple's console. The step says where each identifier
// is shown because the two sit in different places: the Issuer ID above the list, the Key ID in
// the key's own row.
inline constexpr Text asc4{
    "Here, under App Store Connect Key, enter the Issuer ID (shown above the keys) and the Key ID "
    "(in the key’s row), choose the .p8 file, then Save in Keyring.",
    "Ici, sous Clé App Store Connect, saisis l'Issuer ID (affiché au-dessus des clés) et la Key ID "
    "(dans la ligne de la clé), choisis le fichier .p8, puis Enregistrer dans le trousseau."};

// Google Play, through a service account.
inline constexpr Text playUnlocks{
    "“Prepare” leaves a checked listing in the Play Console as changes not sent for review, and "
    "your Play listing’s visitors show in Traffic.",
    "« Préparer » dépose une fiche vérifiée dans la Play Console, en modifications non envoyées "
    "pour examen, et les visiteurs de ta fiche Play s'affichent dans « Trafic »."};
inline constexpr Text openCloud{"Open Google Cloud", "Ouvrir Google Cloud"};
// play3 concerns the API's own page, while play1 and play2 deal with service accounts, hence a
// label separate from openCloud.
inline constexpr Text openAPI{"Open the API", "Ouvrir l'API"};
inline constexpr Text openPlayConsole{"Open the Play Console", "Ouvrir la Play Console"};
// No role is needed in Google Cloud because the account's rights over the app are granted in the
// Play Console, in play4.
inline constexpr Text play1{
    "In Google Cloud, open IAM & Admin › Service Accounts in a project of yours, then Create "
    "Service Account (name: ran-quill). It needs no role there.",
    "Dans Google Cloud, ouvre IAM et administration › Comptes de service dans un de tes projets, "
    "puis Créer un compte de service (nom : ran-quill). Il n'a besoin d'aucun rôle là."};
// The JSON file is the credential that play6 asks for, and the account's email address is needed
// in play4.
inline constexpr Text play2{
    "In the new account’s Keys tab: Add Key › Create New Key › JSON. Google downloads the file: "
    "keep it somewhere safe.",
    "Dans l'onglet Clés du nouveau compte : Ajouter une clé › Créer une clé › JSON. Google "
    "télécharge le fichier : garde-le en lieu sûr."};
// The API is turned on per project, so enabling it in a project other than the service account's
// would leave the account's calls refused.
inline constexpr Text play3{"In the same project, turn on the Google Play Android Developer API.",
                            "Dans ce même projet, active l'API Google Play Android Developer."};
// Two separate grants: the account permission lets the service account read the reports behind the
// traffic figures, and the app permission lets “Prepare” write the listing. Leaving one out breaks
// only its half of what playUnlocks describes. The permission names are quoted as the console
// words them in each language.
inline constexpr Text play4{
    "In the Play Console, open Users and permissions › Invite new users and paste the service "
    "account’s email. Account permissions: tick “View app information and download bulk reports "
    "(read-only)”. App permissions: add your app and tick “Manage store presence”. Then Invite "
    "user.",
    "Dans la Play Console, ouvre Utilisateurs et autorisations › Inviter de nouveaux utilisateurs "
    "et colle l'e-mail du compte de service. Autorisations du compte : coche « Afficher les "
    "informations sur les applications et télécharger les rapports groupés (lecture seule) ». "
    "Autorisations de l'application : ajoute ton app et coche « Gérer la présence sur le Play "
    "Store ». Puis Inviter un utilisateur."};
// The sample address ends in an ellipsis: it shows the user what shape to expect and is not a
// value to paste. The copied address is used in play6.
inline constexpr Text play5{
    "Still in the Play Console, open Download reports › Statistics and click Copy Cloud Storage "
    "URI (gs://pubsite_prod_…).",
    "Toujours dans la Play Console, ouvre Télécharger les rapports › Statistiques et clique sur "
    "Copier l'URI Cloud Storage (gs://pubsite_prod_…)."};
// Two entries in two parts of the settings: the JSON file and the reports address. The delay is
// mentioned so that a refusal soon after the setup is not mistaken for an error in the steps.
inline constexpr Text play6{
    "Here, under Google Play Service Account, choose the JSON file; paste the address under "
    "Google Play Reports and Save. Google often takes a few hours, sometimes a day, before a new "
    "account may read the reports.",
    "Ici, sous Compte de service Google Play, choisis le fichier JSON ; colle l'adresse sous "
    "Rapports Google Play et Enregistre. Google met souvent quelques heures, parfois une journée, "
    "avant de laisser un nouveau compte lire les rapports."};

// Apple Ads, through a key pair made on this computer. Apple Ads' own menu names and its error
// message stay in English in both languages.
inline constexpr Text adsUnlocks{
    "Apple’s own popularity for your keywords (1 to 100), each week. Without it, popularity stays "
    "“unknown”, never guessed.",
    "La popularité officielle d'Apple pour tes mots-clés (de 1 à 100), chaque semaine. Sans elle, "
    "la popularité reste « inconnue », jamais devinée."};
inline constexpr Text openAppleAds{"Open Apple Ads", "Ouvrir Apple Ads"};
// A second address is needed because the API user cannot share the administrator's Apple Account.
// The role is read-only, which is what backs the statement that it never spends.
inline constexpr Text ads1{
    "Apple Ads gives API keys only to an API user, whose Apple Account isn’t the administrator’s. "
    "In Apple Ads, open Account Settings › User Management › Invite Users and invite another "
    "address of yours with the API Account Read Only role: it reads, it never spends.",
    "Apple Ads ne donne des clés d'API qu'à un utilisateur API, dont le compte Apple n'est pas "
    "celui de l'administrateur. Dans Apple Ads, ouvre Account Settings › User Management › Invite "
    "Users et invite une autre de tes adresses avec le rôle API Account Read Only : il lit, il ne "
    "dépense jamais."};
// This has to be finished before ads4, which requires signing in as the invited user. The advice
// about another device concerns only the creation of the Apple Account.
inline constexpr Text ads2{
    "With that address, open Apple’s email, sign in with its Apple Account (or create one), and "
    "enter the activation code. If Apple’s website answers “Your account cannot be created at this "
    "time”, create the account on an iPhone, an iPad or an Apple computer instead, as Apple "
    "advises.",
    "Avec cette adresse, ouvre l'e-mail d'Apple, connecte-toi avec son compte Apple (ou crée-le), "
    "et saisis le code d'activation. Si le site d'Apple répond « Your account cannot be created at "
    "this time », crée plutôt le compte sur un iPhone, un iPad ou un ordinateur Apple, comme Apple "
    "le conseille."};
// The key pair comes before the visit to the API page, since ads4 pastes its public half there.
// The two button names repeat createKeyPair and copyPublicKey below and must change with them.
inline constexpr Text ads3{
    "In Ranquill, open Settings, then under Apple Ads click Create a Key Pair and Copy the Public "
    "Key.",
    "Dans Ranquill, ouvre Réglages, puis sous Apple Ads clique sur Créer une paire de clés et "
    "Copier la clé publique."};
// The sign-in warning comes first because the administrator's page has the same name but no field
// for a key, so a user on the wrong account would find the step impossible to follow.
inline constexpr Text ads4{
    "Sign in to Apple Ads as the API user, not the administrator: the administrator's Account "
    "Settings › API page only lists the services granted access, with nowhere to put a key. As the "
    "API user, open Account Settings › API, paste the public key, then Save. Apple shows a Client "
    "ID, a Team ID and a Key ID.",
    "Connecte-toi à Apple Ads avec l'utilisateur API, pas l'administrateur : la page Account "
    "Settings › API de l'administrateur ne liste que les services autorisés, sans champ pour une "
    "clé. Avec l'utilisateur API, ouvre Account Settings › API, colle la clé publique, puis Save. "
    "Apple affiche un Client ID, un Team ID et un Key ID."};
// “The three” are the Client ID, Team ID and Key ID that ads4 ends on. The private key is not
// asked for, because creating the pair has already filled it in.
inline constexpr Text ads5{
    "Paste the three here, then Save in Keyring. The private key never leaves this computer.",
    "Colle les trois ici, puis Enregistrer dans le trousseau. La clé privée ne quitte jamais cet "
    "ordinateur."};

// The key-pair controls of the Apple Ads part of the settings.
inline constexpr Text createKeyPair{"Create a Key Pair", "Créer une paire de clés"};
inline constexpr Text copyPublicKey{"Copy the Public Key", "Copier la clé publique"};
// Confirmation of the copy, a full sentence with its period, unlike the button labels above it.
inline constexpr Text publicKeyCopied{"Public key copied.", "Clé publique copiée."};
// Repeats the destination given in ads4 for users who work from the settings without the guide
// open; the two paths must stay the same.
inline constexpr Text keyPairNote{
    "Paste the public key in Apple Ads › Account Settings › API. The private key is already filled "
    "in below and stays on this computer.",
    "Colle la clé publique dans Apple Ads › Account Settings › API. La clé privée est déjà remplie "
    "ci-dessous et reste sur cet ordinateur."};

} // namespace tallisk::Strings::Guide
