#include "Records/IconPrint.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace tallisk {
namespace {

TEST(IconPrint, textIsTwoLowerCaseDigitsPerByteAndReadsBack)
{
    IconPrint print;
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
    EXPECT_EQ(IconPrint::fromText(std::string(383, 'a') + "g"), std::nullopt);
    EXPECT_EQ(IconPrint::fromText(std::string(382, 'a') + "-1"), std::nullopt);
    EXPECT_EQ(IconPrint::fromText(""), std::nullopt);
}

} // namespace
} // namespace tallisk
