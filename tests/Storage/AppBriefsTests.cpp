/*
 * Exercises the brief text kept for an app, through saveBrief, brief and briefs on an in-memory
 * database. The fixture gives each test a fresh database with one app in it, and the saves hang
 * off that app's id. Together the tests pin how a text is trimmed, cut and replaced, that a blank
 * one deletes, and that a brief cannot exist without its app.
 */
#include "Records/AppBrief.h"
#include "Storage/Statement.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

#include "QueryTestKit.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace tallisk {
namespace {

using testing::addApp;
using testing::at;

class AppBriefs : public ::testing::Test {
protected:
    TalliskDatabase database = TalliskDatabase::inMemory();
    // Declared after database because members are built in declaration order and this initialiser
    // already writes to it.
    std::int64_t appID =
        database.write([](Connection& c) { return addApp(c, Store::appStore, "1", "Mine", true); });
};

TEST_F(AppBriefs, savingStoresTheTrimmedTextAndReplacesTheLastBrief)
{
    EXPECT_TRUE(database.briefs().empty());
    database.saveBrief(appID, "  Plans a week of meals.\n", at("2026-12-01 08:00:00.000"));
    database.saveBrief(appID, "  Plans meals and shopping.\n", at("2026-12-02 08:00:00.000"));

    const AppBrief expected{.appID = appID,
                            .text = "Plans meals and shopping.",
                            .updated = at("2026-12-02 08:00:00.000")};
    EXPECT_EQ(database.brief(appID), expected);
    EXPECT_EQ(database.briefs(), (std::map<std::int64_t, AppBrief>{{appID, expected}}));
}

TEST_F(AppBriefs, aLongTextKeepsItsFirstFiveHundredCharacters)
{
    // The limit counts what a reader sees as one character: 499 x's plus the flag make 500, so
    // both code points of the flag stay and the y's go. A cut at 500 bytes or code points would
    // split the flag.
    const std::string flag = "\U0001F1EB\U0001F1F7"; // one character of two code points
    std::string text(499, 'x');
    database.saveBrief(appID, text + flag + std::string(100, 'y'), at("2026-12-01 08:00:00.000"));
    EXPECT_EQ(database.brief(appID)->text, text + flag);
}

TEST_F(AppBriefs, aBlankTextDeletesTheBrief)
{
    database.saveBrief(appID, "Plans meals.", at("2026-12-01 08:00:00.000"));
    database.saveBrief(appID, " \n\t\n", at("2026-12-02 08:00:00.000"));
    EXPECT_EQ(database.brief(appID), std::nullopt);
    // The brief is already gone here, so deleting nothing must not be an error.
    EXPECT_NO_THROW(database.saveBrief(appID, "", at("2026-12-03 08:00:00.000")));
}

TEST_F(AppBriefs, deletingTheAppDeletesItsBrief)
{
    database.saveBrief(appID, "Plans meals.", at("2026-12-01 08:00:00.000"));
    database.write([&](Connection& c) {
        Statement s(c, "DELETE FROM app WHERE id = ?");
        s.bind(1, appID);
        s.run();
    });
    EXPECT_TRUE(database.briefs().empty());
}

TEST_F(AppBriefs, aBriefForNoAppFailsOnTheForeignKey)
{
    try {
        // The fixture adds a single app, so the next id belongs to none.
        database.saveBrief(appID + 1, "Plans meals.", at("2026-12-01 08:00:00.000"));
        FAIL() << "saved a brief without an app";
    } catch (const StorageError& error) {
        EXPECT_EQ(error.resultCode(), SQLITE_CONSTRAINT);
    }
}

} // namespace
} // namespace tallisk
