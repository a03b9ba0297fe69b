/*
 * Reduces a keyword to one comparable form; leading and trailing blanks vanish because only words
 * are joined.
 */
#include "MCP/KeywordForm.h"

#include "Text/TextFolding.h"
#include "Text/UnicodeText.h"

namespace tallisk {

std::string keywordForm(std::string_view text)
{
    const auto folded = searchFolded(composed(text));
    std::string form;
    for (const auto word : whitespaceSeparated(folded)) {
        if (!form.empty()) form += ' ';
        form += word;
    }
    return form;
}

} // namespace tallisk
