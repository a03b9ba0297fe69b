/*
 * Reads DER elements one after another from a byte string, and uses that to take the key out of
 * its PKCS #8 wrapping. pkcs1() opens the outer SEQUENCE, then steps through its content with a
 * second position; expect() adds a tag check to read().
 */
#include "Consoles/DER.h"

namespace tallisk::DER {

namespace {

constexpr std::uint8_t kSequence = 0x30;
constexpr std::uint8_t kInteger = 0x02;
constexpr std::uint8_t kOctetString = 0x04;

std::optional<Element> expect(std::string_view bytes, std::size_t& position, std::uint8_t tag)
{
    auto element = read(bytes, position);
    if (!element || element->tag != tag) return std::nullopt;
    return element;
}

} // namespace

std::optional<Element> read(std::string_view bytes, std::size_t& position)
{
    if (position + 1 >= bytes.size()) return std::nullopt;
    const auto tag = static_cast<std::uint8_t>(bytes[position]);
    const auto first = static_cast<std::uint8_t>(bytes[position + 1]);
    std::size_t start = position + 2;
    std::size_t length = first;
    // Long form: the low seven bits count the length bytes that follow, high byte first. 82 01 0A
    // means two bytes and a length of 1 * 256 + 10 = 266.
    if (first >= 0x80) {
        const std::size_t count = first & 0x7F;
        if (count == 0 || count > 4 || start + count > bytes.size()) return std::nullopt;
        length = 0;
        for (std::size_t i = 0; i < count; ++i)
            length = length << 8 | static_cast<std::uint8_t>(bytes[start + i]);
        start += count;
    }
    // Compared by subtraction, since start + length could wrap where size_t has 32 bits; start is
    // at most the size here.
    if (length > bytes.size() - start) return std::nullopt;
    position = start + length;
    return Element{tag, std::string(bytes.substr(start, length))};
}

std::optional<std::string> pkcs1(std::string_view pkcs8)
{
    std::size_t position = 0;
    const auto info = expect(pkcs8, position, kSequence);
    if (!info) return std::nullopt;
    std::size_t inside = 0;
    if (!expect(info->content, inside, kInteger) || !expect(info->content, inside, kSequence))
        return std::nullopt;
    auto key = expect(info->content, inside, kOctetString);
    if (!key) return std::nullopt;
    return std::move(key->content);
}

} // namespace tallisk::DER
