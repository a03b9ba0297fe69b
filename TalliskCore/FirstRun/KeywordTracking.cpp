/*
 * Turns chosen keywords, countries and apps into trackings, and removes those of an earlier choice
 * that the new one drops. track does it all in one database write: it notes which trackings are
 * foreign to the choice, makes the new ones, then compares them with replacing to find what to
 * delete. Trackings are compared by app and phrase, without their start day.
 */
#include "FirstRun/KeywordTracking.h"

#include "Countries/OnboardingCountries.h"
#include "Measurement/DailyPlan.h"
#include "Storage/TalliskDatabase.h"
#include "Text/TextFolding.h"
#include "Text/UnicodeText.h"

#include <set>
#include <unordered_set>

namespace tallisk::OnboardingSetup {

namespace {

PairKey trackingPair(const Tracking& tracking)
{
    return {tracking.appID, tracking.phraseID};
}

// The trackings that exist and that no earlier call made: they are the user's from before, in
// enabled markets or not, and never this choice's to change.
std::unordered_set<PairKey> foreignTrackingPairs(Connection& c,
                                                 const std::vector<Tracking>& replacing)
{
    std::unordered_set<PairKey> earlier;
    for (const auto& tracking : replacing)
        earlier.insert(trackingPair(tracking));
    std::unordered_set<PairKey> foreign;
    for (const auto& tracking : TalliskDatabase::allTrackings(c)) {
        if (!earlier.contains(trackingPair(tracking))) foreign.insert(trackingPair(tracking));
    }
    return foreign;
}

} // namespace

std::vector<Tracking> track(const std::vector<std::string>& keywords,
                            const std::vector<std::string>& countries,
                            const std::vector<TrackedApp>& apps,
                            const std::vector<Tracking>& replacing, Day today, TalliskDatabase& db)
{
    return db.write([&](Connection& c) {
        // Has to be read before the loop writes: afterwards, the trackings just made would be in
        // the table too and count as foreign.
        const auto foreign = foreignTrackingPairs(c, replacing);
        std::vector<Tracking> made;
        std::set<std::string> seen;
        for (const auto& typed : keywords) {
            const auto keyword = trimmedWhitespace(typed);
            // Spellings that differ only in case, such as "Photo" and "photo", fold to one key, so
            // the second is skipped.
            if (keyword.empty() || !seen.insert(composedLowercase(keyword)).second) continue;
            const auto concept_ = TalliskDatabase::addConcept(c, keyword);
            if (!concept_.id) continue;
            for (const auto store : kAllStores) {
                std::vector<std::int64_t> storeApps;
                for (const auto& app : apps)
                    if (app.store == store && app.id) storeApps.push_back(*app.id);
                // Leaves the store before addPhrase is reached, so no phrases are made on a store
                // where no chosen app would track them.
                if (storeApps.empty()) continue;
                for (const auto& country : countries) {
                    const auto market = OnboardingCountries::market(country, store);
                    if (!market) continue;
                    const auto phrase =
                        TalliskDatabase::addPhrase(c, *concept_.id, *market, keyword);
                    if (!phrase.id) continue;
                    // A local word chosen for the phrase is measured in its place.
                    const auto tracked =
                        TalliskDatabase::usedPhrase(c, *phrase.id).value_or(*phrase.id);
                    for (const auto appID : storeApps) {
                        // Compared by the phrase really tracked, after the local word is put in. A
                        // foreign pair keeps its start day and stays out of made, so a later call
                        // given this result as replacing cannot delete it.
                        if (foreign.contains({appID, tracked})) continue;
                        TalliskDatabase::track(c, appID, tracked, today);
                        made.push_back({appID, tracked, today});
                    }
                }
            }
        }

        std::unordered_set<PairKey> kept;
        for (const auto& tracking : made)
            kept.insert(trackingPair(tracking));
        for (const auto& tracking : replacing) {
            // With pairs (1, 10) and (1, 11) in replacing and (1, 10) and (1, 12) in made, only
            // (1, 11) is untracked. A pair chosen again survives even if its start day differs.
            if (!kept.contains(trackingPair(tracking)))
                TalliskDatabase::untrack(c, tracking.appID, tracking.phraseID);
        }
        return made;
    });
}

} // namespace tallisk::OnboardingSetup
