#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// The colour fingerprint of an app icon: red, green and blue of each pixel of an 8 x 8 rendition,
// top row first (192 bytes). Kept by store and size-free image identity, so an icon whose print is
// known is compared without downloading it again.
struct IconPrint {
    std::vector<std::uint8_t> colours;

    // Each byte as two lower-case hexadecimal digits: 384 characters for a print of an image.
    std::string text() const;
    // The print of a stored text: exactly 384 characters, each pair a hexadecimal byte in either
    // letter case; none for anything else.
    static std::optional<IconPrint> fromText(std::string_view text);
    // Whether the two icons look alike: every colour byte the two prints both have differs by
    // less than 32 (two prints with no byte in common look alike).
    bool looksLike(const IconPrint& other) const;

    bool operator==(const IconPrint&) const = default;
};

} // namespace tallisk
