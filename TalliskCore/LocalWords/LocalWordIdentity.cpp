/*
 * Settles when two words are the same and how a word is spelled once stored. key() folds for
 * comparison and typed() cleans for storage; both end in joinedWords, so runs of white space
 * become one blank in either form.
 */
#include "LocalWords/LocalWords.h"

#include "Text/TextFolding.h"
#include "Text/UnicodeText.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace tallisk::LocalWords {

namespace {

std::string joinedWords(std::string_view text)
{
    std::string out;
    for (const auto piece : whitespaceSeparated(text)) {
        if (!out.empty()) out += ' ';
        out += piece;
    }
    return out;
}

// Covers the Unicode punctuation and symbol categories. Only the ends are tested, so "#Rock &
// Roll!" becomes "rock & roll" with its inner sign kept.
bool trimmedAtEnds(char32_t scalar)
{
    const auto c = static_cast<UChar32>(scalar);
    return u_isUWhiteSpace(c) || (U_GET_GC_MASK(c) & (U_GC_P_MASK | U_GC_S_MASK)) != 0;
}

int rank(const LocalCandidate& candidate)
{
    if (!candidate.check) return 1;
    return candidate.check->suggested ? 0 : 2;
}

} // namespace

std::string key(std::string_view word)
{
    return joinedWords(searchFolded(word));
}

std::string typed(std::string_view word)
{
    const auto all = scalars(lowercased(word));
    auto first = all.begin();
    auto last = all.end();
    while (first != last && trimmedAtEnds(*first))
        ++first;
    // Stops at first, so a word made of signs alone ends as an empty string, which usable()
    // rejects.
    while (last != first && trimmedAtEnds(*(last - 1)))
        --last;
    std::string trimmed;
    for (auto it = first; it != last; ++it)
        appendUTF8(trimmed, *it);
    return joinedWords(trimmed);
}

bool usable(std::string_view typedWord)
{
    return !typedWord.empty() && characterCount(typedWord) <= longest;
}

std::vector<LocalCandidate> ordered(std::vector<LocalCandidate> candidates)
{
    std::ranges::stable_sort(candidates, {}, rank);
    return candidates;
}

} // namespace tallisk::LocalWords
