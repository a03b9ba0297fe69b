#pragma once

#include "LocalWords/LocalWordNeed.h"
#include "Records/Concept.h"
#include "Records/Day.h"
#include "Records/LocalWordRecord.h"
#include "Records/Market.h"
#include "Records/Phrase.h"
#include "Records/TrackedApp.h"
#include "Records/Tracking.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class TalliskDatabase;
class Vocabulary;

// Local words: keywords copied as written into markets whose people search in another language,
// and the words people there type instead. Languages are lower-case primary codes, "no" and "nn"
// counted as "nb".
namespace LocalWords {

// The longest word that is stored, sent or tracked, in characters.
inline constexpr std::size_t longest = 60;

// -- Identity of words
// The comparison key: case, diacritics and character width folded with no locale, words split at
// Unicode white space and joined by one blank. Two words are the same word when their keys are.
std::string key(std::string_view word);
// The form a word is stored and tracked in: lower-cased, with white space, punctuation and symbols
// trimmed from both ends and inner runs of white space made one blank. Accents stay.
std::string typed(std::string_view word);
// A typed form that may be stored: not empty, at most `longest` characters.
bool usable(std::string_view typedWord);
// Suggested first, then unchecked, then not suggested; the record's order within each.
std::vector<LocalCandidate> ordered(std::vector<LocalCandidate> candidates);

// -- Which keywords need local words
// Reads phrases, trackings, apps and records in one read; throws the database's errors.
std::vector<LocalWordNeed> needs(const TalliskDatabase& db, const Vocabulary& vocabulary);
// The needs in display order: concept label regardless of case, country, store, phrase id.
std::vector<LocalWordNeed> needs(const std::vector<Phrase>& phrases,
                                 const std::vector<TrackingRow>& trackings,
                                 const std::vector<TrackedApp>& apps,
                                 const std::map<std::int64_t, LocalWordRecord>& records,
                                 const Vocabulary& vocabulary);
// The languages people search in there: the country's spoken languages, then the market's own
// language unless it is merely its storefront's default.
std::vector<std::string> searchLanguages(const Market& market);
// Foreign to every language of the list (true for none); a language without a letter table never
// makes a word foreign.
bool isForeign(std::string_view word, const std::vector<std::string>& languages);
// False in a market without search languages.
bool isForeign(std::string_view word, const Market& market);
// "pt-BR" gives "pt"; empty when the code has no piece.
std::string primary(std::string_view code);
// The needs packed into the agent's questions: one per concept, keyword, country and search
// languages, in the order each first appears.
std::vector<LocalWordPair> pairs(const std::vector<LocalWordNeed>& needs);
// The languages of Vocabulary::languages whose list holds every piece of two or more letters.
std::vector<std::string> written(std::string_view text, const Vocabulary& vocabulary);

// -- Using, keeping and adding; each is one write, all or nothing. The phrase ids are those of one
// keyword in the stores of one country.
// Tracks the typed word in place of each phrase from `today`, for every app that tracked it.
// Gives the phrase ids now tracked instead, one per switched phrase; empty for a word that is not
// usable, when nothing is written.
std::vector<std::int64_t> use(std::string_view word, const std::vector<std::int64_t>& phraseIDs,
                              Day today, TalliskDatabase& db);
// Keeps each phrase as written. A phrase id that does not exist fails the whole call.
void keep(const std::vector<std::int64_t>& phraseIDs, TalliskDatabase& db);
// Adds the typed word as the user's own candidate; true when at least one phrase has it now.
bool addOwn(std::string_view word, const std::vector<std::int64_t>& phraseIDs, TalliskDatabase& db);
// Stores the check on the phrase's candidates that are the same word; nothing without a record.
void recordCheck(const StoreCheck& check, std::string_view word, std::int64_t phraseID,
                 TalliskDatabase& db);

} // namespace LocalWords

} // namespace tallisk
