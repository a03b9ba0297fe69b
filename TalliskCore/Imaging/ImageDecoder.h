#pragma once

#include "Base/TalliskError.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

enum class ImageFormat { png, jpeg, webp };

// What an image's header says, read before a single pixel is decoded.
struct ImageHeader {
    ImageFormat format = ImageFormat::png;
    std::int64_t width = 0;
    std::int64_t height = 0;

    bool operator==(const ImageHeader&) const = default;
};

// An image decoded to 8-bit RGBA, row after row with no padding: 4 × width × height bytes.
struct DecodedImage {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::vector<std::uint8_t> rgba;

    bool operator==(const DecodedImage&) const = default;
};

// Why bytes did not decode. `notAnImage`: no PNG, JPEG or WebP header could be read; `tooLarge`:
// the header claims more pixels than any icon or screenshot has; `damaged`: the header is fine
// but the pixels do not decode.
class ImageError final : public TalliskError {
public:
    enum class Case { notAnImage, tooLarge, damaged };

    static ImageError notAnImage();
    static ImageError tooLarge(std::int64_t width, std::int64_t height);
    static ImageError damaged(ImageFormat format);

    Case errorCase() const noexcept { return m_case; }

private:
    ImageError(Case errorCase, std::string text);

    Case m_case;
};

// Decoding of the images the stores serve (icons, screenshots), which are outside input: the size
// is read from the header and checked before any pixel memory is taken. PNG, JPEG and WebP only.
// Pure and safe from any thread.
namespace ImageDecoder {

// Neither side may exceed this, nor the area the product of the two.
inline constexpr std::int64_t maxSide = 8192;
inline constexpr std::int64_t maxPixels = std::int64_t{4096} * 4096;

// The format and size the header gives; none when the bytes open with no header of the three
// formats that can be read.
std::optional<ImageHeader> header(std::string_view bytes);
// Whether a size (never negative) is within the limits; an empty image fails as damaged.
bool acceptable(std::int64_t width, std::int64_t height);
// The first image of the bytes; throws ImageError. An animated WebP does not decode.
DecodedImage decode(std::string_view bytes);

} // namespace ImageDecoder

} // namespace tallisk
