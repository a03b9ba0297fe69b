/*
 * Checks how the database stores what a run learns about an app's listing and how it reads it
 * back. The builder functions make records with fixed filler values, so a test spells out just the
 * values it is about. The Listings fixture supplies an empty in-memory database holding one app,
 * and the main path goes through saveListing, which writes snapshot, face, rating, changes and
 * possibly an experiment as one unit and returns the changes with their ids. Other tests insert
 * raw SQL to plant rows the normal calls would not write, then expect the read to throw. Foreign
 * keys matter: a change needs an existing app.
 */
#include "Records/ChangeEvent.h"
#include "Records/DecodingError.h"
#include "Records/Experiment.h"
#include "Records/ListingSnapshot.h"
#include "Records/RatingReading.h"
#include "Records/StoreApp.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

#include "QueryTestKit.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::addApp;
using testing::at;
using testing::corruptDetail;
using testing::day;
using testing::rowCount;

// The rating text is fixed, so two listings from here differ only by name and subtitle, and
// comparing them shows which save a snapshot came from.
ListingSnapshot listing(std::string name, std::string subtitle)
{
    return ListingSnapshot{{{ListingField::name, std::move(name)},
                            {ListingField::subtitle, std::move(subtitle)},
                            {ListingField::rating, "4.6"}}};
}

// The id stays empty because the database assigns it on saving. The before and after texts are
// constant, so two calls with the same arguments give equal events until they are stored.
ChangeEvent listingChange(std::int64_t appID, ListingField field, std::string_view on,
                          std::string country = "us")
{
    return ChangeEvent{.id = std::nullopt,
                       .appID = appID,
                       .country = std::move(country),
                       .field = field,
                       .before = "old",
                       .after = "new",
                       .day = day(on)};
}

// Store, store id and country are fixed and match the app the fixture adds, so faces built here
// under different names address the same stored entry and a later one can overwrite an earlier
// one.
StoreApp face(std::string name)
{
    return StoreApp{
        .store = Store::appStore,
        .storeID = "100",
        .country = "us",
        .name = std::move(name),
        .face = AppFace{.icon = "https://a.example/i.png", .rating = 4.63, .ratingCount = 812},
        .seenAt = at("2026-03-10 07:00:00.000")};
}

// Builds the weaker kind of reading, with no count and marked as not exact; the test that needs an
// exact one writes it out itself.
RatingReading reading(std::string_view on, double rating)
{
    return RatingReading{.day = day(on), .rating = rating, .count = std::nullopt, .exact = false};
}

// The verdict day is passed in, not computed, so an expected value states the 28-day rule
// independently of the code that applies it.
Experiment experiment(std::int64_t changeID, std::int64_t appID, std::string_view opened,
                      std::string_view verdict)
{
    return Experiment{.id = std::nullopt,
                      .changeID = changeID,
                      .appID = appID,
                      .country = "us",
                      .openedOn = day(opened),
                      .verdictOn = day(verdict)};
}

// GoogleTest builds a new fixture object for each test, so no rows carry over from one test to the
// next.
class Listings : public ::testing::Test {
protected:
    TalliskDatabase database = TalliskDatabase::inMemory();
    // Must stay declared after database: members are initialised in declaration order, and this
    // initialiser already writes to it.
    std::int64_t mine = database.write(
        [](Connection& c) { return addApp(c, Store::appStore, "100", "Budget", true); });
};

// What the run writes for one listing is what the pages read back: snapshot, face, rating, the
// changes and the experiment the first listing-text change opens.
TEST_F(Listings, oneListingWriteIsReadBackWhole)
{
    const RatingReading rating{
        .day = day("2026-03-10"), .rating = 4.63, .count = 812, .exact = true};
    // The order of the changes is the point here. The version change comes first but is not
    // listing text, so the experiment must attach to the subtitle change at index 1, and the name
    // change after it must not open a second one.
    const auto stored =
        database.saveListing(day("2026-03-10"), mine, "us", listing("Budget", "Plan"),
                             at("2026-03-10 07:00:00.000"), face("Budget"),
                             {listingChange(mine, ListingField::version, "2026-03-10"),
                              listingChange(mine, ListingField::subtitle, "2026-03-10"),
                              listingChange(mine, ListingField::name, "2026-03-10")},
                             true, rating);

    // An ASSERT, since the lines below index into the list and must not run if it is too short.
    ASSERT_EQ(stored.size(), 3u);
    // The three changes share a day, so the list falls back to id order, which is the order they
    // were passed in. An empty country means no country filter.
    EXPECT_EQ(database.changes(mine, std::nullopt), stored);
    for (const auto& event : stored)
        EXPECT_TRUE(event.id.has_value());
    // Clearing the id on a copy lets one comparison cover the remaining fields, while the stored
    // event keeps the id needed further down.
    auto unsaved = stored[1];
    unsaved.id = std::nullopt;
    EXPECT_EQ(unsaved, listingChange(mine, ListingField::subtitle, "2026-03-10"));

    EXPECT_EQ(database.snapshot(mine, "us", day("2026-03-10")), listing("Budget", "Plan"));
    EXPECT_EQ(database.storeApp(Store::appStore, "100", "us"), face("Budget"));
    // Readings come back grouped by country. The extra parentheses around the expected map keep
    // the preprocessor from splitting the macro argument at its commas.
    EXPECT_EQ(database.ratingReadings(mine, day("2026-03-01"), day("2026-03-31")),
              (std::map<std::string, std::vector<RatingReading>>{{"us", {rating}}}));
    const auto experiments = database.experiments(mine);
    ASSERT_EQ(experiments.size(), 1u);
    EXPECT_TRUE(experiments[0].id.has_value());
    // March 10 plus 28 days: 21 days reach March 31 and 7 more reach April 7. The experiment's own
    // id is copied from the result, as it cannot be known beforehand.
    auto expected = experiment(*stored[1].id, mine, "2026-03-10", "2026-04-07");
    expected.id = experiments[0].id;
    EXPECT_EQ(experiments[0], expected);
}

TEST_F(Listings, failedListingWriteLeavesNothingOfIt)
{
    // Saved in a separate, earlier write, so there is an older face to fall back to. Undoing the
    // failed write must bring back this name, not merely remove the new one.
    database.saveStoreApps({face("Old name")});
    // The second change names an app that does not exist: its insert fails last of all.
    EXPECT_THROW(database.saveListing(day("2026-03-10"), mine, "us", listing("Budget", "Plan"),
                                      at("2026-03-10 07:00:00.000"), face("Budget"),
                                      {listingChange(mine, ListingField::name, "2026-03-10"),
                                       listingChange(mine + 1, ListingField::name, "2026-03-10")},
                                      true, reading("2026-03-10", 4.6)),
                 StorageError);
    // Snapshot, face, rating and the first change are valid on their own, so if they were
    // committed separately one of these checks would find a leftover row.
    EXPECT_EQ(database.snapshot(mine, "us", day("2026-03-10")), std::nullopt);
    EXPECT_EQ(database.storeApp(Store::appStore, "100", "us")->name, "Old name");
    EXPECT_EQ(rowCount(database, "rating_day"), 0);
    EXPECT_EQ(rowCount(database, "change_event"), 0);
    EXPECT_EQ(rowCount(database, "experiment"), 0);
}

TEST_F(Listings, experimentOpensOnlyWhenAskedForAndForAListingTextChange)
{
    // One row of the table: the changed fields in order, the flag given to saveListing, and
    // whether an experiment should result.
    struct Case {
        std::vector<ListingField> fields;
        bool opens;
        bool expected;
    };
    // Version and icon changes do not open an experiment even with the flag set, nor does an empty
    // list, and a keywords change does not without the flag. In the last case the promotional text
    // at index 0 is passed over and the description hash at index 1 opens the experiment.
    for (const auto& [fields, opens, expected] :
         {Case{{ListingField::version, ListingField::icon}, true, false}, Case{{}, true, false},
          Case{{ListingField::keywords}, false, false},
          Case{{ListingField::promotionalText, ListingField::descriptionHash,
                ListingField::shortDescription},
               true,
               true}}) {
        // A new database for each case, because the experiments are counted without an app filter
        // and one left from an earlier case would be counted too.
        auto fresh = TalliskDatabase::inMemory();
        const auto app = fresh.write([](Connection& c) { return addApp(c, Store::mac, "1"); });
        std::vector<ChangeEvent> changes;
        for (const auto field : fields)
            changes.push_back(listingChange(app, field, "2026-03-10"));
        const auto stored = fresh.saveListing(day("2026-03-10"), app, "us", listing("A", "B"),
                                              at("2026-03-10 07:00:00.000"), std::nullopt, changes,
                                              opens, std::nullopt);
        // Changes are stored whether or not they open an experiment.
        EXPECT_EQ(stored.size(), changes.size());
        const auto experiments = fresh.experiments(std::nullopt);
        ASSERT_EQ(experiments.size(), expected ? 1u : 0u);
        if (expected) {
            // Index 1 is valid here because the only case that expects an experiment has three
            // changes.
            EXPECT_EQ(experiments[0].changeID, stored[1].id);
        }
    }
}

TEST_F(Listings, verdictIsDueTwentyEightCalendarDaysLater)
{
    // January 31 plus 28 days is February 28, as 2026 is not a leap year. The count crosses a
    // month end, so arithmetic on the day number alone would fail.
    database.saveListing(
        day("2026-01-31"), mine, "us", listing("A", "B"), at("2026-01-31 07:00:00.000"),
        std::nullopt, {listingChange(mine, ListingField::name, "2026-01-31")}, true, std::nullopt);
    EXPECT_EQ(database.experiments(mine).at(0).verdictOn, day("2026-02-28"));
}

TEST_F(Listings, savingTheSameDayAgainReplacesSnapshotAndRatingButKeepsEveryChange)
{
    // Both rounds use the same app, country and days; only the listing name and the rating differ,
    // so the values read back tell which round won.
    for (const auto& [name, rating] : {std::pair{"First", 4.1}, std::pair{"Second", 4.2}}) {
        // The rating belongs to March 9 while the listing is saved for March 10, which shows that
        // a reading is filed under its own day, not the day of the save.
        database.saveListing(day("2026-03-10"), mine, "us", listing(name, "Plan"),
                             at("2026-03-10 07:00:00.000"), std::nullopt,
                             {listingChange(mine, ListingField::name, "2026-03-10")}, false,
                             reading("2026-03-09", rating));
    }
    EXPECT_EQ(rowCount(database, "snapshot"), 1);
    EXPECT_EQ(database.snapshot(mine, "us", day("2026-03-10")), listing("Second", "Plan"));
    // The reading is kept under its own day, without a count, as not exact.
    EXPECT_EQ(
        database.ratingReadings(mine, day("2026-03-09"), day("2026-03-09")),
        (std::map<std::string, std::vector<RatingReading>>{{"us", {reading("2026-03-09", 4.2)}}}));
    // The two events are equal apart from their ids. Changes are appended, so saving a day twice
    // with the same change list records it twice.
    const auto changes = database.changes(mine, "us");
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_NE(changes[0].id, changes[1].id);
}

TEST_F(Listings, lastSnapshotIsTheLatestStrictlyBeforeTheDay)
{
    // The listing's name is its day, so the result reveals which row was picked. The taken time is
    // the same throughout, leaving only the day to order by.
    for (const auto* on : {"2026-03-01", "2026-03-05", "2026-03-10", "2026-03-12"})
        database.saveSnapshot(day(on), mine, "us", listing(on, ""), at("2026-03-10 07:00:00.000"));
    // March 9 is nearer to March 10 than March 5 is, so this row would win if the country were not
    // part of the lookup.
    database.saveSnapshot(day("2026-03-09"), mine, "gb", listing("gb", ""),
                          at("2026-03-10 07:00:00.000"));

    using Dated = DatedSnapshot;
    // The snapshot of March 10 itself is excluded and the one of March 12 is too late, which
    // leaves March 5.
    EXPECT_EQ(database.lastSnapshot(mine, "us", day("2026-03-10")),
              (Dated{day("2026-03-05"), listing("2026-03-05", "")}));
    // March 1 is the earliest day saved, so nothing lies strictly before it, and an empty result
    // is returned, not an error.
    EXPECT_EQ(database.lastSnapshot(mine, "us", day("2026-03-01")), std::nullopt);
    EXPECT_EQ(database.lastSnapshot(mine, "fr", day("2026-03-10")), std::nullopt);
}

TEST_F(Listings, unreadableSnapshotsFailTheirReads)
{
    database.write([&](Connection& c) {
        Statement s(c, "INSERT INTO snapshot (day, app_id, country, fields, taken_at) VALUES "
                       "(?, ?, ?, ?, '2026-03-10 07:00:00.000')");
        // This row is readable. It is there so that the later checks can tell a failed read from
        // one that quietly falls back to an older snapshot.
        s.bindAll("2026-03-01", mine, "us", "{\"fields\":{\"name\":\"A\"}}");
        s.run();
        // SQLite refuses new bindings on a statement that has been stepped until it is reset.
        s.reset();
        s.bindAll("2026-03-05", mine, "us", "not json");
        s.run();
        s.reset();
        // The malformed day still sorts before 2026-03-06 as text, so the query finds the row and
        // it is the day parser that has to reject it.
        s.bindAll("2026-03-01x", mine, "gb", "{\"fields\":{}}");
        s.run();
    });
    EXPECT_THROW(database.snapshot(mine, "us", day("2026-03-05")), DecodingError);
    // The latest row before March 6 is the broken one of March 5. The read must throw instead of
    // returning the good row of March 1.
    EXPECT_THROW(database.lastSnapshot(mine, "us", day("2026-03-06")), DecodingError);
    EXPECT_EQ(corruptDetail([&] { database.lastSnapshot(mine, "gb", day("2026-03-06")); }),
              "snapshot day");
}

TEST_F(Listings, changesAndExperimentsListInDayThenIdOrder)
{
    const auto other = database.write([](Connection& c) { return addApp(c, Store::mac, "2"); });
    // Saved first but dated last, so ids and days disagree and the expected order can come only
    // from sorting by day first.
    const auto late = database.save(listingChange(mine, ListingField::name, "2026-03-12", "gb"));
    const auto early = database.save(listingChange(mine, ListingField::name, "2026-03-10", "us"));
    const auto sameDay = database.save(listingChange(mine, ListingField::icon, "2026-03-12", "us"));
    const auto elsewhere = database.save(listingChange(other, ListingField::name, "2026-03-11"));

    // March 10 comes first; the two events of March 12 then follow by id, so the gb one, saved
    // earlier, precedes the us one. The other app's change of March 11 is left out.
    EXPECT_EQ(database.changes(mine, std::nullopt),
              (std::vector<ChangeEvent>{early, late, sameDay}));
    EXPECT_EQ(database.changes(mine, "us"), (std::vector<ChangeEvent>{early, sameDay}));

    // The later experiment is saved first for the same reason, and without an app filter the list
    // covers both apps.
    const auto second = database.save(experiment(*elsewhere.id, other, "2026-03-11", "2026-04-08"));
    const auto first = database.save(experiment(*early.id, mine, "2026-03-10", "2026-04-07"));
    EXPECT_EQ(database.experiments(std::nullopt), (std::vector<Experiment>{first, second}));
    EXPECT_EQ(database.experiments(other), (std::vector<Experiment>{second}));
}

TEST_F(Listings, unreadableChangeOrExperimentFailsTheWholeList)
{
    // A good change and a good experiment are stored before the bad ones, so a reader that skipped
    // bad rows would return a shorter list and these checks would fail.
    const auto event = database.save(listingChange(mine, ListingField::name, "2026-03-10"));
    database.save(experiment(*event.id, mine, "2026-03-10", "2026-04-07"));
    database.write([&](Connection& c) {
        // The field name cannot be read back as a listing field. Its day, March 11, puts it after
        // the good change, so the read fails even though its first row is fine.
        c.execute("INSERT INTO change_event (app_id, country, field, day) VALUES (" +
                  std::to_string(mine) + ", 'us', 'title', '2026-03-11')");
        // Here the opening day is valid and only the verdict day is no date, so both days must be
        // parsed strictly.
        c.execute("INSERT INTO experiment (change_id, app_id, country, opened_on, verdict_on) "
                  "VALUES (" +
                  std::to_string(*event.id) + ", " + std::to_string(mine) +
                  ", 'us', '2026-03-10', 'later')");
    });
    EXPECT_EQ(corruptDetail([&] { database.changes(mine, std::nullopt); }), "change_event");
    EXPECT_EQ(corruptDetail([&] { database.experiments(std::nullopt); }), "experiment");
}

} // namespace
} // namespace tallisk
