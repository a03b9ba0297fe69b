/*
 * Writes the expander's label with the whole list's row count, such as "Show All 12".
 */
#include "Strings/Lists.h"

namespace tallisk::Strings::Lists {

namespace {

constexpr Text kShowAll{"Show All {count}", "Tout afficher ({count})"};

} // namespace

std::string showAll(std::int64_t count)
{
    return fill(kShowAll(), {{"count", digits(count)}});
}

} // namespace tallisk::Strings::Lists
