/*
 * Builds the labels of the rank bands, filling the limit of a band into a pattern held in English
 * and French.
 */
#include "Strings/Bands.h"

namespace tallisk::Strings::Bands {

namespace {

constexpr Text kTop50{"from 11 to {n}", "de 11 à {n}"};
constexpr Text kBeyond{"from 51 to {n}", "de 51 à {n}"};
constexpr Counted kAbsent{{"not in the first {cap}", "absent des {cap}"},
                          {"not in the first {cap}", "absents des {cap}"}};
constexpr Counted kCorrected{{"corrected by the store", "corrigé par le store"},
                             {"corrected by the store", "corrigés par le store"}};

} // namespace

std::string top50(std::int64_t upTo)
{
    return fill(kTop50(), {{"n", digits(upTo)}});
}

std::string beyond(std::int64_t cap)
{
    return fill(kBeyond(), {{"n", digits(cap)}});
}

std::string absent(std::int64_t cap, std::int64_t count)
{
    // The count picks the singular or plural wording and isn't printed itself: a cap of 50 and a
    // count of 3 give "absents des 50" in French.
    return fill(kAbsent.form(count)(), {{"cap", digits(cap)}});
}

std::string_view corrected(std::int64_t count)
{
    return kCorrected.form(count)();
}

} // namespace tallisk::Strings::Bands
