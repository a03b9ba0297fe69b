/*
 * Splits text into words and finds where a keyword's words stand in a store listing. `lines` takes
 * the one or two matched fields out of a listing, and `place` splits the keyword with `words` and
 * tests each word against those lines through `contains`. Listing text and keywords go through the
 * same lower-casing and splitting, which is what makes them comparable. Words in scripts written
 * without spaces are searched for as substrings instead.
 */
#include "ReadModels/Fiche.h"

#include "Strings/Listing.h"
#include "Text/UnicodeText.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <utility>

namespace tallisk {

namespace {

constexpr std::int64_t kNameLimit = 30;
constexpr std::int64_t kSubtitleLimit = 30;
constexpr std::int64_t kShortDescriptionLimit = 80;

// Korean, Japanese and Chinese script blocks: Hangul Jamo, kana, CJK extension A, CJK unified
// ideographs, Hangul syllables, CJK compatibility ideographs, half-width katakana.
constexpr std::array<std::pair<UChar32, UChar32>, 7> kUnspacedScripts{{{0x1100, 0x11FF},
                                                                       {0x3040, 0x30FF},
                                                                       {0x3400, 0x4DBF},
                                                                       {0x4E00, 0x9FFF},
                                                                       {0xAC00, 0xD7AF},
                                                                       {0xF900, 0xFAFF},
                                                                       {0xFF66, 0xFF9F}}};

UChar32 firstCodePoint(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    int32_t index = 0;
    UChar32 c = 0;
    // The text must not be empty, because U8_NEXT reads a byte before it compares the index with
    // the length. Ill-formed bytes give a negative code point.
    U8_NEXT(bytes, index, static_cast<int32_t>(text.size()), c);
    return c;
}

// A character (grapheme cluster) is a letter or a number by its first code point, so a letter
// with combining accents stays one piece of its word.
bool isLetterOrNumber(std::string_view character)
{
    const UChar32 c = firstCodePoint(character);
    // The numeric type covers more than the decimal digits: a character such as "½" also counts as
    // part of a word.
    return u_hasBinaryProperty(c, UCHAR_ALPHABETIC) ||
           u_getIntPropertyValue(c, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

bool everyWordIn(const std::vector<std::string>& words, std::string_view text)
{
    return std::all_of(words.begin(), words.end(),
                       [&](const std::string& word) { return Fiche::contains(text, word); });
}

} // namespace

std::int64_t FicheLine::count() const
{
    return static_cast<std::int64_t>(characterCount(text));
}

namespace Fiche {

bool hasUnspacedScript(std::string_view word)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(word.data());
    const auto length = static_cast<int32_t>(word.size());
    int32_t index = 0;
    while (index < length) {
        UChar32 c = 0;
        U8_NEXT(bytes, index, length, c);
        // One character in these ranges decides for the whole word, so a mixed word such as "4k動画"
        // counts as unspaced. The negative value of an ill-formed sequence falls in no range.
        for (const auto& [low, high] : kUnspacedScripts) {
            if (c >= low && c <= high) return true;
        }
    }
    return false;
}

std::vector<std::string> words(std::string_view text)
{
    const std::string lower = lowercased(text);
    std::vector<std::string> found;
    std::string current;
    for (const std::string_view character : characters(lower)) {
        if (isLetterOrNumber(character)) {
            current += character;
        } else if (!current.empty()) {
            found.push_back(std::move(current));
            // A moved-from string has unspecified content, so it is cleared before the next word
            // is gathered.
            current.clear();
        }
    }
    // A word that runs to the end of the text has no separator after it to store it, like the "4k"
    // of "Video 4K".
    if (!current.empty()) found.push_back(std::move(current));
    return found;
}

bool contains(std::string_view text, std::string_view word)
{
    // "写真" is found in "写真編集", which `words` would return as one piece. For other scripts whole
    // words must agree: "photo" is not found in "Photos". The word itself is not lower-cased here,
    // so one with capitals would not match.
    if (hasUnspacedScript(word)) return lowercased(text).find(word) != std::string::npos;
    const auto all = words(text);
    return std::find(all.begin(), all.end(), word) != all.end();
}

std::vector<FicheLine> lines(const ListingSnapshot& listing, Store store)
{
    std::vector<FicheLine> result;
    const auto field = [&](ListingField name) {
        const auto found = listing.fields.find(name);
        return found == listing.fields.end() ? nullptr : &found->second;
    };
    // Without a name, the second field becomes the first line, and `place` then reports its
    // matches as `Kind::name`.
    if (const auto* name = field(ListingField::name))
        result.push_back({std::string(Strings::Listing::name()), *name, kNameLimit});
    if (store == Store::googlePlay) {
        if (const auto* shortDescription = field(ListingField::shortDescription))
            result.push_back({std::string(Strings::Listing::shortDescription()), *shortDescription,
                              kShortDescriptionLimit});
    } else if (const auto* subtitle = field(ListingField::subtitle)) {
        result.push_back({std::string(Strings::Listing::subtitle()), *subtitle, kSubtitleLimit});
    }
    return result;
}

FichePlace place(std::string_view keyword, const std::vector<FicheLine>& lines)
{
    const auto all = words(keyword);
    // A keyword of punctuation alone has no words and is absent. Without this return,
    // `everyWordIn` would be true for the empty list.
    if (all.empty() || lines.empty()) return {};
    // The first line is tried before the second, so a keyword that stands whole in both is
    // reported as `name`.
    if (everyWordIn(all, lines[0].text)) return {FichePlace::Kind::name, {}};
    const bool hasSecond = lines.size() > 1;
    if (hasSecond && everyWordIn(all, lines[1].text)) return {FichePlace::Kind::second, {}};
    std::vector<std::string> missing;
    // With the lines "Photo Lab" and "Edit video", the keyword "photo video" misses nothing and
    // gives `both`, while "photo video maker" misses only "maker" and gives `partly`.
    for (const auto& word : all) {
        const bool found =
            contains(lines[0].text, word) || (hasSecond && contains(lines[1].text, word));
        if (!found) missing.push_back(word);
    }
    if (missing.empty()) return {FichePlace::Kind::both, {}};
    // When no word was found, the place is plain `absent` with an empty `missing` list. A word
    // repeated in the keyword counts on both sides, so the sizes still compare rightly.
    if (missing.size() == all.size()) return {};
    return FichePlace::partly(std::move(missing));
}

} // namespace Fiche

} // namespace tallisk
