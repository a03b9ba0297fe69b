/*
 * Checks how sightings of store apps are merged, looked up and listed. A row is identified by
 * store, store id and country, so most tests take the same budget() app, change one part of that
 * key or one field, save it and compare what comes back. The parameterised merge test covers the
 * rule for a repeated sighting, and the later tests cover locking, rollback, country fallback and
 * the lists of apps that need an icon. Rows that the record types could not express are inserted
 * as raw SQL.
 */
#include "Records/IconWanted.h"
#include "Records/StoreApp.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

#include "QueryTestKit.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace tallisk {
namespace {

using testing::addApp;
using testing::addMarket;
using testing::at;

// Sets every field, so a value lost in a later merge shows up as a difference.
StoreApp budget(std::string country = "us")
{
    return StoreApp{
        .store = Store::appStore,
        .storeID = "100",
        .country = std::move(country),
        .name = "Budget",
        .face =
            AppFace{.icon = "https://a.example/1/128x128bb.png", .rating = 4.5, .ratingCount = 120},
        .seenAt = at("2026-03-10 08:00:00.000")};
}

// An app seen again with nothing new: no name, no face, a later time.
StoreApp budgetSeenBare()
{
    // Starting from budget() keeps the store, id and country the same, so saving this meets the
    // existing row instead of adding one.
    auto app = budget();
    app.name = "";
    app.face = AppFace{};
    app.seenAt = at("2026-03-11 08:00:00.000");
    return app;
}

// incoming edits a copy of budgetSeenBare(), and expected edits a copy of budget() that already
// carries the later time. A case therefore names only its own difference from the default outcome.
struct MergeCase {
    const char* name;
    void (*incoming)(StoreApp&); // what the second sighting brings
    void (*expected)(StoreApp&); // what the stored row then holds, from the first sighting
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const MergeCase& c, std::ostream* os)
{
    *os << c.name;
}

class StoreAppMerge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(StoreAppMerge, neverLosesAKnownValue)
{
    auto database = TalliskDatabase::inMemory();
    database.saveStoreApps({budget()});
    auto incoming = budgetSeenBare();
    GetParam().incoming(incoming);
    database.saveStoreApps({incoming});

    auto expected = budget();
    // Even a sighting that brings nothing new moves the time, so this is part of the default
    // expectation. It has to be set before expected() runs, because one case overrides it with an
    // earlier time.
    expected.seenAt = at("2026-03-11 08:00:00.000");
    GetParam().expected(expected);
    EXPECT_EQ(database.storeApp(Store::appStore, "100", "us"), expected);
    EXPECT_EQ(testing::rowCount(database, "store_app"), 1);
}

// In newNameReplaces the second sighting brings only the name Budget Pro, so the stored row takes
// it, keeps the icon, the 4.5 and the 120, and moves to 11 March. Zero counts as a known value and
// replaces the old one. The time is that of the last save, not the latest of the two. Each name
// becomes part of a test name, so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Fields, StoreAppMerge,
    ::testing::Values(
        MergeCase{"nothingNewKeepsEverythingButTheTime", [](StoreApp&) {}, [](StoreApp&) {}},
        MergeCase{"newNameReplaces", [](StoreApp& a) { a.name = "Budget Pro"; },
                  [](StoreApp& a) { a.name = "Budget Pro"; }},
        MergeCase{"newIconReplaces", [](StoreApp& a) { a.face.icon = "https://a.example/2.png"; },
                  [](StoreApp& a) { a.face.icon = "https://a.example/2.png"; }},
        MergeCase{"zeroRatingIsKnown", [](StoreApp& a) { a.face.rating = 0.0; },
                  [](StoreApp& a) { a.face.rating = 0.0; }},
        MergeCase{"zeroCountReplaces", [](StoreApp& a) { a.face.ratingCount = 0; },
                  [](StoreApp& a) { a.face.ratingCount = 0; }},
        MergeCase{"earlierSightingMovesTheTimeBack",
                  [](StoreApp& a) { a.seenAt = at("2026-03-01 08:00:00.000"); },
                  [](StoreApp& a) { a.seenAt = at("2026-03-01 08:00:00.000"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoreApps, newAppIsStoredAsGivenAndEachCountryApart)
{
    auto database = TalliskDatabase::inMemory();
    auto bare = budgetSeenBare();
    // Another country makes another key, so there is no earlier row to fill the gaps from and the
    // empty name and face are stored as they are.
    bare.country = "fr";
    database.saveStoreApps({budget(), bare});
    EXPECT_EQ(database.storeApp(Store::appStore, "100", "fr"), bare);
    EXPECT_EQ(database.storeApp(Store::appStore, "100", "us"), budget());
    EXPECT_EQ(database.storeApp(Store::iPad, "100", "us"), std::nullopt);
}

TEST(StoreApps, emptyListMakesNoWrite)
{
    testing::WriteLockedDatabase locked;
    EXPECT_NO_THROW(locked.database.saveStoreApps({}));
    try {
        // The same lock must stop a real write. Without this half, the empty save could pass
        // simply because nothing was locked.
        locked.database.saveStoreApps({budget()});
        ADD_FAILURE() << "the file's write lock did not stop a write";
    } catch (const StorageError& error) {
        EXPECT_EQ(error.resultCode(), SQLITE_BUSY);
    }
}

TEST(StoreApps, failingAppUndoesTheWholeList)
{
    auto database = TalliskDatabase::inMemory();
    EXPECT_THROW(database.write([](Connection& c) {
        // The row is already inserted when the exception is thrown, so the zero count below shows
        // that write() undoes its work and lets the exception through.
        TalliskDatabase::insertStoreApps(c, {budget()});
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    EXPECT_EQ(testing::rowCount(database, "store_app"), 0);
}

TEST(StoreApps, manyPreferTheWantedCountryElseTheLatestSighting)
{
    auto database = TalliskDatabase::inMemory();
    auto us = budget("us");
    auto gb = budget("gb");
    gb.name = "Budget UK";
    // Two days later than the us row, which makes gb the latest sighting of app 100.
    gb.seenAt = at("2026-03-12 08:00:00.000");
    auto other = budget("us");
    other.storeID = "200";
    auto play = budget("us");
    // Shares the id 100 with the App Store rows, so a lookup that ignored the store could return
    // it.
    play.store = Store::googlePlay;
    database.saveStoreApps({gb, us, other, play});

    // The wanted country wins although gb was seen later.
    EXPECT_EQ(database.storeApps(Store::appStore, {"100"}, "us"),
              (std::map<std::string, StoreApp>{{"100", us}}));
    // There is no fr row, so the latest sighting is used: gb of 12 March over us of 10 March.
    EXPECT_EQ(database.storeApps(Store::appStore, {"100"}, "fr"),
              (std::map<std::string, StoreApp>{{"100", gb}}));
    // The repeated 100 gives one entry, 200 falls back to its only row, from us, and the unknown
    // 300 is left out without an error.
    EXPECT_EQ(database.storeApps(Store::appStore, {"100", "100", "200", "300"}, "gb"),
              (std::map<std::string, StoreApp>{{"100", gb}, {"200", other}}));
    EXPECT_TRUE(database.storeApps(Store::appStore, {}, "us").empty());
    EXPECT_TRUE(database.storeApps(Store::appStore, {"300"}, "us").empty());
}

TEST(StoreApps, rowReadsAnUnusableIconAsNoneAndAnUnknownStoreAsCorrupt)
{
    auto database = TalliskDatabase::inMemory();
    database.write([](Connection& c) {
        c.execute(R"(
            INSERT INTO store_app (store, store_id, country, name, icon_url, seen_at)
                VALUES ('ios', '1', 'us', 'A', 'not an address', '2026-03-10 08:00:00.000');
            INSERT INTO store_app (store, store_id, country, name, seen_at)
                VALUES ('play', '2', 'us', 'B', '2026-03-10 08:00:00.000');
        )");
    });
    // Only the icon is dropped; the row itself still reads.
    EXPECT_EQ(database.storeApp(Store::appStore, "1", "us")->face.icon, std::nullopt);
    database.read([](Connection& c) {
        Statement s(c, "SELECT * FROM store_app WHERE store = 'play'");
        ASSERT_TRUE(s.step());
        try {
            TalliskDatabase::storeApp(s);
            ADD_FAILURE() << "an unknown store was read";
        } catch (const StorageError& error) {
            // The detail carries both the column and the value, which is what leads to the bad
            // row.
            EXPECT_EQ(error.detail(), "store play");
        }
    });
}

TEST(StoreApps, iconsWantedTakeEachAppsLatestAddressAndSkipWhatCannotBeRead)
{
    auto database = TalliskDatabase::inMemory();
    database.write([](Connection& c) {
        // For ios app 1 the fr row is the newest but has no icon, so the gb address of 12 March is
        // wanted. The mac app with the same id counts separately. The rows with an unknown store,
        // a bad address or no address are skipped, and here the unknown store does not throw as it
        // does when a single row is read.
        c.execute(R"(
            INSERT INTO store_app (store, store_id, country, name, icon_url, seen_at) VALUES
                ('ios', '1', 'us', 'A', 'https://a/old.png', '2026-03-10 08:00:00.000'),
                ('ios', '1', 'gb', 'A', 'https://a/new.png', '2026-03-12 08:00:00.000'),
                ('ios', '1', 'fr', 'A', NULL, '2026-03-13 08:00:00.000'),
                ('android', 'com.b', 'us', 'B', 'https://b.png', '2026-03-11 08:00:00.000'),
                ('mac', '1', 'us', 'A', 'https://a/mac.png', '2026-03-11 08:00:00.000'),
                ('play', '3', 'us', 'C', 'https://c.png', '2026-03-14 08:00:00.000'),
                ('ios', '4', 'us', 'D', 'bad address', '2026-03-14 08:00:00.000'),
                ('ios', '5', 'us', 'E', NULL, '2026-03-14 08:00:00.000');
        )");
    });
    EXPECT_EQ(database.iconsWanted(),
              (std::vector<IconWanted>{{Store::appStore, "1", "https://a/new.png"},
                                       {Store::googlePlay, "com.b", "https://b.png"},
                                       {Store::mac, "1", "https://a/mac.png"}}));
}

TEST(StoreApps, facelessListsTrackedAppsWithoutAnyIconAndIPhoneRowsWithout)
{
    auto database = TalliskDatabase::inMemory();
    database.write([](Connection& c) {
        addApp(c, Store::appStore, "2");
        addApp(c, Store::appStore, "1");
        addApp(c, Store::appStore, "draft-x");
        addApp(c, Store::googlePlay, "com.a");
        c.execute(R"(
            INSERT INTO store_app (store, store_id, country, name, icon_url, seen_at) VALUES
                ('ios', '1', 'us', 'A', NULL, '2026-03-10 08:00:00.000'),
                ('ios', '1', 'gb', 'A', 'https://a.png', '2026-03-10 08:00:00.000'),
                ('ios', '2', 'us', 'B', NULL, '2026-03-10 08:00:00.000'),
                ('ios', '3', 'us', 'C', NULL, '2026-03-10 08:00:00.000'),
                ('ios', '0', 'fr', 'Z', NULL, '2026-03-10 08:00:00.000'),
                ('ipad', '4', 'us', 'D', NULL, '2026-03-10 08:00:00.000'),
                ('mac', '5', 'us', 'E', NULL, '2026-03-10 08:00:00.000'),
                ('android', 'com.a', 'us', 'F', 'https://f.png', '2026-03-10 08:00:00.000');
        )");
    });
    using Key = StoreAppKey;
    // This looks at an app across all countries: app 1 is left out because its gb row has an icon,
    // and com.a because its only row has one. draft-x has no store_app row at all and still counts
    // as faceless.
    EXPECT_EQ(database.facelessTrackedApps(),
              (std::vector<Key>{{Store::appStore, "2"}, {Store::appStore, "draft-x"}}));
    // This looks at single rows: app 1 is listed under us although gb has its icon, and the
    // untracked 3 and 0 are included. The ipad and mac rows stay out.
    EXPECT_EQ(database.facelessAppStoreApps(), (std::map<std::string, std::vector<std::string>>{
                                                   {"fr", {"0"}}, {"us", {"1", "2", "3"}}}));
}

TEST(StoreApps, marketCountriesListEachEnabledCountryOnceInCreationOrder)
{
    auto database = TalliskDatabase::inMemory();
    database.write([](Connection& c) {
        addMarket(c, Store::appStore, "fr", "fr");
        // The false argument is what keeps de out of the list.
        addMarket(c, Store::appStore, "de", "de", false);
        addMarket(c, Store::googlePlay, "us", "en");
        addMarket(c, Store::appStore, "ca", "en");
        addMarket(c, Store::appStore, "ca", "fr");
    });
    // ca has two markets, one for each language, but is listed once. fr comes first because it was
    // added first, not by alphabet, and us belongs to another store.
    EXPECT_EQ(database.marketCountries(Store::appStore), (std::vector<std::string>{"fr", "ca"}));
    EXPECT_TRUE(database.marketCountries(Store::mac).empty());
}

} // namespace
} // namespace tallisk
