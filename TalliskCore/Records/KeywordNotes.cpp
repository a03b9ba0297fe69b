/*
 * Looks up keyword notes and tags by concept or phrase, and applies the rules for tag texts. A
 * phrase leads to its concept's id and that to the note; a miss at either step gives the empty
 * note. Tag lists are gathered with repeats and left to KeywordTags::sorted to merge. Likeness of
 * tags rests on lowercased throughout, so a change to that mapping changes merging, order and
 * matching together.
 */
#include "Records/KeywordNotes.h"

#include "Text/UnicodeText.h"

#include <algorithm>
#include <set>

namespace tallisk {

namespace {

// Keeps the first written form of each tag ignoring case, in input order.
std::vector<std::string> firstForms(std::span<const std::string> tags)
{
    std::vector<std::string> kept;
    std::set<std::string> seen;
    // The insertion tells whether the lower-case form is new: "Games", "games", "Art" keeps
    // "Games" and "Art".
    for (const auto& tag : tags)
        if (seen.insert(lowercased(tag)).second) kept.push_back(tag);
    return kept;
}

} // namespace

bool KeywordNote::hasNote() const
{
    return !whitespaceSeparated(note).empty();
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
    // The map runs by ascending concept id, so where concepts write a tag in different case, the
    // form of the lowest id is kept.
    for (const auto& [conceptID, note] : byConcept)
        tags.insert(tags.end(), note.tags.begin(), note.tags.end());
    return KeywordTags::sorted(tags);
}

std::vector<std::string> KeywordNotes::tags(std::span<const std::int64_t> phraseIDs) const
{
    // The set drops repeated ids and fixes their order, so the written forms kept do not depend on
    // the order the caller passes.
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
    for (const auto word : whitespaceSeparated(text)) {
        if (!joined.empty()) joined += ' ';
        joined += word;
    }
    // Trimming comes after the cut because the cut can end on a blank: a 31-letter word followed
    // by another is cut to the word and one blank, which then goes.
    const auto cleaned =
        trimmedBlanksAndTabs(firstCharacters(joined, static_cast<std::size_t>(maxCharacters)));
    if (cleaned.empty()) return std::nullopt;
    return std::string(cleaned);
}

std::vector<std::string> split(std::string_view text)
{
    std::vector<std::string> cleaned;
    std::size_t start = 0;
    // Reaching the end itself still yields one last, empty piece, which clean drops: "a, b;;"
    // gives the pieces "a", " b", "" and "", and so the tags "a" and "b".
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
    // Each lower-case form is computed once, not at every comparison. After firstForms these keys
    // are all different, so the written form never decides the order.
    for (auto& tag : kept)
        keyed.emplace_back(lowercased(tag), std::move(tag));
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
    return lowercased(a) == lowercased(b);
}

} // namespace KeywordTags

} // namespace tallisk
