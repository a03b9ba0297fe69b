#include "Measurement/IconFingerprint.h"

#include "Imaging/ImageDecoder.h"

#include <array>

namespace tallisk::IconFingerprint {

namespace {

constexpr std::size_t kSide = 8;

// The source rows (or columns) that cell `cell` covers: at least two, since the picture has at
// least 16.
std::size_t cellStart(std::size_t cell, std::size_t length)
{
    return cell * length / kSide;
}

} // namespace

std::optional<IconPrint> print(const Pixels& pixels)
{
    if (pixels.width < minimumSide || pixels.height < minimumSide) return std::nullopt;
    if (pixels.rgba.size() / 4 / pixels.width < pixels.height) return std::nullopt;

    IconPrint result;
    result.colours.reserve(kSide * kSide * 3);
    for (std::size_t cellY = 0; cellY < kSide; ++cellY) {
        const auto top = cellStart(cellY, pixels.height);
        const auto bottom = cellStart(cellY + 1, pixels.height);
        for (std::size_t cellX = 0; cellX < kSide; ++cellX) {
            const auto left = cellStart(cellX, pixels.width);
            const auto right = cellStart(cellX + 1, pixels.width);
            // Sums of colour over white, in 1/255 units, so that nothing rounds before the end.
            std::array<std::uint64_t, 3> sums{};
            for (auto y = top; y < bottom; ++y) {
                const auto* row = pixels.rgba.data() + y * pixels.width * 4;
                for (auto x = left; x < right; ++x) {
                    const auto* pixel = row + x * 4;
                    const std::uint64_t alpha = pixel[3];
                    for (std::size_t c = 0; c < 3; ++c)
                        sums[c] += pixel[c] * alpha + 255 * (255 - alpha);
                }
            }
            const std::uint64_t divisor = (bottom - top) * (right - left) * 255;
            for (const auto sum : sums)
                result.colours.push_back(static_cast<std::uint8_t>((sum + divisor / 2) / divisor));
        }
    }
    return result;
}

std::optional<IconPrint> print(std::string_view image)
{
    // A refused or damaged image only means "no print"; the size check comes before decoding.
    const auto header = ImageDecoder::header(image);
    if (!header || header->width < static_cast<std::int64_t>(minimumSide) ||
        header->height < static_cast<std::int64_t>(minimumSide))
        return std::nullopt;
    try {
        const auto decoded = ImageDecoder::decode(image);
        return print(Pixels{static_cast<std::size_t>(decoded.width),
                            static_cast<std::size_t>(decoded.height), decoded.rgba});
    } catch (const ImageError&) {
        return std::nullopt;
    }
}

} // namespace tallisk::IconFingerprint
