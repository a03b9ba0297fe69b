/*
 * Counts, for each app, the phrases on which it ranks in the first ten, using closing readings of
 * yesterday and today. Trackings become a set of app and phrase pairs, which filters the readings
 * before the latest one per pair is counted.
 */
#include "FirstRun/SwitcherFigures.h"

#include "Measurement/DailyPlan.h"
#include "Records/RankObservation.h"
#include "Storage/TalliskDatabase.h"

#include <unordered_map>
#include <unordered_set>

namespace tallisk::SwitcherFigures {

namespace {

constexpr std::int64_t kSwitcherTopRanks = 10;

} // namespace

std::map<std::int64_t, int> topTen(const TalliskDatabase& db, Day today,
                                   const std::optional<std::vector<TrackingRow>>& rows)
{
    const auto tracked = rows ? *rows : db.trackings();
    std::unordered_set<PairKey> pairs;
    for (const auto& row : tracked)
        if (row.app.id && row.phrase.id) pairs.insert({*row.app.id, *row.phrase.id});
    if (pairs.empty()) return {};

    // By day, so today's closing reading replaces yesterday's.
    std::unordered_map<PairKey, std::optional<std::int64_t>> latestRank;
    for (const auto& observation : db.finalObservations(today.adding(-1), today)) {
        const PairKey pair{observation.appID, observation.phraseID};
        if (!pairs.contains(pair)) continue;
        const auto* measured = observation.status.as<ObservationStatus::Measured>();
        // An unmeasured reading is stored as an empty rank rather than skipped, so it also
        // replaces an older one: rank 7 yesterday and no measurement today counts as nothing. Rank
        // 10 still counts, 11 does not.
        latestRank.insert_or_assign(pair, measured ? std::optional(measured->rank) : std::nullopt);
    }

    std::map<std::int64_t, int> counts;
    for (const auto& [pair, rank] : latestRank)
        if (rank && *rank <= kSwitcherTopRanks) ++counts[pair.app];
    return counts;
}

} // namespace tallisk::SwitcherFigures
