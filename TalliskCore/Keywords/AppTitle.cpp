/*
 * Matches a phrase against app names by term key, first with the whole name and then with the part
 * before its tagline.
 */
#include "Keywords/AppTitle.h"

#include "Text/TextFolding.h"
#include "Text/UnicodeText.h"

namespace tallisk::AppTitle {

bool looksLikeATitle(std::string_view text)
{
    for (const auto separator : separators)
        if (text.find(separator) != std::string_view::npos) return true;
    return false;
}

bool isName(std::string_view term, const std::vector<std::string>& names)
{
    const auto key = termKey(trimmedWhitespace(term));
    if (key.empty()) return false;
    for (const auto& name : names) {
        if (termKey(name) == key) return true;
        auto cut = std::string_view::npos;
        // Takes the lowest position over all separators, not the first one listed: "Foo - Bar:
        // Baz" is cut at " - " and gives "Foo". A separator not found yields npos, the largest
        // value, so it cannot win.
        for (const auto separator : separators)
            cut = std::min(cut, std::string_view{name}.find(separator));
        if (cut == std::string_view::npos) continue;
        const auto head = trimmedWhitespace(std::string_view{name}.substr(0, cut));
        if (!head.empty() && termKey(head) == key) return true;
    }
    return false;
}

} // namespace tallisk::AppTitle
