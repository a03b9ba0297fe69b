/*
 * Writes the message saying that another app now shows up on the user's app name. The number of
 * places, then the number of distinct terms, decides between three sentence shapes: one place, one
 * term with several entries, or several terms. The store and the user's own standing come from
 * small helpers whose results are fragments meant to sit inside those sentences. Entries keep the
 * order in which the places were given.
 */
#include "Strings/NameWatch.h"

#include "Strings/Quoted.h"
#include "Strings/Text.h"
#include "Strings/TextHelpers.h"

#include <algorithm>

namespace tallisk::Strings::NameWatch {

namespace {

using Place = ::tallisk::NameWatch::Place;

constexpr Text kOnIPad{"the App Store on iPad", "l'App Store sur iPad"};
// Lower case and without a full stop, because it lands mid-sentence after the newcomer's rank, or
// between parentheses in a list entry.
constexpr Text kYouAre{"you are #{rank}", "ton app est #{rank}"};
constexpr Text kYouAreOut{"you are not in the results", "ton app n'est pas dans les résultats"};

constexpr Text kOnePlace{
    "{name} now shows up when people search {term} on {store} ({country}): #{rank}, {you}.",
    "{name} apparaît maintenant quand on cherche {term} sur {store} ({country}) : #{rank}, "
    "{you}."};
constexpr Text kOneTerm{"{name} now shows up when people search {term} on {store}: {entries}.",
                        "{name} apparaît maintenant quand on cherche {term} sur {store} : "
                        "{entries}."};
constexpr Text kOneTermEntry{"{country} #{rank} ({you})", "{country} #{rank} ({you})"};
constexpr Text kSeveralTerms{
    "{name} now shows up when people search your app’s name on {store}: {entries}.",
    "{name} apparaît maintenant quand on cherche le nom de ton app sur {store} : {entries}."};
constexpr Text kSeveralTermsEntry{"{country} #{rank} on {term} ({you})",
                                  "{country} #{rank} sur {term} ({you})"};

// Keeps the first occurrence of each term, in order: places on A, B, A give A, B. The caller needs
// only the count and, when there is just one, the term itself.
std::vector<std::string> distinctTerms(const std::vector<Place>& places)
{
    std::vector<std::string> terms;
    for (const Place& place : places) {
        if (std::find(terms.begin(), terms.end(), place.term) == terms.end())
            terms.push_back(place.term);
    }
    return terms;
}

} // namespace

std::string alert(std::string_view name, Store store, const std::vector<Place>& places)
{
    const std::string quotedName = Strings::quoted(name);
    const std::string_view storeText = on(store);
    if (places.size() == 1) {
        const Place& place = places.front();
        return fill(kOnePlace(), {{"name", quotedName},
                                  {"term", Strings::quoted(place.term)},
                                  {"store", storeText},
                                  {"country", countryName(place.country)},
                                  {"rank", digits(place.rank)},
                                  {"you", you(place.yourRank)}});
    }
    const std::vector<std::string> terms = distinctTerms(places);
    // A term shared by all the places is said once, in the sentence, leaving entries such as
    // "France #3 (you are #1)". From two terms on, each entry has to name its own.
    const bool oneTerm = terms.size() == 1;
    std::vector<std::string> entries;
    entries.reserve(places.size());
    for (const Place& place : places) {
        // kOneTermEntry has no {term} placeholder, so the term passed below shows only in the
        // other entry.
        const Text& entry = oneTerm ? kOneTermEntry : kSeveralTermsEntry;
        entries.push_back(fill(entry(), {{"country", countryName(place.country)},
                                         {"rank", digits(place.rank)},
                                         {"term", Strings::quoted(place.term)},
                                         {"you", you(place.yourRank)}}));
    }
    if (oneTerm) {
        return fill(kOneTerm(), {{"name", quotedName},
                                 {"term", Strings::quoted(terms.front())},
                                 {"store", storeText},
                                 {"entries", list(entries)}});
    }
    return fill(kSeveralTerms(),
                {{"name", quotedName}, {"store", storeText}, {"entries", list(entries)}});
}

std::string_view on(Store store)
{
    // Only the iPad store has wording of its own here; any other goes by its storeName.
    return store == Store::iPad ? kOnIPad() : storeName(store);
}

std::string you(std::optional<std::int64_t> rank)
{
    // No rank means the user's app is absent from the results, which is said in words instead of a
    // number.
    if (!rank) return std::string(kYouAreOut());
    return fill(kYouAre(), {{"rank", digits(*rank)}});
}

} // namespace tallisk::Strings::NameWatch
