/*
 * Checks how recordCanary merges repeated records and how canaries lists those of one day. A
 * record is identified by day, market and kind, and its verdict may be absent. Recording the same
 * key again updates the stored row instead of adding one.
 */
#include "Records/CanaryRecord.h"
#include "Storage/TalliskDatabase.h"

#include "Storage/StorageSeeds.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::at;

const Day kCanariesDay{2026, 3, 2};

TEST(Canaries, aCheckWithoutVerdictKeepsTheStoredVerdict)
{
    auto database = TalliskDatabase::inMemory();
    database.recordCanary({kCanariesDay, "ios:fr", "crosscheck", false, "order differs", at(0)});
    // No verdict means the check could not decide, so the earlier false stays while the text and
    // time move on to the newer record. A new verdict does replace the old one, as the next record
    // shows.
    database.recordCanary(
        {kCanariesDay, "ios:fr", "crosscheck", std::nullopt, "no answer", at(60)});
    EXPECT_EQ(database.canaries(kCanariesDay),
              (std::vector<CanaryRecord>{
                  {kCanariesDay, "ios:fr", "crosscheck", false, "no answer", at(60)}}));

    database.recordCanary({kCanariesDay, "ios:fr", "crosscheck", true, "same order", at(120)});
    EXPECT_EQ(database.canaries(kCanariesDay).front().passed, true);

    // A first record without verdict stays without one.
    database.recordCanary({kCanariesDay, "ios:fr", "name:Budget", std::nullopt, "", at(0)});
    // The kind name:Budget sorts after crosscheck, so the new record is the last one.
    EXPECT_EQ(database.canaries(kCanariesDay).back().passed, std::nullopt);
}

TEST(Canaries, aDayListsItsRecordsByMarketThenKind)
{
    auto database = TalliskDatabase::inMemory();
    // Saved out of order on purpose, and with one record on the next day that must not show in
    // this day's list.
    database.recordCanary({kCanariesDay, "ios:us", "crosscheck", true, "", at(0)});
    database.recordCanary({kCanariesDay, "ios:fr", "name:b", true, "", at(0)});
    database.recordCanary({kCanariesDay, "ios:fr", "crosscheck", true, "", at(0)});
    database.recordCanary({kCanariesDay.adding(1), "ios:de", "crosscheck", true, "", at(0)});

    std::vector<std::string> order;
    for (const auto& record : database.canaries(kCanariesDay))
        order.push_back(record.market + " " + record.kind);
    EXPECT_EQ(order, (std::vector<std::string>{"ios:fr crosscheck", "ios:fr name:b",
                                               "ios:us crosscheck"}));
    EXPECT_TRUE(database.canaries(kCanariesDay.adding(-1)).empty());
}

} // namespace
} // namespace tallisk
