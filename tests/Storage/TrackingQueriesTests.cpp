/*
 * Checks how trackings, each an app following a phrase since a given day, are stored and listed.
 * Each test fills a new in-memory database through seed, tracks some phrases and reads them back
 * with trackings(), whose rows join the app, phrase, concept and day. Plain SQL is used where a
 * test needs a disabled market or a value that cannot be read.
 */
#include "Records/Concept.h"
#include "Records/Phrase.h"
#include "Records/RankObservation.h"
#include "Records/TrackedApp.h"
#include "Records/Tracking.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

#include "QueryHelpers.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::at;
using testing::execute;
using testing::scalar;

const Day kMarch1{2024, 3, 1};
const Day kTrackingQueriesMarch5{2024, 3, 5};

struct Keywords {
    TrackedApp first;
    TrackedApp second;
    Concept zoo;
    Concept apple;
    Phrase zooUS;
    Phrase zooFR;
    Phrase appleUS;
};

// Two apps, two concepts whose byte order differs from their alphabetical order, two markets.
Keywords seed(TalliskDatabase& database)
{
    Keywords k;
    // The id goes in empty. The returned record carries the stored id, which the tests then read
    // with *.
    k.first = database.upsert({std::nullopt, Store::appStore, "1", "First", true, std::nullopt});
    k.second = database.upsert({std::nullopt, Store::googlePlay, "com.b", "Second", false, "B"});
    // apple is added before Zoo, so a list in order of creation would differ from the expected
    // one.
    k.apple = database.addConcept("apple");
    k.zoo = database.addConcept("Zoo");
    k.zooUS = database.addPhrase(*k.zoo.id, Market::appStore("us", "en"), "aaa");
    k.zooFR = database.addPhrase(*k.zoo.id, Market::appStore("fr", "fr"), "zzz");
    k.appleUS = database.addPhrase(*k.apple.id, Market::appStore("us", "en"), "apple");
    return k;
}

TEST(TrackingQueries, rowsComeByAppThenConceptLabelThenCountryThenText)
{
    auto database = TalliskDatabase::inMemory();
    EXPECT_TRUE(database.trackings().empty());
    const auto k = seed(database);
    database.track(*k.second.id, *k.appleUS.id, kMarch1);
    database.track(*k.first.id, std::vector<std::int64_t>{*k.appleUS.id, *k.zooUS.id, *k.zooFR.id},
                   kTrackingQueriesMarch5);

    const auto rows = database.trackings();
    // "Zoo" comes before "apple" because a capital Z has the lower byte value. zooFR with the text
    // zzz comes before zooUS with aaa, so the country decides before the text. The second app
    // comes last although it was tracked first.
    const std::vector<TrackingRow> expected{
        {k.first, k.zooFR, k.zoo, kTrackingQueriesMarch5},
        {k.first, k.zooUS, k.zoo, kTrackingQueriesMarch5},
        {k.first, k.appleUS, k.apple, kTrackingQueriesMarch5},
        {k.second, k.appleUS, k.apple, kMarch1},
    };
    EXPECT_EQ(rows, expected);
}

TEST(TrackingQueries, aDisabledMarketHidesItsTrackingsWithoutLosingThem)
{
    auto database = TalliskDatabase::inMemory();
    const auto k = seed(database);
    database.track(*k.first.id, *k.zooFR.id, kMarch1);
    // Tracking again keeps the first day.
    database.track(*k.first.id, *k.zooFR.id, kTrackingQueriesMarch5);
    // Hiding works through the market's enabled flag; the tracking row itself is not touched, so
    // its first day is still there when the flag returns.
    execute(database, "UPDATE market SET enabled = 0 WHERE country = 'fr'");
    EXPECT_TRUE(database.trackings().empty());
    execute(database, "UPDATE market SET enabled = 1");
    const auto rows = database.trackings();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].since, kMarch1);
}

TEST(TrackingQueries, aListIsTrackedWhole)
{
    auto database = TalliskDatabase::inMemory();
    const auto k = seed(database);
    const auto app = *k.first.id;
    // Duplicates in the list are skipped.
    database.track(app, std::vector<std::int64_t>{*k.zooUS.id, *k.zooUS.id, *k.zooFR.id}, kMarch1);
    EXPECT_EQ(scalar(database, "SELECT count(*) FROM tracking"), 2);

    // A phrase that does not exist fails the list, and the phrase before it stays untracked.
    EXPECT_THROW(database.track(app, std::vector<std::int64_t>{*k.appleUS.id, 999}, kMarch1),
                 StorageError);
    EXPECT_EQ(scalar(database, "SELECT count(*) FROM tracking"), 2);
    EXPECT_THROW(database.track(999, *k.appleUS.id, kMarch1), StorageError);
}

TEST(TrackingQueries, untrackingKeepsTheObservationsAndRetrackingStartsAgain)
{
    auto database = TalliskDatabase::inMemory();
    const auto k = seed(database);
    const auto app = *k.first.id;
    const auto phrase = *k.zooUS.id;
    database.track(app, phrase, kMarch1);
    database.record(RankObservation{kMarch1, app, phrase, 0, ObservationStatus::measured(4),
                                    std::nullopt, std::nullopt, at("2024-03-01 08:00:00.000"),
                                    "appstore-native", std::nullopt, std::nullopt});
    database.untrack(app, phrase);
    database.untrack(app, phrase); // not tracked: nothing to do, no error
    EXPECT_TRUE(database.trackings().empty());
    // Untracking removes only the link between app and phrase: the reading and all three phrases
    // stay.
    EXPECT_EQ(database.observations(kMarch1).size(), 1u);
    EXPECT_EQ(database.phrases().size(), 3u);

    // The old row is gone, so the new day counts. Had the phrase still been tracked, March 1 would
    // have stayed.
    database.track(app, phrase, kTrackingQueriesMarch5);
    EXPECT_EQ(database.trackings().at(0).since, kTrackingQueriesMarch5);
}

TEST(TrackingQueries, anUnreadableRowFailsTheWholeList)
{
    // Each value is close to a valid one but must be refused: a day without leading zeros, a store
    // name in the wrong case and a store name that is not known.
    for (const char* damage :
         {"UPDATE tracking SET since = '2024-3-1'", "UPDATE app SET store = 'iOS'",
          "UPDATE market SET store = 'play'"}) {
        auto database = TalliskDatabase::inMemory();
        const auto k = seed(database);
        database.track(*k.second.id, *k.appleUS.id, kMarch1);
        database.track(*k.first.id, *k.zooUS.id, kMarch1);
        execute(database, damage);
        try {
            database.trackings();
            // ADD_FAILURE notes the failure and lets the loop go on to the next damage, where FAIL
            // would leave the test.
            ADD_FAILURE() << damage;
        } catch (const StorageError& error) {
            EXPECT_EQ(error.errorCase(), StorageError::Case::corrupt) << damage;
            EXPECT_EQ(error.detail(), "tracking row") << damage;
        }
    }
}

} // namespace
} // namespace tallisk
