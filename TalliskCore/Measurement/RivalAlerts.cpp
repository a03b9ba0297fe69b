/*
 * Words a competitor's changes of one day into an alert and later finds the changes behind a
 * stored alert again. Both directions read the database through the same day and field filter and
 * the same grouping, so the list shown with an alert matches what it was worded from while the
 * stored changes stay the same. The link from an alert back to its app is the subject text.
 */
#include "Measurement/RivalAlerts.h"

#include "Measurement/RivalChanges.h"
#include "Records/ChangeEvent.h"
#include "Strings/RivalChanges.h"

#include <algorithm>

namespace tallisk::RivalAlerts {

namespace {

// The app's changes of `day` in its store's alert fields, grouped; `app` has an id.
std::vector<RivalChange> alertChanges(const TalliskDatabase& db, const TrackedApp& app, Day day)
{
    const auto alertFields = fields(app.store);
    std::vector<ChangeEvent> events;
    for (auto& event : db.changes(*app.id, std::nullopt)) {
        if (event.day != day) continue;
        if (std::find(alertFields.begin(), alertFields.end(), event.field) == alertFields.end())
            continue;
        events.push_back(std::move(event));
    }
    return RivalChanges::group(events, {{*app.id, app}});
}

} // namespace

std::string subject(const TrackedApp& app)
{
    // Stored alerts are matched by this text in changes(), so another form would cut old alerts
    // off from their apps.
    return std::string(rawValue(app.store)) + ":" + app.storeID;
}

std::vector<ListingField> fields(Store store)
{
    if (store == Store::googlePlay) return {ListingField::name, ListingField::shortDescription};
    return {ListingField::name, ListingField::subtitle};
}

void raise(const std::vector<TrackedApp>& apps, Day day, TalliskDatabase& db,
           std::chrono::system_clock::time_point now)
{
    for (const auto& app : apps) {
        if (app.isMine || !app.id) continue;
        const auto grouped = alertChanges(db, app, day);
        if (grouped.empty()) continue;
        // The whole day is read again here, so a second collection on the day words the alert from
        // the earlier changes too.
        db.raiseOrUpdate(Alert{std::nullopt, day, AlertKind::competitorChanged, subject(app),
                               Strings::RivalChanges::alert(app.displayName(), app.store, grouped),
                               now, false});
    }
}

std::map<std::string, std::vector<RivalChange>> changes(const std::vector<Alert>& alerts,
                                                        const TalliskDatabase& db)
{
    std::vector<const Alert*> kept;
    for (const auto& alert : alerts)
        if (alert.kind == AlertKind::competitorChanged) kept.push_back(&alert);
    std::map<std::string, std::vector<RivalChange>> answer;
    if (kept.empty()) return answer;

    std::vector<TrackedApp> competitors;
    for (auto& app : db.apps())
        if (!app.isMine) competitors.push_back(std::move(app));
    for (const auto* alert : kept) {
        const auto found =
            std::find_if(competitors.begin(), competitors.end(),
                         [&](const TrackedApp& app) { return subject(app) == alert->subject; });
        if (found == competitors.end() || !found->id) continue;
        auto grouped = alertChanges(db, *found, alert->day);
        // An alert without changes leaves an earlier entry of its subject standing.
        if (!grouped.empty()) answer[alert->subject] = std::move(grouped);
    }
    return answer;
}

} // namespace tallisk::RivalAlerts
