/*
 * Builds address pieces one byte at a time with plain ASCII range checks, so the results don't
 * depend on the process locale.
 */
#include "StoreAccess/Detail/AddressText.h"

namespace tallisk::AddressText {
namespace {

bool isUnreserved(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

} // namespace

std::string percentEncoded(std::string_view text, std::string_view alsoAllowed)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // An allowed "%" would pass through unescaped, so text that is already escaped needs care:
        // by default "%20" becomes "%2520".
        if (isUnreserved(c) || alsoAllowed.find(c) != std::string_view::npos) {
            out += c;
            continue;
        }
        // Where char is signed, a byte past ASCII is negative and would index outside kHex. Each
        // byte of "é" (C3 A9) is escaped alone, giving "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += kHex[byte >> 4];
        out += kHex[byte & 0x0F];
    }
    return out;
}

std::string lowercasedCode(std::string_view code)
{
    std::string out(code);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string uppercasedCode(std::string_view code)
{
    std::string out(code);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

} // namespace tallisk::AddressText
