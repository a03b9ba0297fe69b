/*
 * Finds the rating count among a proposal's reasons, stopping at the first match.
 */
#include "Records/CountryProposal.h"

namespace tallisk {

std::optional<std::int64_t> CountryProposal::ratings() const
{
    for (const auto& reason : reasons) {
        if (reason.kind == Reason::Kind::ratings) return reason.count;
    }
    return std::nullopt;
}

} // namespace tallisk
