/*
 * Builds the sentences that describe faults in a listing, in English or French. Each pattern is a
 * Text holding both wordings with named slots in braces; the public functions hand it to
 * withField, withWord or withCounts, or call fill directly when its slots fit none of these.
 * Values go in by slot name, so a name has to be spelled the same in both languages and in the
 * call. Nothing is detected or measured here: callers decide that a fault exists and supply the
 * labels, words and counts.
 */
#include "Strings/Finding.h"

#include "Strings/TextHelpers.h"

namespace tallisk::Strings::Finding {

namespace {

// A label “Title” with length 34, limit 30 and over 4 reads “Title: 34/30 characters, 4 too many”.
constexpr Text kTooLong{"{field}: {length}/{limit} characters, {over} too many",
                        "{field} : {length}/{limit} caractères, {over} de trop"};
// Same layout as kTooLong, but the last number is the room left: 22 used of 30 gives “22/30
// characters, 8 unused”.
constexpr Text kUnderFilled{"{field}: {used}/{limit} characters, {spare} unused",
                            "{field} : {used}/{limit} caractères, {spare} inutilisés"};
constexpr Text kEmpty{"{field} empty", "{field} vide"};
// French sets a space before the colon and English does not, so the punctuation belongs to each
// pattern and `field` must arrive as a bare label.
constexpr Text kSpaceAroundComma{
    "{field}: a space around a comma (Apple: commas, no spaces)",
    "{field} : espace autour d'une virgule (Apple : des virgules, sans espace)"};
constexpr Text kEmptyKeyword{"{field}: an extra comma, a keyword is empty",
                             "{field} : virgule en trop, un mot-clé est vide"};
constexpr Text kWordApp{"{field}: the word “app” (Apple advises not using it)",
                        "{field} : le mot « app » (Apple conseille de ne pas l'utiliser)"};
constexpr Text kEmoji{"{field}: an emoji (Google Play forbids them in the title)",
                      "{field} : un emoji (Google Play les interdit dans le titre)"};
constexpr Text kFrozenChanged{"{field}: frozen, the proposal must not change it",
                              "{field} : figé, la proposition ne doit pas le changer"};
// The plural is the word being reported and the singular the one already present; swapping the two
// values would tell the user the reverse.
constexpr Text kPlural{
    "{field}: “{plural}” is the plural of “{singular}”, already there (Apple advises keeping one "
    "form)",
    "{field} : « {plural} » est le pluriel de « {singular} », déjà présent (Apple conseille de ne "
    "garder qu'une forme)"};
constexpr Text kDuplicate{
    "{field}: “{word}” appears twice (Apple advises avoiding repeats)",
    "{field} : « {word} » apparaît deux fois (Apple conseille d'éviter les doublons)"};
// This and kAlsoInSubtitle report an uncertainty, not a breach: the wording has to keep saying
// that Apple leaves the question open.
constexpr Text kAlsoInName{
    "{field}: “{word}” is already in the name (Apple doesn’t say whether it counts twice)",
    "{field} : « {word} » est déjà dans le nom (Apple ne dit pas s'il compte deux fois)"};
constexpr Text kAlsoInSubtitle{
    "{field}: “{word}” is already in the subtitle (Apple doesn’t say whether it counts twice)",
    "{field} : « {word} » est déjà dans le sous-titre (Apple ne dit pas s'il compte deux fois)"};
// The flat prohibition. kCompetitorWord is the softer case, where the name is also an ordinary
// search word and the user may have grounds to keep it.
constexpr Text kCompetitorName{
    "{field}: “{word}” is a competitor’s app name (Apple forbids it in the keyword field)",
    "{field} : « {word} » est le nom d'une app concurrente (Apple l'interdit dans les mots-clés)"};
constexpr Text kCompetitorWord{
    "{field}: “{word}” is also a competitor’s app name (Apple forbids competitors’ app names; "
    "keep it only if it’s the word people search)",
    "{field} : « {word} » est aussi le nom d'une app concurrente (Apple interdit les noms d'apps "
    "concurrentes ; à garder seulement si c'est le mot que les gens cherchent)"};
// The slot is {brand}, not {word}, so brandMissing calls fill itself instead of going through
// withWord.
constexpr Text kBrandMissing{"{field}: the brand “{brand}” is no longer there",
                             "{field} : la marque « {brand} » n'y est plus"};
// In the title such a claim is forbidden; kClaim covers the places where Google Play only advises
// against it. Choosing the wrong one misstates how serious the finding is.
constexpr Text kClaimInTitle{
    "{field}: “{word}” (Google Play forbids ranking, price or promotion claims there)",
    "{field} : « {word} » (Google Play interdit d'y parler de classement, de prix ou de "
    "promotion)"};
constexpr Text kClaim{"{field}: “{word}” (Google Play advises against this kind of claim)",
                      "{field} : « {word} » (Google Play déconseille ce genre de promesse)"};
constexpr Text kAllCaps{"{field}: “{word}” in capitals (Google Play keeps them for brand names)",
                        "{field} : « {word} » en capitales (Google Play les réserve au nom de "
                        "marque)"};
constexpr Text kMustKeep{"{field}: “{word}” must stay: a custom product page uses it",
                         "{field} : « {word} » doit rester, une page produit personnalisée s'en "
                         "sert"};
// The parenthesis carries the rule behind the finding: the absence of a measurement is not
// evidence that a word is worthless, so it cannot justify a removal.
constexpr Text kRemovedWithoutReason{
    "{field}: “{word}” is removed with no measurement to justify it (a word Ranquill doesn’t "
    "measure is unknown, not useless)",
    "{field} : « {word} » est retiré sans mesure qui le justifie (un mot que Ranquill ne mesure "
    "pas est inconnu, pas inutile)"};
constexpr Text kTargetMissing{"“{word}” is targeted but doesn’t appear in the proposed text",
                              "« {word} » est visé mais n'apparaît pas dans le texte proposé"};
constexpr Text kUnknownFact{"A targeted word cites a measurement that doesn’t exist (no. {number})",
                            "Un mot visé renvoie à une mesure qui n'existe pas (n° {number})"};
// {left} counts the words dropped, not those remaining: 40 and 340 read “40 of your 340 words were
// left out”.
constexpr Text kWordsLeftOut{
    "{left} of your {total} words were left out to fit what the agent reads at once: the ones "
    "that say least (not ranked, not in your listing).",
    "{left} de tes {total} mots ont été laissés de côté pour tenir dans ce que l'agent lit d'un "
    "coup : ceux qui en disent le moins (non classés, absents de ta fiche)."};
// The reason comes last with nothing after it, because it is a sentence and brings its own final
// punctuation.
constexpr Text kRepairFailed{"Repair not possible, the first proposal is kept: {reason}",
                             "Réparation impossible, la première proposition est gardée : "
                             "{reason}"};
// No linking word stands before {ofStore}, so the value put there must bring its own, in the
// language of the sentence.
constexpr Text kNotAField{"“{name}” isn’t a field {ofStore}: {fields}",
                          "« {name} » n'est pas un champ {ofStore} : {fields}"};

// For patterns whose only slot is {field}. The pattern is passed uncalled, and the language is
// picked here by calling it.
std::string withField(const Text& text, std::string_view field)
{
    return fill(text(), {{"field", field}});
}

// For patterns with exactly the slots {field} and {word}; a pattern that names its word otherwise
// needs its own fill call.
std::string withWord(const Text& text, std::string_view field, std::string_view word)
{
    return fill(text(), {{"field", field}, {"word", word}});
}

// `first` and `last` are slot names, not values: they say where `a` and `b` go, while {field} and
// {limit} are fixed. For kTooLong, “length” receives `a` and “over” receives `b`; a misspelt name
// would leave its number without a slot.
std::string withCounts(const Text& text, std::string_view field, std::string_view first,
                       std::int64_t a, std::int64_t limit, std::string_view last, std::int64_t b)
{
    return fill(
        text(),
        {{"field", field}, {first, digits(a)}, {"limit", digits(limit)}, {last, digits(b)}});
}

} // namespace

// `over` is printed as given and not recomputed, so a caller passing a wrong difference gets a
// sentence whose numbers disagree. The same holds for `spare` in underFilled.
std::string tooLong(std::string_view field, std::int64_t length, std::int64_t limit,
                    std::int64_t over)
{
    return withCounts(kTooLong, field, "length", length, limit, "over", over);
}

std::string underFilled(std::string_view field, std::int64_t used, std::int64_t limit,
                        std::int64_t spare)
{
    return withCounts(kUnderFilled, field, "used", used, limit, "spare", spare);
}

std::string empty(std::string_view field)
{
    return withField(kEmpty, field);
}

std::string spaceAroundComma(std::string_view field)
{
    return withField(kSpaceAroundComma, field);
}

std::string emptyKeyword(std::string_view field)
{
    return withField(kEmptyKeyword, field);
}

std::string wordApp(std::string_view field)
{
    return withField(kWordApp, field);
}

std::string emoji(std::string_view field)
{
    return withField(kEmoji, field);
}

std::string frozenChanged(std::string_view field)
{
    return withField(kFrozenChanged, field);
}

// Inside the body `plural` means the parameter, which hides the function of the same name.
std::string plural(std::string_view field, std::string_view plural, std::string_view singular)
{
    return fill(kPlural(), {{"field", field}, {"plural", plural}, {"singular", singular}});
}

std::string duplicate(std::string_view field, std::string_view word)
{
    return withWord(kDuplicate, field, word);
}

std::string alsoInName(std::string_view field, std::string_view word)
{
    return withWord(kAlsoInName, field, word);
}

std::string alsoInSubtitle(std::string_view field, std::string_view word)
{
    return withWord(kAlsoInSubtitle, field, word);
}

std::string competitorName(std::string_view field, std::string_view word)
{
    return withWord(kCompetitorName, field, word);
}

std::string competitorWord(std::string_view field, std::string_view word)
{
    return withWord(kCompetitorWord, field, word);
}

std::string brandMissing(std::string_view field, std::string_view brand)
{
    return fill(kBrandMissing(), {{"field", field}, {"brand", brand}});
}

std::string claimInTitle(std::string_view field, std::string_view word)
{
    return withWord(kClaimInTitle, field, word);
}

std::string claim(std::string_view field, std::string_view word)
{
    return withWord(kClaim, field, word);
}

std::string allCaps(std::string_view field, std::string_view word)
{
    return withWord(kAllCaps, field, word);
}

std::string mustKeep(std::string_view field, std::string_view word)
{
    return withWord(kMustKeep, field, word);
}

std::string removedWithoutReason(std::string_view field, std::string_view word)
{
    return withWord(kRemovedWithoutReason, field, word);
}

// Calls fill directly because withWord would also need a field, and a missing target belongs to
// none.
std::string targetMissing(std::string_view word)
{
    return fill(kTargetMissing(), {{"word", word}});
}

// The number identifies the cited measurement, so it is shown exactly as the proposal gave it,
// even though nothing matches it.
std::string unknownFact(std::int64_t number)
{
    return fill(kUnknownFact(), {{"number", digits(number)}});
}

std::string wordsLeftOut(std::int64_t left, std::int64_t total)
{
    return fill(kWordsLeftOut(), {{"left", digits(left)}, {"total", digits(total)}});
}

std::string repairFailed(std::string_view reason)
{
    return fill(kRepairFailed(), {{"reason", reason}});
}

// `fields` is inserted as one ready-made string, so the caller has already joined and ordered the
// accepted names.
std::string notAField(std::string_view name, Store store, std::string_view fields)
{
    return fill(kNotAField(), {{"name", name}, {"ofStore", ofStore(store)}, {"fields", fields}});
}

} // namespace tallisk::Strings::Finding
