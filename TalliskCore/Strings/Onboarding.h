#pragma once

#include "Records/CountryProposal.h"
#include "Records/FoundCompetitor.h"
#include "Records/OnboardingStep.h"
#include "Records/Store.h"
#include "Strings/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk::Strings::Onboarding {

// The first-run window: its step scale, heading and footer, and the words of each of its six
// steps. The apps page repeats four answers of the app step under its own store search
// (`storesAnswering`, `noAnswer`, `nothingFound`, `corrected`), the settings show the
// introduction's section, and the local-words sheet names languages with `languageName`.

// The step heading, and the shorter label of each stop of the step scale.
std::string_view title(OnboardingStep step);
std::string_view scaleTitle(OnboardingStep step);
// "Step 2 of 6".
std::string stepOf(std::int64_t number, std::int64_t count);

// Footer.
inline constexpr Text welcome{"Welcome", "Bienvenue"};
inline constexpr Text back{"Back", "Retour"};
inline constexpr Text next{"Continue", "Continuer"};
inline constexpr Text setUpLater{"Set Up Later", "Configurer plus tard"};
inline constexpr Text setUpLaterHelp{
    "Go straight to the app. Settings › Introduction shows these steps again.",
    "Aller directement à l'app. Réglages › Introduction remontre ces étapes."};
inline constexpr Text startMeasuring{"Start Measuring", "Lancer la mesure"};
inline constexpr Text openOverview{"Open Overview", "Ouvrir la vue d'ensemble"};

// Footer notes for the current step. `stores` and `names` come already joined by Strings::list.
std::string yourApp(std::string_view name, std::string_view stores);
std::string competitors(std::string_view names);
inline constexpr Text noPickYet{"Pick your app in the results, or set it up later.",
                                "Choisis ton app dans les résultats, ou configure plus tard."};
inline constexpr Text adding{"Adding your app…", "Ajout de ton app…"};
inline constexpr Text noPlayMarket{
    "Google Play has no store in mainland China: add another country.",
    "Google Play n'a pas de store en Chine continentale : ajoute un autre pays."};
// "Measured in 3 countries".
std::string measuredInCount(std::int64_t countries);
inline constexpr Text noKeywordYet{"Tick at least one keyword.", "Coche au moins un mot-clé."};
inline constexpr Text addingKeywords{"Adding your keywords…", "Ajout de tes mots-clés…"};
inline constexpr Text noCompetitorYet{"Tick the ones to follow, or continue without.",
                                      "Coche celles à suivre, ou continue sans."};
inline constexpr Text addingCompetitors{"Adding the apps you follow…", "Ajout des apps suivies…"};

// Welcome step: the lead, a line per feature and the example reading.
inline constexpr Text welcomeLead{
    "Ranquill searches the App Store and Google Play as your customers do, for each of your "
    "keywords, in each country you choose, and keeps the rank they really see.",
    "Ranquill cherche sur l'App Store et Google Play comme tes clients, pour chacun de tes "
    "mots-clés, dans chaque pays que tu choisis, et garde le rang qu'ils voient vraiment."};
std::string featureTitle(OnboardingFeature feature);
std::string featureDetail(OnboardingFeature feature);
// `country`: the example country's name.
std::string exampleLegend(std::string_view country);
// `place`: the place text of the example rank.
std::string exampleSpoken(std::string_view keyword, std::string_view country,
                          std::string_view place);
std::string exampleMiddle();
// The example day's searches, numbered from 1.
std::string exampleSearch(std::int64_t number);
inline constexpr Text exampleWeek{"Last 7 Days", "7 derniers jours"};
inline constexpr Text exampleMacOff{"Computer off: no rank, and it says why",
                                    "Ordinateur éteint : pas de rang, et il dit pourquoi"};

// App step; the competitors step's own search shows `noAnswer`, `tryAgain`, `nothingFound` and
// `notFound` too.
inline constexpr Text appLead{
    "Search the App Store and Google Play by its name, or paste its store link. Then pick yours.",
    "Cherche-la par son nom sur l'App Store et Google Play, ou colle son lien. Puis choisis la "
    "tienne."};
inline constexpr Text appPlaceholder{"Your app’s name, or its App Store or Google Play link",
                                     "Le nom de ton app, ou son lien App Store ou Google Play"};
inline constexpr Text storesAnswering{"The stores are answering…", "Les stores répondent…"};
std::string noAnswer(Store store);
inline constexpr Text tryAgain{"Try again in a moment.", "Réessaie dans un moment."};
// `country`: the two-letter code of the country searched.
std::string nothingFound(Store store, std::string_view country);
// `term`: what the store searched in place of the typed name.
std::string corrected(Store store, std::string_view term);
inline constexpr Text inStoreOrder{"in the store’s own order", "dans l'ordre du store"};
inline constexpr Text notListed{
    "Not in the list? Paste its App Store or Google Play link in the field.",
    "Absente de la liste ? Colle son lien App Store ou Google Play dans le champ."};
inline constexpr Text myApp{"My App", "Mon app"};
inline constexpr Text myAppHelp{"Yours: its ranks are measured on your keywords.",
                                "La tienne : ses rangs sont mesurés sur tes mots-clés."};
// `name`: the name or link the user entered.
std::string notFound(std::string_view name);

// Countries step and country chooser.
inline constexpr Text countriesLead{
    "The App Store and Google Play rank your app country by country. Pick where your customers "
    "search: each of your keywords is measured in each country.",
    "L'App Store et Google Play classent ton app pays par pays. Choisis où cherchent tes clients : "
    "chacun de tes mots-clés est mesuré dans chaque pays."};
inline constexpr Text measuredIn{"Measured In", "Mesuré dans"};
// `country`: the country's name.
std::string remove(std::string_view country);
// The countries or markets a shortened list leaves out.
std::string moreMarkets(std::int64_t count);
inline constexpr Text addCountry{"Add a Country", "Ajouter un pays"};
inline constexpr Text findCountry{"Find a country", "Trouver un pays"};
// `query`: what the user typed in the chooser.
std::string noCountry(std::string_view query);
inline constexpr Text noPlayInChina{
    "Google Play has no store in mainland China: the App Store only.",
    "Google Play n'a pas de store en Chine continentale : l'App Store seulement."};
inline constexpr Text keepSuggested{"Keep the Suggested Only", "Ne garder que les proposés"};
std::string addAll(std::int64_t count);
inline constexpr Text searchesPerKeyword{"searches a day for each keyword",
                                         "recherches par jour pour chaque mot-clé"};
// The keyword noun stays plural for every count; the searches are grouped by thousands.
std::string withKeywords(std::int64_t keywords, std::int64_t searches, std::int64_t minutes);
// "about a minute" below 2 minutes, "about 4 minutes" from 2 on.
std::string aboutMinutes(std::int64_t minutes);
inline constexpr Text suggested{"Suggested for Your App", "Proposés pour ton app"};
// The languages of the app's listing: "" for none, named up to 3, counted from 4.
std::string appLanguages(const std::vector<std::string>& codes);
// The languages named and listed: "English and French", "en anglais et en français".
std::string inLanguages(const std::vector<std::string>& codes);
// The name of a language code in the language in force; the code itself when it has none.
std::string languageName(std::string_view code);
inline constexpr Counted addSuggested{{"Add It", "L'ajouter"}, {"Add All {n}", "Ajouter les {n}"}};
inline constexpr Text add{"Add", "Ajouter"};
inline constexpr Text added{"Added", "Ajouté"};
// The reasons of a country proposal, joined by " · ".
std::string reasons(const std::vector<CountryProposal::Reason>& reasons);
std::string readingReviews(std::int64_t done, std::int64_t total);
inline constexpr Text reviewsStopped{
    "The App Store asked to slow down: the other countries aren’t read for now.",
    "L'App Store a demandé de ralentir : les autres pays ne sont pas lus pour l'instant."};
inline constexpr Text playOnly{
    "Google Play doesn’t say where an app has reviews: pick the countries where your customers "
    "are.",
    "Google Play ne dit pas où une app a des avis : choisis les pays où sont tes clients."};
inline constexpr Text nothingToPropose{"Every country proposed is added.",
                                       "Chaque pays proposé est ajouté."};

// Keywords step.
inline constexpr Text keywordsLead{
    "The words people type to find an app like yours. Ranquill proposes them from your listing "
    "and from what the store shows as people type: keep the ones that describe your app.",
    "Les mots que les gens tapent pour trouver une app comme la tienne. Ranquill les propose à "
    "partir de ta fiche et de ce que le store montre pendant qu'on tape : garde ceux qui décrivent "
    "ton app."};
inline constexpr Text keywords{"Keywords", "Mots-clés"};
inline constexpr Text keywordHelp{
    "A keyword is a word, or a few, that people type in the store’s search. Your rank on each one "
    "decides who finds your app.",
    "Un mot-clé, c'est un ou quelques mots que les gens tapent dans la recherche du store. Ton "
    "rang "
    "sur chacun décide qui trouve ton app."};
// `total`: the most that can be ticked.
std::string ticked(std::int64_t ticked, std::int64_t total);
inline constexpr Text chooseForMe{"Choose for Me", "Choisir pour moi"};
std::string chooseForMeHelp(std::int64_t count);
inline constexpr Text chosenForYou{
    "Chosen for you: untick any of them, or tick others.",
    "Choisis pour toi : décoche ceux que tu veux, ou coches-en d'autres."};
inline constexpr Text checksLegend{"beside each: your place today · difficulty out of 100",
                                   "à côté de chacun : ta place aujourd'hui · difficulté sur 100"};
inline constexpr Text fromListing{"From Your Listing", "Dans ta fiche"};
inline constexpr Text inName{"in your app’s name", "dans le nom de ton app"};
inline constexpr Text inSubtitle{"in your subtitle", "dans ton sous-titre"};
inline constexpr Text asPeopleType{"What People See as They Type",
                                   "Ce que les gens voient en tapant"};
// `country`: the two-letter code of the country whose suggestions are shown.
std::string suggestedBy(Store store, std::string_view country);
// `prefix`: the typed prefix a suggestion came from.
std::string shownFor(std::string_view prefix);
inline constexpr Text noSuggestion{"The store suggests nothing more for these words.",
                                   "Le store ne propose rien de plus pour ces mots."};
inline constexpr Text storeSilent{
    "The store didn’t answer, and Ranquill doesn’t make up suggestions. Your listing’s words are "
    "enough to start.",
    "Le store n'a pas répondu, et Ranquill n'invente pas de suggestions. Les mots de ta fiche "
    "suffisent pour commencer."};
inline constexpr Text noListingWords{
    "Your app’s name and subtitle gave no keyword: tick what the store suggests.",
    "Le nom et le sous-titre de ton app n'ont donné aucun mot-clé : coche ce que le store "
    "propose."};
std::string capReached(std::int64_t count);
// `place`: the rank with its ordinal suffix.
std::string placeToday(std::string_view place);
// `count`: the results the store showed.
std::string beyondToday(std::int64_t count);
std::string difficultyOf(std::int64_t score);

// The keywords step's plan panel.
inline constexpr Text perDay{"searches a day", "recherches par jour"};
std::string searchingTime(std::int64_t minutes);
// Followed by the list of markets.
std::string eachSearched(std::int64_t keywords);
std::string checks(std::int64_t count);
// `appStore`: a measured market is on the App Store for iPhone.
std::string_view checksHelp(bool appStore);
inline constexpr Text competitorsShare{
    "Competitors share these searches: none more.",
    "Les concurrents partagent ces recherches : aucune de plus."};
inline constexpr Text everyDay{"Every Day", "Chaque jour"};

// Competitors step: where the user's app stands, and the apps ahead of it.
inline constexpr Text competitorsLead{
    "Your keywords, searched just now as your customers search them: where your app stands, and "
    "the apps that show before it. Tick the ones to follow: they’re measured in your own "
    "searches, at no extra cost.",
    "Tes mots-clés, cherchés à l'instant comme tes clients les cherchent : la place de ton app, et "
    "les apps qui passent devant. Coche celles à suivre : elles sont mesurées dans tes propres "
    "recherches, sans recherche de plus."};
inline constexpr Text yourPlace{"Your Place Today", "Ta place aujourd'hui"};
inline constexpr Text oneSearchEach{"one search each, just now",
                                    "une recherche chacune, à l'instant"};
std::string placeNote();
// `searched`: the countries searched now; `all`: the countries measured.
std::string firstCountries(std::int64_t searched, std::int64_t all);
inline constexpr Counted keywordsSearched{{"1 keyword searched", "1 mot-clé cherché"},
                                          {"{n} keywords searched", "{n} mots-clés cherchés"}};
inline constexpr Text inTopTen{"in the top 10", "dans le top 10"};
inline constexpr Text furtherDown{"further down", "plus bas"};
inline constexpr Text notFoundShort{"not found", "introuvable"};
// `typed`: what people type; `searched`: what the store searched instead.
std::string correctedNote(std::string_view typed, std::string_view searched);
// The app's place on one keyword; none: no answer yet.
std::string placeText(const std::optional<YourPlace>& place, Store store);
// The search on the app's own name.
std::string nameCheck(std::string_view name, const YourPlace& place);

// Found apps.
inline constexpr Text aheadInYourSearches{"ahead of you in your searches",
                                          "devant toi dans tes recherches"};
std::string searchingProgress(std::int64_t done, std::int64_t total);
inline constexpr Text searchingKeywords{"Searching your keywords as your customers do…",
                                        "Recherche de tes mots-clés, comme tes clients…"};
inline constexpr Text stillSearching{
    "Still searching: the list moves as the stores answer.",
    "Recherche en cours : la liste bouge à mesure que les stores répondent."};
inline constexpr Text followHelp{
    "Measured in the same searches as your app: no extra search.",
    "Mesuré dans les mêmes recherches que ton app : aucune recherche de plus."};
inline constexpr Text follow{"Follow", "Suivre"};
inline constexpr Text following{"Following", "Suivi"};
// The found apps not shown.
inline constexpr Counted moreFound{
    {"+ 1 more in your keywords’ top 10s", "+ 1 autre dans le top 10 de tes mots-clés"},
    {"+ {n} more in your keywords’ top 10s", "+ {n} autres dans le top 10 de tes mots-clés"}};
std::string noOneElse(Store store);
inline constexpr Text addThemBelow{"Add your competitors below, or later.",
                                   "Ajoute tes concurrents ci-dessous, ou plus tard."};
// `count`: the most apps that can be followed on one store.
std::string capPerStore(std::int64_t count);
inline constexpr Text addedByYou{"Added by you", "Ajouté par toi"};
inline constexpr Text addedByYouNotFound{
    "Added by you: in none of your keywords’ top 10s searched",
    "Ajouté par toi : dans aucun top 10 de tes mots-clés cherchés"};
// On how many of the user's keywords a found app is ahead, of `total`, with `searched` searched.
std::string aheadOn(std::int64_t ahead, std::int64_t total, std::int64_t searched);
// The best lead of a found app, on the store of the search.
std::string lead(const Lead& lead, Store store);

// Adding a competitor by hand, and adding the followed apps.
inline constexpr Text notListedTitle{"Not in the List?", "Absent de la liste ?"};
inline constexpr Text rivalPlaceholder{
    "A competitor’s name, or its App Store or Google Play link",
    "Le nom d'un concurrent, ou son lien App Store ou Google Play"};
std::string notOnYourStore(Store store);
// `reason`: a one-sentence error, or `notOnTheStoreNow`.
std::string competitorsNotAdded(const std::vector<std::string>& names, std::string_view reason);
inline constexpr Text notOnTheStoreNow{"the store doesn’t show it any more",
                                       "le store ne la montre plus"};

// Measure step: what will be measured.
inline constexpr Text measureLead{
    "Ranquill searches each keyword as your customers do, then writes down what the store shows.",
    "Ranquill cherche chaque mot-clé comme tes clients, puis note ce que le store montre."};
inline constexpr Text whatWillBeMeasured{"What Will Be Measured", "Ce qui sera mesuré"};
inline constexpr Text rowApp{"App", "App"};
inline constexpr Text countries{"Countries", "Pays"};
inline constexpr Text rowSearches{"Searches a Day", "Recherches par jour"};
inline constexpr Text rowEveryDay{"Every Day", "Chaque jour"};
inline constexpr Text rowTime{"Searching Time", "Temps de recherche"};
std::string minutesADay(std::int64_t minutes);
// `time`: the daily measuring time as the window writes it.
std::string everyDayAt(std::string_view time);
// Without a daily time: the daily measurement is set up only by an installed copy.
inline constexpr Text everyDayFromApplications{"once Ranquill is installed",
                                               "dès que Ranquill est installé"};

// Measure step: what happens.
inline constexpr Text whatHappens{"What Happens", "Ce qui se passe"};
inline constexpr Text happensListing{
    "Ranquill reads your listing in each country, so its checks know your app’s name there.",
    "Ranquill lit ta fiche dans chaque pays, pour que ses contrôles connaissent le nom de ton "
    "app."};
inline constexpr Text happensChecks{
    "It checks that each store answers for the right country, with your app’s own name.",
    "Il vérifie que chaque store répond pour le bon pays, avec le nom de ton app."};
std::string happensFirst();
inline constexpr Text happensThree{
    "Twice more, at least 20 minutes apart: the day’s rank is the middle of the three.",
    "Deux fois encore, à 20 minutes d'écart au moins : le rang du jour est celui du milieu."};
std::string happensDaily(std::string_view time);
inline constexpr Text happensDailyFromApplications{
    "Then every day, once Ranquill is installed.",
    "Puis chaque jour, dès que Ranquill est installé."};
inline constexpr Text happensOff{
    "Computer asleep or off at that time? It measures once your computer is back on, and a day "
    "it misses is filled from the Ranquill network when possible.",
    "Ton ordinateur est en veille ou éteint à cette heure-là ? La mesure se fait dès qu'il se "
    "rallume, et un jour manqué est rempli par le réseau Ranquill quand c'est possible."};

// Measure step: the first measurement while it runs. Each phase counts its items done and to do.
inline constexpr Text measuring{"Measuring", "Mesure en cours"};
std::string reading(std::int64_t done, std::int64_t total);
std::string checking(std::int64_t done, std::int64_t total);
std::string searching(std::int64_t done, std::int64_t total);
inline constexpr Text firstPassDone{
    "Each keyword searched once. The second and third searches follow, at least 20 minutes "
    "apart.",
    "Chaque mot-clé cherché une fois. La deuxième et la troisième recherche suivent, à 20 minutes "
    "d'écart au moins."};
inline constexpr Text firstSearches{"First Searches", "Premières recherches"};
std::string stalled();

// Connecting the stores, and the settings section that shows the introduction again.
inline constexpr Text connectTitle{"Connect Your Stores (Optional)",
                                   "Relier tes stores (facultatif)"};
std::string connectNote();
inline constexpr Text openConnections{"Open Store Connections", "Ouvrir les connexions aux stores"};
inline constexpr Text settingsTitle{"Introduction", "Introduction"};
inline constexpr Text settingsNote{
    "The six steps of the first launch: what Ranquill does, your app, its countries, its "
    "keywords, the apps ahead of it, and the first measurement. What is already tracked stays as "
    "it is.",
    "Les six étapes du premier lancement : ce que fait Ranquill, ton app, ses pays, ses mots-clés, "
    "les apps qui passent devant, et la première mesure. Ce qui est déjà suivi reste tel quel."};
inline constexpr Text showAgain{"Show the Introduction Again", "Revoir l'introduction"};

} // namespace tallisk::Strings::Onboarding
