#include "ReadModels/MeasuredCompetitors.h"

#include "Competitors/CompetitorFollow.h"
#include "Records/RankObservation.h"
#include "Records/SearchPage.h"
#include "Records/StoreApp.h"
#include "Records/Tracking.h"
#include "Storage/TalliskDatabase.h"

#include <algorithm>

namespace tallisk {

namespace {

std::vector<FoundCompetitor> notFollowed(std::vector<FoundCompetitor> found,
                                         const std::set<std::string>& followed)
{
    std::erase_if(found,
                  [&](const FoundCompetitor& c) { return followed.contains(c.app.storeID); });
    return found;
}

// The correction of the app's latest reading of a phrase on a day: its final value when there is
// one, else its highest sample.
std::optional<std::string> correctionOf(const std::vector<RankObservation>& observations, Day day,
                                        std::int64_t appID, std::int64_t phraseID)
{
    const RankObservation* latest = nullptr;
    for (const auto& observation : observations) {
        if (observation.day != day || observation.appID != appID ||
            observation.phraseID != phraseID)
            continue;
        if (!latest || observation.sample == RankObservation::final ||
            (latest->sample != RankObservation::final && observation.sample > latest->sample))
            latest = &observation;
    }
    if (!latest) return std::nullopt;
    if (const auto* corrected = latest->status.as<ObservationStatus::Corrected>())
        return corrected->to;
    return std::nullopt;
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
    std::vector<TrackedApp> yours;
    for (const auto& tracked : db.apps()) {
        if (tracked.isMine && tracked.store == app.store) yours.push_back(tracked);
    }
    if (yours.empty()) yours.push_back(app);

    std::vector<TrackingRow> rows;
    for (auto& row : db.trackings()) {
        if (app.id && row.app.id == app.id && row.since <= today &&
            row.phrase.market.store == app.store)
            rows.push_back(std::move(row));
    }
    std::vector<std::string> keywords;
    for (const auto& row : rows)
        keywords.push_back(row.phrase.text);
    std::sort(keywords.begin(), keywords.end());
    keywords.erase(std::unique(keywords.begin(), keywords.end()), keywords.end());

    MeasuredCompetitors measured{app, CompetitorFinder{keywords, yours}, {}, {}, std::nullopt};
    const Day yesterday = today.adding(-1);
    auto observations = db.observations(today);
    const auto before = db.observations(yesterday);
    observations.insert(observations.end(), before.begin(), before.end());

    for (const auto& row : rows) {
        if (!row.phrase.id) continue;
        Day used = today;
        auto results = db.serp(today, *row.phrase.id);
        if (results.empty()) {
            used = yesterday;
            results = db.serp(yesterday, *row.phrase.id);
        }
        if (results.empty()) continue;
        measured.days.insert(used);

        SearchPage page;
        for (const auto& entry : results)
            page.ids.push_back(entry.id);
        if (app.id)
            page.spellCorrection = correctionOf(observations, used, *app.id, *row.phrase.id);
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
    std::set<std::string> countries;
    for (const auto& row : rows)
        countries.insert(row.phrase.market.country);
    for (const auto& country : countries) {
        if (ids.empty()) break;
        measured.finder.describe(db.storeApps(app.store, ids, country), app.store);
    }

    measured.followed = CompetitorFollow::followed(app.store, db);
    measured.changes = RivalChanges::read(db, app, today);
    return measured;
}

} // namespace tallisk
