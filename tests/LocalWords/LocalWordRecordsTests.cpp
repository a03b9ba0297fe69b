/*
 * Saves local word records through the storage layer and reads them back, then checks the text
 * functions that compare, clean and order candidate words. The storage tests share a fixture with
 * an in-memory database and two phrases. They go through the public calls where they can, and use
 * raw SQL to look at a stored column or to put a row in a state those calls are not asked for. The
 * other tests need no database and call the functions directly.
 */
#include "LocalWords/LocalWords.h"
#include "Records/LocalWordRecord.h"
#include "Storage/Statement.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

#include "LocalWordsWorld.h"
#include "Support/Days.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::day;
using Source = LocalCandidate::Source;

// Zero and the empty text mean "nothing to bind", so a statement with placeholders must be given a
// non-zero number first and a non-empty text second.
void sql(TalliskDatabase& db, std::string_view text, std::int64_t a = 0, std::string_view b = {})
{
    db.write([&](Connection& c) {
        Statement s(c, text);
        if (a != 0) s.bind(1, a);
        if (!b.empty()) s.bind(2, b);
        s.run();
    });
}

// Reads the column as raw text, without the decoder, so a test can pin the stored form itself. The
// "(no row)" answer keeps a missing record apart from one saved without words, which gives "[]".
std::string storedWords(TalliskDatabase& db, std::int64_t phraseID)
{
    return db.read([&](Connection& c) {
        Statement s(c, "SELECT words FROM local_word WHERE phrase_id = ?");
        s.bind(1, phraseID);
        return s.step() ? s.text("words") : std::string("(no row)");
    });
}

struct LocalWordStorage : ::testing::Test {
    testing::LocalWordsWorld world;
    // Both ids come from inserts into the world's database, so `world` must stay declared above
    // them: members are initialised in order of declaration. The phrases share concept and text
    // and differ only in their market.
    std::int64_t first = world.phrase("calorie counter", world.market("de"), "calorie counter");
    std::int64_t second = world.phrase("calorie counter", world.market("fr"), "calorie counter");
};

TEST_F(LocalWordStorage, recordsReadBackAsSavedWithCompactWords)
{
    LocalWordRecord record = LocalWordRecord::empty(first);
    record.askedOn = day("2026-03-01");
    record.reason = "";
    record.words = {{"kalorienzähler", Source::agent, StoreCheck{true, day("2026-03-02")}},
                    {"kcal zähler", Source::you, std::nullopt}};
    const auto bare = LocalWordRecord::empty(second);
    world.db.saveLocalWordRecords({record, bare});

    // The exact text matters here: keys come in alphabetical order, there are no spaces, and a
    // candidate without a check leaves the key out instead of writing null. The two raw strings
    // join into one array.
    EXPECT_EQ(
        storedWords(world.db, first),
        R"([{"check":{"day":"2026-03-02","suggested":true},"source":"agent","text":"kalorienzähler"},)"
        R"({"source":"you","text":"kcal zähler"}])");
    EXPECT_EQ(storedWords(world.db, second), "[]");
    const auto read = world.db.localWordRecords();
    ASSERT_EQ(read.size(), 2U);
    EXPECT_EQ(read.at(first), record);
    EXPECT_EQ(read.at(second), bare);
}

TEST_F(LocalWordStorage, savingReplacesTheWholeRowIncludingItsUse)
{
    auto record = LocalWordRecord::empty(first);
    record.usedPhraseID = second;
    record.usedOn = day("2026-03-04");
    world.db.saveLocalWordRecords({record});
    // The second save carries no used phrase and no day. Had it merged with the stored row, the
    // switch saved just above would still be there.
    world.db.saveLocalWordRecords({LocalWordRecord::empty(first)});
    EXPECT_EQ(world.db.localWordRecords().at(first), LocalWordRecord::empty(first));
}

TEST_F(LocalWordStorage, oneUnreadableWordsColumnFailsTheWholeRead)
{
    world.db.saveLocalWordRecords({LocalWordRecord::empty(second)});
    // Written by hand because "someone" is no source the enum can express. The other phrase's row
    // is sound, so the throw shows that one bad row fails the whole read and is not left out in
    // silence.
    sql(world.db, "INSERT INTO local_word (phrase_id, words) VALUES (?, ?)", first,
        R"([{"text":"x","source":"someone"}])");
    try {
        world.db.localWordRecords();
        FAIL() << "read a record whose candidate has an unknown source";
    } catch (const StorageError& error) {
        EXPECT_EQ(error.errorCase(), StorageError::Case::corrupt);
        EXPECT_NE(std::string(error.what()).find("local_word words"), std::string::npos);
    }
}

TEST(LocalWordsColumn, readsOnlyArraysOfWellFormedCandidates)
{
    // The flag says whether the text decodes. A null check and an unknown key are accepted; a
    // missing source or text, a day in another form, a bare object and text that is not JSON give
    // no value. One bad candidate is enough to lose the array.
    const std::vector<std::pair<const char*, bool>> cases{
        {R"([{"text":"a","source":"you","check":null}])", true},
        {R"([{"source":"you","text":"a","extra":1}])", true},
        {R"([{"text":"a"}])", false},
        {R"([{"source":"agent"}])", false},
        {R"([{"text":"a","source":"agent","check":{"suggested":true,"day":"3 March"}}])", false},
        {R"({"text":"a","source":"agent"})", false},
        {"not json", false},
    };
    for (const auto& [text, readable] : cases)
        EXPECT_EQ(decodedLocalWords(text).has_value(), readable) << text;
    EXPECT_EQ(decodedLocalWords(R"([{"text":"a","source":"you","check":null}])")->front().check,
              std::nullopt);
}

// The two references behave differently on deletion. Removing the phrase that was switched to
// keeps the record but clears its link, so it no longer counts as done; removing the phrase the
// record belongs to takes the record with it.
TEST_F(LocalWordStorage, deletingPhrasesFollowsTheirReferences)
{
    auto record = LocalWordRecord::empty(first);
    record.usedPhraseID = second;
    record.usedOn = day("2026-03-04");
    world.db.saveLocalWordRecords({record});
    sql(world.db, "DELETE FROM phrase WHERE id = ?", second);
    const auto afterNew = world.db.localWordRecords().at(first);
    EXPECT_EQ(afterNew.usedPhraseID, std::nullopt);
    EXPECT_FALSE(afterNew.isDone());
    sql(world.db, "DELETE FROM phrase WHERE id = ?", first);
    EXPECT_TRUE(world.db.localWordRecords().empty());
}

// Two phrases switched to the same local one, on 2025-03-04 and 2025-02-10. The later switch is
// saved first, so the answer must come from the dates and not from the order of saving. Nothing
// switched to `first`, so it gets no answer.
TEST_F(LocalWordStorage, aPhraseReplacingTwoNamesTheEarliestSwitch)
{
    const auto third = world.phrase("calorie counter", world.market("at"), "calorie counter");
    const auto local = world.phrase("calorie counter", world.market("de"), "kalorienzähler");
    auto later = LocalWordRecord::empty(first);
    later.usedPhraseID = local;
    later.usedOn = day("2025-03-04");
    auto earlier = LocalWordRecord::empty(third);
    earlier.usedPhraseID = local;
    earlier.usedOn = day("2025-02-10");
    world.db.saveLocalWordRecords({later, earlier});

    const auto replaced = world.db.localWordReplaced(local);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->until, day("2025-02-10"));
    EXPECT_EQ(replaced->was, "calorie counter");
    EXPECT_EQ(world.db.localWordReplaced(first), std::nullopt);
}

TEST_F(LocalWordStorage, aPhraseComesWithItsMarketInLowerCase)
{
    // Puts an upper-case country straight into the table, so that the lower case expected below
    // can only come from the reading side.
    sql(world.db,
        "UPDATE market SET country = 'FR' WHERE id = (SELECT market_id FROM phrase "
        "WHERE id = ?)",
        second);
    const auto phrase =
        world.db.read([&](Connection& c) { return TalliskDatabase::phrase(c, second); });
    ASSERT_TRUE(phrase);
    EXPECT_EQ(phrase->market.store, Store::appStore);
    EXPECT_EQ(phrase->market.country, "fr");
    EXPECT_EQ(world.db.read([](Connection& c) { return TalliskDatabase::phrase(c, 999); }),
              std::nullopt);
}

// Two spellings are the same word when their keys match. Outer spaces go and inner runs shrink to
// one, but a single space still counts, so the split and the joined German words stay different.
TEST(LocalWordIdentity, keysFoldCaseAccentsWidthAndSpacing)
{
    EXPECT_EQ(LocalWords::key("  Café   Noir "), LocalWords::key("cafe noir"));
    EXPECT_EQ(LocalWords::key("ＫＣＡＬ"), LocalWords::key("kcal"));
    EXPECT_NE(LocalWords::key("kalorien zähler"), LocalWords::key("kalorienzähler"));
}

// Lowers the case, strips spaces and punctuation from both ends and turns the line break with its
// spaces into one space. Text made only of punctuation ends up empty.
TEST(LocalWordIdentity, typedFormsKeepAccentsAndInnerPunctuation)
{
    EXPECT_EQ(LocalWords::typed("  Café, Noir!  "), "café, noir");
    EXPECT_EQ(LocalWords::typed("«Kalorien\n  Zähler»"), "kalorien zähler");
    EXPECT_EQ(LocalWords::typed("!!!"), "");
}

// Within a group the input order stays: "c" and "d" are both suggested and keep their places
// although their sources differ. Then come "a", which has no check, and "b", which was refused.
TEST(LocalWordIdentity, orderingPutsSuggestedThenUncheckedThenRefused)
{
    const StoreCheck yes{true, Day{}};
    const StoreCheck no{false, Day{}};
    const std::vector<LocalCandidate> words{{"a", Source::agent, std::nullopt},
                                            {"b", Source::agent, no},
                                            {"c", Source::agent, yes},
                                            {"d", Source::you, yes}};
    std::vector<std::string> texts;
    for (const auto& word : LocalWords::ordered(words))
        texts.push_back(word.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"c", "d", "a", "b"}));
}

} // namespace
} // namespace tallisk
