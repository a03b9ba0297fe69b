/*
 * Works out the progress of a measuring day by counting stored records against the apps'
 * trackings. read first collects the expected listings, markets and phrases from the trackings,
 * then matches the day's snapshots, canaries and observations to those sets. phase derives the
 * current stage from the resulting counts alone, without the database.
 */
#include "FirstRun/FirstMeasurement.h"

#include "Records/CanaryRecord.h"
#include "Records/ListingSnapshot.h"
#include "Records/MarketKey.h"
#include "Records/RankObservation.h"
#include "Records/Tracking.h"
#include "Storage/TalliskDatabase.h"

#include <algorithm>
#include <map>
#include <set>

namespace tallisk {

FirstMeasurement FirstMeasurement::read(const TalliskDatabase& db,
                                        const std::vector<TrackedApp>& apps, Day day, int latest)
{
    std::set<std::int64_t> appIDs;
    for (const auto& app : apps)
        if (app.id) appIDs.insert(*app.id);

    return db.read([&](Connection& c) {
        FirstMeasurement progress;
        std::set<std::pair<std::int64_t, std::string>> listings;
        std::set<std::string> markets;
        std::map<std::int64_t, Phrase> phrases;
        for (const auto& row : TalliskDatabase::trackings(c)) {
            if (!row.app.id || !appIDs.contains(*row.app.id) || row.since > day) continue;
            const auto& country = row.phrase.market.country;
            // Several phrases of one app in one country share a listing: five phrases in "us" add
            // one to listings, not five, and the snapshot is looked up once.
            if (listings.emplace(*row.app.id, country).second) {
                ++progress.listings;
                if (TalliskDatabase::snapshot(c, *row.app.id, country, day))
                    ++progress.listingsRead;
            }
            markets.insert(marketKey(row.phrase.market));
            // Keyed by phrase, so two apps tracking the same phrase make one search.
            if (row.phrase.id) phrases.try_emplace(*row.phrase.id, row.phrase);
        }
        progress.markets = static_cast<int>(markets.size());
        progress.searches = static_cast<int>(phrases.size());

        std::set<std::string> checked;
        for (const auto& record : TalliskDatabase::canaries(c, day))
            if (markets.contains(record.market)) checked.insert(record.market);
        progress.checked = static_cast<int>(checked.size());

        std::vector<RankObservation> firsts;
        for (auto& observation : TalliskDatabase::observations(c, day)) {
            if (observation.sample == 0 && appIDs.contains(observation.appID) &&
                phrases.contains(observation.phraseID))
                firsts.push_back(std::move(observation));
        }
        // Newest first, so the loop below keeps the newest observation of a phrase when several
        // apps share it.
        std::stable_sort(firsts.begin(), firsts.end(),
                         [](const auto& a, const auto& b) { return a.measuredAt > b.measuredAt; });
        std::set<std::int64_t> taken;
        for (const auto& observation : firsts) {
            if (!taken.insert(observation.phraseID).second) continue;
            const auto& phrase = phrases.at(observation.phraseID);
            progress.latest.push_back(
                Result{phrase.text, phrase.market, observation.status, observation.measuredAt});
        }
        // Counted from taken, before latest is cut: with 30 phrases searched and a limit of 5,
        // searched is 30. A negative limit counts as 0, as its conversion to size_t would
        // otherwise give a huge number.
        progress.searched = static_cast<int>(taken.size());
        if (progress.latest.size() > static_cast<std::size_t>(std::max(latest, 0)))
            progress.latest.resize(static_cast<std::size_t>(std::max(latest, 0)));
        return progress;
    });
}

FirstMeasurement::Phase FirstMeasurement::phase() const
{
    // Tested from the furthest stage back. Without searches > 0, an app with no trackings would
    // pass as done, 0 being at least 0; 3 of 8 searched gives searching.
    if (searches > 0 && searched >= searches) return Phase::firstPassDone;
    if (searched > 0) return Phase::searching;
    if (checked > 0) return Phase::checking;
    return Phase::reading;
}

} // namespace tallisk
