/*
 * Rebuilds an app's competitors from search pages already in the database, then adds which of them
 * are followed and what changed in their listings. The longer measured overload does the work: it
 * picks the user's apps and the phrases that count, then inside a single db.read replays each
 * phrase's stored page into the finder. Naming comes last within that read, because the ids to
 * look up are taken from the tallies the pages produced. The two ToFollow methods filter the
 * finder's lists by the followed set, so they mean something only once that set has been filled.
 */
#include "ReadModels/MeasuredCompetitors.h"

#include "Competitors/AppCompetitors.h"
#include "Competitors/CompetitorFollow.h"
#include "Records/RankObservation.h"
#include "Records/SearchPage.h"
#include "Records/StoreApp.h"
#include "Records/Tracking.h"
#include "Storage/TalliskDatabase.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

namespace tallisk {

namespace {

// Takes the list by value and erases in place, so the remaining competitors keep the order the
// finder gave them.
std::vector<FoundCompetitor> notFollowed(std::vector<FoundCompetitor> found,
                                         const std::set<std::string>& followed)
{
    std::erase_if(found,
                  [&](const FoundCompetitor& c) { return followed.contains(c.app.storeID); });
    return found;
}

// The app's latest reading of each phrase on each day: its final value when there is one, else
// its highest sample.
using LatestReadings = std::map<std::pair<Day, std::int64_t>, RankObservation>;

// May be called several times on one map, since the day is part of the key and days never compete.
// Among readings that are not final the highest sample wins whatever the arrival order: samples 1,
// 3, 2 leave 3. A final replaces any of them, and no sample replaces a final afterwards.
void keepLatest(LatestReadings& latest, std::vector<RankObservation> observations)
{
    for (auto& observation : observations) {
        const auto [kept, added] =
            latest.try_emplace({observation.day, observation.phraseID}, observation);
        if (added) continue;
        if (observation.sample == RankObservation::final ||
            (kept->second.sample != RankObservation::final &&
             observation.sample > kept->second.sample))
            kept->second = std::move(observation);
    }
}

// The correction of the app's latest reading of a phrase on a day.
std::optional<std::string> correctionOf(const LatestReadings& latest, Day day,
                                        std::int64_t phraseID)
{
    // A phrase with no reading that day and one whose reading is not a correction both give none.
    const auto found = latest.find({day, phraseID});
    if (found == latest.end()) return std::nullopt;
    if (const auto* corrected = found->second.status.as<ObservationStatus::Corrected>())
        return corrected->to;
    return std::nullopt;
}

// What describing the finder with each country's faces in turn gives (TalliskDatabase::latestFaces
// of every country, in order), from one read of the sightings: for each app, the first name and
// the first face among the countries' choices. A country's choice is the app's latest sighting
// there, else its latest anywhere.
std::map<std::string, StoreApp> describedFaces(const std::vector<StoreApp>& sightings,
                                               const std::set<std::string>& countries)
{
    // Holds pointers and string views into the sightings vector, so that vector must stay alive
    // and unchanged until the faces are built.
    struct Seen {
        const StoreApp* latest = nullptr;
        std::map<std::string_view, const StoreApp*> byCountry;
    };
    std::map<std::string_view, Seen> byID;
    for (const auto& sighting : sightings) {
        auto& seen = byID[sighting.storeID];
        // Later entries overwrite earlier ones, so the sightings must arrive oldest first for the
        // last one to be the latest.
        seen.latest = &sighting;
        seen.byCountry[sighting.country] = &sighting;
    }
    std::map<std::string, StoreApp> faces;
    for (const auto& [id, seen] : byID) {
        // The remaining fields come from the app's latest sighting anywhere. Name and face are
        // cleared first, so they can come only from a country's choice and stay empty when no
        // country offers one.
        StoreApp described = *seen.latest;
        described.name.clear();
        described.face = AppFace{};
        bool named = false;
        bool faced = false;
        for (const auto& country : countries) {
            const auto there = seen.byCountry.find(country);
            // With countries de and us and an app sighted only in us, de falls back to the latest
            // sighting and may already supply both name and face.
            const StoreApp& chosen = there == seen.byCountry.end() ? *seen.latest : *there->second;
            if (!named && !chosen.name.empty()) {
                described.name = chosen.name;
                named = true;
            }
            // Name and face are settled separately, so a country with a name but a blank face
            // gives the name while the search for a face goes on.
            if (!faced && chosen.face != AppFace{}) {
                described.face = chosen.face;
                faced = true;
            }
            if (named && faced) break;
        }
        faces.emplace(id, std::move(described));
    }
    return faces;
}

} // namespace

std::vector<FoundCompetitor> MeasuredCompetitors::bestToFollow() const
{
    return notFollowed(best(), followed);
}

std::vector<FoundCompetitor> MeasuredCompetitors::allToFollow() const
{
    return notFollowed(found(), followed);
}

MeasuredCompetitors MeasuredCompetitors::measured(const TalliskDatabase& db, const TrackedApp& app,
                                                  Day today)
{
    return measured(db, app, today, AppCompetitors::of(app, db, today));
}

MeasuredCompetitors MeasuredCompetitors::measured(const TalliskDatabase& db, const TrackedApp& app,
                                                  Day today,
                                                  const std::set<std::int64_t>& competitors)
{
    std::vector<TrackedApp> yours;
    for (const auto& tracked : db.apps()) {
        if (tracked.isMine && tracked.store == app.store) yours.push_back(tracked);
    }
    // Without an app marked as the user's own on this store, the tracked app stands in, so the
    // finder never gets an empty list.
    if (yours.empty()) yours.push_back(app);

    std::vector<TrackingRow> rows;
    for (auto& row : db.trackings()) {
        // The id is tested first because two missing ids would compare equal and let in unrelated
        // rows. Trackings that start after today are left out.
        if (app.id && row.app.id == app.id && row.since <= today &&
            row.phrase.market.store == app.store)
            rows.push_back(std::move(row));
    }
    std::vector<std::string> keywords;
    for (const auto& row : rows)
        keywords.push_back(row.phrase.text);
    // One text tracked in several countries counts as one keyword. Sorting must come first, since
    // unique removes only neighbouring duplicates.
    std::sort(keywords.begin(), keywords.end());
    keywords.erase(std::unique(keywords.begin(), keywords.end()), keywords.end());

    MeasuredCompetitors measured{app, CompetitorFinder{keywords, yours}, {}, {}, std::nullopt};
    const Day yesterday = today.adding(-1);
    db.read([&](Connection& c) {
        LatestReadings latest;
        if (app.id) {
            // Both days are loaded up front because each phrase decides below which day's page it
            // uses.
            keepLatest(latest, TalliskDatabase::observations(c, *app.id, today));
            keepLatest(latest, TalliskDatabase::observations(c, *app.id, yesterday));
        }
        for (const auto& row : rows) {
            if (!row.phrase.id) continue;
            Day used = today;
            auto results = TalliskDatabase::serp(c, today, *row.phrase.id);
            if (results.empty()) {
                // The fallback is made per phrase, so one result can mix pages of today and
                // yesterday; the days set then holds both.
                used = yesterday;
                results = TalliskDatabase::serp(c, yesterday, *row.phrase.id);
            }
            if (results.empty()) continue;
            measured.days.insert(used);

            SearchPage page;
            for (const auto& entry : results)
                page.ids.push_back(entry.id);
            // Looked up for the day the page came from, so a correction read today is not attached
            // to yesterday's results.
            page.spellCorrection = correctionOf(latest, used, *row.phrase.id);
            // Moved only after the ids have been copied out of the same entries above.
            page.top = std::move(results);
            measured.finder.add(SearchResult::page(std::move(page), std::nullopt, std::nullopt),
                                CompetitorSearch{row.phrase.text, row.phrase.market});
        }

        std::vector<std::string> ids;
        if (const auto tallies = measured.finder.tallies().find(app.store);
            tallies != measured.finder.tallies().end()) {
            for (const auto& [id, tally] : tallies->second)
                ids.push_back(id);
        }
        // Leaves only the read callback: the followed ids and the changes are still loaded below
        // when no competitor was found.
        if (ids.empty()) return;
        std::set<std::string> countries;
        for (const auto& row : rows)
            countries.insert(row.phrase.market.country);
        measured.finder.describe(
            describedFaces(TalliskDatabase::storeAppSightings(c, app.store, ids), countries),
            app.store);
    });

    measured.followed = CompetitorFollow::followed(app.store, db);
    // The page lists the last 30 days; a competitor's older changes are read when its history
    // opens, so this read stays the same size however long the history grows.
    measured.changes = RivalChanges::read(db, app.store, today, competitors, true);
    return measured;
}

} // namespace tallisk
