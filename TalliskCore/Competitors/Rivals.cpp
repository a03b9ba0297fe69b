/*
 * Tallies which apps stand above the user's app in the stored results of its keywords and turns
 * the tallies into a ranked list. One database read walks the matching trackings and counts each
 * entry listed before the user's app, by store id. Outside that read the tallies become rivals,
 * are sorted and cut to the limit, and those left get a face and, where needed, a name from the
 * stored listings.
 */
#include "Competitors/Rivals.h"

#include "Records/SearchPage.h"
#include "Records/StoreApp.h"
#include "Records/Tracking.h"
#include "Storage/TalliskDatabase.h"

#include <algorithm>
#include <limits>
#include <set>

namespace tallisk {

namespace {

// What is gathered about one app while the results are walked. The best position starts at the
// largest value so that the first real position replaces it.
struct Tally {
    std::map<std::string, std::string> names; // by country
    std::int64_t ahead = 0;
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    std::map<std::string, std::int64_t> countries;
};

} // namespace

// The map hands out its keys in ascending order and the stable sort keeps that order among equal
// counts: de 2, fr 3, us 2 gives fr, de, us.
std::vector<std::string> Rivals::byCount(const std::map<std::string, std::int64_t>& counts)
{
    std::vector<std::string> keys;
    for (const auto& [key, count] : counts)
        keys.push_back(key);
    std::stable_sort(keys.begin(), keys.end(), [&](const std::string& a, const std::string& b) {
        return counts.at(a) > counts.at(b);
    });
    return keys;
}

std::vector<Rival> Rivals::ahead(const TalliskDatabase& database, const TrackedApp& app, Day today,
                                 std::int64_t limit, const std::vector<TrackingRow>* trackings)
{
    if (!app.id || limit <= 0) return {};
    const Day yesterday = today.adding(-1);
    std::map<std::string, Tally> tallies;
    // One snapshot for the tally: a page read per keyword, no transaction each.
    database.read([&](Connection& c) {
        // Store ids are compared within one store, so the user's apps on another store are not
        // gathered here.
        std::set<std::string> own;
        for (const auto& tracked : TalliskDatabase::apps(c)) {
            if (tracked.isMine && tracked.store == app.store) own.insert(tracked.storeID);
        }
        // Stays empty when the caller passed its trackings; the loop below then walks the caller's
        // list without a second read.
        std::vector<TrackingRow> read;
        if (trackings == nullptr) read = TalliskDatabase::trackings(c);
        for (const auto& row : trackings ? *trackings : read) {
            if (row.app.id != app.id || row.since > today || row.phrase.market.store != app.store ||
                !row.phrase.id) {
                continue;
            }
            auto results = TalliskDatabase::serp(c, today, *row.phrase.id);
            // Yesterday's list replaces today's only as a whole; the two are never mixed for one
            // keyword.
            if (results.empty()) results = TalliskDatabase::serp(c, yesterday, *row.phrase.id);
            // When the user's app is not listed, the cut is the end of the list, so the whole page
            // counts as standing above it. When it is first, nothing does.
            const auto cut =
                std::find_if(results.begin(), results.end(),
                             [&](const SearchEntry& e) { return e.id == app.storeID; });
            const std::string& country = row.phrase.market.country;
            std::int64_t position = 0;
            for (auto entry = results.begin(); entry != cut; ++entry) {
                // With one of the user's other apps at 1, a rival at 2 and this app at 3, the
                // rival's position is 2, not 1.
                ++position; // the user's own apps hold their places too
                if (own.contains(entry->id)) continue;
                Tally& tally = tallies[entry->id];
                // The first name that is not empty stays for the country; later keywords don't
                // overwrite it.
                if (tally.names[country].empty()) tally.names[country] = entry->name;
                ++tally.ahead;
                tally.best = std::min(tally.best, position);
                ++tally.countries[country];
            }
        }
    });

    std::vector<Rival> rivals;
    for (const auto& [storeID, tally] : tallies) {
        Rival rival{storeID, {}, std::nullopt, tally.ahead, tally.best, byCount(tally.countries)};
        // The name comes from the country with the most searches that has one, so it fits the
        // market where the rival is met most.
        for (const auto& country : rival.countries) {
            const auto name = tally.names.find(country);
            if (name != tally.names.end() && !name->second.empty()) {
                rival.name = name->second;
                break;
            }
        }
        rivals.push_back(std::move(rival));
    }
    // The store id is unique among the tallies, so it settles the ties that remain and the order
    // never depends on chance.
    std::stable_sort(rivals.begin(), rivals.end(), [](const Rival& a, const Rival& b) {
        if (a.ahead != b.ahead) return a.ahead > b.ahead;
        if (a.best != b.best) return a.best < b.best;
        if (a.name != b.name) return a.name < b.name;
        return a.storeID < b.storeID;
    });
    // Cut before the listings are read, since each rival kept costs a database read of its own.
    if (static_cast<std::int64_t>(rivals.size()) > limit) {
        rivals.resize(static_cast<std::size_t>(limit));
    }

    for (auto& rival : rivals) {
        // A tally is created together with its first country count, so there is a front country to
        // ask for.
        const auto listings =
            database.storeApps(app.store, {rival.storeID}, rival.countries.front());
        const auto listing = listings.find(rival.storeID);
        if (listing != listings.end()) rival.face = listing->second.face;
        if (rival.name.empty()) {
            rival.name = listing != listings.end() && !listing->second.name.empty()
                             ? listing->second.name
                             : rival.storeID;
        }
    }
    return rivals;
}

} // namespace tallisk
