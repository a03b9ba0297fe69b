#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

struct QueryItem {
    std::string_view name;
    std::string_view value;
};

// `text` as one piece of a store address: every byte other than ASCII letters, digits, "-._~" and
// the characters of `alsoAllowed` as a percent escape with capital hex digits. A "/", "?", "#" or
// "&" in it is escaped unless allowed, so whatever the caller passes stays one piece.
std::string percentEncoded(std::string_view text, std::string_view alsoAllowed = {});
// Percent escapes decoded; a "%" not followed by two hex digits stays as it is written.
std::string percentDecoded(std::string_view text);

// The query text of a store address: "name=value" pairs joined by "&", in the order given. Every
// byte other than ASCII letters, digits and "-._~" is percent-encoded with capital hex digits, so a
// space goes as %20 and a "+" as %2B: the stores read a bare "+" as a space, and a keyword must
// reach them exactly as the user wrote it.
std::string encodedQuery(std::initializer_list<QueryItem> items);
// The same for a list made at run time.
std::string encodedQuery(const std::vector<QueryItem>& items);

// "https://" + host + path, then "?" and the encoded query.
std::string storeAddress(std::string_view host, std::string_view path,
                         std::initializer_list<QueryItem> items);

} // namespace tallisk
