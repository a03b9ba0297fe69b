/*
 * Checks NameOrder as the comparison of a stable sort, with numbers, case and accents mixed.
 */
#include "Text/NameOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tallisk {
namespace {

TEST(NameOrder, ignoresLetterCaseAndComparesNumbersByValue)
{
    // Écho stands before echo here, so a sort that ignored accents would leave it first.
    std::vector<std::string> names{"App 10", "app 2", "App 1", "Écho", "Zèbre", "echo"};
    const NameOrder order;
    std::stable_sort(names.begin(), names.end(),
                     [&](const std::string& a, const std::string& b) { return order(a, b); });
    EXPECT_EQ(names,
              (std::vector<std::string>{"App 1", "app 2", "App 10", "echo", "Écho", "Zèbre"}));
}

TEST(NameOrder, namesDifferingOnlyInCaseAreEqualSoAStableSortKeepsThem)
{
    const NameOrder order;
    // False both ways round means the two names are equivalent.
    EXPECT_FALSE(order("Puddle", "puddle"));
    EXPECT_FALSE(order("puddle", "Puddle"));
    EXPECT_TRUE(order("puddle", "puddles"));
}

} // namespace
} // namespace tallisk
