/*
 * Hashes a tracking row by folding its app, phrase, concept and first day into one seed, the
 * fields its equality compares.
 */
#include "Records/Tracking.h"

#include "Records/Detail/Hashing.h"

std::size_t
std::hash<tallisk::TrackingRow>::operator()(const tallisk::TrackingRow& row) const noexcept
{
    std::size_t seed = 0;
    tallisk::detail::hashCombine(seed, row.app);
    tallisk::detail::hashCombine(seed, row.phrase);
    tallisk::detail::hashCombine(seed, row.concept_);
    tallisk::detail::hashCombine(seed, row.since);
    return seed;
}
