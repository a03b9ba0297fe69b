#pragma once

#include <optional>
#include <string_view>

namespace tallisk::PlayPage {

// The 5xx status that a Google error page names in its "Error 5xx (" text; nothing for any other
// page.
std::optional<int> serverError(std::string_view page);

// Whether `text` is a well-formed Android package name: at least two dot-separated pieces of ASCII
// letters, digits and "_", the first beginning with a letter.
bool isPackage(std::string_view text);

} // namespace tallisk::PlayPage
