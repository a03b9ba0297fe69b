/*
 * Joins pieces in two passes: the first sums the lengths so that the reserve covers every append
 * of the second.
 */
#include "Text/Concatenation.h"

namespace tallisk {

std::string concatenated(std::initializer_list<std::string_view> pieces)
{
    std::size_t size = 0;
    for (const auto piece : pieces)
        size += piece.size();
    std::string text;
    text.reserve(size);
    for (const auto piece : pieces)
        text += piece;
    return text;
}

} // namespace tallisk
