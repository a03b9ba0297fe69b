#pragma once

#include "Records/IconPrint.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tallisk::IconFingerprint {

// A decoded picture: 8-bit red, green, blue and alpha per pixel (alpha not premultiplied), rows
// top first, no padding between rows.
struct Pixels {
    std::size_t width = 0;
    std::size_t height = 0;
    std::span<const std::uint8_t> rgba; // width * height * 4 bytes
};

// The smallest icon a print is made of, in both directions.
inline constexpr std::size_t minimumSide = 16;

// The print of a picture: drawn over opaque white (transparent parts read as white) and scaled to
// 8 x 8 by averaging each cell's pixels. None for a picture under 16 pixels in either direction
// or whose bytes do not match its size.
std::optional<IconPrint> print(const Pixels& pixels);
// The print of an image's bytes (PNG, JPEG or WebP; its first frame). None for bytes that do not
// decode or a picture under 16 pixels in either direction.
std::optional<IconPrint> print(std::string_view image);

} // namespace tallisk::IconFingerprint
