#pragma once

#include "Records/TrackedApp.h"

#include <set>
#include <string>
#include <string_view>
#include <unordered_set>

// The small questions the advisor asks about single words.
namespace tallisk::NextSteps {

// Lower-case words that are no search on their own: the proposal's stop words, the stores' claim
// words and the words every app name wears ("app", "pro", "free"…). Built once on first use.
const std::unordered_set<std::string>& notSearchWords();

// Whether a lower-cased word can count as a search word: not in `notSearchWords`, not only
// digits, and at least 3 characters long; 2 to 6 for a word in Chinese, Japanese or Korean script.
bool isSearchWord(std::string_view word);
// Whether the word and one of `words` differ only by a plural "s" (Latin script only; exact
// text comparison).
bool isPluralPair(std::string_view word, const std::set<std::string>& words);
// Whether every word of the term is a word of the app's shown name; an empty term is not.
bool isBrand(std::string_view term, const TrackedApp& app);

} // namespace tallisk::NextSteps
