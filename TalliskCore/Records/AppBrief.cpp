#include "Records/AppBrief.h"

#include "Records/Detail/UnicodeText.h"

namespace tallisk {

std::string AppBrief::fitted(std::string_view text)
{
    return std::string(detail::firstCharacters(detail::trimmedWhitespace(text), limit));
}

} // namespace tallisk
