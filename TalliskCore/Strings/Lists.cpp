#include "Strings/Lists.h"

#include "Strings/TextHelpers.h"

namespace tallisk::Strings::Lists {

namespace {

constexpr Text kShowAll{"Show All {count}", "Tout afficher ({count})"};

} // namespace

// Grouped like the counts the lists' tabs and headings show beside it.
std::string showAll(std::int64_t count)
{
    return fill(kShowAll(), {{"count", grouped(count)}});
}

} // namespace tallisk::Strings::Lists
