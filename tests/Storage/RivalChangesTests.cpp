/*
 * Checks three reads about competitors: the feed of their listing changes, the days and countries
 * their listings were read on, and the stored icon prints. Each test builds its own in-memory
 * database and adds its apps with plain SQL. It then writes through the database's own methods,
 * mixing in rows that the read must leave out. Rows with unusable texts are put in by SQL, to show
 * that they are passed over without an error.
 */
#include "Records/ChangeEvent.h"
#include "Records/IconPrint.h"
#include "Records/ListingReading.h"
#include "Records/ListingSnapshot.h"
#include "Records/RivalChangeEvent.h"
#include "Storage/TalliskDatabase.h"

#include "QueryTestKit.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::addApp;
using testing::at;
using testing::day;

// Has no ID yet: the tests compare with the event that save returns, not with this one.
ChangeEvent rivalChangeOn(std::int64_t appID, ListingField field, std::string_view on)
{
    return ChangeEvent{.id = std::nullopt,
                       .appID = appID,
                       .country = "us",
                       .field = field,
                       .before = std::nullopt,
                       .after = "after",
                       .day = day(on)};
}

TEST(RivalChanges, competitorsOfTheStoreOnlyNewestDayFirstThenById)
{
    auto database = TalliskDatabase::inMemory();
    const auto [mine, rival, otherStore] = database.write([](Connection& c) {
        return std::tuple{addApp(c, Store::appStore, "1", "Mine", true),
                          addApp(c, Store::appStore, "2", "Rival: Budget"),
                          addApp(c, Store::googlePlay, "com.r", "Play rival")};
    });
    database.write([&](Connection& c) {
        // addApp does not set a label, so it is set here to show that the feed carries it along
        // with the app.
        c.execute("UPDATE app SET label = 'R' WHERE id = " + std::to_string(rival));
    });
    // Two events that must not appear: one of the user's own app, one of a competitor in another
    // store. Both are on a later day than the rest, so they would come first if let in.
    database.save(rivalChangeOn(mine, ListingField::name, "2026-03-12"));
    database.save(rivalChangeOn(otherStore, ListingField::name, "2026-03-12"));
    // Saved first but of the earlier day, so it must come last. The next two share the 11th and
    // keep the order they were saved in.
    const auto early = database.save(rivalChangeOn(rival, ListingField::subtitle, "2026-03-10"));
    const auto late1 = database.save(rivalChangeOn(rival, ListingField::name, "2026-03-11"));
    const auto late2 = database.save(rivalChangeOn(rival, ListingField::icon, "2026-03-11"));
    database.write([&](Connection& c) {
        // Each row has one unusable value: the first a good day with the field 'title', the second
        // the field 'name' with the day 'yesterday'. Neither may show up or spoil the read.
        c.execute("INSERT INTO change_event (app_id, country, field, day) VALUES (" +
                  std::to_string(rival) + ", 'us', 'title', '2026-03-11')");
        c.execute("INSERT INTO change_event (app_id, country, field, day) VALUES (" +
                  std::to_string(rival) + ", 'us', 'name', 'yesterday')");
    });

    const TrackedApp app{.id = rival,
                         .store = Store::appStore,
                         .storeID = "2",
                         .name = "Rival: Budget",
                         .isMine = false,
                         .label = "R"};
    EXPECT_EQ(database.rivalChangeEvents(Store::appStore),
              (std::vector<RivalChangeEvent>{{app, late1}, {app, late2}, {app, early}}));
    EXPECT_TRUE(database.rivalChangeEvents(Store::iPad).empty());
}

TEST(RivalChanges, listingReadingsGiveTheFirstDayAndTheRecentCountriesInOrder)
{
    auto database = TalliskDatabase::inMemory();
    const auto [recent, old, never] = database.write([](Connection& c) {
        return std::tuple{addApp(c, Store::appStore, "1"), addApp(c, Store::appStore, "2"),
                          addApp(c, Store::appStore, "3")};
    });
    // An empty snapshot will do, since the read looks only at app, country and day. All rows share
    // one time taken, so the days can only come from the day argument.
    const ListingSnapshot snapshot;
    const auto taken = at("2026-03-10 07:00:00.000");
    // The first app's earliest day is 1 February, though only countries read since 10 March are
    // listed: "us" and "fr" on the 10th itself and "de" on the 12th, in alphabetical order.
    database.saveSnapshot(day("2026-02-01"), recent, "us", snapshot, taken);
    database.saveSnapshot(day("2026-03-10"), recent, "us", snapshot, taken);
    database.saveSnapshot(day("2026-03-10"), recent, "fr", snapshot, taken);
    database.saveSnapshot(day("2026-03-12"), recent, "de", snapshot, taken);
    database.saveSnapshot(day("2026-01-15"), old, "gb", snapshot, taken);
    // One day short of 10 March, so this app keeps its first day, 15 January, with an empty list
    // of countries. The third app has no snapshot and gets no entry at all.
    database.saveSnapshot(day("2026-03-09"), old, "gb", snapshot, taken);

    EXPECT_EQ(
        database.listingReadings({recent, old, never}, day("2026-03-10")),
        (std::map<std::int64_t, ListingReading>{{recent, {day("2026-02-01"), {"de", "fr", "us"}}},
                                                {old, {day("2026-01-15"), {}}}}));
    EXPECT_TRUE(database.listingReadings({}, day("2026-03-10")).empty());
}

TEST(RivalChanges, iconPrintsAreKeptByStoreAndIdentity)
{
    auto database = TalliskDatabase::inMemory();
    IconPrint print;
    // The values 0 to 191 fit in a byte and are all different, so a byte lost or moved on the way
    // through the database would show.
    for (int i = 0; i < 192; ++i)
        print.colours.push_back(static_cast<std::uint8_t>(i));
    EXPECT_EQ(database.iconPrint(Store::appStore, "icon/a"), std::nullopt);

    database.saveIconPrint(print, Store::appStore, "icon/a", at("2026-03-10 07:00:00.000"));
    EXPECT_EQ(database.iconPrint(Store::appStore, "icon/a"), print);
    // The same identity in another store is another icon, so the store is part of the key.
    EXPECT_EQ(database.iconPrint(Store::iPad, "icon/a"), std::nullopt);

    // Same store and identity with one byte changed: the later save must overwrite the print, not
    // be ignored as already known.
    auto replaced = print;
    replaced.colours[0] = 255;
    database.saveIconPrint(replaced, Store::appStore, "icon/a", at("2026-03-11 07:00:00.000"));
    EXPECT_EQ(database.iconPrint(Store::appStore, "icon/a"), replaced);

    // A stored text that cannot be read as a print counts as no print, so the caller sees the same
    // as for an icon never saved.
    database.write([](Connection& c) { c.execute("UPDATE icon_print SET print = 'ff00'"); });
    EXPECT_EQ(database.iconPrint(Store::appStore, "icon/a"), std::nullopt);
}

} // namespace
} // namespace tallisk
