/*
 * Describes a stored word in one line, in the interface language. A word with a reading is phrased
 * anew from its measured values; one without shows its stored French text while the interface is
 * French, and otherwise only its rank, with no competition text.
 */
#include "Proposals/FactsPack.h"

#include "Strings/Competition.h"
#include "Strings/Language.h"
#include "Strings/Status.h"
#include "Strings/TextHelpers.h"

namespace tallisk {

std::string FactWord::statusText() const
{
    if (reading) return Strings::Status::explanation(reading->status, cap);
    // Packs stored without a reading carry only the French text written for the AI.
    if (Strings::language() == UILanguage::fr) return status;
    if (!rank) return "\u2013";
    return std::to_string(*rank) + std::string(Strings::ordinalSuffix(*rank));
}

std::optional<std::string> FactWord::competitionText() const
{
    if (reading) {
        // A reading without a median ends here, with no fallback to the stored text.
        if (!reading->medianReviews) return std::nullopt;
        const std::int64_t median = *reading->medianReviews;
        // A bound belongs to the higher level: 99 is low, 100 medium, 1000 high, 10000 very high.
        const std::string_view level = median < 100     ? Strings::Competition::low()
                                       : median < 1000  ? Strings::Competition::medium()
                                       : median < 10000 ? Strings::Competition::high()
                                                        : Strings::Competition::veryHigh();
        return std::string(level) + " (" +
               Strings::Competition::median(Strings::compactCount(median)) + ")";
    }
    if (Strings::language() == UILanguage::fr) return competition;
    return std::nullopt;
}

} // namespace tallisk
