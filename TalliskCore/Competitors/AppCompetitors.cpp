/*
 * Works out which followed competitors belong with which of the user's apps. The longer read
 * gathers the considered apps' keywords, asks the database for top-ten appearances and links,
 * pairs each own app with the competitors of its store, and then picks one owner per competitor
 * from the evidence collected. The shorter read and of choose which own apps to pass to it, and
 * competitors answers from the finished result.
 */
#include "Competitors/AppCompetitors.h"

#include "Records/Tracking.h"
#include "Storage/TalliskDatabase.h"

#include <algorithm>
#include <tuple>

namespace tallisk {

namespace {

// One own app's claim to a competitor: on how many of its keywords the competitor was in the top
// ten, and whether the user linked the two.
struct Evidence {
    std::int64_t appID = 0; // the user's app
    std::int64_t keywords = 0;
    bool followedThere = false;
};

// Most keywords, then a link, then the smaller id.
bool betterOwner(const Evidence& a, const Evidence& b)
{
    // The ids are negated because the greater tuple wins: with all else equal, app 3 gives -3 and
    // beats app 7 with -7.
    return std::tuple(a.keywords, a.followedThere, -a.appID) >
           std::tuple(b.keywords, b.followedThere, -b.appID);
}

template <typename Value>
bool holds(const std::map<std::int64_t, std::set<Value>>& sets, std::int64_t key,
           const Value& value)
{
    const auto found = sets.find(key);
    return found != sets.end() && found->second.contains(value);
}

} // namespace

AppCompetitors AppCompetitors::read(const TalliskDatabase& db, const std::vector<TrackedApp>& apps,
                                    const std::vector<TrackedApp>& of, Day today)
{
    std::vector<const TrackedApp*> others;
    for (const auto& app : apps)
        if (!app.isMine && app.id) others.push_back(&app);
    std::set<std::int64_t> considered;
    for (const auto& app : of)
        if (app.id) considered.insert(*app.id);

    std::map<std::int64_t, std::set<std::int64_t>> phrasesOf;
    std::set<std::int64_t> allPhrases;
    for (const auto& row : db.trackings()) {
        if (!row.app.id || !considered.contains(*row.app.id) || !row.phrase.id) continue;
        phrasesOf[*row.app.id].insert(*row.phrase.id);
        allPhrases.insert(*row.phrase.id);
    }

    // Today is one of the 90 days, so the first lies 89 days back.
    const auto from = today.adding(-(window - 1));
    std::map<std::int64_t, std::set<std::string>> seenInTopTen;
    std::map<std::int64_t, std::set<std::int64_t>> measuredInTopTen;
    // Without keywords both maps stay empty and only links can relate a competitor.
    if (!allPhrases.empty()) {
        // Only the other apps' presence counts: they are looked for, not every app of the pages.
        std::set<std::string> otherStoreIDs;
        for (const auto* other : others)
            otherStoreIDs.insert(other->storeID);
        seenInTopTen = db.topTenApps(from, today, allPhrases, otherStoreIDs);
        measuredInTopTen = db.topTenResults(from, today, allPhrases);
    }
    const auto links = db.competitorLinks();

    AppCompetitors result;
    std::map<std::int64_t, std::vector<Evidence>> candidates;
    for (const auto& own : of) {
        if (!own.id) continue;
        // Creates the entry before any match is known, so an app without competitors still
        // appears, with an empty set.
        auto& related = result.byApp[*own.id];
        const auto phrases = phrasesOf.find(*own.id);
        for (const auto* other : others) {
            if (other->store != own.store) continue;
            std::int64_t keywords = 0;
            // A keyword adds one at most, even when both sources show the competitor there; one
            // source is keyed by store id, the other by app id.
            if (phrases != phrasesOf.end())
                for (const auto phraseID : phrases->second)
                    if (holds(seenInTopTen, phraseID, other->storeID) ||
                        holds(measuredInTopTen, phraseID, *other->id))
                        ++keywords;
            const bool followedThere = holds(links, *own.id, *other->id);
            if (keywords == 0 && !followedThere) continue;
            related.insert(*other->id);
            candidates[*other->id].push_back({*own.id, keywords, followedThere});
        }
    }
    // max_element expects a less-than, so betterOwner gets its arguments swapped. Each list holds
    // at least one entry, since it is created by the push above.
    for (const auto& [competitor, evidence] : candidates)
        result.owners[competitor] =
            std::max_element(evidence.begin(), evidence.end(),
                             [](const Evidence& a, const Evidence& b) { return betterOwner(b, a); })
                ->appID;
    for (const auto* other : others)
        if (!result.owners.contains(*other->id)) result.unattached.insert(*other->id);
    return result;
}

AppCompetitors AppCompetitors::read(const TalliskDatabase& db, Day today)
{
    const auto apps = db.apps();
    std::vector<TrackedApp> own;
    std::copy_if(apps.begin(), apps.end(), std::back_inserter(own),
                 [](const TrackedApp& app) { return app.isMine; });
    return read(db, apps, own, today);
}

std::set<std::int64_t> AppCompetitors::of(const TrackedApp& app, const TalliskDatabase& db,
                                          Day today)
{
    if (app.isMine) return read(db, db.apps(), {app}, today).competitors(app);
    // A competitor may relate to several own apps, so all of them must be considered here.
    return read(db, today).competitors(app);
}

std::set<std::int64_t> AppCompetitors::competitors(const TrackedApp& app) const
{
    if (!app.id) return {};
    if (app.isMine) {
        const auto found = byApp.find(*app.id);
        return found == byApp.end() ? std::set<std::int64_t>{} : found->second;
    }
    std::set<std::int64_t> fellows;
    // If one own app relates to 5 and 6 and another to 5 and 8, asking for 5 collects 5, 6 and 8,
    // and the erase below leaves 6 and 8.
    for (const auto& [own, related] : byApp)
        if (related.contains(*app.id)) fellows.insert(related.begin(), related.end());
    fellows.erase(*app.id);
    return fellows;
}

} // namespace tallisk
