/*
 * Checks the list of unreleased apps, kept as comma-separated ids in the setting apps.unreleased,
 * and relink, which gives a draft app its real store id and name. The list tests write the setting
 * directly or through setUnreleased, then compare the stored text or the set read from it. One of
 * them uses a database file with two connections, because it needs a second writer holding the
 * write lock. The relink tests look at the changed row or at the error.
 */
#include "Records/TrackedApp.h"
#include "Storage/Statement.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

#include "QueryTestKit.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <thread>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using testing::addApp;
using testing::corruptDetail;

// An empty stored means the setting is never written, which is not the same as a setting holding
// an empty text; both must give an empty set.
struct StoredListCase {
    const char* name;
    std::optional<std::string> stored;
    std::set<std::int64_t> expected;
};

void PrintTo(const StoredListCase& c, std::ostream* out)
{
    *out << c.name;
}

class UnreleasedList : public ::testing::TestWithParam<StoredListCase> {};

TEST_P(UnreleasedList, readsTheNumbersAndSkipsTheRest)
{
    auto database = TalliskDatabase::inMemory();
    if (GetParam().stored) database.setSetting("apps.unreleased", *GetParam().stored);
    EXPECT_EQ(database.unreleasedApps(), GetParam().expected);
}

// Each piece between commas is read by itself, so a bad one does not spoil the rest. In
// "+4,-5,+-6,+,-" one sign before digits is accepted, giving 4 and -5, while a double sign or a
// sign alone is skipped. A blank or a decimal point also rules a piece out.
INSTANTIATE_TEST_SUITE_P(Cases, UnreleasedList,
                         ::testing::Values(StoredListCase{"noSetting", std::nullopt, {}},
                                           StoredListCase{"emptyText", "", {}},
                                           StoredListCase{"damagedPieces", ",3,x,1,,2", {1, 2, 3}},
                                           StoredListCase{"signs", "+4,-5,+-6,+,-", {4, -5}},
                                           StoredListCase{
                                               "blanksAndFractions", " 7,8 ,9.0,10", {10}},
                                           StoredListCase{"beyondSixtyFourBits",
                                                          "9223372036854775807,9223372036854775808",
                                                          {9223372036854775807}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Unreleased, setUnreleasedKeepsTheListSortedAndRewritesItClean)
{
    auto database = TalliskDatabase::inMemory();
    database.setUnreleased(5, true);
    EXPECT_EQ(database.setting("apps.unreleased"), "5");
    database.setUnreleased(2, true);
    EXPECT_EQ(database.setting("apps.unreleased"), "2,5");
    // Ids are ordered as numbers: as text, 17 would come before 2.
    database.setUnreleased(17, true);
    EXPECT_EQ(database.setting("apps.unreleased"), "2,5,17");
    database.setUnreleased(5, false);
    EXPECT_EQ(database.setting("apps.unreleased"), "2,17");
    // Removing an id that is not in the list changes nothing.
    database.setUnreleased(9, false);
    EXPECT_EQ(database.setting("apps.unreleased"), "2,17");
    database.setUnreleased(2, false);
    database.setUnreleased(17, false);
    EXPECT_EQ(database.setting("apps.unreleased"), "");

    database.setSetting("apps.unreleased", ",3,x,1");
    // 1 is already in the list, yet the text is written anew: the empty piece and x are gone and
    // the ids are in order.
    database.setUnreleased(1, true);
    EXPECT_EQ(database.setting("apps.unreleased"), "1,3");
}

// The window and the background agent change the list at the same moment: the agent's change is
// in flight (its write transaction open) when the window marks another app. Reading the list
// before the write lock is held would write back the agent's older list and lose its change.
TEST(Unreleased, aChangeMadeByAnotherProcessMeanwhileIsNotLost)
{
    testing::TemporaryFolder folder;
    const auto path = folder / "tallisk.sqlite";
    TalliskDatabase window(path, 5s);
    window.setUnreleased(1, true);

    // The window's own wait of five seconds lets its write outlast the agent's lock instead of
    // failing as busy.
    Connection agent(path.string(), Connection::Mode::readWrite, 5s);
    agent.execute("BEGIN IMMEDIATE");
    TalliskDatabase::setSetting(agent, "apps.unreleased", "1,7");

    std::thread marking([&] { window.setUnreleased(3, true); });
    // Gives the other thread time to reach the lock. If it gets there later, it reads the
    // committed 1,7, so a slow start does not fail the test.
    std::this_thread::sleep_for(50ms);
    agent.execute("COMMIT");
    marking.join();

    EXPECT_EQ(window.unreleasedApps(), (std::set<std::int64_t>{1, 3, 7}));
}

TEST(Relink, givesTheSameRowTheRealStoreIDAndName)
{
    auto database = TalliskDatabase::inMemory();
    const auto id = database.write([](Connection& c) {
        const auto app = addApp(c, Store::appStore, "draft-1700000000", "My plan", true);
        Statement label(c, "UPDATE app SET label = 'Plan' WHERE id = ?");
        label.bind(1, app);
        label.run();
        c.execute(R"(
            INSERT INTO market (id, store, country, language) VALUES (1, 'ios', 'us', 'en');
            INSERT INTO concept (id, label) VALUES (1, 'meals');
            INSERT INTO phrase (id, concept_id, market_id, text) VALUES (1, 1, 1, 'meals');
        )");
        Statement track(c, "INSERT INTO tracking (app_id, phrase_id, since) "
                           "VALUES (?, 1, '2026-12-01')");
        track.bind(1, app);
        track.run();
        return app;
    });

    const auto relinked = database.relink(id, "6450000001", "Meal Planner");
    EXPECT_EQ(relinked, (TrackedApp{.id = id,
                                    .store = Store::appStore,
                                    .storeID = "6450000001",
                                    .name = "Meal Planner",
                                    .isMine = true,
                                    .label = "Plan"}));
    EXPECT_FALSE(relinked.isDraft());
    // The tracking refers to the app by id, so it still belongs to the app after relink changes
    // the row in place.
    EXPECT_EQ(testing::rowCount(database, "tracking"), 1);
}

TEST(Relink, aMissingAppFailsAndChangesNothing)
{
    auto database = TalliskDatabase::inMemory();
    database.write([](Connection& c) { addApp(c, Store::appStore, "draft-1", "Plan"); });

    EXPECT_EQ(corruptDetail([&] { database.relink(42, "123", "Name"); }), "app 42 gone");
    // The joined value is named app because text() looks a column up by its name.
    const auto name = database.read([](Connection& c) {
        Statement s(c, "SELECT store_id || ' ' || name AS app FROM app");
        s.step();
        return s.text("app");
    });
    EXPECT_EQ(name, "draft-1 Plan");
}

TEST(Relink, toAStoreIDAnotherAppHoldsFailsOnTheUniqueKey)
{
    auto database = TalliskDatabase::inMemory();
    const auto draft = database.write([](Connection& c) {
        addApp(c, Store::appStore, "123", "Taken");
        return addApp(c, Store::appStore, "draft-1", "Plan");
    });
    try {
        database.relink(draft, "123", "Mine");
        FAIL() << "relinked onto a store id in use";
    } catch (const StorageError& error) {
        // The other app already holds 123, so the update breaks the unique key and SQLite's result
        // code comes through in the error.
        EXPECT_EQ(error.resultCode(), SQLITE_CONSTRAINT);
    }
}

} // namespace
} // namespace tallisk
