/*
 * Fills gaps in a competitor's phrases by set difference: one pass over the trackings collects
 * what it holds and what the user's own apps of its store track, and the missing ones are written
 * on the same connection.
 */
#include "Competitors/CompetitorFollow.h"

#include "Records/Tracking.h"
#include "Storage/TalliskDatabase.h"

namespace tallisk::CompetitorFollow {

std::int64_t share(const TrackedApp& competitor, Day today, TalliskDatabase& db)
{
    return db.write([&](Connection& c) { return share(competitor, today, c); });
}

std::int64_t share(const TrackedApp& competitor, Day today, Connection& c)
{
    if (!competitor.id) return 0;
    std::set<std::int64_t> held;
    std::set<std::int64_t> wanted;
    for (const auto& row : TalliskDatabase::trackings(c)) {
        if (!row.phrase.id) continue;
        if (row.app.id == competitor.id) held.insert(*row.phrase.id);
        if (row.app.isMine && row.app.store == competitor.store) wanted.insert(*row.phrase.id);
    }
    std::int64_t shared = 0;
    // With wanted {1, 2, 3} and held {2}, phrases 1 and 3 are tracked from today on and the count
    // is 2.
    for (const std::int64_t phraseID : wanted) {
        if (held.contains(phraseID)) continue;
        TalliskDatabase::track(c, *competitor.id, phraseID, today);
        ++shared;
    }
    return shared;
}

std::set<std::string> followed(Store store, const TalliskDatabase& db)
{
    std::set<std::string> ids;
    for (const auto& app : db.apps()) {
        if (!app.isMine && app.store == store) ids.insert(app.storeID);
    }
    return ids;
}

} // namespace tallisk::CompetitorFollow
