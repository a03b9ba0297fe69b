/*
 * Stores a note and a set of tags for each concept, and loads them all into one object together
 * with the concept of each phrase. What counts as a blank note, a clean tag or the same tag is
 * decided by KeywordNote and KeywordTags, so tags are compared in C++ and SQL is then given the
 * exact stored text.
 */
#include "Records/KeywordNotes.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"

namespace tallisk {

KeywordNotes TalliskDatabase::keywordNotes(Connection& c)
{
    KeywordNotes notes;
    Statement noteRows(c, "SELECT concept_id, note FROM concept_note");
    while (noteRows.step())
        notes.byConcept[noteRows.int64("concept_id")].note = noteRows.text("note");
    // The map's operator[] adds an entry on first use, so a concept with tags but no note still
    // gets one, with its note left at the default.
    Statement tagRows(c, "SELECT concept_id, tag FROM concept_tag");
    while (tagRows.step())
        notes.byConcept[tagRows.int64("concept_id")].tags.push_back(tagRows.text("tag"));
    // Sorted once all rows are in, because the tag query sets no order.
    for (auto& [conceptID, note] : notes.byConcept)
        note.tags = KeywordTags::sorted(note.tags);
    Statement phraseRows(c, "SELECT id, concept_id FROM phrase");
    while (phraseRows.step())
        notes.conceptOfPhrase[phraseRows.int64("id")] = phraseRows.int64("concept_id");
    return notes;
}

KeywordNotes TalliskDatabase::keywordNotes() const
{
    return read([](Connection& c) { return keywordNotes(c); });
}

std::string TalliskDatabase::note(Connection& c, std::int64_t conceptID)
{
    Statement s(c, "SELECT note FROM concept_note WHERE concept_id = ?");
    s.bind(1, conceptID);
    // An empty string stands for a concept without a note.
    return s.step() ? s.text("note") : std::string();
}

void TalliskDatabase::setNote(Connection& c, std::string_view note, std::int64_t conceptID,
                              Instant at)
{
    // A note of white space alone is no note: the same rule that marks a keyword as noted.
    if (!KeywordNote{std::string(note), {}}.hasNote()) {
        Statement s(c, "DELETE FROM concept_note WHERE concept_id = ?");
        s.bind(1, conceptID);
        s.run();
        return;
    }
    Statement s(c, "INSERT OR REPLACE INTO concept_note (concept_id, note, updated_at) "
                   "VALUES (?, ?, ?)");
    s.bindAll(conceptID, note, at);
    s.run();
}

void TalliskDatabase::setNote(std::string_view note, std::int64_t conceptID, Instant at)
{
    write([&](Connection& c) { setNote(c, note, conceptID, at); });
}

std::optional<std::string> TalliskDatabase::addTag(Connection& c, std::string_view tag,
                                                   std::int64_t conceptID)
{
    // A tag that clean rejects writes nothing and returns no value.
    auto chosen = KeywordTags::clean(tag);
    if (!chosen) return std::nullopt;
    // One written form per tag across the database: the first stored one that is the same
    // ignoring case wins over the typed form.
    Statement inUse(c, "SELECT DISTINCT tag FROM concept_tag ORDER BY rowid");
    // With "Travel" stored for one concept, typing "travel" for another stores and returns
    // "Travel".
    while (inUse.step()) {
        auto existing = inUse.text("tag");
        if (KeywordTags::same(existing, *chosen)) {
            chosen = std::move(existing);
            break;
        }
    }
    // A concept that already has the tag keeps its row, and the tag is returned all the same, so
    // the result does not tell whether a row was added.
    Statement s(c, "INSERT OR IGNORE INTO concept_tag (concept_id, tag) VALUES (?, ?)");
    s.bindAll(conceptID, *chosen);
    s.run();
    return chosen;
}

std::optional<std::string> TalliskDatabase::addTag(std::string_view tag, std::int64_t conceptID)
{
    return write([&](Connection& c) { return addTag(c, tag, conceptID); });
}

void TalliskDatabase::removeTag(Connection& c, std::string_view tag, std::int64_t conceptID)
{
    // The matches are gathered first, so the query has run to its end before rows of the same
    // table are deleted.
    std::vector<std::string> matching;
    Statement own(c, "SELECT tag FROM concept_tag WHERE concept_id = ?");
    own.bind(1, conceptID);
    while (own.step()) {
        auto stored = own.text("tag");
        if (KeywordTags::same(stored, tag)) matching.push_back(std::move(stored));
    }
    Statement remove(c, "DELETE FROM concept_tag WHERE concept_id = ? AND tag = ?");
    for (const auto& stored : matching) {
        remove.bindAll(conceptID, stored);
        remove.run();
        // The reset readies the statement to be bound and run for the next spelling.
        remove.reset();
    }
}

void TalliskDatabase::removeTag(std::string_view tag, std::int64_t conceptID)
{
    write([&](Connection& c) { removeTag(c, tag, conceptID); });
}

} // namespace tallisk
