#pragma once

#include "Records/Store.h"
#include "Strings/Keywords.h"
#include "Strings/Market.h"
#include "Strings/ProposalText.h"
#include "Strings/Proposer.h"
#include "Strings/SideNav.h"
#include "Strings/Text.h"
#include "Strings/ToWatch.h"
#include "Strings/Webhook.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::Plan {

// Launch plans of unreleased apps, and the sheet that plans one.
inline constexpr const Text& keyword = Keywords::keyword;
inline constexpr const Text& keywords = Keywords::title;
inline constexpr const Text& stepKeywords = Market::keywords;
inline constexpr const Text& popularity = Keywords::popularity;
inline constexpr const Text& difficulty = Keywords::difficulty;
inline constexpr const Text& inTheName = Market::inName;
inline constexpr const Text& inTheSubtitle = Market::inSubtitle;
inline constexpr const Text& inTheShortDescription = Market::inShortDescription;

// The plan-an-app sheet. `whatItDoes` also labels the brief wherever it is edited, `name` and
// `keywords` the fields of a copied draft, and `cancel` closes the brief editor too.
inline constexpr Text lead{"An app not out yet: its keywords are measured every day from now, so "
                           "you know where it can rank before it is out.",
                           "Une app pas encore sortie : ses mots-clés sont mesurés chaque jour dès "
                           "maintenant, pour savoir où elle peut se classer avant sa sortie."};
inline constexpr Text name{"Name", "Nom"};
inline constexpr Text namePlaceholder{"A working name is fine", "Un nom provisoire suffit"};
inline constexpr Text whatItDoes{"What the App Does", "Ce que fait l'app"};
inline constexpr Text whatItDoesPlaceholder{
    "In a few sentences: who it is for, what it does, what makes it different.",
    "En quelques phrases : pour qui, ce qu'elle fait, ce qui la distingue."};
inline constexpr Text whatItDoesNote{"Required. The agent writes the listing from it.",
                                     "Obligatoire. L'agent écrit la fiche à partir de ça."};
inline constexpr Text store{"Store", "Store"};
inline constexpr Text countries{"Countries", "Pays"};
inline constexpr Text countriesNote{"Its keywords are measured every day in each.",
                                    "Ses mots-clés y sont mesurés chaque jour."};
inline constexpr Text addCountry{"Add a Country", "Ajouter un pays"};
inline constexpr Text keywordsPlaceholder{"habit tracker, daily habits",
                                          "suivi d'habitudes, routine"};
inline constexpr Text keywordsNote{
    "Optional, separated by commas. Once the app is planned, “Find Keywords” proposes more.",
    "Facultatif, séparés par des virgules. Une fois l'app planifiée, « Trouver des mots-clés » en "
    "propose d'autres."};
inline constexpr Text create{"Create", "Créer"};
inline constexpr Text creating{"Creating", "Création"};
inline constexpr Text cancel{"Cancel", "Annuler"};
// `country`: the country's name.
std::string removeCountry(std::string_view country);

// Why a plan cannot be created yet: the create button's help while the form would be refused,
// and the answer to an attempt the planner refuses.
inline constexpr Text nameNeeded{"Give the app a name, even a working one.",
                                 "Donne un nom à l'app, même provisoire."};
inline constexpr Text briefNeeded{"Say what the app does: the agent writes the listing from it.",
                                  "Dis ce que fait l'app : l'agent écrit la fiche à partir de ça."};
inline constexpr Text noCountry{"Choose at least one country.", "Choisis au moins un pays."};
// Both numbers in plain digits, the brief's length first.
std::string briefTooLong(std::int64_t length, std::int64_t limit);
// `code` is put in as given: the caller upper-cases it.
std::string unknownCountry(std::string_view code);

// A plan created: the app's name and the number of its keywords measured from today.
std::string created(std::string_view name, std::int64_t keywords);
// A brief saved.
inline constexpr Text saved{"Saved.", "Enregistré."};

// The launch plan page of an app not out yet, and the launch plan table it exports: four steps
// before the release and how the planned keywords measure today.
inline constexpr const Text& launchPlan = SideNav::launchPlan;
// `finished` of the `total` steps are done.
std::string done(std::int64_t finished, std::int64_t total);
// `store`: the store as the page names it ("App Store · iPad"); `countries`: their names, listed.
std::string header(std::string_view store, std::int64_t keywords, std::string_view countries);
std::string headerNoKeyword(std::string_view store);

// Steps: title, state word, detail and action.
inline constexpr Text stepWhatItDoes{"What It Does", "Ce qu'elle fait"};
inline constexpr Text stepListing{"Listing", "Fiche"};
inline constexpr Text stepLaunch{"Launch", "Lancement"};
inline constexpr Text stepDone{"done", "faite"};
inline constexpr Text stepPartly{"partly done", "en partie faite"};
inline constexpr Text stepToDo{"to do", "à faire"};
inline constexpr Text briefMissing{
    "Say in a few sentences what the app does: the agent writes the listing from it.",
    "Dis en quelques phrases ce que fait l'app : l'agent écrit la fiche à partir de ça."};
inline constexpr Text noKeyword{
    "No keyword measured yet: find some to see where the app can rank.",
    "Aucun mot-clé mesuré pour l'instant : trouves-en pour voir où l'app peut se classer."};
std::string keywordsMeasured(std::int64_t keywords, std::int64_t countries);
inline constexpr Text listingNeedsKeywords{"Written once the app has keywords to aim at.",
                                           "S'écrit une fois que l'app a des mots-clés à viser."};
// The listing's languages, each argument language names already listed.
std::string writtenIn(std::string_view languages);
std::string writtenInNotYet(std::string_view written, std::string_view missing);
std::string notWrittenYet(std::string_view languages);
// Also the note under the field where the store link is pasted.
inline constexpr Text launchToDo{"When it is out, paste its link: keywords and history stay.",
                                 "Une fois sortie, colle son lien : mots-clés et historique "
                                 "restent."};
inline constexpr Text launchLinked{
    "Linked to its store: its own ranks start the day the store shows it.",
    "Liée à son store : ses propres positions commencent le jour où le store la montre."};
inline constexpr Text edit{"Edit", "Modifier"};
inline constexpr Text findMore{"Find More", "En trouver d'autres"};
inline constexpr Text linkIt{"It's Out: Link It", "Elle est sortie : la lier"};

// The keyword table, and the columns of the launch plan table.
inline constexpr Text keywordsBeforeLaunch{"Your Keywords Before Launch",
                                           "Tes mots-clés avant la sortie"};
inline constexpr Text keywordsBeforeLaunchNote{
    "Measured today. Popularity and difficulty from 0 to 100.",
    "Mesurés aujourd'hui. Popularité et difficulté de 0 à 100."};
inline constexpr Text noKeywordsYet{
    "No keyword measured yet. “Find Keywords” proposes some from a word the app is about.",
    "Aucun mot-clé mesuré pour l'instant. « Trouver des mots-clés » en propose à partir d'un mot "
    "du sujet de l'app."};
inline constexpr const Text& country = Keywords::country;
inline constexpr Text itsTopTen{"Its Top 10", "Son top 10"};
inline constexpr Text smallAppsColumn{"Apps Under 100 Ratings in Its Top 10",
                                      "Apps sous 100 notes dans son top 10"};
inline constexpr const Text& notMeasuredYet = ProposalText::notMeasuredYet;
inline constexpr Text noRatingsYet{"ratings not read yet", "notes pas encore lues"};
// `value` 0 to 100; `estimated`: from the store's suggestions rather than Apple's ads service.
std::string popularityHelp(std::int64_t value, bool estimated);
std::string smallApps(std::int64_t count);
// `small` of the `known` top-10 apps whose ratings are known have fewer than 100.
std::string smallAppsHelp(std::int64_t small, std::int64_t known);

// The write-your-listing screen of an app not out yet: the agent writes the listing, the code
// checks it. Texts taking a store differ between Google Play and the App Store stores.
// `name`: the app's name.
std::string chip(std::string_view name);
std::string_view intro(Store store);
inline constexpr Text written{"Written", "Écrite"};
inline constexpr Text notWritten{"not written", "pas écrite"};
inline constexpr const Text& save = Webhook::save;
inline constexpr Text aimsAt{"Keywords It Aims At", "Mots-clés visés"};
inline constexpr Text aimsAtNote{
    "Blue: popularity. Grey: difficulty. Both from 0 to 100, measured today.",
    "En bleu : la popularité. En gris : la difficulté. Les deux de 0 à 100, mesurées "
    "aujourd'hui."};
inline constexpr Text agentsProposal{"The Agent's Proposal", "La proposition de l'agent"};
inline constexpr Text checkedByCode{"checked by the code", "vérifiée par le code"};
// Also labels the description in a copied listing and in the proposal tables.
inline constexpr Text description{"Description", "Description"};
inline constexpr Text wholeDescription{"Whole Description", "Description entière"};

// Asking the agent and what to do with its proposal.
inline constexpr Text writeIt{"Write It", "L'écrire"};
inline constexpr Text writing{"The agent is writing: about a minute.",
                              "L'agent écrit : environ une minute."};
// `language`: the tab's language name.
std::string nothingYet(std::string_view language);
inline constexpr Text needsBrief{"Say what the app does first: the agent writes from it.",
                                 "Dis d'abord ce que fait l'app : l'agent écrit à partir de ça."};
inline constexpr Text writeAgain{"Write Again", "Réécrire"};
inline constexpr Text copyAll{"Copy All", "Tout copier"};
inline constexpr Text copied{"The listing is on the clipboard.",
                             "La fiche est dans le presse-papiers."};
inline constexpr const Text& prepare = Proposer::prepare;
std::string_view prepareNeedsTheApp(Store store);
inline constexpr Text exportListing{"Export", "Exporter"};
std::string_view prepareLater(Store store);

// The search-result preview at a phone's width.
inline constexpr Text howItShows{"How It Shows in Search", "Comment elle sort dans la recherche"};
inline constexpr Text get{"Get", "Obtenir"};
inline constexpr Text install{"Install", "Installer"};
inline constexpr const Text& newTag = ToWatch::newTag;
std::string_view fitsWhole(Store store);
// `field`: one of the four below, or two of them listed.
std::string cut(std::string_view field);
inline constexpr Text cutName{"name", "le nom"};
inline constexpr Text cutSubtitle{"subtitle", "le sous-titre"};
inline constexpr Text cutTitle{"title", "le titre"};
inline constexpr Text cutShortDescription{"short description", "la description courte"};

// The checks of the proposed listing, in the order they are shown; a failed check shows the
// finding that broke it instead.
inline constexpr Text checkFits{"Every field fits its limit.",
                                "Chaque champ tient dans sa limite."};
// Both numbers written grouped.
std::string descriptionTooLong(std::int64_t length, std::int64_t limit);
std::string_view checkOnce(Store store);
inline constexpr Text checkCommas{"Commas without spaces; no plural of a word already there.",
                                  "Des virgules sans espaces ; pas de pluriel d'un mot déjà là."};
inline constexpr Text checkPlayRules{
    "No emoji, no capitals but the brand, no claim of rank or price.",
    "Ni emoji, ni capitales sauf la marque, ni promesse de classement ou de prix."};
inline constexpr Text checkNoRival{"No competitor's name.", "Aucun nom de concurrent."};
// Where the most searched keyword stands: `place` is one of the place texts below.
std::string topIsIn(std::string_view keyword, std::string_view place);
std::string topIsMissing(std::string_view keyword);
inline constexpr Text inTheKeywordField{"in the keyword field only",
                                        "seulement dans le champ mots-clés"};
inline constexpr Text inTheTitle{"in the title", "dans le titre"};
inline constexpr Text acrossTheFields{"spread across the fields", "répartie entre les champs"};

} // namespace tallisk::Strings::Plan
