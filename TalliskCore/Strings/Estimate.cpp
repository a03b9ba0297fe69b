/*
 * Words a popularity estimate that has already been worked out: the marked figure in its short
 * forms, the column help and the full explanation. The short forms all go through withValue, which
 * fills one pattern with the figure. explanation joins the results of finding, formula and source,
 * and adds the Apple Ads sentence where mentionsApplesOwn allows it. The language is read anew at
 * each call, and the only numbers taken from PopularityEstimate's constants are those in formula
 * and neverSuggested.
 */
#include "Strings/Estimate.h"

#include "Strings/Language.h"
#include "Strings/Quoted.h"
#include "Strings/TextHelpers.h"

namespace tallisk::Strings::Estimate {

namespace {

constexpr Text kShort{"~{value} · estimate", "~{value} · estimation"};
constexpr Text kChip{"pop. ~{value} (estimate)", "pop. ~{value} (estimation)"};
constexpr Text kChipHelp{" · popularity ~{value}, an estimate",
                         " · popularité ~{value}, une estimation"};
constexpr Text kInText{"popularity ~{value} (estimate)", "popularité ~{value} (estimation)"};
constexpr Text kColumnHelpAppStore{
    "How often people search this keyword. Apple’s figure, from 5 to 100, once Apple Ads is "
    "connected in Settings (or imported from Astro); otherwise Ranquill estimates it from the App "
    "Store’s suggestions, marked “~ · estimate”, with how it was worked out under the pointer.",
    "À quel point on cherche ce mot-clé. Le chiffre d'Apple, de 5 à 100, une fois Apple Ads "
    "connecté dans Réglages (ou importé d'Astro) ; sinon Ranquill l'estime d'après les "
    "suggestions de l'App Store, marqué « ~ · estimation », avec son calcul sous le pointeur."};
constexpr Text kColumnHelpMac{
    "How often people search this keyword: Apple gives no figure for the Mac App Store, and its "
    "suggestions aren’t read, so Ranquill has none to show here.",
    "À quel point on cherche ce mot-clé : Apple ne donne aucun chiffre pour le Mac App Store, et "
    "ses suggestions ne sont pas lues, donc Ranquill n'en a pas à montrer ici."};
// The range 5 to 95 is written out here, not filled from PopularityEstimate's constants, so a
// change to those constants has to be carried over by hand in both languages.
constexpr Text kColumnHelpPlay{
    "How often people search this keyword, estimated from Google Play’s suggestions, from 5 to "
    "95, marked “~ · estimate”, with how it was worked out under the pointer. Google Play "
    "publishes no figure of its own.",
    "À quel point on cherche ce mot-clé, estimé d'après les suggestions de Google Play, de 5 à 95, "
    "marqué « ~ · estimation », avec son calcul sous le pointeur. Google Play ne publie aucun "
    "chiffre."};
constexpr Text kSuggested{"{store} suggested {phrase} after {typed}: {letters} letters, {place} "
                          "suggestion.",
                          "{store} a proposé {phrase} après {typed} : {letters} lettres, {place} "
                          "suggestion."};
// A pattern of its own because the noun is singular in both languages; the 1 is part of the text,
// so there is no {letters} to fill.
constexpr Text kSuggestedOneLetter{"{store} suggested {phrase} after {typed}: 1 letter, {place} "
                                   "suggestion.",
                                   "{store} a proposé {phrase} après {typed} : 1 lettre, {place} "
                                   "suggestion."};
constexpr Text kNeverSuggested{
    "{store} never suggested {phrase}, even typed whole: {lowest}, the lowest.",
    "{store} n'a jamais proposé {phrase}, même tapé en entier : {lowest}, le plus bas."};
// The numbers are filled in, but the rule itself, a start figure minus a step for each letter and
// each place with a floor, is wording. A change to how the estimate is calculated must be made
// here too.
constexpr Text kFormula{
    "The fewer letters it takes and the higher it comes, the more people search it: {highest} "
    "for the first suggestion after one letter, minus {perLetter} for each letter more and "
    "{perPlace} for each place lower; at least {floor} once suggested, {lowest} when never "
    "suggested.",
    "Moins il faut de lettres et plus il sort haut, plus on le cherche : {highest} pour la "
    "première suggestion dès la première lettre, moins {perLetter} par lettre de plus et "
    "{perPlace} par place plus bas ; au moins {floor} une fois proposé, {lowest} s'il ne l'est "
    "jamais."};
// The French uses {ofStore} with no preposition before it, so the filled value has to bring its
// own; the English uses {store} and adds the possessive itself.
constexpr Text kSourceApple{
    "An estimate from {store}’s suggestions, not Apple’s figure. Worked out on {day}; again each "
    "week.",
    "Une estimation tirée des suggestions {ofStore}, pas le chiffre d'Apple. Calculée le {day} ; "
    "de nouveau chaque semaine."};
constexpr Text kSourcePlay{
    "An estimate from {store}’s suggestions: Google Play publishes no figure of its own. Worked "
    "out on {day}; again each week.",
    "Une estimation tirée des suggestions {ofStore} : Google Play ne publie aucun chiffre. "
    "Calculée le {day} ; de nouveau chaque semaine."};
// Feminine, to agree with "suggestion". suggestionPlace reads the French half alone, as English
// places get their suffix from ordinalSuffix.
constexpr Text kFrenchFirst{"1st", "1re"};

std::string withValue(const Text& pattern, std::int64_t value)
{
    return fill(pattern(), {{"value", digits(value)}});
}

// "3rd" in English; "1re", "3e" in French.
std::string suggestionPlace(std::int64_t place)
{
    // In French place 1 gives "1re" and place 3 gives "3e"; in English place 3 gives "3rd".
    if (language() == UILanguage::fr)
        return place == 1 ? std::string(kFrenchFirst.fr) : digits(place) + "e";
    return digits(place) + std::string(ordinalSuffix(place));
}

} // namespace

std::string shortText(std::int64_t value)
{
    return withValue(kShort, value);
}

std::string chip(std::int64_t value)
{
    return withValue(kChip, value);
}

std::string chipHelp(std::int64_t value)
{
    return withValue(kChipHelp, value);
}

std::string inText(std::int64_t value)
{
    return withValue(kInText, value);
}

// The view points into a constant that lives as long as the program, so it can be kept, but its
// language was chosen at this call: ask again after the language changes.
std::string_view columnHelp(Store store)
{
    switch (store) {
    case Store::appStore:
    case Store::iPad:
        return kColumnHelpAppStore();
    case Store::mac:
        return kColumnHelpMac();
    // Leaves the switch for the return below, which also gives a value outside the enumerators an
    // answer.
    case Store::googlePlay:
        break;
    }
    return kColumnHelpPlay();
}

std::string suggested(std::string_view phrase, Store store, std::string_view typed,
                      std::int64_t letters, std::int64_t place)
{
    // `letters` is taken as given and not counted from `typed`, so the caller must keep the two in
    // step. With "n" typed, 1 letter and place 3, the English ends “n”: 1 letter, 3rd suggestion.
    // A count of 0 takes the plural.
    const Text& pattern = letters == 1 ? kSuggestedOneLetter : kSuggested;
    return fill(pattern(), {{"store", storeSubject(store)},
                            {"phrase", Strings::quoted(phrase)},
                            {"typed", Strings::quoted(typed)},
                            {"letters", digits(letters)},
                            {"place", suggestionPlace(place)}});
}

std::string neverSuggested(std::string_view phrase, Store store)
{
    return fill(kNeverSuggested(), {{"store", storeSubject(store)},
                                    {"phrase", Strings::quoted(phrase)},
                                    {"lowest", digits(PopularityEstimate::lowest)}});
}

std::string formula()
{
    return fill(kFormula(), {{"highest", digits(PopularityEstimate::highest)},
                             {"perLetter", digits(PopularityEstimate::perLetter)},
                             {"perPlace", digits(PopularityEstimate::perPlace)},
                             {"floor", digits(PopularityEstimate::suggestedFloor)},
                             {"lowest", digits(PopularityEstimate::lowest)}});
}

std::string source(Store store, Day day)
{
    const Text& pattern = store == Store::googlePlay ? kSourcePlay : kSourceApple;
    // Both forms of the store's name are passed whatever the language, and each pattern uses the
    // ones it names. The day is written with its month and without the year.
    return fill(
        pattern(),
        {{"store", storeName(store)}, {"ofStore", ofStore(store)}, {"day", format(day, "d MMMM")}});
}

bool mentionsApplesOwn(Store store)
{
    // The Mac App Store is left out although it is Apple's, in line with its column help, which
    // says Apple gives no figure there.
    return store == Store::appStore || store == Store::iPad;
}

std::string finding(const PopularityEstimate& estimate, std::string_view phrase, Store store)
{
    // All three values are dereferenced on the next line, so one missing value is enough to read
    // as never suggested.
    if (estimate.letters && estimate.place && estimate.typed)
        return suggested(phrase, store, *estimate.typed, *estimate.letters, *estimate.place);
    return neverSuggested(phrase, store);
}

std::string explanation(const PopularityEstimate& estimate, std::string_view phrase, Store store)
{
    // Gives three paragraphs for the Mac App Store and Google Play, and four for the iPhone and
    // iPad, where the Apple Ads sentence comes last.
    std::string text = finding(estimate, phrase, store) + "\n\n" + formula() + "\n\n" +
                       source(store, estimate.day);
    // The text is turned into a std::string first because a string literal cannot be joined to a
    // string view with +.
    if (mentionsApplesOwn(store)) text += "\n\n" + std::string(applesOwn());
    return text;
}

} // namespace tallisk::Strings::Estimate
