#pragma once

#include <string>
#include <string_view>

// Pieces of store addresses built as text.
namespace tallisk::AddressText {

// Every byte of `text` other than ASCII letters, digits, "-._~" and the characters of `alsoAllowed`
// as a percent escape with capital hex digits. Whatever the caller passes, it stays one piece of a
// path or query: a "/", "?", "#" or "&" in it is escaped.
std::string percentEncoded(std::string_view text, std::string_view alsoAllowed = {});

// Country and language codes as the stores expect them; only ASCII letters change case, which is
// all a code holds.
std::string lowercasedCode(std::string_view code);
std::string uppercasedCode(std::string_view code);

} // namespace tallisk::AddressText
