#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallisk::HTMLText {

// The bytes of a store page as UTF-8 text: every ill-formed sequence (each maximal part of one)
// becomes U+FFFD, so the readers never see invalid text.
std::string decodeUTF8(std::string_view bytes);

// Replaces the character entities a store writes ("&amp;", "&nbsp;", "&#8217;", "&#x1F600;" ...) in
// one pass; unknown or broken entities stay as they stand. Never fails.
std::string decodeEntities(std::string_view text);

// The text of the page's first title element (the tag written in small letters) with its entities
// decoded and nothing trimmed; nothing when the tag or its end is missing.
std::optional<std::string> title(std::string_view page);

} // namespace tallisk::HTMLText
