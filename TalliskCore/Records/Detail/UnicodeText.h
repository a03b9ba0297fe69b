#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Unicode work the records need, locale-free throughout. Input is UTF-8; ill-formed bytes read as
// U+FFFD.
namespace tallisk::detail {

// Full Unicode lower-casing with no locale rules ("İ" becomes "i̇", not a Turkish "i").
std::string lowercased(std::string_view text);
// Full Unicode upper-casing with no locale rules.
std::string uppercased(std::string_view text);
// Canonical composition (NFC).
std::string composed(std::string_view text);
// The pieces between runs of Unicode white space (line breaks included); no empty pieces.
std::vector<std::string_view> whitespaceSeparated(std::string_view text);
// Blanks (Unicode category Zs) and tabs removed from both ends; line breaks stay.
std::string_view trimmedBlanksAndTabs(std::string_view text);
// Unicode white space, line breaks included, removed from both ends.
std::string_view trimmedWhitespace(std::string_view text);
// The first `count` user-perceived characters (extended grapheme clusters); the whole text when
// it has no more.
std::string_view firstCharacters(std::string_view text, std::size_t count);

} // namespace tallisk::detail
