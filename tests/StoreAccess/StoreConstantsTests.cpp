#include "StoreAccess/StoreConstants.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

// The stores tell clients apart by these texts; a stray character changes the page they send.
TEST(StoreConstants, userAgentsHaveTheirExactLengths)
{
    EXPECT_EQ(StoreConstants::appStoreUA.size(), 80u);
    EXPECT_EQ(StoreConstants::safariUA.size(), 114u);
    EXPECT_EQ(StoreConstants::chromeUA.size(), 114u);
}

} // namespace
} // namespace tallisk
