/*
 * Converts an icon's colour bytes to lowercase hex text and back, and compares two prints byte by
 * byte. Reading accepts one fixed length only, while writing takes however many bytes are present.
 */
#include "Records/IconPrint.h"

#include "Text/ASCIIText.h"

#include <algorithm>
#include <cstdlib>

namespace tallisk {

namespace {

constexpr std::size_t kPrintBytes = 192;

} // namespace

std::string IconPrint::text() const
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(colours.size() * 2);
    for (const auto byte : colours) {
        // High half first: 0xA3 is written as "a3".
        out.push_back(kDigits[byte >> 4]);
        out.push_back(kDigits[byte & 0x0F]);
    }
    return out;
}

std::optional<IconPrint> IconPrint::fromText(std::string_view text)
{
    // Exactly 384 characters; the even length also keeps text[i + 1] in range below.
    if (text.size() != kPrintBytes * 2) return std::nullopt;
    IconPrint print;
    print.colours.reserve(kPrintBytes);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const auto high = hexDigitValue(text[i]);
        const auto low = hexDigitValue(text[i + 1]);
        if (!high || !low) return std::nullopt;
        print.colours.push_back(static_cast<std::uint8_t>(*high << 4 | *low));
    }
    return print;
}

bool IconPrint::looksLike(const IconPrint& other) const
{
    const auto common = std::min(colours.size(), other.colours.size());
    for (std::size_t i = 0; i < common; ++i) {
        // One byte is enough to tell prints apart: 100 against 131 still passes, 100 against 132
        // does not.
        if (std::abs(int{colours[i]} - int{other.colours[i]}) >= 32) return false;
    }
    return true;
}

} // namespace tallisk
