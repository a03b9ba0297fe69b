/*
 * Runs an Astro export through planning and applying against an in-memory database. The plan
 * counts what an import would add, and applying returns the same plan after writing the rows, so
 * the tests compare the two and then look in the tables. Applying works on a database or inside a
 * write the caller has already opened. The rest covers a repeated import, rows that are left out,
 * rollback and the naming of weeks.
 */
#include "MCP/AstroImport.h"

#include "Records/KeywordNotes.h"
#include "Storage/Connection.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"

#include "Support/RunKit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace tallisk {
namespace {

constexpr Day kImportToday{2024, 6, 3};
// 07:33:20 UTC on 3 June 2024, the same day as `kImportToday`; change the two together.
const std::chrono::system_clock::time_point kImportNow{std::chrono::seconds(1'717'400'000)};

// Lines given to `exportOf` must fill these nine columns in this order, with empty cells kept as
// commas.
constexpr std::string_view kHeader =
    "App Name,App Id,Platform,Keyword,Store Domain,Popularity,Last Update,Note,Tags\n";

AstroImport::Export exportOf(std::string_view lines)
{
    return AstroImport::read(std::string(kHeader) + std::string(lines));
}

// A table name cannot be a bound parameter, so it is joined into the text; pass only literals.
std::int64_t countOf(TalliskDatabase& db, const char* table)
{
    return db.read([&](Connection& c) {
        Statement s(c, std::string("SELECT COUNT(*) FROM ") + table);
        s.step();
        return s.int64(0);
    });
}

const AstroImport::Export kTide = exportOf(
    "Tide Log,123456789,iPhone,tide chart,US,42,2024-05-08 23:30:00 +0000,Check weekly,Travel\n");

TEST(AstroImportApply, importsAnAppItsSearchPopularityNoteAndTagOnceOnly)
{
    auto db = TalliskDatabase::inMemory();
    const auto preview = AstroImport::plan(kTide, db);
    EXPECT_EQ(preview.searches, 1);
    EXPECT_EQ(preview.popularities, 1);
    EXPECT_EQ(preview.notes, 1);
    EXPECT_EQ(preview.tagged, 1);
    ASSERT_EQ(preview.apps.size(), 1u);
    EXPECT_TRUE(preview.apps[0].isNew);
    EXPECT_EQ(preview.apps[0].name, "Tide Log");

    // Equality with the earlier plan also shows that planning wrote nothing: had it done so, the
    // search would now count as already tracked.
    EXPECT_EQ(AstroImport::apply(kTide, db, kImportToday, kImportNow), preview);
    const auto apps = db.apps();
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps[0].store, Store::appStore);
    EXPECT_TRUE(apps[0].isMine);
    const auto trackings = db.trackings();
    ASSERT_EQ(trackings.size(), 1u);
    EXPECT_EQ(trackings[0].since, kImportToday);
    EXPECT_EQ(trackings[0].phrase.market.country, "us");
    const auto week = db.read([](Connection& c) {
        Statement s(c, "SELECT week, country, term, popularity, source FROM popularity");
        EXPECT_TRUE(s.step());
        return s.text("week") + " " + s.text("country") + " " + s.text("term") + " " +
               std::to_string(s.int64("popularity")) + " " + s.text("source");
    });
    // The week comes from the row's own last update, Wednesday 8 May 2024, and is named by the
    // Sunday before it. The day of the import plays no part, though it is what the tracking's
    // start uses above.
    EXPECT_EQ(week, "2024-05-05 us tide chart 42 astro");
    const auto notes = db.keywordNotes().conceptNote(trackings[0].concept_.id.value());
    EXPECT_EQ(notes.note, "Check weekly");
    EXPECT_EQ(notes.tags, std::vector<std::string>{"Travel"});

    // Planning the same file again finds the search tracked and nothing left to add. Applying it
    // again must leave one row in each table, not a second copy.
    const auto again = AstroImport::plan(kTide, db);
    EXPECT_EQ(again.searches, 0);
    EXPECT_EQ(again.alreadyTracked, 1);
    EXPECT_EQ(again.popularities, 0);
    EXPECT_EQ(again.notes + again.tagged, 0);
    AstroImport::apply(kTide, db, kImportToday, kImportNow);
    EXPECT_EQ(countOf(db, "app"), 1);
    EXPECT_EQ(countOf(db, "phrase"), 1);
    EXPECT_EQ(countOf(db, "tracking"), 1);
    EXPECT_EQ(countOf(db, "popularity"), 1);
    EXPECT_EQ(db.keywordNotes().conceptNote(trackings[0].concept_.id.value()).note, "Check weekly");
}

TEST(AstroImportApply, foldsCaseTwinsAndListsWhatItLeavesOut)
{
    auto db = TalliskDatabase::inMemory();
    // The first two rows differ only in case, so they make one search and one tag, which keeps the
    // first spelling, "Travel". The other rows import nothing and are listed instead: by app name,
    // or by id where the name is empty, by store for Android, and by lower-case country code for
    // ZZ.
    const auto file = exportOf("Tide Log,123456789,iPhone,Tide Chart,US,,,,Travel\n"
                               "Tide Log,123456789,iPhone,tide chart,US,,,,travel\n"
                               "Soon,12345,iPhone,tides,US,,,,\n"
                               ",12a456,iPhone,tides,US,,,,\n"
                               "Droid,com.tide,Android,tides,US,,,,\n"
                               "Tide Log,123456789,iPhone,tides,ZZ,,,,\n");
    const auto preview = AstroImport::plan(file, db);
    EXPECT_EQ(preview.searches, 1);
    EXPECT_EQ(preview.tagged, 1);
    EXPECT_EQ(preview.unreleased, (std::vector<std::string>{"Soon", "12a456"}));
    EXPECT_EQ(preview.otherStores,
              (std::vector<AstroImport::Plan::OtherStore>{{"Droid", "android"}}));
    EXPECT_EQ(preview.outside, std::vector<std::string>{"zz"});
    AstroImport::apply(file, db, kImportToday, kImportNow);
    const auto notes = db.keywordNotes();
    ASSERT_EQ(notes.byConcept.size(), 1u);
    EXPECT_EQ(notes.byConcept.begin()->second.tags, std::vector<std::string>{"Travel"});
}

TEST(AstroImportApply, aFailureHalfWayLeavesTheDatabaseAsItWas)
{
    auto db = TalliskDatabase::inMemory();
    // Uses the overload that takes the open connection, so the import belongs to this write. The
    // throw comes after the import has finished, and everything it wrote must go with the write.
    EXPECT_THROW(db.write([&](Connection& c) {
        AstroImport::apply(kTide, c, kImportToday, kImportNow);
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    EXPECT_EQ(countOf(db, "app"), 0);
    EXPECT_EQ(countOf(db, "tracking"), 0);
    EXPECT_EQ(countOf(db, "popularity"), 0);
}

// A week runs from Sunday 00:00 UTC. The 5th of May 2024 is a Sunday, so its first hour already
// opens the new week, while noon on Saturday the 4th still belongs to the week of 28 April.
TEST(AstroImportApply, namesAWeekByItsSundayInUTC)
{
    using namespace std::chrono;
    const auto moment = [](int day, int hour) {
        return sys_days{year{2024} / May / day} + hours{hour};
    };
    EXPECT_EQ(AstroImport::week(moment(8, 23)), "2024-05-05");
    EXPECT_EQ(AstroImport::week(moment(5, 0)), "2024-05-05");
    EXPECT_EQ(AstroImport::week(moment(4, 12)), "2024-04-28");
}

} // namespace
} // namespace tallisk
