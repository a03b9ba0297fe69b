/*
 * Builds the variable texts of the keywords page: filter tabs, the sort label, the out-of-range
 * position and the help on a replaced search term. The four tabs share one helper, counted(), and
 * the other functions fill their own pattern directly.
 */
#include "Strings/Keywords.h"

namespace tallisk::Strings::Keywords {

namespace {

constexpr Text kAll{"All {count}", "Tous {count}"};
constexpr Text kTopTen{"Top 10 · {count}", "Top 10 · {count}"};
constexpr Text kRanked{"Ranked · {count}", "Classés · {count}"};
constexpr Text kNotRanked{"Not Ranked · {count}", "Non classés · {count}"};
constexpr Text kSortBy{"Sort by {column}", "Trier par {column}"};
constexpr Text kNotInTop{"Not in top {depth}", "Hors top {depth}"};
constexpr Text kStoreShowsHelp{
    "The store searches “{term}” instead of what people type: your rank is measured on its "
    "results.",
    "Le store cherche « {term} » à la place de ce qu'on tape : ta place est mesurée sur ses "
    "résultats."};

// Works only with patterns whose placeholder is named {count}; kNotInTop uses {depth}, which is
// why notInTop() does not go through here. A count of 12 with kTopTen gives "Top 10 · 12", the 10
// being fixed wording.
std::string counted(const Text& pattern, std::int64_t count)
{
    return fill(pattern(), {{"count", digits(count)}});
}

} // namespace

std::string all(std::int64_t count)
{
    return counted(kAll, count);
}

std::string topTen(std::int64_t count)
{
    return counted(kTopTen, count);
}

std::string ranked(std::int64_t count)
{
    return counted(kRanked, count);
}

std::string notRanked(std::int64_t count)
{
    return counted(kNotRanked, count);
}

std::string sortBy(std::string_view column)
{
    return fill(kSortBy(), {{"column", column}});
}

std::string notInTop(std::int64_t depth)
{
    return fill(kNotInTop(), {{"depth", digits(depth)}});
}

std::string storeShowsHelp(std::string_view term)
{
    return fill(kStoreShowsHelp(), {{"term", term}});
}

} // namespace tallisk::Strings::Keywords
