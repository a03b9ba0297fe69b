#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"

#include "Support/TemporaryFolder.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <string>

namespace tallisk {
namespace {

// Every statement SQLite holds prepared on the connection, in use or kept.
int preparedOn(Connection& c)
{
    int count = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(c.handle(), nullptr); s != nullptr;
         s = sqlite3_next_stmt(c.handle(), s))
        ++count;
    return count;
}

TEST(StatementCache, aTextRunManyTimesIsPreparedOnce)
{
    auto database = TalliskDatabase::inMemory();
    database.setSetting("k", "v");
    database.read([](Connection& c) {
        const int before = preparedOn(c);
        for (int i = 0; i < 100; ++i) {
            Statement s(c, "SELECT value FROM setting WHERE key = ? AND length(?) >= 0");
            s.bindAll("k", std::to_string(i));
            ASSERT_TRUE(s.step());
            EXPECT_EQ(s.text("value"), "v");
        }
        EXPECT_EQ(preparedOn(c) - before, 1);
    });
    // Every public query reuses the statements kept from the previous access.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(database.setting("k"), "v");
}

TEST(StatementCache, aReusedStatementStartsFreshAndTwoOfOneTextStayApart)
{
    auto database = TalliskDatabase::inMemory();
    database.read([](Connection& c) {
        constexpr std::string_view kText = "SELECT value, ? AS given FROM json_each('[1,2,3]')";
        {
            Statement first(c, kText);
            first.bind(1, 7);
            ASSERT_TRUE(first.step());
            // Left after its first row, with a value bound.
        }
        Statement again(c, kText);
        ASSERT_TRUE(again.step());
        EXPECT_EQ(again.int64("value"), 1);
        EXPECT_TRUE(again.isNull("given"));

        // A second Statement of the same text while the first is still in use.
        Statement other(c, kText);
        other.bind(1, 9);
        ASSERT_TRUE(other.step());
        ASSERT_TRUE(other.step());
        EXPECT_EQ(other.int64("value"), 2);
        ASSERT_TRUE(again.step());
        EXPECT_EQ(again.int64("value"), 2);
        EXPECT_TRUE(again.isNull("given"));
        EXPECT_EQ(other.int64("given"), 9);
    });
}

TEST(StatementCache, keepsNoMoreThanItsCapacity)
{
    auto database = TalliskDatabase::inMemory();
    database.read([](Connection& c) {
        for (std::size_t i = 0; i < StatementCache::kCapacity + 50; ++i) {
            Statement s(c, "SELECT " + std::to_string(i));
            ASSERT_TRUE(s.step());
        }
        EXPECT_EQ(c.statements().size(), StatementCache::kCapacity);
        EXPECT_LE(preparedOn(c), static_cast<int>(StatementCache::kCapacity) + 2);
    });
}

TEST(StatementCache, aKeptStatementDoesNotHoldTheReadersSnapshot)
{
    // On a file, a reader that kept a statement left mid-way would still see the old rows.
    testing::TemporaryFolder folder;
    TalliskDatabase database(folder / "tallisk.sqlite", std::chrono::seconds(5));
    database.setSetting("a", "1");
    database.setSetting("b", "1");
    database.read([](Connection& c) {
        Statement s(c, "SELECT value FROM setting ORDER BY key");
        ASSERT_TRUE(s.step());
    });
    database.setSetting("a", "2");
    EXPECT_EQ(database.setting("a"), "2");
}

} // namespace
} // namespace tallisk
