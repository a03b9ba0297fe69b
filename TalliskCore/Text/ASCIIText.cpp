/*
 * Maps whole texts by applying the header's single-character mappings to a copy, byte by byte, so
 * the length never changes.
 */
#include "Text/ASCIIText.h"

namespace tallisk {

std::string lowercasedASCII(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = lowercasedASCII(c);
    return result;
}

std::string uppercasedASCII(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = uppercasedASCII(c);
    return result;
}

std::optional<int> hexDigitValue(char c)
{
    if (isASCIIDigit(c)) return c - '0';
    // Letters continue after the ten digits: 'b' gives 1 + 10 = 11.
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

} // namespace tallisk
