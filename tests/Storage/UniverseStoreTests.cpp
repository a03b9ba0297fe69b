/*
 * Checks that UniverseStore keeps one search result per entry and day in a database file and gives
 * it back after the store is closed and opened again.
 */
#include "Storage/UniverseStore.h"

#include "Storage/Statement.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::TemporaryFolder;

TEST(UniverseStore, savesOneRowPerEntryAndDayAndReadsItBack)
{
    TemporaryFolder folder;
    // The two folders do not exist yet, so the store has to create them.
    const auto path = folder / "new" / "folder" / "universe.sqlite";
    const Day day{2026, 3, 2};
    const UniverseEntry clock{Store::googlePlay, "us", "en-US", "clock"};
    const UniverseEntry empty{Store::appStore, "fr", "fr", "zzzz"};
    const auto at = std::chrono::sys_days{std::chrono::year{2026} / 3 / 2} + std::chrono::hours{9};
    {
        UniverseStore store(path);
        EXPECT_TRUE(store.done(day).empty());
        SearchPage first;
        first.ids = {"com.a.b"};
        store.save(day, clock, first, at);
        SearchPage second;
        second.ids = {"com.c.d", "com.e.f"};
        second.totalCount = 2;
        second.spellCorrection = "clocks";
        // The second save for the same entry and day replaces the first, so com.a.b must not come
        // back.
        store.save(day, clock, second, at);
        store.save(day, empty, SearchPage{}, at);
    }
    // The first store was closed at the end of the block, so this one reads what reached the file.
    UniverseStore reopened(path);
    EXPECT_EQ(reopened.done(day), (std::set<std::string>{clock.key(), empty.key()}));
    // A search without results still counts as done, with an empty list.
    EXPECT_EQ(reopened.lists(day), (std::map<std::string, std::vector<std::string>>{
                                       {clock.key(), {"com.c.d", "com.e.f"}}, {empty.key(), {}}}));
    EXPECT_TRUE(reopened.done(day.adding(1)).empty());

    Connection file(path.string(), Connection::Mode::readOnly, std::chrono::seconds{1});
    Statement row{file, "SELECT total, corrected, searched_at FROM serp WHERE keyword = ?"};
    row.bind(1, "clock");
    ASSERT_TRUE(row.step());
    EXPECT_EQ(row.optionalInt64("total"), 2);
    EXPECT_EQ(row.optionalText("corrected"), "clocks");
    EXPECT_EQ(row.text("searched_at"), "2026-03-02T09:00:00Z");
    // An absent total or correction is stored as NULL, not as 0 or an empty text.
    Statement bare{file, "SELECT total, corrected FROM serp WHERE keyword = 'zzzz'"};
    ASSERT_TRUE(bare.step());
    EXPECT_TRUE(bare.isNull("total"));
    EXPECT_TRUE(bare.isNull("corrected"));
}

} // namespace
} // namespace tallisk
