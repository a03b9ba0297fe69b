/*
 * Gathers the per-country change events of followed competitors into one change per app, day,
 * field and pair of values. read() picks the competitors of a store, collects their events and
 * hands them to group(), which merges and sorts; history() does the same for one app straight from
 * its events. recent(), timeline() and recentCount() only filter the finished list, so they keep
 * its order and cost no database call. The key from id() decides whether two events are one
 * change.
 */
#include "Measurement/RivalChanges.h"

#include "Competitors/AppCompetitors.h"
#include "Records/ListingHash.h"
#include "Records/RivalChangeEvent.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/CountryOrder.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <unordered_map>

namespace tallisk {

namespace {

std::string valueKey(const std::optional<std::string>& value, ListingField field)
{
    if (!value) return {};
    return field == ListingField::icon ? ListingHash::identity(*value) : *value;
}

bool sameApp(const TrackedApp& a, const TrackedApp& b)
{
    return a.id == b.id;
}

} // namespace

std::vector<RivalChange> RivalChanges::recent() const
{
    // The bound is inclusive: with today on 30 June, 29 days back is 1 June, which makes 30 days.
    const auto from = today.adding(-(recentDays - 1));
    std::vector<RivalChange> kept;
    std::copy_if(all.begin(), all.end(), std::back_inserter(kept),
                 [&](const RivalChange& change) { return change.day >= from; });
    return kept;
}

std::vector<RivalChange> RivalChanges::timeline(const TrackedApp& app) const
{
    std::vector<RivalChange> kept;
    std::copy_if(all.begin(), all.end(), std::back_inserter(kept),
                 [&](const RivalChange& change) { return sameApp(change.app, app); });
    return kept;
}

std::int64_t RivalChanges::recentCount(const TrackedApp& app) const
{
    const auto changes = recent();
    // Counts grouped changes, so a new name seen in five countries counts once.
    return std::count_if(changes.begin(), changes.end(),
                         [&](const RivalChange& change) { return sameApp(change.app, app); });
}

RivalChanges RivalChanges::read(const TalliskDatabase& db, Store store, Day today,
                                const std::optional<std::set<std::int64_t>>& only, bool recentOnly)
{
    std::vector<TrackedApp> followed;
    for (auto& app : db.apps()) {
        if (app.isMine || app.store != store) continue;
        // An app without id can't be in `only`; without `only` it stays in `followed`, though no
        // event can be matched to it.
        if (only && (!app.id || !only->contains(*app.id))) continue;
        followed.push_back(std::move(app));
    }
    std::stable_sort(followed.begin(), followed.end(),
                     [](const TrackedApp& a, const TrackedApp& b) {
                         const auto aName = lowercased(a.displayName());
                         const auto bName = lowercased(b.displayName());
                         if (aName != bName) return aName < bName;
                         return a.storeID < b.storeID;
                     });
    std::set<std::int64_t> followedIDs;
    std::vector<std::int64_t> ids;
    for (const auto& app : followed)
        if (app.id && followedIDs.insert(*app.id).second) ids.push_back(*app.id);

    std::vector<ChangeEvent> events;
    std::map<std::int64_t, TrackedApp> apps;
    const auto from = today.adding(-(recentDays - 1));
    for (auto& [app, change] : db.rivalChangeEvents(store)) {
        // Newest day first: every later event is older still.
        if (recentOnly && change.day < from) break;
        if (!app.id || !followedIDs.contains(*app.id)) continue;
        // The app as it came with the event is the one shown in the change; of several events for
        // one id the last one read stays.
        apps.insert_or_assign(*app.id, std::move(app));
        events.push_back(std::move(change));
    }

    std::map<std::int64_t, ListingReading> reading;
    if (!ids.empty()) {
        reading = db.listingReadings(ids, today.adding(-6));
        for (auto& [appID, read] : reading)
            read.countries = sortedCountries(std::move(read.countries));
    }
    return {store, today, std::move(followed), group(events, apps), std::move(reading)};
}

std::vector<RivalChange> RivalChanges::history(const TalliskDatabase& db, const TrackedApp& app)
{
    if (!app.id || app.isMine) return {};
    return group(db.changes(*app.id, std::nullopt), {{*app.id, app}});
}

RivalChanges RivalChanges::read(const TalliskDatabase& db, const TrackedApp& app, Day today)
{
    const auto relations = app.isMine ? AppCompetitors::read(db, db.apps(), {app}, today)
                                      : AppCompetitors::read(db, today);
    // The last argument is left at false, so `all` holds the whole history here and not just the
    // recent days.
    return read(db, app.store, today, relations.competitors(app));
}

RivalChanges::Shown RivalChanges::shown(ListingField field)
{
    switch (field) {
    case ListingField::descriptionHash:
    case ListingField::screenshotsHash:
        return Shown::rewritten;
    case ListingField::icon:
        return Shown::icon;
    // A field added later lands here; one that holds a digest needs its own case above, or the
    // digest would be shown as text.
    default:
        return Shown::words;
    }
}

std::string RivalChanges::id(const RivalChange& change)
{
    return std::to_string(change.app.id.value_or(0)) + "|" + change.day.string() + "|" +
           std::string(rawValue(change.field)) + "|" + valueKey(change.before, change.field) + "|" +
           valueKey(change.after, change.field);
}

std::vector<RivalChange> RivalChanges::group(const std::vector<ChangeEvent>& events,
                                             const std::map<std::int64_t, TrackedApp>& apps)
{
    std::vector<RivalChange> kept;
    // Holds positions in `kept`, not pointers, because push_back can move the elements.
    std::unordered_map<std::string, std::size_t> byID;
    for (const auto& event : events) {
        const auto app = apps.find(event.appID);
        if (app == apps.end()) continue;
        RivalChange change{app->second, event.field, event.before,
                           event.after, event.day,   {event.country}};
        auto key = id(change);
        if (const auto found = byID.find(key); found != byID.end()) {
            auto& countries = kept[found->second].countries;
            if (std::find(countries.begin(), countries.end(), event.country) == countries.end())
                countries.push_back(event.country);
            continue;
        }
        // The size before push_back is the position the new change is about to take, so the two
        // lines can't change places.
        byID.emplace(std::move(key), kept.size());
        kept.push_back(std::move(change));
    }
    for (auto& change : kept)
        change.countries = sortedCountries(std::move(change.countries));

    const auto nameOf = [](const RivalChange& change) {
        return lowercased(change.app.displayName());
    };
    // A field's rank is its position in kAllListingFields, so reordering that list reorders the
    // changes of a day.
    const auto fieldRank = [](ListingField field) {
        return std::find(kAllListingFields.begin(), kAllListingFields.end(), field) -
               kAllListingFields.begin();
    };
    // On one day, a name change seen in three countries precedes another name change of that app
    // seen in one, and both precede its changes in later fields.
    std::stable_sort(kept.begin(), kept.end(), [&](const RivalChange& a, const RivalChange& b) {
        if (a.day != b.day) return b.day < a.day;
        if (a.app.id == b.app.id) {
            if (a.field != b.field) return fieldRank(a.field) < fieldRank(b.field);
            return a.countries.size() > b.countries.size();
        }
        if (nameOf(a) != nameOf(b)) return nameOf(a) < nameOf(b);
        // Two apps of one name are told apart by id, so the changes of one don't mix with the
        // other's.
        return a.app.id.value_or(0) < b.app.id.value_or(0);
    });
    return kept;
}

} // namespace tallisk
