/*
 * Upper-cases the first code point of a UTF-8 text and keeps the remaining bytes as they are.
 */
#include "Strings/Capitalised.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace tallisk::Strings {

std::string capitalised(std::string_view text)
{
    int32_t at = 0;
    UChar32 first = 0;
    U8_NEXT(text.data(), at, static_cast<int32_t>(text.size()), first);
    // Malformed UTF-8 at the start gives a negative value.
    if (first < 0) return std::string(text);
    icu::UnicodeString upper(u_toupper(first));
    std::string result;
    upper.toUTF8String(result);
    return result.append(text.substr(static_cast<std::size_t>(at)));
}

} // namespace tallisk::Strings
