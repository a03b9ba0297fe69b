#include "Records/AppBrief.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

std::string repeated(std::string_view piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST(AppBriefFitted, trimsWhiteSpaceAndLineBreaksAtBothEnds)
{
    EXPECT_EQ(AppBrief::fitted("  Plans meals.\n"), "Plans meals.");
    EXPECT_EQ(AppBrief::fitted("\u00a0\t\r\n a  b \u2028"), "a  b");
    EXPECT_EQ(AppBrief::fitted(" \n\u3000"), "");
}

TEST(AppBriefFitted, keepsFiveHundredUserPerceivedCharacters)
{
    EXPECT_EQ(AppBrief::fitted(repeated("a", 600)), repeated("a", 500));
    EXPECT_EQ(AppBrief::fitted(repeated("é", 500)), repeated("é", 500));

    // A family emoji of seven code points as the 500th character stays whole.
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
    EXPECT_EQ(AppBrief::fitted(repeated("a", 499) + family + "tail"), repeated("a", 499) + family);
    // A letter with a combining accent is one character.
    EXPECT_EQ(AppBrief::fitted(repeated("e\u0301", 501)), repeated("e\u0301", 500));
}

} // namespace
} // namespace tallisk
