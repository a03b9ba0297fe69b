/*
 * Fills the two patterns of the listing card that carry a value; a slot name must match in both
 * languages and in its fill call.
 */
#include "Strings/Fiche.h"

namespace tallisk::Strings::Fiche {

namespace {

constexpr Text kReadOn{"read on {day}", "lue le {day}"};
constexpr Text kOver{"Longer than the {limit} characters allowed.",
                     "Plus long que les {limit} caractères permis."};

} // namespace

std::string readOn(std::string_view day)
{
    return fill(kReadOn(), {{"day", day}});
}

std::string over(std::int64_t limit)
{
    return fill(kOver(), {{"limit", digits(limit)}});
}

} // namespace tallisk::Strings::Fiche
