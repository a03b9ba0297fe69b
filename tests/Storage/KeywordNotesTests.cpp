/*
 * Checks the notes and tags kept on concepts, from saving and cleaning them to reading everything
 * back in one KeywordNotes value. Most tests start from the same small seeded database, change it
 * through the note and tag methods, then look at the combined result or count rows with SQL. Notes
 * are kept character for character unless they are blank, whereas tags are cleaned and matched
 * without regard to case.
 */
#include "Records/KeywordNotes.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

#include "QueryHelpers.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::at;
using testing::execute;
using testing::scalar;
using Tags = std::vector<std::string>;

// Concepts 1 and 2, each with a phrase in one market; concept 3 without any phrase.
TalliskDatabase seededNotes()
{
    auto database = TalliskDatabase::inMemory();
    // Phrases carry the ids of a concept and a market, so those rows are inserted first.
    execute(database, R"(
        INSERT INTO market (id, store, country, language) VALUES (1, 'ios', 'us', 'en');
        INSERT INTO concept (id, label) VALUES (1, 'photo'), (2, 'video'), (3, 'music');
        INSERT INTO phrase (id, concept_id, market_id, text)
            VALUES (10, 1, 1, 'photo'), (20, 2, 1, 'video');
    )");
    return database;
}

const Instant kNow = at("2026-03-02 08:00:00.000");

TEST(KeywordNotesQueries, emptyDatabaseHasNoNotesAndNoPhrases)
{
    EXPECT_EQ(TalliskDatabase::inMemory().keywordNotes(), KeywordNotes{});
}

TEST(KeywordNotesQueries, readsNotesTagsAndTheConceptOfEveryPhrase)
{
    auto database = seededNotes();
    database.setNote("Remember\n", 1, kNow);
    // Added before apple but expected after it. Sorting by bytes would put the capital B first, so
    // the order ignores case.
    database.addTag("Banana", 2);
    database.addTag("apple", 2);

    const auto notes = database.keywordNotes();
    // Concept 3 has neither a note nor a tag and so gets no entry.
    EXPECT_EQ(notes.byConcept.size(), 2u);
    // Trailing line breaks are kept exactly.
    EXPECT_EQ(notes.conceptNote(1), (KeywordNote{"Remember\n", {}}));
    EXPECT_EQ(notes.conceptNote(2), (KeywordNote{"", {"apple", "Banana"}}));
    EXPECT_EQ(notes.conceptOfPhrase, (std::map<std::int64_t, std::int64_t>{{10, 1}, {20, 2}}));
    EXPECT_EQ(database.read([](Connection& c) { return TalliskDatabase::note(c, 1); }),
              "Remember\n");
}

TEST(KeywordNotesQueries, savingReplacesAndABlankNoteRemoves)
{
    auto database = seededNotes();
    database.setNote("first", 1, kNow);
    database.setNote("  second  ", 1, at("2026-03-03 09:00:00.500"));
    EXPECT_EQ(scalar(database, "SELECT count(*) FROM concept_note"), 1);
    // SQLite gives 1 for a true comparison, which lets the integer helper check a text column.
    EXPECT_EQ(scalar(database, "SELECT updated_at = '2026-03-03 09:00:00.500' FROM concept_note"),
              1);
    EXPECT_EQ(database.keywordNotes().conceptNote(1).note, "  second  ");

    database.addTag("kept", 1);
    // A note of nothing but spaces and line breaks deletes the stored one. The tag added just
    // before must survive that.
    database.setNote(" \n\t\r\n ", 1, kNow);
    database.setNote(" ", 2, kNow); // removing an absent note is no error
    EXPECT_EQ(database.read([](Connection& c) { return TalliskDatabase::note(c, 1); }), "");
    EXPECT_EQ(database.keywordNotes().conceptNote(1), (KeywordNote{"", {"kept"}}));
}

TEST(KeywordNotesQueries, addTagCleansAndReusesTheWrittenFormInUse)
{
    auto database = seededNotes();
    // Outer spaces are trimmed and inner runs shrink to one. The next two calls show the cut at 32
    // characters and that a blank tag is refused without adding a row.
    EXPECT_EQ(database.addTag("  two   words ", 1), "two words");
    EXPECT_EQ(database.addTag(std::string(40, 'x'), 1), std::string(32, 'x'));
    EXPECT_EQ(database.addTag(" \n ", 1), std::nullopt);
    EXPECT_EQ(scalar(database, "SELECT count(*) FROM concept_tag"), 2);

    EXPECT_EQ(database.addTag("Photo", 1), "Photo");
    // The spelling already in use on concept 1 wins, so the returned text can differ from the
    // argument.
    EXPECT_EQ(database.addTag("photo", 2), "Photo");
    // A tag the concept already has, in any case, adds no row.
    EXPECT_EQ(database.addTag("PHOTO", 2), "Photo");
    EXPECT_EQ(scalar(database, "SELECT count(*) FROM concept_tag WHERE tag = 'Photo'"), 2);
    // The four rows are the two words tag, the row of 32 letters, and Photo on two concepts.
    EXPECT_EQ(scalar(database, "SELECT count(*) FROM concept_tag"), 4);
    // Case folds beyond ASCII, which SQLite's lower() would not do.
    EXPECT_EQ(database.addTag("été", 1), "été");
    EXPECT_EQ(database.addTag("ÉTÉ", 2), "été");
}

TEST(KeywordNotesQueries, removeTagRemovesEveryCaseFormOnThatConceptOnly)
{
    auto database = seededNotes();
    // Planted with SQL because addTag would reuse the first spelling and never store both Photo
    // and photo.
    execute(database, R"(
        INSERT INTO concept_tag (concept_id, tag)
            VALUES (1, 'Photo'), (1, 'photo'), (1, 'seo'), (2, 'Photo');
    )");
    database.removeTag("PHOTO", 1);
    database.removeTag("se o", 1); // not cleaned: matches nothing
    database.removeTag("absent", 1);
    const auto notes = database.keywordNotes();
    EXPECT_EQ(notes.conceptNote(1).tags, Tags{"seo"});
    EXPECT_EQ(notes.conceptNote(2).tags, Tags{"Photo"});
}

TEST(KeywordNotesQueries, notesOfAnUnknownConceptFailOnTheForeignKey)
{
    auto database = seededNotes();
    // Nothing is seeded under id 99. The counts below show that the failed calls leave no row
    // behind.
    EXPECT_THROW(database.setNote("x", 99, kNow), StorageError);
    EXPECT_THROW(database.addTag("x", 99), StorageError);
    EXPECT_EQ(scalar(database, "SELECT count(*) FROM concept_note"), 0);
    EXPECT_EQ(scalar(database, "SELECT count(*) FROM concept_tag"), 0);
}

TEST(KeywordNotesQueries, removingAConceptRemovesItsNoteAndTags)
{
    auto database = seededNotes();
    database.setNote("n", 3, kNow);
    database.addTag("t", 3);
    execute(database, "DELETE FROM concept WHERE id = 3");
    // A note or a tag alone would be enough to create an entry, so its absence shows that both
    // were removed.
    EXPECT_EQ(database.keywordNotes().byConcept.count(3), 0u);
}

} // namespace
} // namespace tallisk
