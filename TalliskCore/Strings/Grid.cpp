/*
 * Words the counts, the provisional note and one legend entry of the rank grid by filling
 * two-language patterns.
 */
#include "Strings/Grid.h"

#include "Strings/TextHelpers.h"

namespace tallisk::Strings::Grid {

namespace {

// The slots receive whole phrases, number and noun together, so plurals are settled by Count and
// both languages can share the same pattern.
constexpr Text kDetail{"{keywords} · {countries}", "{keywords} · {countries}"};
// 3: the searches of one phrase in one market each day.
constexpr Text kProvisional{" (search {n} of 3, the day’s result to come)",
                            " (mesure {n} sur 3, résultat du jour à venir)"};
// The cap is a slot, so the legend follows the value its caller passes.
constexpr Text kNotInFirst{"not in the first {cap}", "absent des {cap} premiers"};

} // namespace

std::string detail(std::int64_t keywords, std::int64_t countries)
{
    return fill(kDetail(), {{"keywords", Count::keywords(keywords)},
                            {"countries", Count::countries(countries)}});
}

std::string provisional(std::int64_t searches)
{
    return fill(kProvisional(), {{"n", digits(searches)}});
}

std::string notInFirst(std::int64_t cap)
{
    return fill(kNotInFirst(), {{"cap", digits(cap)}});
}

} // namespace tallisk::Strings::Grid
