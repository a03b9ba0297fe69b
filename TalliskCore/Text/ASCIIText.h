#pragma once

#include <optional>
#include <string>
#include <string_view>

// Character work for texts of protocols and codes (header names, hosts, country and language
// codes, ids, escapes), where only ASCII counts: a byte outside A-Z, a-z and 0-9 is never a letter
// or a digit here and passes through every mapping unchanged, whatever the locale. Texts that
// people write go through Text/UnicodeText.h instead.
namespace tallisk {

constexpr bool isASCIIDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr bool isASCIILetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool isASCIIAlphanumeric(char c)
{
    return isASCIILetter(c) || isASCIIDigit(c);
}

constexpr char lowercasedASCII(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char uppercasedASCII(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string lowercasedASCII(std::string_view text);
std::string uppercasedASCII(std::string_view text);

// The value of one hexadecimal digit, in either case; none for any other character.
std::optional<int> hexDigitValue(char c);

} // namespace tallisk
