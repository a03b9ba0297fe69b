#pragma once

#include <string_view>
#include <vector>

namespace tallisk::detail {

// The pieces of a text cut at every space U+0020, empty pieces dropped. Only that space cuts: the
// keyword field's words keep a tab or a no-break space inside them.
inline std::vector<std::string_view> spacePieces(std::string_view text)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t space = std::min(text.find(' ', start), text.size());
        if (space > start) pieces.push_back(text.substr(start, space - start));
        start = space + 1;
    }
    return pieces;
}

} // namespace tallisk::detail
