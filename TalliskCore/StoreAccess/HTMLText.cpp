/*
 * Turns raw page bytes into valid UTF-8 and reads entities and the page title out of such text.
 * decodeUTF8 works byte by byte, while decodeEntities goes from one "&" to the next, with
 * entityEnd bounding the name and decode finding its character. title cuts out the element's text
 * and hands it to decodeEntities. The calls share no state.
 */
#include "StoreAccess/HTMLText.h"

#include "Text/ASCIIText.h"
#include "Text/UnicodeText.h"

#include <array>
#include <cstdint>

namespace tallisk::HTMLText {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
// An entity name is at most this many characters long; beyond it an "&" is plain text.
constexpr int kLongestName = 9;

// The top two bits 10 mark a byte inside a longer character, so 0x80 to 0xBF pass.
bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// A digit at or above the base is refused: "a" is 10 in base 16 but -1 in base 10.
int digitValue(char c, int base)
{
    const auto value = hexDigitValue(c);
    return value && *value < base ? *value : -1;
}

// Builds the value from left to right, so "8217" runs through 8, 82, 821 and 8217. An empty or
// unreadable number gives nothing, and the entity then stays as text.
std::optional<char32_t> codePoint(std::string_view digits, int base)
{
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        const int digit = digitValue(c, base);
        if (digit < 0) return std::nullopt;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        // Stopping here keeps the 64-bit value from wrapping, however many digits follow.
        if (value > UINT32_MAX) return std::nullopt;
    }
    // Surrogates and values above 0x10FFFF have no valid UTF-8 form, so they must not reach the
    // output.
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
    return static_cast<char32_t>(value);
}

// The character one entity name stands for; names are compared exactly, letter case included.
std::optional<char32_t> decode(std::string_view name)
{
    static constexpr std::array<std::pair<std::string_view, char32_t>, 6> kNamed{{
        {"amp", U'&'},
        {"lt", U'<'},
        {"gt", U'>'},
        {"quot", U'"'},
        {"apos", U'\''},
        {"nbsp", U'\u00A0'},
    }};
    for (const auto& [entity, character] : kNamed)
        if (name == entity) return character;
    // The hexadecimal form is tested first, because "#x1F600" also starts with "#" and would fail
    // as a decimal number.
    if (name.starts_with("#x") || name.starts_with("#X")) return codePoint(name.substr(2), 16);
    if (name.starts_with("#")) return codePoint(name.substr(1), 10);
    return std::nullopt;
}

// The position of the ";" that ends an entity whose name starts at `from`, when the name is short
// enough to be one. Looking no further than that keeps a page full of lone "&" linear.
std::optional<std::size_t> entityEnd(std::string_view text, std::size_t from)
{
    std::size_t at = from;
    for (int characters = 0; at < text.size(); ++characters) {
        // Tested before the length, so a name of exactly nine characters still counts.
        if (text[at] == ';') return at;
        if (characters == kLongestName) return std::nullopt;
        ++at;
        // Steps over the rest of a multi-byte character, so that it counts once.
        while (at < text.size() && isContinuation(static_cast<unsigned char>(text[at])))
            ++at;
    }
    return std::nullopt;
}

} // namespace

std::string decodeUTF8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // Bytes before this index are already in the output; those from here to i are checked but not
    // yet copied, so a valid run goes out in one piece.
    std::size_t validFrom = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = byteAt(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // Length of the sequence and the range its second byte must fall in (Unicode table 3-7).
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // Leads 0x80 to 0xC1 and those above 0xF4 match no branch. Their length stays 0, and they
        // are replaced one byte at a time.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // The narrower second byte keeps out overlong forms after 0xE0 and surrogates after
            // 0xED.
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // Here it keeps out overlong forms after 0xF0 and values above U+10FFFF after 0xF4.
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        }
        // Counts the bytes that fit, at least one so that the loop moves on. For E2 82 41 it stops
        // at 2: one replacement covers E2 82, and 41 is then read afresh as "A".
        std::size_t taken = 1;
        if (length > 0 && i + 1 < bytes.size() && byteAt(i + 1) >= low && byteAt(i + 1) <= high) {
            taken = 2;
            while (taken < length && i + taken < bytes.size() && isContinuation(byteAt(i + taken)))
                ++taken;
        }
        if (length > 0 && taken == length) {
            i += length;
            continue;
        }
        out.append(bytes.substr(validFrom, i - validFrom));
        out.append(kReplacement);
        i += taken;
        validFrom = i;
    }
    out.append(bytes.substr(validFrom));
    return out;
}

std::string decodeEntities(std::string_view text)
{
    if (text.find('&') == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t scan = 0;
    while (true) {
        const auto amp = text.find('&', scan);
        if (amp == std::string_view::npos) {
            out.append(text.substr(scan));
            return out;
        }
        out.append(text.substr(scan, amp - scan));
        const auto end = entityEnd(text, amp + 1);
        if (!end) {
            // With no ";" near enough, just the "&" is consumed, so an entity further on is still
            // found.
            out += '&';
            scan = amp + 1;
            continue;
        }
        if (const auto character = decode(text.substr(amp + 1, *end - amp - 1)))
            appendUTF8(out, *character);
        else
            out.append(text.substr(amp, *end + 1 - amp));
        // Going on behind the ";" keeps decoded text from being decoded again: "&amp;lt;" gives
        // "&lt;".
        scan = *end + 1;
    }
}

std::optional<std::string> title(std::string_view page)
{
    const auto open = page.find("<title");
    if (open == std::string_view::npos) return std::nullopt;
    // The search starts behind the six characters of the tag's opening, so attributes may stand
    // before the ">".
    const auto close = page.find('>', open + 6);
    if (close == std::string_view::npos) return std::nullopt;
    const auto end = page.find("</title>", close + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return decodeEntities(page.substr(close + 1, end - close - 1));
}

} // namespace tallisk::HTMLText
