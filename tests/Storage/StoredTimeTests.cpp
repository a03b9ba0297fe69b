/*
 * Checks that a stored time reads back and writes out unchanged, and that years beyond the clock's
 * range come back as nullopt.
 */
#include "Storage/StoredTime.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

TEST(StoredTime, readsOnlyTimesTheClockCanHold)
{
    const auto noon = instantFromStored("2026-03-10 12:00:00.250");
    ASSERT_TRUE(noon);
    EXPECT_EQ(storedInstant(*noon), "2026-03-10 12:00:00.250");
    for (const auto* text : {"2300-01-01 00:00:00", "1600-01-01 00:00:00.000"})
        EXPECT_EQ(instantFromStored(text), std::nullopt) << text;
}

} // namespace
} // namespace tallisk
