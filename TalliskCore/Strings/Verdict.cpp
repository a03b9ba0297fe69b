/*
 * Writes the two verdicts that quote an average before and after a change. The caller decides
 * between helped and hurt: the averages arrive as text, and nothing here compares them or checks
 * their direction.
 */
#include "Strings/Verdict.h"

namespace tallisk::Strings::Verdict {

namespace {

constexpr Text kHelped{"helped: from {before} to {after} on average",
                       "a aidé : de {before} à {after} en moyenne"};
constexpr Text kHurt{"hurt: from {before} to {after} on average",
                     "a nui : de {before} à {after} en moyenne"};

} // namespace

std::string helped(std::string_view before, std::string_view after)
{
    return fill(kHelped(), {{"before", before}, {"after", after}});
}

std::string hurt(std::string_view before, std::string_view after)
{
    return fill(kHurt(), {{"before", before}, {"after", after}});
}

} // namespace tallisk::Strings::Verdict
