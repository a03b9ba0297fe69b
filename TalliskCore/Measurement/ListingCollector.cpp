/*
 * Adds one collection's report to another, so that several collections can be read as one total.
 */
#include "Measurement/ListingCollector.h"

namespace tallisk {

void CollectReport::add(const CollectReport& other)
{
    saved += other.saved;
    changes += other.changes;
    failed += other.failed;
    stoppedOffline = stoppedOffline || other.stoppedOffline;
    // A store missing from this report starts at 0, so stores known only to the other one are
    // kept.
    for (const auto& [store, count] : other.savedBy)
        savedBy[store] += count;
    for (const auto& [store, count] : other.answeredBy)
        answeredBy[store] += count;
    for (const auto& [store, count] : other.failedBy)
        failedBy[store] += count;
}

} // namespace tallisk
