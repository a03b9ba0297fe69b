/*
 * Fills the market page's two texts that carry a value: the store's name and the missing words.
 */
#include "Strings/Market.h"

namespace tallisk::Strings::Market {

namespace {

constexpr Text kEyebrow{"By Country · {store}", "Par pays · {store}"};
// The quotation marks belong to the pattern, so the missing words arrive without any.
constexpr Text kPartly{"partly: “{missing}” is missing", "en partie : il manque « {missing} »"};

} // namespace

std::string eyebrow(std::string_view store)
{
    return fill(kEyebrow(), {{"store", store}});
}

std::string partly(std::string_view missing)
{
    return fill(kPartly(), {{"missing", missing}});
}

} // namespace tallisk::Strings::Market
