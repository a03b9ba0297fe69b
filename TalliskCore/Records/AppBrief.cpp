/*
 * Trims before it cuts, so outer blanks use up none of the limit.
 */
#include "Records/AppBrief.h"

#include "Text/UnicodeText.h"

namespace tallisk {

std::string AppBrief::fitted(std::string_view text)
{
    return std::string(firstCharacters(trimmedWhitespace(text), limit));
}

} // namespace tallisk
