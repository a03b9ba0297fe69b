/*
 * Takes listing text apart into words and word pairs and puts the phrases worth searching in
 * order. Text is first split into segments at punctuation, then into words at whitespace; short
 * and little words are dropped, and neighbours that remain form pairs. The candidate list draws on
 * these, on phrases already measured and on autocomplete lists, and leaves out repeats by term
 * key. Nothing here touches the network or the database.
 */
#include "Competitors/TheirKeywordsText.h"

#include "Keywords/AppTitle.h"
#include "Text/TextFolding.h"
#include "Text/UnicodeText.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace tallisk::TheirKeywords {

namespace {

// Each string is a list split at single spaces. Words are looked up by their term key, so an entry
// must be written in the form that key takes or it will never match.
constexpr std::string_view kTheirLittleWordLists[] = {
    "and the for with your you from app apps all one best free pro lite plus new our its into "
    "that this more get now",
    "pour les des avec une aux sur par ton tes vos votre mon mes son ses dans que qui est pas",
    "und der die das mit fur dein deine ein eine den dem von zum zur auf",
    "para con los las del tus una por gli della dei che com seu sua uma dos das",
};

// Classifies a character by its first code point, so combining marks that follow the base letter
// don't change the outcome.
UChar32 firstScalar(std::string_view character)
{
    UChar32 scalar = 0;
    std::int32_t offset = 0;
    U8_NEXT(character.data(), offset, static_cast<std::int32_t>(character.size()), scalar);
    return scalar;
}

bool isPunctuationOrSymbol(UChar32 scalar)
{
    const auto mask = U_GET_GC_MASK(scalar);
    return (mask & (U_GC_P_MASK | U_GC_S_MASK)) != 0;
}

bool isLetter(UChar32 scalar)
{
    return (U_GET_GC_MASK(scalar) & U_GC_L_MASK) != 0;
}

bool isLetterOrNumber(UChar32 scalar)
{
    return (U_GET_GC_MASK(scalar) & (U_GC_L_MASK | U_GC_N_MASK)) != 0;
}

// The straight apostrophe, the typographic one and the hyphen: marks that may stand inside a word.
bool isJoiner(std::string_view character)
{
    return character == "'" || character == "\u2019" || character == "-";
}

} // namespace

// Strips punctuation and symbols from both ends but leaves those inside: "(don't!)" gives "don't".
// A token of marks alone gives an empty view. The result points into the token's own memory, so it
// must not outlive it.
std::string_view trimmedMarks(std::string_view token)
{
    const auto pieces = characters(token);
    std::size_t first = 0;
    std::size_t last = pieces.size();
    while (first < last && isPunctuationOrSymbol(firstScalar(pieces[first])))
        ++first;
    while (last > first && isPunctuationOrSymbol(firstScalar(pieces[last - 1])))
        --last;
    if (first == last) return {};
    // The pieces are views into the token, which is what makes these pointer differences valid
    // offsets in bytes.
    const auto begin = pieces[first].data() - token.data();
    const auto end = pieces[last - 1].data() + pieces[last - 1].size() - token.data();
    return token.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

std::string singleSpaced(std::string_view text)
{
    std::string joined;
    for (const auto piece : whitespaceSeparated(text)) {
        if (!joined.empty()) joined += ' ';
        joined += piece;
    }
    return joined;
}

const std::set<std::string>& littleWords()
{
    // Built on the first call and kept for the life of the program; the language guarantees a
    // single initialisation even when threads race for it.
    static const std::set<std::string> words = [] {
        std::set<std::string> built;
        for (const auto list : kTheirLittleWordLists) {
            std::size_t start = 0;
            while (start < list.size()) {
                // After the last word the search finds no blank and returns the largest value; the
                // minimum turns that into the end of the list, so the last word is kept.
                const auto end = std::min(list.find(' ', start), list.size());
                if (end > start) built.emplace(list.substr(start, end - start));
                start = end + 1;
            }
        }
        return built;
    }();
    return words;
}

// Collects characters until a mark closes the segment: "Tom's Photo-Editor: Fast" gives "Tom's
// Photo-Editor" and "Fast". Segments that are empty after trimming are dropped, so marks in a row
// add nothing.
std::vector<std::string> parts(std::string_view text)
{
    const auto pieces = characters(text);
    std::vector<std::string> segments;
    std::string current;
    auto close = [&] {
        // Only blanks and tabs are trimmed: a line break stays inside its segment.
        std::string_view trimmed = current;
        while (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.front() == '\t'))
            trimmed.remove_prefix(1);
        while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t'))
            trimmed.remove_suffix(1);
        if (!trimmed.empty()) segments.emplace_back(trimmed);
        current.clear();
    };
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto character = pieces[i];
        // A joiner holds only between two letters. The hyphen in "24-7" stands between digits and
        // the one in "Rock - Pop" between blanks, so both split the text.
        if (isJoiner(character) && i > 0 && i + 1 < pieces.size() &&
            isLetter(firstScalar(pieces[i - 1])) && isLetter(firstScalar(pieces[i + 1]))) {
            current += character;
            continue;
        }
        if (isPunctuationOrSymbol(firstScalar(character))) {
            close();
            continue;
        }
        current += character;
    }
    // The last segment has no mark after it and would be lost without this call.
    close();
    return segments;
}

// Counts letters and numbers, not marks: "c++" counts 1 and is too short. Three are needed, or two
// once the text holds an ideograph, kana or a Hangul syllable, since words in those scripts are
// often that short.
bool isLongEnough(std::string_view word)
{
    std::size_t counted = 0;
    for (const auto character : characters(word))
        if (isLetterOrNumber(firstScalar(character))) ++counted;
    std::size_t minimum = 3;
    std::int32_t offset = 0;
    const auto length = static_cast<std::int32_t>(word.size());
    while (offset < length) {
        UChar32 scalar = 0;
        U8_NEXT(word.data(), offset, length, scalar);
        if (u_hasBinaryProperty(scalar, UCHAR_IDEOGRAPHIC) ||
            (scalar >= 0x3040 && scalar <= 0x30FF) || (scalar >= 0xAC00 && scalar <= 0xD7AF)) {
            minimum = 2;
            break;
        }
    }
    return counted >= minimum;
}

// Pairs join direct neighbours within a segment. "Photo and Video Editor" gives the words photo,
// video and editor but the single pair "video editor", because the dropped word between photo and
// video breaks the chain.
Words words(const std::optional<std::string>& text)
{
    Words result;
    if (!text) return result;
    for (const auto& segment : parts(*text)) {
        std::optional<std::string> previous;
        for (const auto token : whitespaceSeparated(segment)) {
            auto word = lowercased(trimmedMarks(token));
            if (!isLongEnough(word) || littleWords().contains(termKey(word))) {
                previous.reset();
                continue;
            }
            if (previous) result.pairs.push_back(*previous + " " + word);
            result.words.push_back(word);
            previous = std::move(word);
        }
    }
    return result;
}

// The order of the calls is the order of preference, as the limit cuts off what comes late:
// measured phrases, pairs of the name, pairs of the subtitle, single words of each, then
// autocomplete. A phrase offered by several sources keeps the first.
std::vector<Candidate> candidates(std::string_view name, const std::optional<std::string>& subtitle,
                                  const std::vector<std::string>& measured,
                                  const std::vector<std::vector<std::string>>& suggested,
                                  const std::vector<std::vector<std::string>>& yours,
                                  const std::vector<std::string>& tracked, std::int64_t limit)
{
    std::vector<Candidate> output;
    // Starts with the tracked phrases, so they are refused like repeats without ever reaching the
    // output.
    std::set<std::string> seen;
    for (const auto& phrase : tracked)
        seen.insert(termKey(phrase));
    auto add = [&](std::string_view text, Source source) {
        // Checked before anything is added, so a limit of 0 gives an empty list.
        if (static_cast<std::int64_t>(output.size()) >= limit) return;
        auto term = singleSpaced(text);
        // The length is tested first, so a phrase that is too short is never entered among the
        // seen keys.
        if (!isLongEnough(term) || !seen.insert(termKey(term)).second) return;
        output.push_back({std::move(term), source});
    };

    for (const auto& phrase : measured)
        add(phrase, Source::measured);
    const auto ofName = words(std::string{name});
    const auto ofSubtitle = words(subtitle);
    for (const auto& pair : ofName.pairs)
        add(pair, Source::name);
    for (const auto& pair : ofSubtitle.pairs)
        add(pair, Source::subtitle);
    for (const auto& word : ofName.words)
        add(word, Source::name);
    for (const auto& word : ofSubtitle.words)
        add(word, Source::subtitle);

    // The first suggestion of every list comes before the second of any list.
    std::vector<std::pair<const std::vector<std::string>*, Source>> lists;
    for (const auto& list : suggested)
        lists.emplace_back(&list, Source::suggested);
    for (const auto& list : yours)
        lists.emplace_back(&list, Source::yours);
    std::size_t longest = 0;
    for (const auto& [list, source] : lists)
        longest = std::max(longest, list->size());
    // Lists {a1, a2} and {b1} are taken as a1, b1, a2. Within a round the competitor's lists go
    // before the user's, and a list that has run out is passed over. Suggestions that look like an
    // app's title are skipped.
    for (std::size_t k = 0; k < longest; ++k)
        for (const auto& [list, source] : lists)
            if (k < list->size() && !AppTitle::looksLikeATitle((*list)[k])) add((*list)[k], source);
    return output;
}

} // namespace tallisk::TheirKeywords
