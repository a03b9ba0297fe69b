/*
 * Decides from the opening of a text whether a table cell needs a mark, reading code points until
 * the first visible one settles the answer. The public test for invisible characters is also the
 * skip rule of that scan, so a change to it changes which cells get marked.
 */
#include "Text/FormulaGuard.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>

namespace tallisk::FormulaGuard {

namespace {

// "=+-@", their full-width forms and the small equals, plus and hyphen-minus.
constexpr std::array<char32_t, 11> kTriggers{U'=',      U'+',      U'-',      U'@',
                                             U'\uFF1D', U'\uFF0B', U'\uFF0D', U'\uFF20',
                                             U'\uFE66', U'\uFE62', U'\uFE63'};

} // namespace

bool isInvisible(char32_t scalar)
{
    const auto c = static_cast<UChar32>(scalar);
    // The property alone would miss format characters such as the zero-width space U+200B, which
    // the category switch below catches.
    if (u_hasBinaryProperty(c, UCHAR_WHITE_SPACE)) return true;
    switch (u_charType(c)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
        return true;
    default:
        return false;
    }
}

bool needsMark(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t at = 0;
    bool first = true;
    while (at < length) {
        UChar32 c = 0;
        U8_NEXT(bytes, at, length, c);
        // Ill-formed bytes read as the replacement character, which is visible and no trigger.
        const auto scalar = static_cast<char32_t>(c < 0 ? 0xFFFD : c);
        if (isInvisible(scalar)) {
            // Only the very first character counts here: a tab before "5" needs a mark at once,
            // while a space and then a tab are both skipped and "5" decides.
            if (first && scalar != U' ') return true;
            first = false;
            continue;
        }
        return std::find(kTriggers.begin(), kTriggers.end(), scalar) != kTriggers.end();
    }
    return false;
}

} // namespace tallisk::FormulaGuard
