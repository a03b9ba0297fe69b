/*
 * Checks base64 both ways in the standard alphabet, the encoder's URL form, and inputs the decoder
 * must refuse.
 */
#include "Text/Base64.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

TEST(Base64, encodesAndDecodesTheStandardVectors)
{
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(base64Encode(bytes), text);
        EXPECT_EQ(base64Decode(text), bytes);
    }
    // These bytes split into the 6-bit values 62, 63, 62, 63, written - and _ here instead of +
    // and /.
    EXPECT_EQ(base64URLEncode("\xfb\xff\xbf"), "-_-_");
    EXPECT_EQ(base64URLEncode("fo"), "Zm8");
}

TEST(Base64, strictDecodingRefusesAnythingOutsideTheForm)
{
    // Missing padding, white space, misplaced padding, text after the padding, and the URL
    // alphabet's own characters.
    for (const char* text : {"Zm9", "Zm9v\n", "Zm 9v", "Zg=a", "Z===", "Zg==Zm9v", "Zm9-", "Zm9_"})
        EXPECT_EQ(base64Decode(text), std::nullopt) << text;
}

} // namespace
} // namespace tallisk
