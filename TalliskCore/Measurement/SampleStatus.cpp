/*
 * Turns a search page into one app's status, where a spelling correction outranks a found place.
 */
#include "Measurement/SampleStatus.h"

#include <algorithm>

namespace tallisk {

ObservationStatus sampleStatus(const SearchPage& page, std::string_view storeID, std::int64_t cap)
{
    std::optional<std::int64_t> rank;
    // Index 0 is rank 1; an id listed twice counts at its first place.
    if (const auto at = std::find(page.ids.begin(), page.ids.end(), storeID); at != page.ids.end())
        rank = static_cast<std::int64_t>(at - page.ids.begin()) + 1;
    if (page.spellCorrection) return ObservationStatus::corrected(*page.spellCorrection, rank);
    if (rank) return ObservationStatus::measured(*rank);
    return ObservationStatus::notRanked(cap);
}

} // namespace tallisk
