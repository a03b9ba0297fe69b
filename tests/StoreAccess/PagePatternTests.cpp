/*
 * Checks that a pattern search gives views into the searched text and survives costly or invalid
 * patterns.
 */
#include "StoreAccess/PagePattern.h"

#include <gtest/gtest.h>

#include <string>

namespace tallisk {
namespace {

TEST(PagePattern, groupsPointIntoTheUTF8Text)
{
    const PagePattern pattern{R"(«(\w+)» (x)?(\d+))"};
    const std::string text = "día «Café» 42 fin";
    const auto match = pattern.firstMatch(text);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->whole, "«Café» 42");
    ASSERT_EQ(match->groups.size(), 3u);
    EXPECT_EQ(match->groups[0], "Café");
    EXPECT_EQ(match->groups[1], std::nullopt) << "a group that took no part";
    EXPECT_EQ(match->groups[2], "42");
    // Comparing addresses proves that the match is a view and not a copy, so the text must outlive
    // it.
    EXPECT_EQ(match->whole.data(), text.data() + text.find("«"));
    EXPECT_FALSE(pattern.firstMatch("nothing here"));
}

TEST(PagePattern, aRunawayMatchCountsAsNoMatch)
{
    // Without a b in the text, the nested repeats can split the 64 letters in exponentially many
    // ways.
    const PagePattern pattern{"(a+)+b", 100};
    EXPECT_FALSE(pattern.firstMatch(std::string(64, 'a')));
}

TEST(PagePattern, refusesAnInvalidPattern)
{
    EXPECT_THROW(PagePattern{"(unclosed"}, std::invalid_argument);
}

} // namespace
} // namespace tallisk
