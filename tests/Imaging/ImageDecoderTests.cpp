/*
 * Checks that encoded image bytes are recognised, measured from their header and decoded to RGBA,
 * and that bad bytes end in a particular ImageError case. The parameterised tests take a generator
 * for a format, build an image, then decode it whole and again with its end cut off. The plain
 * tests go through failureOf, which turns the thrown error into a value to compare, and feed it
 * headers with no pixels behind them or bytes of no supported format.
 */
#include "Imaging/ImageDecoder.h"

#include "Support/ImageSamples.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>

namespace tallisk {
namespace {

using testing::jpegImage;
using testing::pngHeaderOnly;
using testing::pngImage;
using testing::webpImage;

struct FormatCase {
    const char* name;
    std::function<std::string(int, int, std::uint32_t)> make;
    ImageFormat format;
    int tolerance;   // per channel: JPEG is lossy
    std::size_t cut; // bytes off the end that leave the header whole but lose pixel data
};
void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name;
}

class DecodeFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DecodeFormat, readsTheSizeFromTheHeaderAndDecodesToRGBA)
{
    // The sides differ so that a swapped width and height would show. The colour reads as red,
    // green, blue, alpha from the top byte down.
    const auto bytes = GetParam().make(20, 17, 0x3366CCFF);
    EXPECT_EQ(ImageDecoder::header(bytes), (ImageHeader{GetParam().format, 20, 17}));

    const auto image = ImageDecoder::decode(bytes);
    EXPECT_EQ(image.width, 20);
    EXPECT_EQ(image.height, 17);
    // This stops the test on a wrong size, because the loop below indexes from size() - 4, which
    // would wrap around on an empty buffer.
    ASSERT_EQ(image.rgba.size(), 20u * 17u * 4u);
    const std::uint8_t expected[4] = {0x33, 0x66, 0xCC, 0xFF};
    // Looks at the first and the last pixel, bytes 0 and 1356 of 1360, so a decode that stopped
    // early would show at the end.
    for (const std::size_t at : {std::size_t{0}, image.rgba.size() - 4})
        for (std::size_t channel = 0; channel < 4; ++channel)
            EXPECT_LE(std::abs(image.rgba[at + channel] - expected[channel]), GetParam().tolerance)
                << "byte " << at + channel;
}

TEST_P(DecodeFormat, aCutImageIsDamaged)
{
    const auto bytes = GetParam().make(64, 64, 0x102030FF);
    try {
        // The header stays whole; the pixels' end is missing.
        ImageDecoder::decode(bytes.substr(0, bytes.size() - GetParam().cut));
        ADD_FAILURE() << "decoded a cut image";
    } catch (const ImageError& error) {
        EXPECT_EQ(error.errorCase(), ImageError::Case::damaged);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, DecodeFormat,
                         ::testing::Values(FormatCase{"png", pngImage, ImageFormat::png, 0, 20},
                                           FormatCase{"jpeg", jpegImage, ImageFormat::jpeg, 3, 20},
                                           FormatCase{"webp", webpImage, ImageFormat::webp, 0, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

ImageError::Case failureOf(const std::string& bytes)
{
    try {
        ImageDecoder::decode(bytes);
    } catch (const ImageError& error) {
        return error.errorCase();
    }
    // Reached when nothing was thrown. The recorded failure fails the test even where the caller
    // expected the damaged case returned below.
    ADD_FAILURE() << "decoded";
    return ImageError::Case::damaged;
}

// A JPEG whose first frame header claims this size, and nothing after it.
std::string jpegHeaderOnly(std::uint16_t width, std::uint16_t height)
{
    std::string bytes("\xFF\xD8", 2);
    // The length is passed because the literal holds zero bytes, and a string built without it
    // would end at the first one.
    bytes += std::string("\xFF\xE0\x00\x04\x00\x00", 6); // an application segment first
    bytes += std::string("\xFF\xC0\x00\x11\x08", 5);
    // Height goes before width, high byte first: 50000 is 0xC350, so C3 is written and then 50.
    bytes += static_cast<char>(height >> 8);
    bytes += static_cast<char>(height & 0xFF);
    bytes += static_cast<char>(width >> 8);
    bytes += static_cast<char>(width & 0xFF);
    bytes += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return bytes;
}

TEST(ImageDecoder, refusesAbsurdSizesOnTheHeadersWord)
{
    // Reading the header reports the huge size without judging it; the limit belongs to decoding.
    EXPECT_EQ(ImageDecoder::header(jpegHeaderOnly(60000, 50000)),
              (ImageHeader{ImageFormat::jpeg, 60000, 50000}));
    EXPECT_EQ(failureOf(jpegHeaderOnly(60000, 50000)), ImageError::Case::tooLarge);
    EXPECT_EQ(failureOf(pngHeaderOnly(100000, 100000)), ImageError::Case::tooLarge);
    EXPECT_EQ(failureOf(pngHeaderOnly(0xFFFFFFFF, 1)), ImageError::Case::tooLarge);
    // Each side within bounds, the area not.
    EXPECT_EQ(failureOf(pngHeaderOnly(8000, 8000)), ImageError::Case::tooLarge);
    // A small size passes the limit, so decoding goes on and fails on the missing pixels instead.
    EXPECT_EQ(failureOf(pngHeaderOnly(16, 16)), ImageError::Case::damaged);
    EXPECT_EQ(failureOf(pngHeaderOnly(0, 0)), ImageError::Case::damaged);
}

TEST(ImageDecoder, bytesOfNoKnownFormatAreNotAnImage)
{
    EXPECT_EQ(ImageDecoder::header("<html>Not found</html>"), std::nullopt);
    EXPECT_EQ(failureOf(""), ImageError::Case::notAnImage);
    EXPECT_EQ(failureOf("<html>Not found</html>"), ImageError::Case::notAnImage);
    EXPECT_EQ(failureOf(std::string("\xFF\xD8\xFF\xD9", 4)), ImageError::Case::notAnImage);
    // A RIFF container marked WEBP isn't enough when no readable image header follows.
    EXPECT_EQ(failureOf(std::string("RIFF\x10\x00\x00\x00WEBPjunk", 16)),
              ImageError::Case::notAnImage);
    EXPECT_EQ(failureOf(std::string("GIF89a\x10\x00\x10\x00", 10)), ImageError::Case::notAnImage);
}

} // namespace
} // namespace tallisk
