/*
 * Converts bytes to Base64 and back by way of 24-bit groups: three bytes become four 6-bit
 * alphabet indices, and decoding reverses that. The decoding table is derived from the same
 * alphabet string that the encoder indexes, so the two directions cannot drift apart. The URL form
 * is made by rewriting the standard output, and the decoder takes the standard form only.
 */
#include "Text/Base64.h"

#include <array>
#include <cstdint>

namespace tallisk {

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Indexed by the unsigned byte value, with -1 for bytes outside the alphabet. "=" is one of them,
// so the decoder deals with it before the lookup.
constexpr std::array<std::int8_t, 256> kValues = [] {
    std::array<std::int8_t, 256> values{};
    values.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return values;
}();

} // namespace

std::string base64Encode(std::string_view bytes)
{
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t at = 0;
    for (; at + 3 <= bytes.size(); at += 3) {
        // Without the step through unsigned char, a byte from 0x80 up could be sign-extended and
        // overwrite the bits of its neighbours.
        const std::uint32_t group =
            static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at]) << 16 |
                                       static_cast<unsigned char>(bytes[at + 1]) << 8 |
                                       static_cast<unsigned char>(bytes[at + 2]));
        out += kAlphabet[group >> 18 & 63];
        out += kAlphabet[group >> 12 & 63];
        out += kAlphabet[group >> 6 & 63];
        out += kAlphabet[group & 63];
    }
    const std::size_t left = bytes.size() - at;
    if (left > 0) {
        std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at]))
                              << 16;
        if (left == 2)
            group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
        out += kAlphabet[group >> 18 & 63];
        out += kAlphabet[group >> 12 & 63];
        // One byte left fills two characters, two bytes fill three: "M" gives "TQ==" and "Ma"
        // gives "TWE=".
        out += left == 2 ? kAlphabet[group >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::string base64URLEncode(std::string_view bytes)
{
    std::string out = base64Encode(bytes);
    while (!out.empty() && out.back() == '=')
        out.pop_back();
    for (char& c : out) {
        if (c == '+') c = '-';
        if (c == '/') c = '_';
    }
    return out;
}

std::optional<std::string> base64Decode(std::string_view text)
{
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t at = 0; at < text.size(); at += 4) {
        const bool last = at + 4 == text.size();
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const char c = text[at + i];
            std::int8_t value = 0;
            if (c == '=') {
                // Padding must be the unbroken tail of the last group. In "AB=C" the count is 1,
                // so only i = 3 may be "=", and the one at i = 2 is refused.
                if (!last || i < 4 - padding) return std::nullopt;
            } else {
                value = kValues[static_cast<unsigned char>(c)];
                if (value < 0) return std::nullopt;
            }
            group = group << 6 | static_cast<std::uint32_t>(value);
        }
        out += static_cast<char>(group >> 16 & 0xFF);
        // A "=" added six zero bits to the group, so the bytes it stands for are left out.
        if (!last || padding < 2) out += static_cast<char>(group >> 8 & 0xFF);
        if (!last || padding < 1) out += static_cast<char>(group & 0xFF);
    }
    return out;
}

} // namespace tallisk
