/*
 * Builds the sentences of a competitor's keyword sheet that need a value put in, in English or
 * French. Each function calls a constant pattern to get its text in the language in force, then
 * fill replaces the names in braces with the arguments. Counts go through digits first, stores,
 * places and days through the shared text helpers. A pattern whose wording changes with a number
 * is a Counted and is called with that number. No state is kept between calls, so a sentence
 * already built stays in the language it was built in.
 */
#include "Strings/TheirKeywords.h"

#include "Strings/TextHelpers.h"

namespace tallisk::Strings::TheirKeywords {

namespace {

using Source = ::tallisk::TheirKeywords::Source;

// The most searches of one run, stated to the user in the lead.
constexpr std::int64_t kSearchesPerRun = 60;

// A name in braces has to be spelt the same in the English text, in the French text and in the key
// handed to fill; these are plain strings, so a mismatch still compiles.
constexpr Text kOpenHelp{"The searches where {competitor} shows up and you don’t track yet.",
                         "Les recherches où {competitor} apparaît et que tu ne suis pas encore."};
constexpr Text kLeadPlay{
    "The searches where {competitor} shows up and your app doesn’t track yet: found from its name "
    "and short description, the store’s suggestions and your keywords, each searched once on "
    "{place}. Up to {limit} searches a day, at the store’s pace: a few minutes.",
    "Les recherches où {competitor} apparaît et que ton app ne suit pas encore : trouvées d'après "
    "son nom et sa description courte, les suggestions du store et tes mots-clés, chacune cherchée "
    "une fois sur {place}. Jusqu'à {limit} recherches par jour, au rythme du store : quelques "
    "minutes."};
// Differs from the Google Play lead only in naming the subtitle where that one names the short
// description, so a change of wording belongs in both.
constexpr Text kLeadAppStore{
    "The searches where {competitor} shows up and your app doesn’t track yet: found from its name "
    "and subtitle, the store’s suggestions and your keywords, each searched once on {place}. Up to "
    "{limit} searches a day, at the store’s pace: a few minutes.",
    "Les recherches où {competitor} apparaît et que ton app ne suit pas encore : trouvées d'après "
    "son nom et son sous-titre, les suggestions du store et tes mots-clés, chacune cherchée une "
    "fois sur {place}. Jusqu'à {limit} recherches par jour, au rythme du store : quelques "
    "minutes."};
constexpr Text kNoAppOnStore{
    "Choose your app on {storeName} first: its searches are compared with this competitor’s.",
    "Choisis d'abord ton app sur {storeName} : ses recherches sont comparées à celles de ce "
    "concurrent."};
constexpr Text kSearchingOf{"Searching {done} of {total}…", "Recherche {done} sur {total}…"};
constexpr Text kEstimatingOf{"Popularity {done} of {total}…", "Popularité {done} sur {total}…"};
// The three early endings share the {searched} placeholder, which lets withSearched fill any of
// them; they differ in the cause and in when “Continue” can be used.
constexpr Text kStopped{
    "Stopped after {searched} searches: “Continue” goes on from there today.",
    "Arrêté après {searched} recherches : « Continuer » reprend de là aujourd'hui."};
constexpr Text kOffline{
    "No connection: {searched} searches made. “Continue” goes on once the computer is back "
    "online.",
    "Pas de connexion : {searched} recherches faites. « Continuer » reprend une fois l'ordinateur "
    "en ligne."};
constexpr Text kUnanswered{
    "The store stopped answering after {searched} searches: “Continue” in a moment.",
    "Le store a cessé de répondre après {searched} recherches : « Continuer » dans un moment."};
constexpr Text kNotKept{"The searches couldn’t be kept: {reason}",
                        "Les recherches n'ont pas pu être gardées : {reason}"};
// The form follows the searches made, not the ones where the competitor showed, because the noun
// belongs to the searches. The singular writes its own 1.
constexpr Counted kFound{
    {"in {found} of 1 search · {date}", "dans {found} recherche sur 1 · {date}"},
    {"in {found} of {n} searches · {date}", "dans {found} des {n} recherches · {date}"}};
constexpr Counted kNoneFound{{"{competitor} came up in none of the searches made.",
                              "{competitor} n'est apparu dans aucune des recherches faites."},
                             {"{competitor} came up in none of the {n} searches made.",
                              "{competitor} n'est apparu dans aucune des {n} recherches faites."}};

constexpr Text kMeasured{"measured with your keywords", "mesuré avec tes mots-clés"};
constexpr Text kInName{"in their name", "dans leur nom"};
constexpr Text kInShortDescription{"in their short description", "dans leur description courte"};
constexpr Text kInSubtitle{"in their subtitle", "dans leur sous-titre"};
constexpr Text kSuggested{"suggested for their words", "suggéré pour leurs mots"};
constexpr Text kYours{"suggested for your keywords", "suggéré pour tes mots-clés"};

// Takes the pattern and not its text, so the language is chosen here for both progress lines. With
// done 3 and total 42, kSearchingOf gives “Searching 3 of 42…”. Nothing is clamped or shifted:
// done has to be counted from 1 already.
std::string counted(const Text& pattern, std::int64_t done, std::int64_t total)
{
    return fill(pattern(), {{"done", digits(done)}, {"total", digits(total)}});
}

std::string withSearched(const Text& pattern, std::int64_t searched)
{
    return fill(pattern(), {{"searched", digits(searched)}});
}

} // namespace

std::string openHelp(std::string_view competitor)
{
    return fill(kOpenHelp(), {{"competitor", competitor}});
}

std::string noAppOnStore(Store store)
{
    return fill(kNoAppOnStore(), {{"storeName", storeName(store)}});
}

std::string lead(std::string_view competitor, Store store, std::string_view country)
{
    const Text& pattern = store == Store::googlePlay ? kLeadPlay : kLeadAppStore;
    // The place comes out as “Google Play (France)” for "fr" in English, so the pattern adds no
    // country of its own. The limit is only words here: kSearchesPerRun can't be read outside this
    // file, and a change to the run's limit has to be repeated in it.
    return fill(pattern(), {{"competitor", competitor},
                            {"place", place(store, country)},
                            {"limit", digits(kSearchesPerRun)}});
}

std::string searching(std::int64_t done, std::int64_t total)
{
    return counted(kSearchingOf, done, total);
}

std::string estimating(std::int64_t done, std::int64_t total)
{
    return counted(kEstimatingOf, done, total);
}

std::string stopped(std::int64_t searched)
{
    return withSearched(kStopped, searched);
}

std::string offline(std::int64_t searched)
{
    return withSearched(kOffline, searched);
}

std::string unanswered(std::int64_t searched)
{
    return withSearched(kUnanswered, searched);
}

std::string notKept(std::string_view reason)
{
    // The pattern ends on the placeholder with no full stop, so the reason has to bring its own.
    return fill(kNotKept(), {{"reason", reason}});
}

std::string found(std::int64_t shown, std::int64_t searched, Day day)
{
    // {n} is not among the values given to fill: calling kFound with the searches made supplies
    // it. Shown 3 of 42 on 5 March reads “in 3 of 42 searches · 5 March”; 1 of 1 reads “in 1 of 1
    // search · 5 March”.
    return fill(kFound(searched), {{"found", digits(shown)}, {"date", dayName(day)}});
}

std::string noneFound(std::string_view competitor, std::int64_t searched)
{
    return fill(kNoneFound(searched), {{"competitor", competitor}});
}

// The parameter's type is the alias declared at the top: inside this namespace a bare
// TheirKeywords means the strings' namespace, so the record's enum has to be reached by its full
// path.
std::string_view source(Source source, Store store)
{
    switch (source) {
    case Source::measured:
        return kMeasured();
    case Source::name:
        return kInName();
    case Source::subtitle:
        return store == Store::googlePlay ? kInShortDescription() : kInSubtitle();
    case Source::suggested:
        return kSuggested();
    case Source::yours:
        break;
    }
    // Source::yours leaves the switch to arrive here, as would a value outside the enumerators, so
    // every path returns words. Having no default label lets a compiler warn when an enumerator is
    // added without a case.
    return kYours();
}

} // namespace tallisk::Strings::TheirKeywords
