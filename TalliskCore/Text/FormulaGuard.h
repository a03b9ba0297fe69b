#pragma once

#include <string_view>

namespace tallisk::FormulaGuard {

// Whether a spreadsheet could read a cell as a formula, so a writer of tables for spreadsheets
// puts an apostrophe in front of it. True when the text opens with an invisible character other
// than the plain space (it could hide a formula from the eye), or when its first visible
// character is "=", "+", "-", "@" or one of their full-width or small forms. The empty text and a
// text of invisible characters only need no mark.
bool needsMark(std::string_view text);

// White space of any kind, control and format characters, line and paragraph separators: spaces
// of every width, tabs, line breaks, zero-width characters, direction marks, the byte-order mark.
bool isInvisible(char32_t scalar);

} // namespace tallisk::FormulaGuard
