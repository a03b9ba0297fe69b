/*
 * Builds the sentences about local words that carry a value: a keyword, a language, a country, a
 * day, a count or a failure. Each pattern is an English and French pair kept private here, and
 * each function picks the language in force through the pattern's call, then has fill put the
 * values in place of the names in braces. Those names must be the same in both languages and in
 * the function that fills them. Values go in as they arrive, so quoting and translating them is
 * the caller's part; only counts are turned into text here.
 */
#include "Strings/LocalWords.h"

namespace tallisk::Strings::LocalWords {

namespace {

constexpr Text kCopiedFrom{"Copied from your {language} keywords",
                           "Recopié de tes mots-clés en {language}"};
constexpr Text kChecking{"Checking with the stores: {done} of {total}",
                         "Vérification auprès des stores : {done} sur {total}"};
constexpr Text kSearchIn{"People search in {languages}", "On y cherche en {languages}"};
// Both names occur in two sentences or places of the pattern, so {tracked} has to be replaced at
// each occurrence, not just the first.
constexpr Text kUseHelp{"Tracks {word} from today in place of {tracked}, for the same apps. The "
                        "days of {tracked} are kept.",
                        "Suit {word} dès aujourd'hui à la place de {tracked}, pour les mêmes apps. "
                        "Les jours de {tracked} sont gardés."};
// {reason} ends the text with no full stop after it, so the reason brings its own punctuation.
constexpr Text kKeptBecause{"Kept as written: {reason}", "Gardé tel quel : {reason}"};
constexpr Text kUsedSince{"Tracked as {word} since {day}.", "Suivi comme {word} depuis le {day}."};
// French sets the country in parentheses because its preposition would change with the name: "en
// France" but "au Japon". English can write "in" before each.
constexpr Text kSuggestedBy{"Suggested by {store} in {country}", "Suggéré par {store} ({country})"};
constexpr Text kNotSuggestedBy{"Not suggested by {store} in {country}",
                               "Pas suggéré par {store} ({country})"};
// The three failure texts end on {error} without a full stop: the error arrives as a whole
// sentence, and a stop here would double its own.
constexpr Text kUseFailed{"The local word couldn’t be tracked: {error}",
                          "Le mot local n'a pas pu être suivi : {error}"};
constexpr Text kAskFailed{"The agent couldn’t be asked: {error}",
                          "L'agent n'a pas pu être sollicité : {error}"};
constexpr Text kNotKept{"Your choice couldn’t be saved: {error}",
                        "Ton choix n'a pas pu être enregistré : {error}"};

// The singular and plural are two plain texts, not a Counted, because no number is written: "word"
// or "words" depends on the countries concerned, which the caller knows.
constexpr Text kUseWord{"Use the local word for {keyword}", "Utilise le mot local pour {keyword}"};
constexpr Text kUseWords{"Use the local words for {keyword}",
                         "Utilise les mots locaux pour {keyword}"};
constexpr Text kUseTwo{"Use the local words for {first} and {second}",
                       "Utilise les mots locaux pour {first} et {second}"};
// The number is that of the other keywords, without the one named: for four keywords it is 3,
// giving "and 3 other keywords". The singular form has its 1 written out and holds no {n}.
constexpr Counted kUseMany{{"Use the local words for {first} and 1 other keyword",
                            "Utilise les mots locaux pour {first} et 1 autre mot-clé"},
                           {"Use the local words for {first} and {n} other keywords",
                            "Utilise les mots locaux pour {first} et {n} autres mots-clés"}};

// {language} is the language the keyword was copied from, not the one people search in, which the
// sentence leaves unnamed.
constexpr Text kCopiedLine{"{keyword} is tracked as written, copied from your {language} "
                           "keywords: people there search in another language.",
                           "{keyword} est suivi tel quel, recopié de tes mots-clés en {language} : "
                           "on y cherche dans une autre langue."};
// Names neither a language nor a country, so the same sentence holds whether the keyword was
// copied in one place or in several.
constexpr Text kCopiedSomewhere{
    "{keyword} is tracked as written where people search in another language.",
    "{keyword} est suivi tel quel là où l'on cherche dans une autre langue."};
constexpr Text kForeignLine{"{keyword} is written with letters people there don’t type.",
                            "{keyword} est écrit avec des lettres qu'on n'y tape pas."};

// The two page texts say "here" where the lines above say "there", and {languages} is what people
// search in, the reverse of {language} in kCopiedLine.
constexpr Text kPageCopied{"Copied as written: people here search in {languages}.",
                           "Recopié tel quel : ici, on cherche en {languages}."};
constexpr Text kPageForeign{
    "Written with letters people here don’t type: they search in {languages}.",
    "Écrit avec des lettres qu'on ne tape pas ici : on y cherche en {languages}."};
constexpr Text kWasUntil{"Was {word} until {day}", "Était {word} jusqu'au {day}"};

// No noun has to agree with {n}, so one text serves for any number: "1 a month" reads as well as
// "30 a month".
constexpr Text kOfferCost{
    "It uses one agent proposal: {n} a month. Without it, your keywords are measured as they "
    "are, and the To Do reminds you.",
    "Cela utilise une proposition de l'agent : {n} par mois. Sans elle, tes mots-clés sont "
    "mesurés tels quels, et À faire te le rappelle."};

// {countries} is one ready-made list between a colon and a full stop, so it must come without a
// stop of its own.
constexpr Text kOfferNote{
    "Your keywords are tracked as written in countries where people search in another language: "
    "{countries}. Before the first measurement, the agent can propose the word people type there; "
    "the store’s own suggestions check it, and you choose.",
    "Tes mots-clés sont suivis tels quels dans des pays où l'on cherche dans une autre langue : "
    "{countries}. Avant la première mesure, l'agent peut proposer le mot qu'on y tape ; les "
    "suggestions du store le vérifient, et tu choisis."};

} // namespace

std::string copiedFrom(std::string_view language)
{
    return fill(kCopiedFrom(), {{"language", language}});
}

// For 3 words checked out of 12 this gives "Checking with the stores: 3 of 12".
std::string checking(std::int64_t done, std::int64_t total)
{
    return fill(kChecking(), {{"done", digits(done)}, {"total", digits(total)}});
}

std::string searchIn(std::string_view languages)
{
    return fill(kSearchIn(), {{"languages", languages}});
}

// The new word comes first and the one it replaces second; swapping them would still read well but
// say the opposite.
std::string useHelp(std::string_view word, std::string_view tracked)
{
    return fill(kUseHelp(), {{"word", word}, {"tracked", tracked}});
}

std::string keptBecause(std::string_view reason)
{
    return fill(kKeptBecause(), {{"reason", reason}});
}

std::string usedSince(std::string_view word, std::string_view day)
{
    return fill(kUsedSince(), {{"word", word}, {"day", day}});
}

std::string suggestedBy(std::string_view store, std::string_view country)
{
    return fill(kSuggestedBy(), {{"store", store}, {"country", country}});
}

std::string notSuggestedBy(std::string_view store, std::string_view country)
{
    return fill(kNotSuggestedBy(), {{"store", store}, {"country", country}});
}

std::string useFailed(std::string_view error)
{
    return fill(kUseFailed(), {{"error", error}});
}

std::string askFailed(std::string_view error)
{
    return fill(kAskFailed(), {{"error", error}});
}

std::string notKept(std::string_view error)
{
    return fill(kNotKept(), {{"error", error}});
}

std::string useWord(std::string_view keyword)
{
    return fill(kUseWord(), {{"keyword", keyword}});
}

std::string useWords(std::string_view keyword)
{
    return fill(kUseWords(), {{"keyword", keyword}});
}

std::string useTwo(std::string_view first, std::string_view second)
{
    return fill(kUseTwo(), {{"first", first}, {"second", second}});
}

// `others` goes into the call of the Counted, which has the form to choose and {n} to write; fill
// is given only {first}. With 1 the text ends in "and 1 other keyword".
std::string useMany(std::string_view first, std::int64_t others)
{
    return fill(kUseMany(others), {{"first", first}});
}

std::string copiedLine(std::string_view keyword, std::string_view language)
{
    return fill(kCopiedLine(), {{"keyword", keyword}, {"language", language}});
}

std::string copiedSomewhere(std::string_view keyword)
{
    return fill(kCopiedSomewhere(), {{"keyword", keyword}});
}

std::string foreignLine(std::string_view keyword)
{
    return fill(kForeignLine(), {{"keyword", keyword}});
}

std::string pageCopied(std::string_view languages)
{
    return fill(kPageCopied(), {{"languages", languages}});
}

std::string pageForeign(std::string_view languages)
{
    return fill(kPageForeign(), {{"languages", languages}});
}

std::string wasUntil(std::string_view word, std::string_view day)
{
    return fill(kWasUntil(), {{"word", word}, {"day", day}});
}

// The placeholder is {n} but the text is a plain Text, so the number is passed to fill by name,
// unlike in useMany.
std::string offerCost(std::int64_t perMonth)
{
    return fill(kOfferCost(), {{"n", digits(perMonth)}});
}

std::string offerNote(std::string_view countries)
{
    return fill(kOfferNote(), {{"countries", countries}});
}

} // namespace tallisk::Strings::LocalWords
