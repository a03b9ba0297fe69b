/*
 * Holds the reply rules by store; compare `length`, which trims before counting, with
 * `replyLength`, not the raw text's size.
 */
#include "Records/ReviewLimits.h"

#include "Text/UnicodeText.h"

namespace tallisk::ReviewLimits {

int replyLength(Store store)
{
    return isApple(store) ? 5970 : 350;
}

bool canDelete(Store store)
{
    return isApple(store);
}

std::size_t length(std::string_view text)
{
    return characterCount(trimmedWhitespace(text));
}

} // namespace tallisk::ReviewLimits
