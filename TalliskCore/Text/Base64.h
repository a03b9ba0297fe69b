#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

// Standard Base64 (RFC 4648 section 4) with "=" padding.
std::string base64Encode(std::string_view bytes);
// The URL form that signed tokens use: "-" and "_" for "+" and "/", and no padding.
std::string base64URLEncode(std::string_view bytes);
// Strict standard Base64: a length that is a multiple of four, at most two "=" and only at the
// end, and no character outside the alphabet (white space included). None for anything else.
std::optional<std::string> base64Decode(std::string_view text);

} // namespace tallisk
