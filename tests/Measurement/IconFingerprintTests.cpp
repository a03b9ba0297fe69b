/*
 * Checks that IconFingerprint::print lays a picture over white, averages it into an 8 x 8 grid of
 * RGB cells (192 bytes) and refuses pictures that are too small or cut short. Each test fills a
 * Picture, may repaint single pixels with set, and passes the view from pixels to print.
 */
#include "Measurement/IconFingerprint.h"

#include <gtest/gtest.h>

#include <vector>

namespace tallisk {
namespace {

struct Picture {
    std::size_t width;
    std::size_t height;
    std::vector<std::uint8_t> rgba;

    Picture(std::size_t w, std::size_t h, std::array<std::uint8_t, 4> fill) : width(w), height(h)
    {
        for (std::size_t i = 0; i < w * h; ++i)
            rgba.insert(rgba.end(), fill.begin(), fill.end());
    }
    void set(std::size_t x, std::size_t y, std::array<std::uint8_t, 4> colour)
    {
        // Rows lie one after another, 4 bytes a pixel: in a 16-wide picture (1, 1) starts at byte
        // 68. x and y must lie inside the picture.
        std::copy(colour.begin(), colour.end(),
                  rgba.begin() + static_cast<long>((y * width + x) * 4));
    }
    // The result views rgba without owning it, so the Picture must outlive it.
    IconFingerprint::Pixels pixels() const { return {width, height, rgba}; }
};

TEST(IconFingerprint, transparentPartsReadAsWhite)
{
    const Picture clear{32, 32, {0, 0, 0, 0}};
    EXPECT_EQ(IconFingerprint::print(clear.pixels()),
              (IconPrint{std::vector<std::uint8_t>(192, 255)}));

    // Half-transparent black over white is mid grey.
    const Picture veiled{16, 16, {0, 0, 0, 128}};
    const auto print = IconFingerprint::print(veiled.pixels());
    ASSERT_TRUE(print);
    // 255 * (255 - 128) / 255 = 127.
    EXPECT_EQ(print->colours.front(), 127);
}

TEST(IconFingerprint, cellsAverageTheirPixelsInMemoryOrder)
{
    // 16 x 16: each cell is 2 x 2. The top-left cell is half red; the last cell is blue.
    Picture picture{16, 16, {0, 0, 0, 255}};
    picture.set(0, 0, {255, 0, 0, 255});
    picture.set(1, 1, {255, 0, 0, 255});
    for (std::size_t y = 14; y < 16; ++y)
        for (std::size_t x = 14; x < 16; ++x)
            picture.set(x, y, {0, 0, 255, 255});
    const auto print = IconFingerprint::print(picture.pixels());
    ASSERT_TRUE(print);
    ASSERT_EQ(print->colours.size(), 192u);
    // Two of four pixels are red: 255 * 2 / 4 = 127.5, rounded up to 128.
    EXPECT_EQ((std::vector<std::uint8_t>(print->colours.begin(), print->colours.begin() + 6)),
              (std::vector<std::uint8_t>{128, 0, 0, 0, 0, 0}));
    EXPECT_EQ((std::vector<std::uint8_t>(print->colours.end() - 3, print->colours.end())),
              (std::vector<std::uint8_t>{0, 0, 255}));
}

TEST(IconFingerprint, picturesUnder16PixelsOrShortOfBytesHaveNone)
{
    EXPECT_EQ(IconFingerprint::print(Picture{15, 200, {1, 2, 3, 255}}.pixels()), std::nullopt);
    EXPECT_EQ(IconFingerprint::print(Picture{200, 15, {1, 2, 3, 255}}.pixels()), std::nullopt);
    EXPECT_TRUE(IconFingerprint::print(Picture{16, 16, {1, 2, 3, 255}}.pixels()));

    const Picture whole{16, 16, {1, 2, 3, 255}};
    auto cut = whole.pixels();
    // Drops the last pixel, leaving 1,020 of 1,024 bytes.
    cut.rgba = cut.rgba.first(cut.rgba.size() - 4);
    EXPECT_EQ(IconFingerprint::print(cut), std::nullopt);
}

} // namespace
} // namespace tallisk
