#include "Records/KeywordNotes.h"

#include "Records/Detail/UnicodeText.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utext.h>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>

namespace tallisk {

namespace {

struct UTextCloser {
    void operator()(UText* text) const { utext_close(text); }
};

// The first `count` user-perceived characters (grapheme clusters) of a UTF-8 text.
std::string_view firstCharacters(std::string_view text, int count)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    std::unique_ptr<UText, UTextCloser> utf8(
        utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status));
    if (U_FAILURE(status) || !characters) throw std::runtime_error("ICU has no character breaks");
    characters->setText(utf8.get(), status);
    if (U_FAILURE(status)) throw std::runtime_error("ICU could not read a text");
    // Positions over a UTF-8 text are byte offsets.
    int32_t end = characters->first();
    for (int i = 0; i < count; ++i) {
        const int32_t next = characters->next();
        if (next == icu::BreakIterator::DONE) return text;
        end = next;
    }
    return text.substr(0, static_cast<std::size_t>(end));
}

// Keeps the first written form of each tag ignoring case, in input order.
std::vector<std::string> firstForms(std::span<const std::string> tags)
{
    std::vector<std::string> kept;
    std::set<std::string> seen;
    for (const auto& tag : tags)
        if (seen.insert(detail::lowercased(tag)).second) kept.push_back(tag);
    return kept;
}

} // namespace

bool KeywordNote::hasNote() const
{
    return !detail::whitespaceSeparated(note).empty();
}

KeywordNote KeywordNotes::conceptNote(std::int64_t conceptID) const
{
    const auto found = byConcept.find(conceptID);
    return found == byConcept.end() ? KeywordNote{} : found->second;
}

KeywordNote KeywordNotes::phraseNote(std::int64_t phraseID) const
{
    const auto found = conceptOfPhrase.find(phraseID);
    return found == conceptOfPhrase.end() ? KeywordNote{} : conceptNote(found->second);
}

std::vector<std::string> KeywordNotes::allTags() const
{
    std::vector<std::string> tags;
    for (const auto& [conceptID, note] : byConcept)
        tags.insert(tags.end(), note.tags.begin(), note.tags.end());
    return KeywordTags::sorted(tags);
}

std::vector<std::string> KeywordNotes::tags(std::span<const std::int64_t> phraseIDs) const
{
    const std::set<std::int64_t> phrases(phraseIDs.begin(), phraseIDs.end());
    std::vector<std::string> tags;
    for (const auto phraseID : phrases) {
        const auto note = phraseNote(phraseID);
        tags.insert(tags.end(), note.tags.begin(), note.tags.end());
    }
    return KeywordTags::sorted(tags);
}

bool KeywordNotes::matches(std::int64_t phraseID, const std::optional<std::string>& tag) const
{
    if (!tag) return true;
    const auto note = phraseNote(phraseID);
    return std::any_of(note.tags.begin(), note.tags.end(),
                       [&](const std::string& own) { return KeywordTags::same(own, *tag); });
}

namespace KeywordTags {

std::optional<std::string> clean(std::string_view text)
{
    std::string joined;
    for (const auto word : detail::whitespaceSeparated(text)) {
        if (!joined.empty()) joined += ' ';
        joined += word;
    }
    const auto cleaned = detail::trimmedBlanksAndTabs(firstCharacters(joined, maxCharacters));
    if (cleaned.empty()) return std::nullopt;
    return std::string(cleaned);
}

std::vector<std::string> split(std::string_view text)
{
    std::vector<std::string> cleaned;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find_first_of(",;", start);
        if (end == std::string_view::npos) end = text.size();
        if (auto tag = clean(text.substr(start, end - start))) cleaned.push_back(std::move(*tag));
        start = end + 1;
    }
    return firstForms(cleaned);
}

std::vector<std::string> sorted(std::span<const std::string> tags)
{
    auto kept = firstForms(tags);
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(kept.size());
    for (auto& tag : kept)
        keyed.emplace_back(detail::lowercased(tag), std::move(tag));
    // UTF-8 byte order is code-point order.
    std::stable_sort(keyed.begin(), keyed.end());
    std::vector<std::string> result;
    result.reserve(keyed.size());
    for (auto& [lower, tag] : keyed)
        result.push_back(std::move(tag));
    return result;
}

bool same(std::string_view a, std::string_view b)
{
    return detail::lowercased(a) == detail::lowercased(b);
}

} // namespace KeywordTags

} // namespace tallisk
