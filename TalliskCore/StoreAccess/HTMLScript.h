#pragma once

#include <optional>
#include <string_view>

namespace tallisk::HTMLScript {

// The text between the end of the first exact occurrence of `marker` (typically an opening script
// tag with its attributes) and the next "</script>", untrimmed; nothing when either is missing.
// Found by plain text search, not by reading the page as a document: the stores' pages are read the
// way they are written, whatever a document parser would make of them. The result points into
// `page`, which must outlive it.
std::optional<std::string_view> body(std::string_view marker, std::string_view page);

} // namespace tallisk::HTMLScript
