#pragma once

#include "Strings/Keyword.h"
#include "Strings/Sidebar.h"
#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::Proposer {

// The listing proposer: the page on which the agent writes a listing from the user's
// measurements, its three columns (live listing, proposal, reasons), its field boxes and word
// chips, and preparing the listing in a store console. Arguments are texts the caller has already
// written (days by Strings::shortDay, words joined with ", ", error sentences) and counts in plain
// digits.

// The page, the app choice and asking the agent.
inline constexpr Text intro{
    "The agent writes a listing from your measurements. The code counts every character and "
    "checks every store rule. Nothing goes to a store without you.",
    "L'agent écrit une fiche à partir de tes mesures. Le code compte chaque caractère et vérifie "
    "chaque règle du store. Rien ne part dans un store sans toi."};
inline constexpr Text chooseApp{"Choose one of your apps in the sidebar.",
                                "Choisis une de tes apps dans la barre de gauche."};
// Shown by no screen.
inline constexpr Text noApp{"No App", "Aucune app"};
inline constexpr Text noKeywordAppStore{
    "No keyword tracked on the App Store for this app: add keywords in “Apps and Keywords”.",
    "Aucun mot suivi sur App Store pour cette app : ajoute des mots dans « Apps et mots-clés »."};
inline constexpr Text noKeywordPlay{
    "No keyword tracked on Google Play for this app: add keywords in “Apps and Keywords”.",
    "Aucun mot suivi sur Google Play pour cette app : ajoute des mots dans « Apps et mots-clés »."};
inline constexpr Text alsoShownHelp{
    "From Apple’s list (App Store Connect, “App Store localizations”). Apple doesn’t say whether "
    "these languages count for search in this country.",
    "D'après la liste d'Apple (App Store Connect, « App Store localizations »). Apple ne dit pas "
    "si ces langues comptent pour la recherche dans ce pays."};
inline constexpr const Text& propose = Sidebar::proposeListing;
inline constexpr Text askIntro{
    "The agent reads your measured ranks and each keyword’s top 10, then proposes a listing; the "
    "code checks it before showing it to you.",
    "L'agent lit tes positions mesurées et le top 10 de chaque mot, puis propose une fiche ; le "
    "code la vérifie avant de te la montrer."};
inline constexpr Text thinkingAWhile{"The agent is thinking… it can take a few minutes",
                                     "L'agent réfléchit… cela peut prendre quelques minutes"};
inline constexpr Text thinking{"The agent is thinking…", "L'agent réfléchit…"};
inline constexpr Text another{"Another Proposal", "Autre proposition"};
inline constexpr Text proposeAgain{"Propose Again", "Proposer à nouveau"};

// Shown by no screen.
std::string eyebrow(std::string_view text);
// `languages`: the further store languages' names, already joined; the text adds the full stop.
std::string alsoShown(std::string_view languages);
std::string noProposalYet(std::string_view language);
std::string stale(std::string_view day);
std::string failed(std::string_view message);
std::string notKept(std::string_view message);
std::string readFailed(std::string_view message);

// Preparing the listing in a store console.
inline constexpr Text prepareAppStore{"Prepare in App Store Connect",
                                      "Préparer dans App Store Connect"};
inline constexpr Text preparePlay{"Prepare in the Play Console", "Préparer dans la Play Console"};
inline constexpr Text prepareAppStoreNote{
    "Writes this proposal into the version being prepared in App Store Connect, never submitting "
    "it.",
    "Écrit cette proposition dans la version en préparation sur App Store Connect, sans jamais la "
    "soumettre."};
inline constexpr Text preparePlayNote{
    "Reads your listing in the Play Console, shows what would change, then saves it there without "
    "sending it for review once you confirm.",
    "Lit ta fiche dans la Play Console, montre ce qui changerait, puis l'y enregistre sans "
    "l'envoyer en examen une fois que tu confirmes."};
inline constexpr Text blocking{"An issue is blocking: ask for another proposal.",
                               "Un point bloque : demande une autre proposition."};
inline constexpr Text connectAppStoreFirst{
    "Connect App Store Connect first, in Settings › Store Connections.",
    "Connecte d'abord App Store Connect, dans Réglages › Connexions aux stores."};
inline constexpr Text connectPlayFirst{
    "Connect the Play Console first, in Settings › Store Connections.",
    "Connecte d'abord la Play Console, dans Réglages › Connexions aux stores."};
inline constexpr Text readingAppStore{"Reading App Store Connect…", "Lecture d'App Store Connect…"};
inline constexpr Text writingAppStore{"Writing…", "Écriture…"};
inline constexpr Text readingPlay{"Reading the Play Console…", "Lecture de la Play Console…"};
inline constexpr Text writingPlay{"Writing to the Play Console…", "Écriture dans la Play Console…"};
inline constexpr Text preparePlayQuestion{"Prepare this listing in the Play Console?",
                                          "Préparer cette fiche dans la Play Console ?"};
inline constexpr Text nowInAppStoreConnect{"Now in App Store Connect", "Dans App Store Connect"};
inline constexpr Text nowInPlayConsole{"Now in the Play Console", "Dans la Play Console"};
inline constexpr Text proposed{"Proposed", "Proposé"};
inline constexpr Text empty{"empty", "vide"};
inline constexpr Text prepare{"Prepare", "Préparer"};
inline constexpr Text prepareNothingSubmitted{
    "Written into this version only: nothing is submitted for review, and it can be changed back "
    "in App Store Connect.",
    "Écrit dans cette version seulement : rien n'est soumis à l'examen, et tout se remet comme "
    "avant dans App Store Connect."};
inline constexpr Text preparePlayNothingPublished{
    "Saved in the Play Console as changes not sent for review: nothing is published until you "
    "send them yourself.",
    "Enregistré dans la Play Console comme modifications non envoyées en examen : rien n'est "
    "publié tant que tu ne les envoies pas toi-même."};

// `version`: the version string of the App Store version being prepared.
std::string prepareQuestion(std::string_view version);
std::string alreadyThere(std::string_view version);
// The day of the console write, ". ", then the outcome recorded with it.
std::string preparedOn(std::string_view day, std::string_view detail);

// The live column and the field boxes.
inline constexpr Text liveToday{"Live Today", "Aujourd'hui en ligne"};
inline constexpr Text neverReadHere{"Never read in this country.", "Jamais lue dans ce pays."};
inline constexpr Text privateField{"Private: only App Store Connect shows it.",
                                   "Privé : seul App Store Connect le montre."};
inline constexpr Text draftHelp{
    "The keyword field of the version not yet submitted, different from the live one.",
    "Le champ mots-clés de la version pas encore soumise, différent de celui en ligne."};
inline constexpr Text yourRanks{"Your Ranks Here", "Tes positions ici"};
inline constexpr Text frozen{"Frozen", "Figé"};
inline constexpr Text freeze{"Freeze", "Figer"};
inline constexpr Text frozenHelp{
    "Frozen: the agent keeps this field as it is live and works the others around it.",
    "Figé : l'agent garde ce champ tel qu'il est en ligne et travaille les autres autour."};
inline constexpr Text freezeHelp{
    "Freeze this field: the agent will keep it as it is live (useful when it has just changed).",
    "Figer ce champ : l'agent le gardera tel qu'il est en ligne (utile quand il vient de "
    "changer)."};
inline constexpr Text removed{"removed: ", "retiré : "};

// The word chips, the proposal column and the reasons column.
// `new` is a C++ keyword.
inline constexpr const Text& newWord = Keyword::newEntry;
inline constexpr Text corrected{"corrected", "corrigé"};
inline constexpr Text notMeasured{"A keyword Ranquill doesn’t measure yet.",
                                  "Mot que Ranquill ne mesure pas encore."};
inline constexpr Text unknownPopularity{" · popularity unknown", " · popularité inconnue"};
inline constexpr Text aiProposal{"The agent’s Proposal", "Proposition de l'agent"};
inline constexpr Text targetsAndRank{"Targeted Keywords · Your Rank", "Mots visés · ta place"};
inline constexpr Text popularityUnknown{
    "Apple popularity unknown: it comes only with an Apple Ads account connected in Settings, and "
    "Ranquill doesn’t guess it.",
    "Popularité Apple inconnue : elle ne vient qu'avec un compte Apple Ads relié dans Réglages, "
    "et Ranquill ne la devine pas."};
inline constexpr Text neverRead{"never read", "jamais lu"};
inline constexpr Text suggested{"suggested by the store", "suggéré par le store"};
inline constexpr Text checked{"checked by the code", "vérifiée par le code"};
inline constexpr Text repairedOnce{"checked, corrected once", "vérifiée, corrigée une fois"};
inline constexpr Text repairImpossible{"checked, repair not possible",
                                       "vérifiée, réparation impossible"};
inline constexpr Text why{"Why", "Pourquoi"};
inline constexpr Text aiOpinion{"the agent’s opinion", "avis de l'agent"};
inline constexpr Text nothingToObject{"The code found nothing to object to.",
                                      "Le code n'a rien trouvé à redire."};
inline constexpr Text everyRankMeasured{
    "Every rank comes from a dated Ranquill measurement; the text in this column is the agent’s "
    "opinion.",
    "Chaque position vient d'une mesure datée de Ranquill ; le texte de cette colonne est l'avis "
    "de l'agent."};

std::string readOn(std::string_view day);
// The keyword field of the version being prepared, as stored.
std::string draft(std::string_view keywords);
// The help of a field's character count; the count comes first in both languages.
std::string characters(std::int64_t count, std::int64_t limit);
// `words`: the words moving to that field, already joined.
std::string movesToName(std::string_view words);
std::string movesToSubtitle(std::string_view words);
std::string movesToKeywords(std::string_view words);
std::string movesToTitle(std::string_view words);
std::string movesToShortDescription(std::string_view words);
// The first piece of a chip's help; the pieces after it begin with " · ".
std::string chipHelp(std::string_view word, std::string_view status);
std::string applePopularity(std::int64_t popularity);
std::string competition(std::string_view competition);
std::string removedFromLive(std::string_view why);
std::string popularityShort(std::int64_t popularity);
// How often the live long description holds the word; 0 has a form of its own.
std::string inDescription(std::int64_t count);
std::string inDescriptionHelp(std::int64_t count);

} // namespace tallisk::Strings::Proposer
