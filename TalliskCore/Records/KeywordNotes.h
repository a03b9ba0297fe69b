#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// The free note and the tags of one keyword concept, shared by every market the keyword is
// tracked in. A concept without a note has the empty note: no text and no tags.
struct KeywordNote {
    std::string note;              // as typed, possibly empty
    std::vector<std::string> tags; // unique ignoring case, in KeywordTags::sorted order

    // Whether the note holds anything besides white space; tags do not count.
    bool hasNote() const;

    bool operator==(const KeywordNote&) const = default;
};

// Every note and tag of the database, read at once.
struct KeywordNotes {
    std::map<std::int64_t, KeywordNote> byConcept;        // only concepts with a note or a tag
    std::map<std::int64_t, std::int64_t> conceptOfPhrase; // phrase id to concept id, every phrase

    static KeywordNotes empty() { return {}; }

    // The empty note when the concept has none.
    KeywordNote conceptNote(std::int64_t conceptID) const;
    // The note of the phrase's concept; the empty note for a phrase not listed.
    KeywordNote phraseNote(std::int64_t phraseID) const;
    // Every tag of every concept, through KeywordTags::sorted.
    std::vector<std::string> allTags() const;
    // The tags of these phrases' concepts, through KeywordTags::sorted.
    std::vector<std::string> tags(std::span<const std::int64_t> phraseIDs) const;
    // True without a tag; otherwise whether the phrase's note has a tag that is the same ignoring
    // case.
    bool matches(std::int64_t phraseID, const std::optional<std::string>& tag) const;

    bool operator==(const KeywordNotes&) const = default;
};

// The rules of tag texts. Tags are compared ignoring case through the full Unicode lower-case
// mapping, with no locale, everywhere: here and in the database's tag operations.
namespace KeywordTags {

// The longest tag, in user-perceived characters.
inline constexpr int maxCharacters = 32;

// One typed tag cleaned: runs of white space (line breaks included) become one blank, the text is
// cut to its first 32 user-perceived characters, and blanks and tabs at both ends go. None when
// nothing is left.
std::optional<std::string> clean(std::string_view text);
// A text holding several tags, separated by "," or ";": each piece cleaned, empty ones dropped,
// later ones the same ignoring case as an earlier one dropped, in the order of the text.
std::vector<std::string> split(std::string_view text);
// The first written form of each tag ignoring case, ordered by lower-case form in code-point
// order.
std::vector<std::string> sorted(std::span<const std::string> tags);
bool same(std::string_view a, std::string_view b);

} // namespace KeywordTags

} // namespace tallisk
