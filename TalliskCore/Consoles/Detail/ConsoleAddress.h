#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallisk::consoleAddress {

// An absolute address as the URL parser reads it. `port` is always filled, with the scheme's
// default when the address names none, so that two spellings of one origin compare equal.
struct Parts {
    std::string full;   // as the parser writes it back
    std::string scheme; // lower case
    std::string host;   // lower case
    std::string port;
    std::string path;  // percent-encoded, as written
    std::string query; // without "?", percent-encoded, as written; empty when none
};

// None for a text that is no absolute address with a host. `reference` is resolved against `base`
// when given (a redirect's Location). Texts holding a control character are refused: they would not
// be the address the parser read.
std::optional<Parts> parse(std::string_view reference, const std::string* base = nullptr);

// Scheme, host and port equal.
bool sameOrigin(const Parts& a, const Parts& b);

// The value of the first query item named exactly `name` (names compared after decoding),
// percent-decoded, "+" kept as it is. None when there is no such item or it has no "=".
std::optional<std::string> firstItemValue(std::string_view query, std::string_view name);

// Whether a request path goes out as it is checked: printable ASCII only (ICU's "$" also matches
// before a final line break), and no segment "." or ".." that would be removed or climb a level on
// the way.
bool plainPath(std::string_view path);

} // namespace tallisk::consoleAddress
