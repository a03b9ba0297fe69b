/*
 * Checks what happens in the database when someone settles on a local word for a keyword, keeps
 * the keyword as it is, adds words of their own or records a store check. Each test starts from
 * one keyword tracked in Germany for two stores, applies an action to the phrase ids, then reads
 * back the trackings and the record kept for each phrase. Using a word moves trackings to another
 * phrase and notes the choice on the old one, so both sides are checked. The other actions touch
 * the records alone.
 */
#include "LocalWords/LocalWords.h"
#include "Storage/Statement.h"

#include "LocalWordsWorld.h"
#include "Support/Days.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tallisk {
namespace {

using testing::day;
using Source = LocalCandidate::Source;

// One row of the tracking table, with the day as stored text so that expected rows can be written
// out plainly.
struct Trackings {
    std::int64_t app = 0;
    std::int64_t phrase = 0;
    std::string since;
    bool operator==(const Trackings&) const = default;
};

// Members are initialised in the order they are declared: the world comes first, then the apps,
// then the phrases that refer to them. The App Store phrase has two trackings and the iPad phrase
// one, which makes three rows at the start.
struct LocalWordActions : ::testing::Test {
    testing::LocalWordsWorld world;
    std::int64_t mine = world.app("Calorie Tracker");
    std::int64_t rival = world.app("Rival Diet", false);
    std::int64_t ios =
        world.tracked("calorie counter", world.market("de"), "calorie counter", {mine, rival});
    std::int64_t ipad = world.tracked("calorie counter", world.market("de", Store::iPad),
                                      "calorie counter", {mine});

    // The sorting makes the result comparable as a list; without it SQLite promises no order.
    std::vector<Trackings> trackings()
    {
        return world.db.read([](Connection& c) {
            Statement s(c,
                        "SELECT app_id, phrase_id, since FROM tracking ORDER BY phrase_id, app_id");
            std::vector<Trackings> rows;
            while (s.step())
                rows.push_back({s.int64("app_id"), s.int64("phrase_id"), s.text("since")});
            return rows;
        });
    }
    // Throws when the phrase has no record, so a test that expects none has to look at the whole
    // map instead.
    LocalWordRecord record(std::int64_t phraseID)
    {
        return world.db.localWordRecords().at(phraseID);
    }
};

TEST_F(LocalWordActions, usingAWordMovesEveryTrackingOfEachStoreFromToday)
{
    // The typed word is cleaned first: outer spaces and the exclamation mark go and the capital is
    // lowered. Each store gets a phrase of its own, returned in the order of the ids passed in.
    const auto switched = LocalWords::use(" Kalorienzähler! ", {ios, ipad}, world.today, world.db);
    ASSERT_EQ(switched.size(), 2U);
    EXPECT_NE(switched[0], switched[1]);
    // All three trackings now point to the new phrases and start on the day of the change, so no
    // row is left on the old ones.
    EXPECT_EQ(trackings(), (std::vector<Trackings>{{mine, switched[0], "2026-03-10"},
                                                   {rival, switched[0], "2026-03-10"},
                                                   {mine, switched[1], "2026-03-10"}}));
    const auto phrase =
        world.db.read([&](Connection& c) { return TalliskDatabase::phrase(c, switched[1]); });
    EXPECT_EQ(phrase->text, "kalorienzähler");
    EXPECT_EQ(phrase->market.store, Store::iPad);
    const auto used = record(ios);
    EXPECT_EQ(used.usedPhraseID, switched[0]);
    EXPECT_EQ(used.usedOn, world.today);
    EXPECT_TRUE(used.isDone());
    // The old phrase stays, with its readings.
    EXPECT_TRUE(world.db.read([&](Connection& c) { return TalliskDatabase::phrase(c, ios); }));
}

TEST_F(LocalWordActions, usingTheKeywordItselfOrAnUnusableWordChangesNothing)
{
    const auto before = trackings();
    // Case and repeated spaces are ignored, so this is the keyword itself. The next two fail
    // because nothing is left without punctuation and because 61 characters is one too many.
    EXPECT_TRUE(LocalWords::use("CALORIE   COUNTER", {ios}, world.today, world.db).empty());
    EXPECT_TRUE(LocalWords::use("?!", {ios}, world.today, world.db).empty());
    EXPECT_TRUE(LocalWords::use(std::string(61, 'k'), {ios}, world.today, world.db).empty());
    EXPECT_EQ(trackings(), before);
    EXPECT_TRUE(world.db.localWordRecords().empty());
    // The longest word allowed, 60 characters. This call does change the trackings, so it has to
    // come after the comparisons above.
    EXPECT_EQ(LocalWords::use(std::string(60, 'k'), {ios}, world.today, world.db).size(), 1U);
}

TEST_F(LocalWordActions, usingAWordTheMarketHasTracksThatPhraseAndKeepsEarlierDays)
{
    // The word is already tracked in this market under another concept, for one of the two apps
    // and from an earlier day.
    const auto existing =
        world.tracked("kalorien", world.market("de"), "kalorienzähler", {mine}, day("2026-01-01"));
    EXPECT_EQ(LocalWords::use("kalorienzähler", {ios}, world.today, world.db),
              std::vector<std::int64_t>{existing});
    // The app that already tracked the word keeps its January day, and the rival joins from today.
    // The iPad phrase was not passed in and stays as it was.
    EXPECT_EQ(trackings(), (std::vector<Trackings>{{mine, ipad, "2026-01-05"},
                                                   {mine, existing, "2026-01-01"},
                                                   {rival, existing, "2026-03-10"}}));
}

TEST_F(LocalWordActions, usingAgainKeepsTheFirstDayAndAnotherWordMovesTheChoice)
{
    const auto first = LocalWords::use("kalorienzähler", {ios}, world.today, world.db);
    // Repeating the same word two days later leaves the recorded day alone; a different word,
    // below, replaces both word and day.
    LocalWords::use("kalorienzähler", {ios}, day("2026-03-12"), world.db);
    EXPECT_EQ(record(ios).usedOn, world.today);
    const auto other = LocalWords::use("kcal rechner", {ios}, day("2026-03-12"), world.db);
    EXPECT_EQ(record(ios).usedPhraseID, other.front());
    EXPECT_EQ(record(ios).usedOn, day("2026-03-12"));
    // The trackings had already moved to the first word.
    for (const auto& row : trackings())
        EXPECT_NE(row.phrase, other.front());
    // Both apps stay on the first word: by the second choice the original phrase had no trackings
    // left to move.
    EXPECT_EQ(std::ranges::count(trackings(), first.front(), &Trackings::phrase), 2);
}

TEST_F(LocalWordActions, keepingCreatesOrKeepsTheRestOfTheRecord)
{
    // Words and the day of asking are filled in beforehand to show that keeping sets its own flag
    // and leaves the rest of the record as it was.
    auto stored = LocalWordRecord::empty(ios);
    stored.words = {{"kcal", Source::agent, std::nullopt}};
    stored.askedOn = day("2026-03-01");
    world.db.saveLocalWordRecords({stored});
    LocalWords::keep({ios, ipad}, world.db);
    stored.keep = true;
    EXPECT_EQ(record(ios), stored);
    auto bare = LocalWordRecord::empty(ipad);
    bare.keep = true;
    EXPECT_EQ(record(ipad), bare);
    // An id that belongs to no phrase makes the call throw, even beside a valid one.
    EXPECT_ANY_THROW(LocalWords::keep({ios, 999}, world.db));
}

TEST_F(LocalWordActions, addingOwnWordsSkipsTheKeywordAndWordsAlreadyThere)
{
    EXPECT_TRUE(LocalWords::addOwn("Kalorien Zähler", {ios, ipad}, world.db));
    EXPECT_EQ(record(ios).words,
              (std::vector<LocalCandidate>{{"kalorien zähler", Source::you, std::nullopt}}));
    const auto before = world.db.localWordRecords();
    // Case and the umlaut are ignored, so this counts as the word already there. The answer is
    // still true, though the records do not change; false is for the keyword itself or a word that
    // is too long.
    EXPECT_TRUE(LocalWords::addOwn("KALORIEN zahler", {ios, ipad}, world.db));
    EXPECT_EQ(world.db.localWordRecords(), before);
    EXPECT_FALSE(LocalWords::addOwn("Calorie Counter", {ios, ipad}, world.db));
    EXPECT_FALSE(LocalWords::addOwn(std::string(61, 'k'), {ios}, world.db));
}

TEST_F(LocalWordActions, checksLandOnTheSameWordOnlyAndReplaceEarlierOnes)
{
    LocalWords::addOwn("kalorienzähler", {ios}, world.db);
    LocalWords::addOwn("kcal", {ios}, world.db);
    // The spelling without the umlaut reaches the same word, and the later check then replaces
    // this one. The second word keeps no check.
    LocalWords::recordCheck({false, day("2026-03-09")}, "KALORIENZAHLER", ios, world.db);
    LocalWords::recordCheck({true, world.today}, "kalorienzähler", ios, world.db);
    const auto words = record(ios).words;
    EXPECT_EQ(words[0].check, (StoreCheck{true, world.today}));
    EXPECT_EQ(words[1].check, std::nullopt);
    // There is no record for the iPad phrase, and a check does not create one.
    LocalWords::recordCheck({true, world.today}, "kcal", ipad, world.db);
    EXPECT_FALSE(world.db.localWordRecords().contains(ipad));
}

} // namespace
} // namespace tallisk
