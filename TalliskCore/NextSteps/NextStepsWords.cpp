/*
 * Decides whether single words are worth searching for, whether two differ only by a plural
 * ending, and whether a term merely names the app. The functions keep no state beyond the word set
 * built on first use, and compare exact text, so callers pass words already in lower case.
 */
#include "NextSteps/NextStepsWords.h"

#include "ListingRules/ListingRules.h"
#include "ListingRules/ProposerWords.h"
#include "ReadModels/Fiche.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include <unicode/uchar.h>

namespace tallisk::NextSteps {

namespace {

// Hangul jamo, kana, Han ideographs, Hangul syllables, compatibility ideographs, half-width
// katakana: scripts written without spaces, where two characters already make a word.
constexpr std::array<std::pair<char32_t, char32_t>, 7> kUnspacedScripts{{
    {0x1100, 0x11FF},
    {0x3040, 0x30FF},
    {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},
    {0xAC00, 0xD7AF},
    {0xF900, 0xFAFF},
    {0xFF66, 0xFF9F},
}};

bool isUnspaced(char32_t scalar)
{
    return std::any_of(kUnspacedScripts.begin(), kUnspacedScripts.end(), [&](const auto& range) {
        return scalar >= range.first && scalar <= range.second;
    });
}

// A character counts as a number when its first scalar has a numeric type, as digits of any
// script and fractions do.
bool isNumber(std::string_view character)
{
    const auto first = scalars(character);
    return !first.empty() && u_getIntPropertyValue(static_cast<UChar32>(first.front()),
                                                   UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

} // namespace

const std::unordered_set<std::string>& notSearchWords()
{
    static const std::unordered_set<std::string> words = [] {
        // `made` is a copy, so the additions do not reach the proposer's own stop words.
        auto made = Proposer::stopWords();
        made.insert(ListingRules::claimWords().begin(), ListingRules::claimWords().end());
        for (std::string_view word :
             {"app", "apps", "pro", "lite", "plus", "premium", "new", "simple", "easy", "your",
              "the", "for", "and", "with", "all", "one"})
            made.emplace(word);
        return made;
    }();
    return words;
}

bool isSearchWord(std::string_view word)
{
    if (notSearchWords().contains(std::string(word))) return false;
    const auto pieces = characters(word);
    // An empty word is turned away here too, since `all_of` holds for an empty range.
    if (std::all_of(pieces.begin(), pieces.end(), isNumber)) return false;
    const auto all = scalars(word);
    // One character of such a script is enough to switch a mixed word to the 2 to 6 rule.
    if (std::any_of(all.begin(), all.end(), isUnspaced))
        return pieces.size() >= 2 && pieces.size() <= 6;
    return pieces.size() >= 3;
}

bool isPluralPair(std::string_view word, const std::set<std::string>& words)
{
    const auto all = scalars(word);
    // U+024F ends the Latin Extended-B block, so accented Latin letters pass while Greek or
    // Cyrillic ones end the check. Only `word` is tested, not the set.
    if (std::any_of(all.begin(), all.end(), [](char32_t scalar) { return scalar > 0x024F; }))
        return false;
    // Looks both ways: "photos" finds "photo" here, and "photo" finds "photos" below.
    if (word.ends_with('s') && words.contains(std::string(word.substr(0, word.size() - 1))))
        return true;
    return words.contains(std::string(word) + "s");
}

bool isBrand(std::string_view term, const TrackedApp& app)
{
    const auto termWords = Fiche::words(term);
    // Without this, `all_of` would call an empty term a brand.
    if (termWords.empty()) return false;
    const auto nameWords = Fiche::words(app.displayName());
    // Order and gaps do not matter: for an app shown as "Nimbo Photo", both "photo nimbo" and
    // "nimbo" are brands, but "nimbo video" is not.
    return std::all_of(termWords.begin(), termWords.end(), [&](const std::string& word) {
        return std::find(nameWords.begin(), nameWords.end(), word) != nameWords.end();
    });
}

} // namespace tallisk::NextSteps
