/*
 * Pins the byte-wise ASCII helpers: case mapping, the letter and alphanumeric checks, and hex
 * digit values, with nullopt for a character that is no hex digit.
 */
#include "Text/ASCIIText.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

TEST(ASCIIText, mapsOnlyASCIILettersAndLeavesOtherBytesAlone)
{
    EXPECT_EQ(lowercasedASCII("ÉTÉ Content-Type 42"), "ÉtÉ content-type 42");
    EXPECT_EQ(uppercasedASCII("fr-ca_é"), "FR-CA_é");
    // 0xC3 is the first UTF-8 byte of É, no letter by itself.
    EXPECT_FALSE(isASCIILetter('\xC3'));
    EXPECT_FALSE(isASCIIAlphanumeric('_'));
}

TEST(ASCIIText, hexDigitValueTakesEitherCase)
{
    EXPECT_EQ(hexDigitValue('0'), 0);
    EXPECT_EQ(hexDigitValue('9'), 9);
    EXPECT_EQ(hexDigitValue('a'), 10);
    EXPECT_EQ(hexDigitValue('F'), 15);
    EXPECT_EQ(hexDigitValue('g'), std::nullopt);
    EXPECT_EQ(hexDigitValue(' '), std::nullopt);
}

} // namespace
} // namespace tallisk
