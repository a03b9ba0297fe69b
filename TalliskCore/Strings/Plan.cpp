/*
 * Words the sentences of the launch plan pages in English and French, from patterns kept in the
 * constants at the top. Calling a Text gives one of its two wordings, and fill then replaces the
 * placeholders in braces with the values passed under the same names. A Counted pattern is first
 * called with a number, which picks the singular or plural form and puts in {n}. Sentences that
 * depend only on the store go through byStore and come back as views, the others as new strings.
 * Nothing is kept between calls, so they can be made in any order.
 */
#include "Strings/Plan.h"

#include "Strings/Quoted.h"
#include "Strings/TextHelpers.h"

namespace tallisk::Strings::Plan {

namespace {

// The placeholder names here must match the keys briefTooLong passes to fill, in both languages:
// renaming {length} means changing the English, the French and the key together.
constexpr Text kBriefTooLong{"What the app does is {length} characters long: {limit} at most.",
                             "Ce que fait l'app fait {length} caractères : {limit} au plus."};
constexpr Text kUnknownCountry{"{code} has no store to measure in.",
                               "{code} n'a pas de store où mesurer."};
constexpr Text kRemoveCountry{"Remove {country}", "Retirer {country}"};
constexpr Counted kCreated{{"{name} planned: 1 keyword measured from today.",
                            "{name} planifiée : 1 mot-clé mesuré dès aujourd'hui."},
                           {"{name} planned: {n} keywords measured from today.",
                            "{name} planifiée : {n} mots-clés mesurés dès aujourd'hui."}};

constexpr Text kDone{"{done} of {total} done", "{done} sur {total} faites"};
// A French participle agrees with the number (mesuré, mesurés), so the singular and plural are
// whole sentences rather than one pattern with a swapped noun.
constexpr Counted kHeader{{"{store}, 1 keyword measured before launch: {countries}",
                           "{store}, 1 mot-clé mesuré avant la sortie : {countries}"},
                          {"{store}, {n} keywords measured before launch: {countries}",
                           "{store}, {n} mots-clés mesurés avant la sortie : {countries}"}};
// Has no place for countries, unlike kHeader: without keywords there is nothing measured in them
// to report.
constexpr Text kHeaderNoKeyword{"{store}, no keyword measured yet",
                                "{store}, aucun mot-clé mesuré pour l'instant"};
// Two pieces: the keywords (the French participle agrees), then the countries.
constexpr Counted kKeywordsMeasured{
    {"1 measured every day, in {countries}.", "1 mesuré chaque jour, dans {countries}."},
    {"{n} measured every day, in {countries}.", "{n} mesurés chaque jour, dans {countries}."}};
constexpr Text kWrittenIn{"Written in {languages}.", "Écrite en {languages}."};
constexpr Text kWrittenInNotYet{"Written in {written}. {missing} not yet.",
                                "Écrite en {written}. Pas encore en {missing}."};
constexpr Text kNotWrittenYet{"Not written yet, in {languages}.",
                              "Pas encore écrite, en {languages}."};
constexpr Text kPopularityEstimated{
    "Estimated demand {value}/100, from the store's suggestions as people type.",
    "Demande estimée {value}/100, d'après les suggestions du store pendant la frappe."};
constexpr Text kPopularityApple{"Apple's popularity {value}/100.",
                                "Popularité d'Apple {value}/100."};
constexpr Text kNoSmallApp{"none under 100 ratings", "aucune sous 100 notes"};
constexpr Counted kSmallApps{{"1 under 100 ratings", "1 sous 100 notes"},
                             {"{n} under 100 ratings", "{n} sous 100 notes"}};
// The second figure is the number of apps with known ratings, not a fixed 10, so the sentence
// stays true when some ratings of the top 10 could not be counted.
constexpr Text kSmallAppsHelp{
    "Apps of its top 10 with fewer than 100 ratings: {small} of the {known} whose ratings are "
    "known. Where small apps rank, a new one can too.",
    "Apps de son top 10 avec moins de 100 notes : {small} sur les {known} dont les notes sont "
    "connues. Là où de petites apps se classent, une nouvelle le peut aussi."};

constexpr Text kChip{"{name}, not out yet", "{name}, pas encore sortie"};
constexpr Text kIntroPlay{
    "The agent writes a title, short description and description from what the app does and the "
    "keywords measured. The code checks every store rule. Nothing goes to a store.",
    "L'agent écrit un titre, une description courte et une description à partir de ce que fait "
    "l'app et des mots-clés mesurés. Le code vérifie chaque règle du store. Rien ne part vers un "
    "store."};
constexpr Text kIntroAppStore{
    "The agent writes a name, subtitle, keywords and description from what the app does and the "
    "keywords measured. The code checks every store rule. Nothing goes to a store.",
    "L'agent écrit un nom, un sous-titre, des mots-clés et une description à partir de ce que fait "
    "l'app et des mots-clés mesurés. Le code vérifie chaque règle du store. Rien ne part vers un "
    "store."};
constexpr Text kNothingYet{"Nothing written yet in {language}.",
                           "Rien d'écrit pour l'instant en {language}."};
constexpr Text kPrepareNeedsPlay{
    "Prepare needs the app in the Play Console: once it exists there, link it here.",
    "Préparer demande l'app dans la Play Console : une fois qu'elle y existe, lie-la ici."};
constexpr Text kPrepareNeedsAppStore{
    "Prepare needs the app in App Store Connect: once it exists there, link it here.",
    "Préparer demande l'app dans App Store Connect : une fois qu'elle y existe, lie-la ici."};
constexpr Text kPrepareLaterPlay{
    "Once the app exists in the Play Console, Prepare puts this into its listing without "
    "publishing it.",
    "Une fois l'app dans la Play Console, Préparer met ceci dans sa fiche sans la publier."};
constexpr Text kPrepareLaterAppStore{
    "Once the app exists in App Store Connect, Prepare puts this into its next version without "
    "submitting it.",
    "Une fois l'app dans App Store Connect, Préparer met ceci dans sa prochaine version sans la "
    "soumettre."};
constexpr Text kFitsWholePlay{
    "Title and short description fit on one line each at a phone's width: nothing is cut.",
    "Le titre et la description courte tiennent chacun sur une ligne à la largeur d'un téléphone "
    ": rien n'est coupé."};
constexpr Text kFitsWholeAppStore{
    "Name and subtitle fit on one line each at a phone's width: nothing is cut.",
    "Le nom et le sous-titre tiennent chacun sur une ligne à la largeur d'un téléphone : rien "
    "n'est coupé."};
// English puts the article in the frame, French in the field word.
constexpr Text kCut{
    "At a phone's width the store cuts the {field}: what follows the dots is not seen in search.",
    "À la largeur d'un téléphone, le store coupe {field} : ce qui suit les points ne se voit pas "
    "dans la recherche."};
constexpr Text kDescriptionTooLong{"The description is {length} characters long: {limit} at most.",
                                   "La description fait {length} caractères : {limit} au plus."};
constexpr Text kCheckOncePlay{
    "Each word appears once across the title and short description.",
    "Chaque mot apparaît une seule fois entre le titre et la description courte."};
constexpr Text kCheckOnceAppStore{
    "Each word appears once across the name, subtitle and keywords.",
    "Chaque mot apparaît une seule fois entre le nom, le sous-titre et les mots-clés."};
constexpr Text kTopIsIn{"{keyword}, the most searched of your keywords, is {place}.",
                        "{keyword}, le plus cherché de tes mots-clés, est {place}."};
constexpr Text kTopIsMissing{
    "{keyword}, the most searched of your keywords, is not in the listing.",
    "{keyword}, le plus cherché de tes mots-clés, n'est pas dans la fiche."};

// The Google Play form or the one the three App Store stores share.
std::string_view byStore(Store store, const Text& play, const Text& appStore)
{
    // Google Play is the only store tested for, so a value added to Store would get the App Store
    // wording until it is handled here. The two texts have the same type: swapping them at a call
    // still compiles. The view returned outlives the call because the patterns passed in are
    // constants of this file.
    return store == Store::googlePlay ? play() : appStore();
}

// The pattern must name its placeholder {languages}. kWrittenInNotYet has two lists to place,
// {written} and {missing}, and therefore calls fill itself.
std::string withLanguages(const Text& pattern, std::string_view languages)
{
    return fill(pattern(), {{"languages", languages}});
}

} // namespace

std::string done(std::int64_t finished, std::int64_t total)
{
    return fill(kDone(), {{"done", digits(finished)}, {"total", digits(total)}});
}

// Zero keywords is not tested here: the caller chooses headerNoKeyword for that case. With 12
// keywords the plural form is picked and 12 replaces {n}, then fill adds the store and the
// countries, which are already listed as text.
std::string header(std::string_view store, std::int64_t keywords, std::string_view countries)
{
    return fill(kHeader(keywords), {{"store", store}, {"countries", countries}});
}

std::string headerNoKeyword(std::string_view store)
{
    return fill(kHeaderNoKeyword(), {{"store", store}});
}

// Two numbers must agree on their own: keywords selects the form of the sentence, while
// Count::countries words the second number, whose result goes in as ready text. One Counted
// pattern can only follow one number.
std::string keywordsMeasured(std::int64_t keywords, std::int64_t countries)
{
    return fill(kKeywordsMeasured(keywords), {{"countries", Count::countries(countries)}});
}

std::string writtenIn(std::string_view languages)
{
    return withLanguages(kWrittenIn, languages);
}

// For a listing written in some of its languages only. The caller sorts the languages into the two
// lists and uses writtenIn or notWrittenYet when one of them would be empty, since an empty list
// would leave a hole in the sentence.
std::string writtenInNotYet(std::string_view written, std::string_view missing)
{
    return fill(kWrittenInNotYet(), {{"written", written}, {"missing", missing}});
}

std::string notWrittenYet(std::string_view languages)
{
    return withLanguages(kNotWrittenYet, languages);
}

// The flag changes the source the sentence names, not the figure: 42 reads as “Estimated demand
// 42/100” when estimated and “Apple's popularity 42/100” otherwise. The value is printed as given,
// without being held to 0 to 100.
std::string popularityHelp(std::int64_t value, bool estimated)
{
    return fill(estimated ? kPopularityEstimated() : kPopularityApple(),
                {{"value", digits(value)}});
}

std::string smallApps(std::int64_t count)
{
    // Zero has its own words, “none” and “aucune”, which the two forms of kSmallApps do not offer.
    // It states that no app is small; ratings still to be read have a separate text, noRatingsYet.
    if (count == 0) return std::string(kNoSmallApp());
    return kSmallApps(count);
}

// With small 3 and known 8 the help says 3 of the 8 whose ratings are known. The small apps are
// counted among the known ones, so small should not exceed known; nothing here checks it.
std::string smallAppsHelp(std::int64_t small, std::int64_t known)
{
    return fill(kSmallAppsHelp(), {{"small", digits(small)}, {"known", digits(known)}});
}

std::string chip(std::string_view name)
{
    return fill(kChip(), {{"name", name}});
}

// The two introductions differ in the fields they name: Google Play has a title and a short
// description, the App Store a name, a subtitle and a keyword field.
std::string_view intro(Store store)
{
    return byStore(store, kIntroPlay, kIntroAppStore);
}

std::string nothingYet(std::string_view language)
{
    return fill(kNothingYet(), {{"language", language}});
}

std::string_view prepareNeedsTheApp(Store store)
{
    return byStore(store, kPrepareNeedsPlay, kPrepareNeedsAppStore);
}

// Tells what Prepare will do once the app exists in the store's console, whereas
// prepareNeedsTheApp asks the user to link it there.
std::string_view prepareLater(Store store)
{
    return byStore(store, kPrepareLaterPlay, kPrepareLaterAppStore);
}

std::string_view fitsWhole(Store store)
{
    return byStore(store, kFitsWholePlay, kFitsWholeAppStore);
}

// Pass one of the cut texts of the header in the language in use: “title” gives “cuts the title”,
// and “le titre” gives “coupe le titre”. An article added to the English word would appear twice.
std::string cut(std::string_view field)
{
    return fill(kCut(), {{"field", field}});
}

// Uses grouped, unlike briefTooLong, which writes plain digits. Both only word the finding: the
// comparison with the limit is the caller's.
std::string descriptionTooLong(std::int64_t length, std::int64_t limit)
{
    return fill(kDescriptionTooLong(), {{"length", grouped(length)}, {"limit", grouped(limit)}});
}

std::string_view checkOnce(Store store)
{
    return byStore(store, kCheckOncePlay, kCheckOnceAppStore);
}

// The keyword is put in quotes here, so pass it bare. The place goes in unchanged and has to
// complete the sentence after “is”, as inTheTitle does: “is in the title.”
std::string topIsIn(std::string_view keyword, std::string_view place)
{
    return fill(kTopIsIn(), {{"keyword", Strings::quoted(keyword)}, {"place", place}});
}

std::string topIsMissing(std::string_view keyword)
{
    return fill(kTopIsMissing(), {{"keyword", Strings::quoted(keyword)}});
}

std::string briefTooLong(std::int64_t length, std::int64_t limit)
{
    return fill(kBriefTooLong(), {{"length", digits(length)}, {"limit", digits(limit)}});
}

// The code opens the sentence and is not checked or changed.
std::string unknownCountry(std::string_view code)
{
    return fill(kUnknownCountry(), {{"code", code}});
}

std::string removeCountry(std::string_view country)
{
    return fill(kRemoveCountry(), {{"country", country}});
}

// The number is put in by kCreated before fill adds the name, so an app name that happens to
// contain {n} is not altered by the count.
std::string created(std::string_view name, std::int64_t keywords)
{
    return fill(kCreated(keywords), {{"name", name}});
}

} // namespace tallisk::Strings::Plan
