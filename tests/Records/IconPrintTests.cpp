/*
 * Checks the hex text of an icon print and the tolerant comparison of two prints. A print of 192
 * bytes becomes 384 digits, and fromText accepts that length alone.
 */
#include "Records/IconPrint.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace tallisk {
namespace {

TEST(IconPrint, textIsTwoLowerCaseDigitsPerByteAndReadsBack)
{
    IconPrint print;
    // The cast wraps at 256, so high byte values occur too; the first four bytes 0, 7, 14 and 21
    // give "00070e15".
    for (int i = 0; i < 192; ++i)
        print.colours.push_back(static_cast<std::uint8_t>(i * 7));
    const auto text = print.text();
    EXPECT_EQ(text.size(), 384u);
    EXPECT_EQ(text.substr(0, 8), "00070e15");
    EXPECT_EQ(IconPrint::fromText(text), print);

    std::string upper = text;
    for (auto& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(IconPrint::fromText(upper), print);
}

TEST(IconPrint, onlyA384DigitTextIsAPrint)
{
    const std::string good(384, 'a');
    EXPECT_TRUE(IconPrint::fromText(good).has_value());
    EXPECT_EQ(IconPrint::fromText(good.substr(1)), std::nullopt);
    EXPECT_EQ(IconPrint::fromText(good + "a"), std::nullopt);
    // This text and the next have the right length, so the character that is no hex digit must be
    // what refuses them.
    EXPECT_EQ(IconPrint::fromText(std::string(383, 'a') + "g"), std::nullopt);
    EXPECT_EQ(IconPrint::fromText(std::string(382, 'a') + "-1"), std::nullopt);
    EXPECT_EQ(IconPrint::fromText(""), std::nullopt);
}

TEST(IconPrint, looksLikeWhileEveryByteDiffersByLessThan32)
{
    const IconPrint base{std::vector<std::uint8_t>(192, 100)};
    auto near = base;
    for (std::size_t i = 0; i < near.colours.size(); i += 2)
        near.colours[i] = 131;
    // Index 1 was skipped by the loop, so 69 and 131 probe a difference of 31 on both sides of
    // 100.
    near.colours[1] = 69;
    EXPECT_TRUE(base.looksLike(near));
    EXPECT_TRUE(near.looksLike(base));

    auto far = base;
    far.colours[191] = 132;
    EXPECT_FALSE(base.looksLike(far));
    far.colours[191] = 68;
    EXPECT_FALSE(far.looksLike(base));

    // Only the positions both prints have count.
    EXPECT_TRUE(base.looksLike(IconPrint{{110, 90}}));
    EXPECT_TRUE(base.looksLike(IconPrint{}));
}

} // namespace
} // namespace tallisk
