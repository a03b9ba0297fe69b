/*
 * Implements the text helpers on ICU, reading UTF-8 bytes in place and going through UTF-16
 * strings only for case mapping and composition. Two scanners feed most of the rest:
 * nextCodePoint() for code points and characterBreaks() for grapheme clusters, both of which work
 * in byte offsets. Functions that return string views hand out slices of the caller's text, so
 * that text must outlive them. The calls on one thread share a break iterator, and each use must
 * set its text before reading from it.
 */
#include "Text/UnicodeText.h"

#include "Base/LibraryError.h"
#include "Text/Normalizers.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace tallisk {

namespace {

std::string toUTF8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

icu::UnicodeString fromUTF8(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// Reads the code point at `at` and moves `at` past it.
UChar32 nextCodePoint(std::string_view text, std::size_t& at)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    int32_t index = static_cast<int32_t>(at);
    const auto length = static_cast<int32_t>(text.size());
    UChar32 c = 0;
    // Ill-formed bytes give a negative value but still move the index forward, so loops built on
    // this function end on any input.
    U8_NEXT(bytes, index, length, c);
    at = static_cast<std::size_t>(index);
    return c < 0 ? 0xFFFD : c;
}

bool isBlankOrTab(UChar32 c)
{
    // A tab is a control character and not of the category Zs, so it has to be named.
    return c == '\t' || u_charType(c) == U_SPACE_SEPARATOR;
}

// Removes from both ends the code points that `drop` accepts.
template <typename Predicate> std::string_view trimmed(std::string_view text, Predicate drop)
{
    std::size_t begin = 0;
    while (begin < text.size()) {
        // `next` is a trial position: `begin` follows only after the code point was dropped, so
        // the first one to keep stays inside the result.
        std::size_t next = begin;
        if (!drop(nextCodePoint(text, next))) break;
        begin = next;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto first = static_cast<int32_t>(begin);
    auto end = static_cast<int32_t>(text.size());
    // When the loop above dropped everything, `end` already equals `first` and the result is an
    // empty view.
    while (end > first) {
        // U8_PREV reads a stray continuation byte as one ill-formed character of its own, so the
        // character before it is never taken for the last one.
        int32_t start = end;
        UChar32 c = 0;
        U8_PREV(bytes, first, start, c);
        if (!drop(c < 0 ? 0xFFFD : c)) break;
        end = start;
    }
    return text.substr(begin, static_cast<std::size_t>(end) - begin);
}

// Lets a unique_ptr close the UText on every way out of a function, exceptions included.
struct CloseUText {
    void operator()(UText* text) const noexcept { utext_close(text); }
};

// The byte offsets of the grapheme cluster boundaries, from 0 to the text's size; at most `limit`
// clusters when one is given. Empty for an empty text.
// One iterator per thread, made once: making one costs far more than the short texts it splits.
// It is given a new text at each use and never read between uses.
icu::BreakIterator& characterIterator()
{
    thread_local const std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        // A throw leaves the thread's variable unset, so the next call on that thread tries again.
        if (U_FAILURE(status)) throw LibraryError::unicode("ICU has no character break rules");
        return made;
    }();
    return *iterator;
}

std::vector<std::size_t> characterBreaks(std::string_view text, std::optional<std::size_t> limit)
{
    std::vector<std::size_t> breaks;
    if (text.empty()) return breaks;
    UErrorCode status = U_ZERO_ERROR;
    // Over UTF-8 directly, so the break positions are byte offsets into `text`.
    std::unique_ptr<UText, CloseUText> utf8(
        utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status));
    icu::BreakIterator* clusters = &characterIterator();
    clusters->setText(utf8.get(), status);
    if (U_FAILURE(status)) throw LibraryError::unicode("ICU could not read a text");
    breaks.push_back(static_cast<std::size_t>(clusters->first()));
    // A number of clusters has one boundary more than that: with a limit of 2 the loop stops once
    // three offsets are stored, and the rest of a long text is not scanned.
    while (!limit || breaks.size() <= *limit) {
        const std::int32_t next = clusters->next();
        if (next == icu::BreakIterator::DONE) break;
        breaks.push_back(static_cast<std::size_t>(next));
    }
    return breaks;
}

} // namespace

bool isValidUTF8(std::string_view bytes)
{
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto length = static_cast<int32_t>(bytes.size());
    int32_t at = 0;
    while (at < length) {
        UChar32 c = 0;
        U8_NEXT(data, at, length, c);
        // Looks at the raw result instead of calling nextCodePoint(), which would make ill-formed
        // bytes look the same as a real U+FFFD in the text. A real one is valid.
        if (c < 0) return false;
    }
    return true;
}

std::string lowercased(std::string_view text)
{
    auto unicode = fromUTF8(text);
    // The root locale is passed because toLower() without an argument follows the default locale
    // of the process.
    unicode.toLower(icu::Locale::getRoot());
    return toUTF8(unicode);
}

std::string uppercased(std::string_view text)
{
    auto unicode = fromUTF8(text);
    unicode.toUpper(icu::Locale::getRoot());
    return toUTF8(unicode);
}

std::string composed(std::string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    const auto result = normalizers().nfc->normalize(fromUTF8(text), status);
    if (U_FAILURE(status)) throw LibraryError::unicode("ICU could not normalise a text");
    return toUTF8(result);
}

std::vector<std::string_view> whitespaceSeparated(std::string_view text)
{
    std::vector<std::string_view> pieces;
    std::size_t pieceStart = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t here = at;
        const UChar32 c = nextCodePoint(text, at);
        if (u_isUWhiteSpace(c)) {
            // `here` is where the separator starts and `at` where it ends. With two spaces in "a
            // b", the first one closes "a" and the second finds `here` equal to `pieceStart`, so
            // no empty piece is added.
            if (here > pieceStart) pieces.push_back(text.substr(pieceStart, here - pieceStart));
            pieceStart = at;
        }
    }
    // The last piece has no separator behind it to close it.
    if (text.size() > pieceStart) pieces.push_back(text.substr(pieceStart));
    return pieces;
}

std::vector<std::string_view> alphanumericWords(std::string_view text)
{
    std::vector<std::string_view> pieces;
    std::size_t pieceStart = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t here = at;
        const UChar32 c = nextCodePoint(text, at);
        // A combining mark is neither a letter nor a digit to this test, so an "e" followed by
        // U+0301 ends a word here. letterRuns() goes by whole clusters and keeps the two together.
        if (!u_isalnum(c)) {
            if (here > pieceStart) pieces.push_back(text.substr(pieceStart, here - pieceStart));
            pieceStart = at;
        }
    }
    if (text.size() > pieceStart) pieces.push_back(text.substr(pieceStart));
    return pieces;
}

std::string_view trimmedBlanksAndTabs(std::string_view text)
{
    return trimmed(text, isBlankOrTab);
}

std::string_view trimmedWhitespace(std::string_view text)
{
    return trimmed(text, [](UChar32 c) { return u_isUWhiteSpace(c) != 0; });
}

std::string_view firstCharacters(std::string_view text, std::size_t count)
{
    const auto clusters = characterBreaks(text, count);
    // Fewer than `count` + 1 boundaries mean that the text is shorter than asked for, or empty.
    // For "abc" and 2 the offsets are 0, 1 and 2, and the cut is made at 2. A count of 0 leaves
    // only the offset 0 and gives an empty view.
    return clusters.size() < count + 1 ? text : text.substr(0, clusters.back());
}

std::size_t characterCount(std::string_view text)
{
    const auto breaks = characterBreaks(text, std::nullopt);
    // The boundaries include both ends: "ab" has the offsets 0, 1 and 2, which makes two
    // characters. An empty text has none, and subtracting from 0 would wrap around.
    return breaks.empty() ? 0 : breaks.size() - 1;
}

std::vector<std::string_view> characters(std::string_view text)
{
    const auto breaks = characterBreaks(text, std::nullopt);
    std::vector<std::string_view> clusters;
    for (std::size_t i = 1; i < breaks.size(); ++i)
        clusters.push_back(text.substr(breaks[i - 1], breaks[i] - breaks[i - 1]));
    return clusters;
}

std::u32string scalars(std::string_view text)
{
    std::u32string out;
    std::size_t at = 0;
    while (at < text.size())
        out += static_cast<char32_t>(nextCodePoint(text, at));
    return out;
}

bool isAlphabetic(char32_t scalar)
{
    return u_hasBinaryProperty(static_cast<UChar32>(scalar), UCHAR_ALPHABETIC) != 0;
}

bool hasEmojiPresentation(char32_t scalar)
{
    return u_hasBinaryProperty(static_cast<UChar32>(scalar), UCHAR_EMOJI_PRESENTATION) != 0;
}

namespace {

// Joins neighbouring clusters into runs for as long as `belongs` accepts the first code point of
// each. The marks that follow within a cluster are not asked about, so they cannot split a run.
// `runStart` holds the byte offset of the open run and is empty between runs.
template <typename Belongs>
std::vector<std::string_view> characterRuns(std::string_view text, Belongs belongs)
{
    std::vector<std::string_view> runs;
    const auto breaks = characterBreaks(text, std::nullopt);
    std::optional<std::size_t> runStart;
    for (std::size_t i = 1; i < breaks.size(); ++i) {
        // A copy, since nextCodePoint() moves the offset it is given.
        std::size_t at = breaks[i - 1];
        const bool letter = belongs(nextCodePoint(text, at));
        if (letter && !runStart) runStart = breaks[i - 1];
        if (!letter && runStart) {
            runs.push_back(text.substr(*runStart, breaks[i - 1] - *runStart));
            runStart.reset();
        }
    }
    // A run still open here reaches to the end of the text.
    if (runStart) runs.push_back(text.substr(*runStart));
    return runs;
}

} // namespace

std::vector<std::string_view> letterRuns(std::string_view text)
{
    return characterRuns(text, [](UChar32 c) { return isAlphabetic(static_cast<char32_t>(c)); });
}

std::vector<std::string_view> letterOrNumberRuns(std::string_view text)
{
    return characterRuns(text, [](UChar32 c) {
        return isAlphabetic(static_cast<char32_t>(c)) ||
               u_getIntPropertyValue(c, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
    });
}

bool containsCharacters(std::string_view text, std::string_view part)
{
    const std::string whole = composed(text);
    const std::string wanted = composed(part);
    // Settled before the search: an empty `whole` has no boundaries, so the check below would turn
    // down even an empty part.
    if (wanted.empty()) return true;
    const auto breaks = characterBreaks(whole, std::nullopt);
    // A byte match counts only when it starts and ends on character boundaries, so a base letter
    // is never found inside a letter that carries an accent.
    for (std::size_t found = whole.find(wanted); found != std::string::npos;
         found = whole.find(wanted, found + 1)) {
        // The boundaries are in ascending order, as the binary search needs. The search goes on
        // one byte after a rejected match and not behind it, so an overlapping match that does fit
        // the boundaries is still found.
        const bool starts = std::binary_search(breaks.begin(), breaks.end(), found);
        const bool ends = std::binary_search(breaks.begin(), breaks.end(), found + wanted.size());
        if (starts && ends) return true;
    }
    return false;
}

void appendUTF8(std::string& out, char32_t character)
{
    // The replacement has to come before the length is chosen: U+FFFD takes three bytes, while a
    // value past U+10FFFF would have gone to the last branch.
    const char32_t c = character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)
                           ? U'\uFFFD'
                           : character;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // The first byte carries the length mark and the top bits, each later byte six more bits.
        // U+00E9 gives 0xC0 | 0x03 = 0xC3 and 0x80 | 0x29 = 0xA9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::vector<std::string_view> nonEmptyLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t start = 0;
    int32_t at = 0;
    while (at < length) {
        const int32_t before = at;
        UChar32 c = 0;
        U8_NEXT(bytes, at, length, c);
        // The range covers LF, VT, FF and CR. Ill-formed bytes give a negative `c`, match nothing
        // and stay part of their line.
        const bool lineBreak = (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
        if (!lineBreak) continue;
        // In "a", CR, LF, "b" the CR closes "a" and sets `start` to 2. The LF is then read with
        // `before` also at 2, so no empty line is added.
        if (before > start) lines.push_back(text.substr(start, before - start));
        start = at;
    }
    if (length > start) lines.push_back(text.substr(start));
    return lines;
}

} // namespace tallisk
