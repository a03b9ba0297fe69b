/*
 * Writes the texts of the six setup steps, from titles and country reasons to places in search
 * results and progress lines. A function picks an English and French pattern pair, turns its
 * numbers, store names and nested phrases into text, and hands them to fill. Small functions feed
 * larger ones: languageName goes into inLanguages, which serves appLanguages and reasons, while
 * aboutMinutes goes into the sentences on searching time. placeText, nameCheck and lead each
 * handle the same three kinds of YourPlace, so a new kind concerns all three. No state is kept,
 * and the language is read at each call.
 */
#include "Strings/Onboarding.h"

#include "Records/ExperimentWindow.h"
#include "Strings/Headline.h"
#include "Strings/Language.h"
#include "Strings/Nav.h"
#include "Strings/Quoted.h"
#include "Strings/TextHelpers.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace tallisk::Strings::Onboarding {

namespace {

// The daily measure searches each keyword this many times and keeps the middle one.
constexpr std::int64_t kSamples = 3;

// By step, in the steps' order.
constexpr Text kTitles[]{
    {"What Ranquill Does", "Ce que fait Ranquill"},
    {"Your App", "Ton app"},
    {"Your Countries", "Tes pays"},
    {"Your Keywords", "Tes mots-clés"},
    {"Who’s Ahead of You", "Qui passe devant toi"},
    {"First Measurement", "Première mesure"},
};
// Short labels for steps whose full title is longer; scaleTitle picks them, and a step without one
// here shows its full title.
constexpr Text kScaleCountries{"Countries", "Pays"};
constexpr Text kScaleKeywords{"Keywords", "Mots-clés"};
constexpr Text kScaleCompetitors{"Ahead of You", "Devant toi"};
constexpr Text kStepOf{"Step {number} of {count}", "Étape {number} sur {count}"};

constexpr Text kYourApp{"Your app: {name} · {stores}", "Ton app : {name} · {stores}"};
constexpr Text kCompetitors{"Competitors: {names}", "Concurrents : {names}"};
constexpr Text kMeasuredInCount{"Measured in {countries}", "Mesuré dans {countries}"};

// Indexed by OnboardingFeature, as is kFeatureDetails: the order of both tables must follow the
// enum, or a title gets another feature's detail. In French the ordinal "e" is glued to the
// digits, which suits every day number except 1, written "1er".
constexpr Text kFeatureTitles[]{
    {"Your real rank.", "Ton vrai rang."},
    {"Every missing rank explained.", "Chaque rang manquant expliqué."},
    {"A verdict on day {verdictDay}.", "Un verdict au {verdictDay}e jour."},
    {"Listing proposals from the agent.", "Des propositions de fiche par l'agent."},
    {"Your data stays on your computer.", "Tes données restent sur ton ordinateur."},
};
// The sample count, the store caps and the verdict day are placeholders here, so the sales text
// follows the constants the code uses. Typing a number in its place would let the two drift apart.
constexpr Text kFeatureDetails[]{
    {"Each keyword is searched {samples} times a day, in the stores’ own order: App Store top "
     "{appStoreCap}, Google Play top {playCap}.",
     "Chaque mot-clé est cherché {samples} fois par jour, dans l'ordre des stores : top "
     "{appStoreCap} sur l'App Store, top {playCap} sur Google Play."},
    {"A day without a rank says why: never a blank cell.",
     "Un jour sans rang dit pourquoi : jamais de case vide."},
    {"Each change to your listing is spotted; on day {verdictDay}, Ranquill says whether it "
     "helped.",
     "Chaque changement de ta fiche est repéré ; au {verdictDay}e jour, Ranquill dit s'il a "
     "aidé."},
    {"Written from your measured ranks, then checked by code against each store’s rules.",
     "Écrites à partir de tes rangs mesurés, puis vérifiées par le code selon les règles de chaque "
     "store."},
    {"Every measurement is kept in a database on this computer, and exports to any spreadsheet.",
     "Chaque mesure est gardée dans une base sur cet ordinateur, et s'exporte vers n'importe quel "
     "tableur."},
};
constexpr Text kExampleLegend{"Example · App Store · {country}", "Exemple · App Store · {country}"};
// Puts the example grid into one sentence. The day without a rank and its cause are fixed words,
// so they must change together with the example that shows them.
constexpr Text kExampleSpoken{
    "Example: “{keyword}” on the App Store in {country}: {place} today, the middle of the day’s "
    "searches. One day of the week has no rank: the computer was off, and the grid says so.",
    "Exemple : « {keyword} » sur l'App Store, {country} : {place} aujourd'hui, le milieu des "
    "recherches du jour. Un jour de la semaine n'a pas de rang : l'ordinateur était éteint, et la "
    "grille le dit."};
constexpr Text kExampleMiddle{"the middle of today’s {samples} searches",
                              "le milieu des {samples} recherches du jour"};
constexpr Text kExampleSearch{"Search {number}", "Recherche {number}"};

// Each language uses a different placeholder: English has {store}, while French has {ofStore},
// whose value must bring its own "de", since the pattern has none.
constexpr Text kNoAnswer{"No answer from {store}", "Pas de réponse {ofStore}"};
constexpr Text kNothingFound{"No app under this name on {store} ({country}).",
                             "Aucune app sous ce nom sur {store} ({country})."};
// {Store} opens the sentence, so it is a separate placeholder filled from storeSubject, not the
// plain {store} used in the middle of other texts.
constexpr Text kCorrected{
    "{Store} searched “{term}” instead: paste your app’s link if it isn’t listed.",
    "{Store} a cherché « {term} » à la place : colle le lien de ton app si elle n'est pas dans la "
    "liste."};
constexpr Text kNotFound{"No app “{name}” on the store, in the United States or in this country.",
                         "Aucune app « {name} » sur le store, ni aux États-Unis ni dans ce pays."};

constexpr Text kRemove{"Remove {country}", "Retirer {country}"};
constexpr Text kMoreMarkets{"+ {count} more", "+ {count} autres"};
constexpr Text kNoCountry{"No country matches “{query}”", "Aucun pays ne correspond à « {query} »"};
constexpr Text kAddAll{"Add All {count} Countries", "Ajouter les {count} pays"};
// {minutes} takes a whole phrase, not a number: 12 becomes "about 12 minutes", which reads on as
// "about 12 minutes of searching".
constexpr Text kWithKeywords{
    "With {keywords} keywords: {searches} searches a day, {minutes} of searching, in the "
    "background.",
    "Avec {keywords} mots-clés : {searches} recherches par jour, {minutes} de recherche, en tâche "
    "de fond."};
constexpr Text kAboutAMinute{"about a minute", "environ une minute"};
constexpr Text kAboutMinutes{"about {count} minutes", "environ {count} minutes"};
constexpr Text kAppLanguagesNamed{"your app is in {languages}", "ton app est {languages}"};
constexpr Text kAppLanguagesCounted{"your app is in {count} languages",
                                    "ton app est traduite en {count} langues"};
// French needs "en" before each language, so it is added name by name before the list is joined:
// "en français", "en anglais". English says "in" once, in the sentence around the list. Moving
// "en" into that sentence would leave the later names without it.
constexpr Text kInLanguage{"{language}", "en {language}"};
constexpr Text kReasonSeparator{" · ", " · "};
constexpr Text kRatingsReason{"{reviews} of your app", "{reviews} sur ton app"};
constexpr Text kLanguagesFirst{"Your app is in {languages}", "Ton app est {languages}"};
// The French side is the bare list because kInLanguage has already put "en" before each name;
// adding it here would double it.
constexpr Text kLanguagesLater{"in {languages}", "{languages}"};
constexpr Text kRegionFirst{"Your computer’s region", "La région de ton ordinateur"};
constexpr Text kRegionLater{"your computer’s region", "la région de ton ordinateur"};
constexpr Text kReadingReviews{"Reading your app’s reviews country by country: {done} of {total}",
                               "Lecture des avis de ton app pays par pays : {done} sur {total}"};

// Two placeholders filled in two passes: {n} when the form is chosen by number, {total}
// afterwards. The singular form has the digit 1 written in it, so it is true for exactly one
// ticked keyword.
constexpr Counted kTicked{{"1 of {total} ticked", "1 coché sur {total}"},
                          {"{n} of {total} ticked", "{n} cochés sur {total}"}};
constexpr Text kChooseForMeHelp{
    "Ticks up to {count}: your listing’s own phrases first, then what people type that stays "
    "close to them. Your app’s name is left out: it’s searched every day already.",
    "Coche jusqu'à {count} mots : d'abord les expressions de ta fiche, puis ce que les gens tapent "
    "qui en reste proche. Le nom de ton app est laissé de côté : il est déjà cherché chaque jour."};
constexpr Text kSuggestedBy{"suggested by {store} ({country})", "proposés par {store} ({country})"};
constexpr Text kShownFor{"Shown as people type “{prefix}”", "Proposé quand on tape « {prefix} »"};
// The page name comes from Nav::keywords, so the text keeps saying what the navigation says.
// French sets it in quotation marks, English doesn't.
constexpr Text kCapReached{"{count} to start: add more any time in {keywordsPage}.",
                           "{count} pour commencer : ajoute-en d'autres quand tu veux dans « "
                           "{keywordsPage} »."};
constexpr Text kPlaceToday{"Today, your app is {place} in this search.",
                           "Aujourd'hui, ton app est {place} sur cette recherche."};
constexpr Text kBeyondToday{
    "Today, your app isn’t in the first {count} results of this search.",
    "Aujourd'hui, ton app n'est pas dans les {count} premiers résultats de cette recherche."};
constexpr Text kDifficultyOf{"Difficulty {score}/100.", "Difficulté {score}/100."};

constexpr Text kSearchingTime{"{minutes} of searching, in the background",
                              "{minutes} de recherche, en tâche de fond"};
// The forms differ in "each" and have no {n}: the number already comes with its noun inside
// {keywords}.
constexpr Counted kEachSearched{{"{keywords}, searched {samples} times a day on:",
                                 "{keywords}, cherché {samples} fois par jour sur :"},
                                {"{keywords}, each searched {samples} times a day on:",
                                 "{keywords}, chacun cherché {samples} fois par jour sur :"}};
constexpr Counted kChecks{{"Plus 1 check a day that the store answers right.",
                           "Plus 1 contrôle par jour des réponses du store."},
                          {"Plus {n} checks a day that the stores answer right.",
                           "Plus {n} contrôles par jour des réponses des stores."}};
// The top 3 is written out in both help texts and is also the limit nameCheck compares with; the
// three have to change together.
constexpr Text kChecksHelpPlay{
    "In each country, your app is searched on its own name: it must come up in the top 3.",
    "Dans chaque pays, ton app est cherchée sur son propre nom : elle doit sortir dans les 3 "
    "premières."};
constexpr Text kChecksHelpAppStore{
    "In each country, on each store, your app is searched on its own name: it must come up in "
    "the top 3. On the App Store, the app’s order is also compared with Apple’s website.",
    "Dans chaque pays, sur chaque store, ton app est cherchée sur son propre nom : elle doit "
    "sortir dans les 3 premières. Sur l'App Store, l'ordre de l'app est aussi comparé au site "
    "d'Apple."};

constexpr Text kPlaceNote{
    "The daily measure searches {samples} times and keeps the middle one: these places can still "
    "move a little.",
    "La mesure du jour cherche {samples} fois et garde celle du milieu : ces places peuvent encore "
    "bouger un peu."};
// Both numbers sit in plural wording, so this suits cases where a few of many countries were
// searched.
constexpr Text kFirstCountries{
    "Searched in your first {searched} countries; the first measurement covers all {all}.",
    "Cherché dans tes {searched} premiers pays ; la première mesure couvre les {all}."};
// No quotation marks around {typed} and {searched}: their values come from Strings::quoted, marks
// included. kCorrected does the opposite and writes the marks around a bare {term}. Mixing the two
// ways would give doubled or missing quotes.
constexpr Text kCorrectedNote{
    "People typing {typed} see the results for {searched}: your app may not show for it.",
    "Quand on tape {typed}, le store montre les résultats de {searched} : ton app peut ne pas y "
    "sortir."};

constexpr Text kNoAnswerYet{"no answer yet", "pas encore de réponse"};
// Used when the store returned a list shorter than the cap: it gives the number of results really
// seen.
constexpr Text kNotInResults{"not in its {shown} results", "absente de ses {shown} résultats"};
constexpr Text kNotInTop{"not in the top {cap}", "hors du top {cap}"};
constexpr Text kSearchedAs{"searched as {term}", "cherché comme {term}"};

constexpr Text kNameFound{"People typing {name} find your app in position {n}.",
                          "Quand on tape {name}, ton app sort en position {n}."};
constexpr Text kNameFoundLow{
    "People typing {name} find your app only in position {n}: someone looking for it can miss "
    "it.",
    "Quand on tape {name}, ton app ne sort qu'en position {n} : qui la cherche peut la manquer."};
constexpr Text kNameAbsent{"People typing {name} don’t find your app in the store’s results.",
                           "Quand on tape {name}, ton app n'est pas dans les résultats du store."};
constexpr Text kNameCorrected{
    "People typing {name} see the results for {term}: your app may not show for its own name.",
    "Quand on tape {name}, le store montre les résultats de {term} : ton app peut ne pas sortir "
    "sur son propre nom."};

constexpr Text kSearchingProgress{"searching · {done} of {total}",
                                  "recherche · {done} sur {total}"};
constexpr Text kNoOneElse{"No other app in your keywords’ top 10s on {store}.",
                          "Aucune autre app dans le top 10 de tes mots-clés sur {store}."};
constexpr Text kCapPerStore{
    "{count} apps followed a store: untick one to follow another.",
    "{count} apps suivies par store : décoches-en une pour en suivre une autre."};

constexpr Text kNeverAhead{"In your keywords’ top 10s, never ahead of you",
                           "Dans le top 10 de tes mots-clés, jamais devant toi"};
constexpr Text kAheadOnYourKeyword{"Ahead of you on your keyword", "Devant toi sur ton mot-clé"};
constexpr Text kAheadOnAll{"Ahead of you on all {ahead} of your keywords",
                           "Devant toi sur tes {ahead} mots-clés"};
constexpr Text kAheadOnSome{"Ahead of you on {ahead} of your {total} keywords",
                            "Devant toi sur {ahead} de tes {total} mots-clés"};
// With a single keyword searched there is nothing to count, so this form has no number;
// kAheadOnSearched takes over from two.
constexpr Text kAheadOnFirstSearched{"Ahead of you on the keyword searched so far",
                                     "Devant toi sur le mot-clé cherché pour l'instant"};
constexpr Text kAheadOnSearched{
    "Ahead of you on {ahead} of the {searched} keywords searched so far",
    "Devant toi sur {ahead} des {searched} mots-clés cherchés pour l'instant"};

constexpr Text kLeadRanked{"{rank} on {keyword} {flag}, where you’re {place}",
                           "{rank} sur {keyword} {flag}, où ton app est {place}"};
constexpr Text kLeadNotInResults{
    "{rank} on {keyword} {flag}, where you’re not in its {shown} results",
    "{rank} sur {keyword} {flag}, où ton app n'est dans aucun de ses {shown} résultats"};
constexpr Text kLeadNotInTop{"{rank} on {keyword} {flag}, where you’re not in the top {cap}",
                             "{rank} sur {keyword} {flag}, où ton app est hors du top {cap}"};
// Leaves out your app's place: the store answered for another term, so there is no rank of yours
// to set against the competitor's.
constexpr Text kLeadCorrected{"{rank} on {keyword} {flag}", "{rank} sur {keyword} {flag}"};

constexpr Text kNotOnYourStore{
    "Your app isn’t on {store}: a competitor there would need searches of its own.",
    "Ton app n'est pas sur {store} : un concurrent là-bas demanderait ses propres recherches."};
// The forms differ only in the last pronoun, "it" or "them". The number itself isn't shown, as
// {names} already lists the apps.
constexpr Counted kCompetitorsNotAdded{
    {"Couldn’t add {names}: {reason}. Continue again, or untick it.",
     "Impossible d'ajouter {names} : {reason}. Continue à nouveau, ou décoche-la."},
    {"Couldn’t add {names}: {reason}. Continue again, or untick them.",
     "Impossible d'ajouter {names} : {reason}. Continue à nouveau, ou décoche-les."}};

constexpr Text kMinutesADay{"{minutes} a day, in {samples} rounds",
                            "{minutes} par jour, en {samples} passages"};
constexpr Text kEveryDayAt{"at {time}, in the background, even with the window closed",
                           "à {time}, même quand la fenêtre est fermée"};
// States the pace of the first run, one search per keyword at about one a second, unlike the daily
// measure with its several rounds.
constexpr Text kHappensFirst{
    "It searches each keyword once, about one search a second: the first ranks show in "
    "{overview}.",
    "Il cherche chaque mot-clé une fois, environ une recherche par seconde : les premiers rangs "
    "s'affichent dans « {overview} »."};
constexpr Text kHappensDaily{"Then every day at {time}, with nothing for you to do.",
                             "Puis chaque jour à {time}, sans rien faire de ton côté."};

constexpr Text kReading{"Reading your listing: {done} of {total}",
                        "Lecture de ta fiche : {done} sur {total}"};
constexpr Text kChecking{"Checking each store with your app’s name: {done} of {total}",
                         "Contrôle de chaque store sur le nom de ton app : {done} sur {total}"};
constexpr Text kSearching{"Searching your keywords: {done} of {total}",
                          "Recherche de tes mots-clés : {done} sur {total}"};
constexpr Text kStalled{
    "No answer from the stores yet: Ranquill keeps trying, and {overview} shows what comes in.",
    "Pas encore de réponse des stores : Ranquill continue d'essayer, et « {overview} » montre ce "
    "qui arrive."};
constexpr Text kConnectNote{
    "With an App Store Connect key, {traffic} adds how many people found your app by searching; "
    "with a Google Play service account, your listing’s visitors. Any time, in Settings.",
    "Avec une clé App Store Connect, « {traffic} » ajoute combien de gens ont trouvé ton app en "
    "cherchant ; avec un compte de service Google Play, les visiteurs de ta fiche. Quand tu veux, "
    "dans Réglages."};

// Shared by the progress lines, all of which need {done} and {total} under exactly these names. It
// takes the Text and not a chosen string, so the language is read as each line is written. No
// check is made that done stays within total.
std::string progress(const Text& pattern, std::int64_t done, std::int64_t total)
{
    return fill(pattern(), {{"done", digits(done)}, {"total", digits(total)}});
}

} // namespace

// The step's numeric value is the index, so kTitles needs one entry per step in the enum's order.
// Adding a step in the middle of the enum without moving the titles would shift the ones after it.
std::string_view title(OnboardingStep step)
{
    return kTitles[static_cast<std::size_t>(step)]();
}

// Steps with a short label return it; app and measure leave the switch and get their full title.
// Those two are listed on purpose rather than covered by a default, so a compiler that checks enum
// switches can point here when a step is added.
std::string_view scaleTitle(OnboardingStep step)
{
    switch (step) {
    case OnboardingStep::welcome:
        return welcome();
    case OnboardingStep::countries:
        return kScaleCountries();
    case OnboardingStep::keywords:
        return kScaleKeywords();
    case OnboardingStep::competitors:
        return kScaleCompetitors();
    case OnboardingStep::app:
    case OnboardingStep::measure:
        break;
    }
    return title(step);
}

std::string stepOf(std::int64_t number, std::int64_t count)
{
    return fill(kStepOf(), {{"number", digits(number)}, {"count", digits(count)}});
}

std::string yourApp(std::string_view name, std::string_view stores)
{
    return fill(kYourApp(), {{"name", name}, {"stores", stores}});
}

std::string competitors(std::string_view names)
{
    return fill(kCompetitors(), {{"names", names}});
}

// Count::countries supplies the number together with its noun, so singular and plural are settled
// before the phrase reaches the pattern.
std::string measuredInCount(std::int64_t countries)
{
    return fill(kMeasuredInCount(), {{"countries", Count::countries(countries)}});
}

// The verdict day is handed to every title although one alone mentions it. This relies on fill
// ignoring values the pattern has no placeholder for, and spares a special case for that title.
std::string featureTitle(OnboardingFeature feature)
{
    return fill(kFeatureTitles[static_cast<std::size_t>(feature)](),
                {{"verdictDay", digits(ExperimentWindow::verdictDay)}});
}

// As with the titles, all values go to whichever detail is asked for, and the pattern takes those
// it names. A new placeholder in the table must also be added to this list.
std::string featureDetail(OnboardingFeature feature)
{
    // {samples} goes through Headline::number here, where the other texts with that placeholder
    // use digits: the two need not look the same on screen.
    return fill(kFeatureDetails[static_cast<std::size_t>(feature)](),
                {{"samples", Headline::number(kSamples)},
                 {"appStoreCap", digits(searchCap(Store::appStore))},
                 {"playCap", digits(searchCap(Store::googlePlay))},
                 {"verdictDay", digits(ExperimentWindow::verdictDay)}});
}

std::string exampleLegend(std::string_view country)
{
    return fill(kExampleLegend(), {{"country", country}});
}

std::string exampleSpoken(std::string_view keyword, std::string_view country,
                          std::string_view place)
{
    return fill(kExampleSpoken(), {{"keyword", keyword}, {"country", country}, {"place", place}});
}

std::string exampleMiddle()
{
    return fill(kExampleMiddle(), {{"samples", digits(kSamples)}});
}

std::string exampleSearch(std::int64_t number)
{
    return fill(kExampleSearch(), {{"number", digits(number)}});
}

// Passes the store's name in both shapes, since the pattern of the current language decides which
// of the two it uses.
std::string noAnswer(Store store)
{
    return fill(kNoAnswer(), {{"store", storeName(store)}, {"ofStore", ofStore(store)}});
}

// Expects a country code, which countryName turns into a name. exampleLegend and remove insert
// their country as received, so those want the name itself.
std::string nothingFound(Store store, std::string_view country)
{
    return fill(kNothingFound(), {{"store", storeName(store)}, {"country", countryName(country)}});
}

std::string corrected(Store store, std::string_view term)
{
    return fill(kCorrected(), {{"Store", storeSubject(store)}, {"term", term}});
}

std::string notFound(std::string_view name)
{
    return fill(kNotFound(), {{"name", name}});
}

std::string remove(std::string_view country)
{
    return fill(kRemove(), {{"country", country}});
}

std::string moreMarkets(std::int64_t count)
{
    return fill(kMoreMarkets(), {{"count", digits(count)}});
}

std::string noCountry(std::string_view query)
{
    return fill(kNoCountry(), {{"query", query}});
}

std::string addAll(std::int64_t count)
{
    return fill(kAddAll(), {{"count", digits(count)}});
}

std::string withKeywords(std::int64_t keywords, std::int64_t searches, std::int64_t minutes)
{
    // The daily searches go through grouped and the keyword count through digits: searches
    // multiply by countries, stores and rounds and can reach thousands.
    return fill(kWithKeywords(), {{"keywords", digits(keywords)},
                                  {"searches", grouped(searches)},
                                  {"minutes", aboutMinutes(minutes)}});
}

// Returns a phrase to be set inside a sentence, so it starts in lower case and has no full stop.
// Anything under 2, zero included, reads "about a minute"; 2 gives "about 2 minutes". That cut
// keeps the plural pattern from ever meeting a 1.
std::string aboutMinutes(std::int64_t minutes)
{
    if (minutes < 2) return std::string(kAboutAMinute());
    return fill(kAboutMinutes(), {{"count", digits(minutes)}});
}

// Up to three languages are named and a longer list is only counted: three codes give their three
// names, four give "your app is in 4 languages". With no codes the result is empty, not a sentence
// about zero languages, so the caller must expect an empty string.
std::string appLanguages(const std::vector<std::string>& codes)
{
    if (codes.empty()) return {};
    if (codes.size() > 3) {
        return fill(kAppLanguagesCounted(),
                    {{"count", digits(static_cast<std::int64_t>(codes.size()))}});
    }
    return fill(kAppLanguagesNamed(), {{"languages", inLanguages(codes)}});
}

// Each name gets its language's preposition first and the joining comes last; doing it the other
// way round would break the French list. The codes keep their order and repeats aren't removed.
std::string inLanguages(const std::vector<std::string>& codes)
{
    std::vector<std::string> names;
    names.reserve(codes.size());
    for (const std::string& code : codes)
        names.push_back(fill(kInLanguage(), {{"language", languageName(code)}}));
    return list(names);
}

// Names the language in the interface's language, not in its own: "de" reads "German" in English
// and "allemand" in French. Only the language part is used, so the region of a code such as pt-BR
// is dropped from the name.
std::string languageName(std::string_view code)
{
    // icu::Locale wants a null-terminated string, which a string_view doesn't promise, hence the
    // copy. The temporary lives until the constructor has finished, and the Locale keeps its own
    // copy of the name.
    const icu::Locale named(std::string(code).c_str());
    const icu::Locale interface(std::string(locale()).c_str());
    icu::UnicodeString name;
    named.getDisplayLanguage(interface, name);
    std::string written;
    name.toUTF8String(written);
    // ICU hands back the code itself when it knows no name for it.
    return written.empty() ? std::string(code) : written;
}

// Joins the reasons in the order given, and an empty list gives an empty string. The first one is
// worded to open the line and later ones to continue it: languages then region gives "Your app is
// in French · your computer’s region"; the other order gives "Your computer’s region · in French".
std::string reasons(const std::vector<CountryProposal::Reason>& reasons)
{
    using Kind = CountryProposal::Reason::Kind;
    std::string joined;
    for (const CountryProposal::Reason& reason : reasons) {
        // Must be read before the separator is added: after that, joined is no longer empty and
        // the choice of wording below would be wrong.
        const bool first = joined.empty();
        if (!first) joined += kReasonSeparator();
        switch (reason.kind) {
        case Kind::ratings:
            // No separate first wording is needed here: the phrase opens with the count of
            // reviews, so it fits at the start and after a separator alike.
            joined += fill(kRatingsReason(), {{"reviews", Count::reviews(reason.count)}});
            break;
        case Kind::languages:
            joined += fill(first ? kLanguagesFirst() : kLanguagesLater(),
                           {{"languages", inLanguages(reason.languages)}});
            break;
        case Kind::macRegion:
            joined += first ? kRegionFirst() : kRegionLater();
            break;
        }
    }
    return joined;
}

std::string readingReviews(std::int64_t done, std::int64_t total)
{
    return progress(kReadingReviews, done, total);
}

// For 4 of 20, choosing the form by number gives "4 of {total} ticked", and the outer fill then
// makes it "4 of 20 ticked". The first pass has to leave {total} untouched for the second to find
// it.
std::string ticked(std::int64_t ticked, std::int64_t total)
{
    return fill(kTicked(ticked), {{"total", digits(total)}});
}

std::string chooseForMeHelp(std::int64_t count)
{
    return fill(kChooseForMeHelp(), {{"count", digits(count)}});
}

std::string suggestedBy(Store store, std::string_view country)
{
    return fill(kSuggestedBy(), {{"store", storeName(store)}, {"country", countryName(country)}});
}

std::string shownFor(std::string_view prefix)
{
    return fill(kShownFor(), {{"prefix", prefix}});
}

std::string capReached(std::int64_t count)
{
    return fill(kCapReached(), {{"count", digits(count)}, {"keywordsPage", Nav::keywords()}});
}

std::string placeToday(std::string_view place)
{
    return fill(kPlaceToday(), {{"place", place}});
}

std::string beyondToday(std::int64_t count)
{
    return fill(kBeyondToday(), {{"count", digits(count)}});
}

std::string difficultyOf(std::int64_t score)
{
    return fill(kDifficultyOf(), {{"score", digits(score)}});
}

std::string searchingTime(std::int64_t minutes)
{
    return fill(kSearchingTime(), {{"minutes", aboutMinutes(minutes)}});
}

// Takes the raw form in the current language instead of calling kEachSearched with the number,
// since the number is already written inside Count::keywords. The same count has to drive both, or
// the sentence could pair one keyword with "each".
std::string eachSearched(std::int64_t keywords)
{
    return fill(kEachSearched.form(keywords).in(language()),
                {{"keywords", Count::keywords(keywords)}, {"samples", digits(kSamples)}});
}

// {n} is the pattern's one placeholder, so the call that chooses the form also finishes the text
// and no further fill is needed.
std::string checks(std::int64_t count)
{
    return kChecks(count);
}

// With the App Store, the text adds the comparison with Apple's website and speaks of several
// stores; without it, only the check on the app's own name applies.
std::string_view checksHelp(bool appStore)
{
    return appStore ? kChecksHelpAppStore() : kChecksHelpPlay();
}

std::string placeNote()
{
    return fill(kPlaceNote(), {{"samples", digits(kSamples)}});
}

std::string firstCountries(std::int64_t searched, std::int64_t all)
{
    return fill(kFirstCountries(), {{"searched", digits(searched)}, {"all", digits(all)}});
}

std::string correctedNote(std::string_view typed, std::string_view searched)
{
    return fill(kCorrectedNote(),
                {{"typed", Strings::quoted(typed)}, {"searched", Strings::quoted(searched)}});
}

// Describes your place in a few words, to stand beside a keyword. An empty optional means the
// search has not been answered yet, which is kept apart from absent, where an answer came without
// your app. A corrected search falls out of the switch to the last return, which quotes the term
// the store used instead.
std::string placeText(const std::optional<YourPlace>& place, Store store)
{
    if (!place) return std::string(kNoAnswerYet());
    switch (place->kind) {
    case YourPlace::Kind::ranked:
        return ordinal(place->rank);
    case YourPlace::Kind::absent:
        // A list shorter than the cap is the whole answer, so its real length is given. Were the
        // cap 100, 40 results would read "not in its 40 results", while 100 or more would read
        // "not in the top 100". Claiming the top 100 after seeing 40 would overstate what was
        // searched.
        if (place->shown < searchCap(store))
            return fill(kNotInResults(), {{"shown", digits(place->shown)}});
        return fill(kNotInTop(), {{"cap", digits(searchCap(store))}});
    case YourPlace::Kind::corrected:
        break;
    }
    return fill(kSearchedAs(), {{"term", Strings::quoted(place->correction)}});
}

// Says how your app fares when people type its own name. The name is quoted once at the top, as
// each outcome needs it, and an unexpected correction is reported with the term the store searched
// instead.
std::string nameCheck(std::string_view name, const YourPlace& place)
{
    const std::string quotedName = Strings::quoted(name);
    switch (place.kind) {
    case YourPlace::Kind::ranked:
        // Position 3 still counts as found and 4 gets the warning, in line with the top 3 promised
        // by the checks' help texts. Both patterns take the same placeholders, so one set of
        // values serves either.
        return fill(place.rank <= 3 ? kNameFound() : kNameFoundLow(),
                    {{"name", quotedName}, {"n", digits(place.rank)}});
    case YourPlace::Kind::absent:
        return fill(kNameAbsent(), {{"name", quotedName}});
    case YourPlace::Kind::corrected:
        break;
    }
    return fill(kNameCorrected(),
                {{"name", quotedName}, {"term", Strings::quoted(place.correction)}});
}

std::string searchingProgress(std::int64_t done, std::int64_t total)
{
    return progress(kSearchingProgress, done, total);
}

std::string noOneElse(Store store)
{
    return fill(kNoOneElse(), {{"store", storeName(store)}});
}

std::string capPerStore(std::int64_t count)
{
    return fill(kCapPerStore(), {{"count", digits(count)}});
}

// Counts the keywords on which a competitor is ahead of you, against all keywords once the search
// is complete and against those done so far before that. aheadOn(3, 8, 8) gives "Ahead of you on 3
// of your 8 keywords"; aheadOn(3, 8, 5) gives "Ahead of you on 3 of the 5 keywords searched so
// far". ahead is expected to be no larger than searched.
std::string aheadOn(std::int64_t ahead, std::int64_t total, std::int64_t searched)
{
    // Comes first so that the wordings below can take at least one keyword for granted. It applies
    // during the search too, with no mention of how much is left.
    if (ahead == 0) return std::string(kNeverAhead());
    const std::string aheadDigits = digits(ahead);
    if (searched >= total) {
        // Has to come before the test for all keywords: with a single one, ahead equals total as
        // well, and the text would read "all 1 of your keywords".
        if (total == 1) return std::string(kAheadOnYourKeyword());
        if (ahead == total) return fill(kAheadOnAll(), {{"ahead", aheadDigits}});
        return fill(kAheadOnSome(), {{"ahead", aheadDigits}, {"total", digits(total)}});
    }
    // ahead isn't zero at this point, so with one keyword searched it can only be that one, and
    // the number is left out.
    if (searched == 1) return std::string(kAheadOnFirstSearched());
    return fill(kAheadOnSearched(), {{"ahead", aheadDigits}, {"searched", digits(searched)}});
}

// Sets a competitor's rank on one keyword and country beside your own place in the same search.
// The rank, keyword and flag are prepared once because each outcome shows them; only the part
// about your app changes. Unlike placeText, it takes a place that is always present, so it has no
// wording for a search still waiting.
std::string lead(const Lead& lead, Store store)
{
    const std::string rank = ordinal(lead.rank);
    const std::string keyword = Strings::quoted(lead.keyword);
    // Named apart from flag, since a local variable of that name would hide the function it is
    // initialised from.
    const std::string flagged = flag(lead.country);
    const YourPlace& yours = lead.yours;
    switch (yours.kind) {
    case YourPlace::Kind::ranked:
        return fill(kLeadRanked(), {{"rank", rank},
                                    {"keyword", keyword},
                                    {"flag", flagged},
                                    {"place", ordinal(yours.rank)}});
    case YourPlace::Kind::absent:
        // Same limit as in placeText: a list below the store's cap is described by its own length,
        // a full one by the cap. Keeping the two tests alike stops one search from being described
        // in two ways.
        if (yours.shown < searchCap(store)) {
            return fill(kLeadNotInResults(), {{"rank", rank},
                                              {"keyword", keyword},
                                              {"flag", flagged},
                                              {"shown", digits(yours.shown)}});
        }
        return fill(kLeadNotInTop(), {{"rank", rank},
                                      {"keyword", keyword},
                                      {"flag", flagged},
                                      {"cap", digits(searchCap(store))}});
    case YourPlace::Kind::corrected:
        break;
    }
    return fill(kLeadCorrected(), {{"rank", rank}, {"keyword", keyword}, {"flag", flagged}});
}

std::string notOnYourStore(Store store)
{
    return fill(kNotOnYourStore(), {{"store", storeName(store)}});
}

// The number of names only chooses between "untick it" and "untick them", so the raw form is taken
// and filled here. One reason covers all the names, and the list is expected to hold at least one.
std::string competitorsNotAdded(const std::vector<std::string>& names, std::string_view reason)
{
    return fill(kCompetitorsNotAdded.form(static_cast<std::int64_t>(names.size())).in(language()),
                {{"names", list(names)}, {"reason", reason}});
}

std::string minutesADay(std::int64_t minutes)
{
    // {samples} is the number of rounds, while {minutes} is a full phrase: 5 minutes a day gives
    // "about 5 minutes a day, in 3 rounds".
    return fill(kMinutesADay(),
                {{"minutes", aboutMinutes(minutes)}, {"samples", digits(kSamples)}});
}

std::string everyDayAt(std::string_view time)
{
    return fill(kEveryDayAt(), {{"time", time}});
}

// Takes the page name from Nav, as stalled and connectNote do, so a renamed page needs no change
// in these sentences.
std::string happensFirst()
{
    return fill(kHappensFirst(), {{"overview", Nav::overview()}});
}

std::string happensDaily(std::string_view time)
{
    return fill(kHappensDaily(), {{"time", time}});
}

// First of the measurement's progress lines; checking and searching differ from it by their
// pattern alone, and each has its own done and total, so a count isn't carried from one to the
// next.
std::string reading(std::int64_t done, std::int64_t total)
{
    return progress(kReading, done, total);
}

std::string checking(std::int64_t done, std::int64_t total)
{
    return progress(kChecking, done, total);
}

std::string searching(std::int64_t done, std::int64_t total)
{
    return progress(kSearching, done, total);
}

// Has no counts, unlike the progress lines: it is for the time when no store has answered and
// there is nothing to count.
std::string stalled()
{
    return fill(kStalled(), {{"overview", Nav::overview()}});
}

std::string connectNote()
{
    return fill(kConnectNote(), {{"traffic", Nav::traffic()}});
}

} // namespace tallisk::Strings::Onboarding
