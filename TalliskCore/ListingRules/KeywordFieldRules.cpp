/*
 * Checks a listing's keyword field and returns the findings in a fixed order of rules. The field
 * is read in two ways: as whole items for spacing, empty entries and competitor terms, and as
 * single lower-cased words for repeats, plurals, "app" and overlap with the name or subtitle. Sets
 * remember what was reported, so that repeats in the field do not multiply findings.
 */
#include "ListingRules/ListingRules.h"

#include "ListingRules/Detail/SpacePieces.h"
#include "ReadModels/Fiche.h"
#include "Text/TextFolding.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <unordered_set>

namespace tallisk::ListingRules {

namespace {

using TextSet = std::unordered_set<std::string>;

// "photos" beside "photo": four characters or more, a final "s", Latin letters only (up to
// Latin Extended-B), and the word without its "s" also in the field.
std::optional<std::string> singularOf(const std::string& word, const TextSet& words)
{
    // Length is counted in characters, not bytes, so an accented letter counts once. "apps" has
    // four and may go on; "gas" has three and stops here.
    const auto clusters = characters(word);
    if (clusters.size() < 4 || clusters.back() != "s") return std::nullopt;
    const std::u32string all = scalars(word);
    if (std::any_of(all.begin(), all.end(), [](char32_t c) { return c > 0x024F; }))
        return std::nullopt;
    std::string singular = word.substr(0, word.size() - clusters.back().size());
    if (!words.contains(singular)) return std::nullopt;
    return singular;
}

void addAlsoIn(const ListingText& text, const std::vector<std::string>& keywordWords,
               std::vector<RuleFinding>& findings)
{
    // Shared by both slots, with the name first: a word found in name and subtitle is reported for
    // the name only, and a repeated keyword only once.
    TextSet noted;
    for (ListingSlot slot : {ListingSlot::name, ListingSlot::subtitle}) {
        TextSet fieldWords;
        // The keyword words are composed as well, so an accent encoded in two different ways still
        // matches.
        for (const std::string& word : Fiche::words(text[slot]))
            fieldWords.insert(composed(word));
        for (const std::string& word : keywordWords) {
            if (fieldWords.contains(word) && noted.insert(word).second)
                findings.emplace_back(ListingSlot::keywords, FindingKind::alsoIn(word, slot));
        }
    }
}

} // namespace

std::vector<RuleFinding> keywordFindings(const ListingText& text,
                                         const std::vector<std::string>& competitors,
                                         const std::vector<std::string>& tracked)
{
    constexpr ListingSlot kSlot = ListingSlot::keywords;
    std::vector<RuleFinding> findings;
    const std::string_view field = text[kSlot];
    if (trimmedWhitespace(field).empty()) return findings;

    const auto items = keywordItems(field);
    // A lone item is exempt, since its outer blanks sit beside no comma.
    if (items.size() >= 2 && std::any_of(items.begin(), items.end(), [](std::string_view item) {
            return trimmedBlanksAndTabs(item) != item;
        }))
        findings.emplace_back(kSlot, FindingKind::spaceAroundComma());
    if (std::any_of(items.begin(), items.end(),
                    [](std::string_view item) { return trimmedBlanksAndTabs(item).empty(); }))
        findings.emplace_back(kSlot, FindingKind::emptyKeyword());

    // Items are cut into words so repeats show across items: "photo editor" and "photo" give
    // photo, editor, photo.
    std::vector<std::string> words;
    for (std::string_view item : items) {
        for (std::string_view piece : detail::spacePieces(item))
            words.push_back(composedLowercase(piece));
    }

    // One report per word, shared by repeats and plurals: a repeated plural is reported once.
    TextSet reported;
    TextSet seen;
    for (const std::string& word : words) {
        // The first insert fails only for a repeat, and only then is the second tried. Of three
        // "photo", the second is reported and the third stays silent.
        if (!seen.insert(word).second && reported.insert(word).second)
            findings.emplace_back(kSlot, FindingKind::duplicateWord(word));
    }
    // Built from the complete word list before plurals are checked, because "photo" may stand
    // after "photos" in the field.
    const TextSet wordSet(words.begin(), words.end());
    for (const std::string& word : words) {
        const auto singular = singularOf(word, wordSet);
        if (singular && reported.insert(word).second)
            findings.emplace_back(kSlot, FindingKind::plural(word, *singular));
    }
    if (std::any_of(words.begin(), words.end(),
                    [](const std::string& word) { return word == "app" || word == "apps"; }))
        findings.emplace_back(kSlot, FindingKind::wordApp());

    TextSet competitorTerms;
    for (const std::string& name : competitors) {
        // A name counts whole and word by word: "Foo Camera" adds "foo camera", "foo" and
        // "camera".
        competitorTerms.insert(composedLowercase(name));
        for (std::string_view piece : detail::spacePieces(name))
            competitorTerms.insert(composedLowercase(piece));
    }
    // Runs after all names are in, or a later name could put a tracked term back. Only the exact
    // entry goes: tracking "camera" still leaves "foo camera" to be flagged.
    for (const std::string& term : tracked)
        competitorTerms.erase(composedLowercase(term));
    TextSet flagged;
    for (std::string_view item : items) {
        std::string key = composedLowercase(trimmedBlanksAndTabs(item));
        // The item is compared whole, so "best camera" does not match the entry "camera".
        // Inserting the key skips an item already flagged.
        if (!competitorTerms.contains(key) || !flagged.insert(key).second) continue;
        // Worked out before the key is moved into the finding below; the flagged set holds its own
        // copy.
        const bool severalWords = key.find(' ') != std::string::npos;
        findings.emplace_back(kSlot, severalWords ? FindingKind::competitorName(std::move(key))
                                                  : FindingKind::competitorWord(std::move(key)));
    }

    addAlsoIn(text, words, findings);
    return findings;
}

} // namespace tallisk::ListingRules
