/*
 * Puts together the page model of one app on one day, along with the alert lists behind it. The
 * shorter `today` makes the day's shared reads and passes them to the longer one, which fills the
 * model in dependent steps: the headline needs the moves, corrections and seal, the rival changes
 * need the filtered alerts, and the country bands need the grid. Alerts are first picked by kind
 * and subject, then cut down by `latestOfEach`, which the health alerts go through as well.
 */
#include "ReadModels/Today.h"

#include "Measurement/RivalAlerts.h"
#include "ReadModels/DayReads.h"
#include "Records/Store.h"
#include "Records/Tracking.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Health.h"

#include <algorithm>
#include <map>

namespace tallisk::ReadModels {

namespace {

// The hosts whose stop or change of format concerns every app of the store's family.
std::vector<std::string_view> familyHosts(Store store)
{
    if (store == Store::googlePlay) return {kGooglePlayWebHost};
    return {kAppStoreSearchHost, kAppStoreWebHost, kITunesLookupHost};
}

// Leading slashes go first, so both "//host/a" and "host/a" give "host"; without a slash the whole
// text comes back. The result is a view into `subject` and must not outlive its text.
std::string_view firstPathPiece(std::string_view subject)
{
    while (!subject.empty() && subject.front() == '/')
        subject.remove_prefix(1);
    return subject.substr(0, subject.find('/'));
}

// `substr` stops at the end of the text, so a text shorter than the prefix compares unequal.
bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

std::vector<TrackedApp> competitorApps(const TalliskDatabase& database,
                                       const std::set<std::int64_t>& competitorIDs)
{
    std::vector<TrackedApp> apps;
    // Without competitors the read of the tracked apps is spared.
    if (competitorIDs.empty()) return apps;
    for (auto& tracked : database.apps()) {
        if (tracked.id && competitorIDs.contains(*tracked.id)) apps.push_back(std::move(tracked));
    }
    return apps;
}

} // namespace

// The entries have the same form as `appKey` in `alerts`, so a whole alert subject can be looked
// up among them. An id that matches no tracked app leaves no entry.
std::set<std::string> competitorSubjects(const TalliskDatabase& database,
                                         const std::set<std::int64_t>& competitorIDs)
{
    std::set<std::string> subjects;
    for (const auto& tracked : competitorApps(database, competitorIDs)) {
        subjects.insert(std::string(rawValue(tracked.store)) + ":" + tracked.storeID);
    }
    return subjects;
}

// The ids carry no store, so equal ids from two stores would become one entry.
std::set<std::string> competitorStoreIDs(const TalliskDatabase& database,
                                         const std::set<std::int64_t>& competitorIDs)
{
    std::set<std::string> storeIDs;
    for (const auto& tracked : competitorApps(database, competitorIDs)) {
        storeIDs.insert(tracked.storeID);
    }
    return storeIDs;
}

// Reduces through a map by kind and subject, then sorts, since the map leaves the alerts in key
// order. Messages are changed last and on copies, so the caller's alerts stay as they were.
std::vector<Alert> latestOfEach(const std::vector<Alert>& alerts, Day today)
{
    std::map<std::string, Alert> latest;
    for (const auto& alert : alerts) {
        const std::string key = std::string(rawValue(alert.kind)) + " " + alert.subject;
        const auto [kept, added] = latest.try_emplace(key, alert);
        if (added) continue;
        const Alert& old = kept->second;
        // With ids 4 and 7 on one day, 7 stays whichever comes first. An alert without an id
        // counts as 0, and on a full tie the later one in the list wins.
        if (alert.day > old.day ||
            (alert.day == old.day && alert.id.value_or(0) >= old.id.value_or(0))) {
            kept->second = alert;
        }
    }
    std::vector<Alert> reduced;
    for (auto& [key, alert] : latest)
        reduced.push_back(std::move(alert));
    std::stable_sort(reduced.begin(), reduced.end(), [](const Alert& a, const Alert& b) {
        if (a.day != b.day) return a.day < b.day;
        return a.id.value_or(0) < b.id.value_or(0);
    });
    for (auto& alert : reduced) {
        if (alert.day < today)
            alert.message = Strings::Health::pastAlert(alert.message, alert.day, today);
    }
    return reduced;
}

std::vector<Alert> healthAlerts(const TalliskDatabase& database, Day today)
{
    std::vector<Alert> kept;
    // Both ends of the range count, hence one less than `kAlertDays`: for the 10th the seven days
    // run from the 4th.
    for (auto& alert : database.alerts(today.adding(-(kAlertDays - 1)), today)) {
        if (alert.kind == AlertKind::sourceFailing || alert.kind == AlertKind::sourceStopped ||
            alert.kind == AlertKind::dataNotKept) {
            kept.push_back(std::move(alert));
        }
    }
    return latestOfEach(kept, today);
}

// What an alert's subject holds depends on its kind: a host with a path, a store prefix, a store
// and app id, or these with more after a bar. Each case below therefore makes its own comparison.
std::vector<Alert> alerts(const TalliskDatabase& database, const TrackedApp& app, Day day,
                          const std::set<std::int64_t>& competitorIDs)
{
    const auto read = database.alerts(day.adding(-(kAlertDays - 1)), day);
    // Only these two kinds are matched against competitors, so the tracked apps are read only when
    // one of them is present.
    const bool aboutCompetitors = std::any_of(read.begin(), read.end(), [](const Alert& alert) {
        return alert.kind == AlertKind::competitorChanged || alert.kind == AlertKind::appNotFound;
    });
    const auto competitors =
        aboutCompetitors ? competitorSubjects(database, competitorIDs) : std::set<std::string>{};
    const auto hosts = familyHosts(app.store);
    const std::string store(rawValue(app.store));
    const std::string appKey = store + ":" + app.storeID;

    std::vector<Alert> kept;
    for (const auto& alert : read) {
        bool concerns = false;
        switch (alert.kind) {
        case AlertKind::formatChanged:
        case AlertKind::hostBlocked:
            concerns =
                std::find(hosts.begin(), hosts.end(), firstPathPiece(alert.subject)) != hosts.end();
            break;
        case AlertKind::canaryFailed:
            // The colon closes the store's name, so a longer name with the same beginning does not
            // match.
            concerns = startsWith(alert.subject, store + ":");
            break;
        case AlertKind::appNotFound:
            concerns = alert.subject == appKey || competitors.contains(alert.subject);
            break;
        case AlertKind::competitorChanged:
            concerns = competitors.contains(alert.subject);
            break;
        case AlertKind::anotherAppOnName:
            // The bar closes the store id: without it, app 12 would also take the alerts of app
            // 123.
            concerns = startsWith(alert.subject, appKey + "|");
            break;
        default:
            // The other urgent kinds concern every app; the rest never show on this page.
            concerns = isUrgent(alert.kind);
            break;
        }
        if (concerns) kept.push_back(alert);
    }
    // The dismissed leave before the reduction. The other way round, a dismissed latest alert
    // would first push out an older one of its kind and subject, and then vanish itself.
    return latestOfEach(database.withoutDismissed(std::move(kept)), day);
}

TodayModel today(const TalliskDatabase& database, const TrackedApp& app, Day today,
                 const Calendar& calendar, std::chrono::system_clock::time_point now,
                 const std::set<std::int64_t>& competitorIDs)
{
    // Checked before the shared reads are made, so an unsaved app fails without them.
    if (!app.id) throw StorageError::corrupt("app without id");
    // The parameter `today` hides the function of that name, so the call must be qualified.
    return ReadModels::today(database, app, today, calendar, now, competitorIDs,
                             DayReads::read(database, app, today));
}

TodayModel today(const TalliskDatabase& database, const TrackedApp& app, Day today,
                 const Calendar& calendar, std::chrono::system_clock::time_point now,
                 const std::set<std::int64_t>& competitorIDs, const DayReads& shared)
{
    if (!app.id) throw StorageError::corrupt("app without id");
    TodayModel model;
    model.app = app;
    model.day = today;

    const auto& trackings = shared.trackings;
    std::set<std::string> countries;
    for (const auto& row : trackings) {
        // A tracking that begins on the day itself counts, a later one does not.
        if (row.app.id != app.id || row.since > today) continue;
        ++model.phraseCount;
        countries.insert(row.phrase.market.country);
    }
    model.countryCount = static_cast<std::int64_t>(countries.size());

    model.seal = Seal::state(database, app, today, now, &shared);

    // One read of the app's finals serves every reader of the page.
    const History& history = shared.history;
    const Day traceStart = today.adding(-(kTraceDays - 1));

    model.corrections = Watchlist::corrections(history, trackings, app, today);
    // The whole list is kept because the headline is written from it; the loop below turns only
    // its first `kMoveRows` entries into rows.
    const auto top = Movers::top(history, trackings, app, today, kMoveWindow, std::nullopt);
    for (std::size_t index = 0; index < std::min(top.size(), kMoveRows); ++index) {
        MoveRow row{top[index], {}};
        const auto phrase = history.finals.find(top[index].phraseID);
        for (const Day day : traceStart.through(today)) {
            // A day without a reading still gets a point, with no status, so every trace has
            // `kTraceDays` points and its gaps keep their place.
            SeriesPoint point{day, std::nullopt};
            if (phrase != history.finals.end()) {
                if (const auto reading = phrase->second.find(day); reading != phrase->second.end())
                    point.status = reading->second.status;
            }
            row.trace.push_back(std::move(point));
        }
        model.moves.push_back(std::move(row));
    }

    const Day yesterday = today.adding(-1);
    // The finals are keyed by phrase, then day, so this counts phrases. One with no final at all
    // for yesterday is not counted as failed.
    for (const auto& [phraseID, days] : history.finals) {
        const auto final = days.find(yesterday);
        if (final != days.end() &&
            final->second.status.statusCase() == ObservationStatus::Case::failed)
            ++model.failedYesterday;
    }
    model.grid = grid(database, app, today, &shared);
    model.alerts = alerts(database, app, today, competitorIDs);
    model.rivalChanges = RivalAlerts::changes(model.alerts, database);
    model.sealText = Seal::text(model.seal, calendar);
    const bool firstDay = !database.hasFinal(*app.id, today);
    model.headline = Headline::sentence(top, model.corrections, model.seal, firstDay, app.store);
    model.overtakes =
        Watchlist::overtaken(database, history, trackings, app, today, kMoveWindow, competitorIDs);
    model.experiments = Watchlist::experiments(database, history, trackings, app, today);
    // Qualified because the local set `countries` hides the function.
    model.countries = ReadModels::countries(model.grid);
    model.rivals = Rivals::ahead(database, app, today, kRivalsShown, &trackings);
    model.followed = competitorStoreIDs(database, competitorIDs);
    return model;
}

} // namespace tallisk::ReadModels
