/*
 * Sends alerts in two passes: urgent ones at once in grouped notes, the rest in one summary a day
 * when the day counts as over. Two records in the database prevent repeats: the notified mark of
 * each alert, and a setting per day that says the summary was sent or had nothing to tell. For
 * alerts the user wants, both are written only after the sink has accepted the note, so a refused
 * note is tried again at a later call.
 */
#include "Agent/Notifier.h"

#include "AlertDelivery/AlertDigest.h"
#include "Base/AppIdentity.h"
#include "Competitors/AppCompetitors.h"
#include "Measurement/DailyPlan.h"
#include "Platform/Notifications.h"
#include "ReadModels/Seal.h"
#include "ReadModels/Today.h"
#include "Records/Store.h"
#include "Records/TrackedApp.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Health.h"
#include "Strings/Summary.h"
#include "Strings/TextHelpers.h"

#include <date/date.h>
#include <date/tz.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <variant>

namespace tallisk::Notifier {

namespace {

// U+2212: a fall reads with the true minus sign.
constexpr std::string_view kMinus = "\u2212";

// The hour of the calendar's own zone, from 0 to 23: the local time less its midnight, cut to
// whole hours, so 17:59 gives 17.
int hourIn(TimePoint moment, const Calendar& calendar)
{
    const auto local = calendar.zone()->to_local(moment);
    const auto time = date::make_time(local - date::floor<date::days>(local));
    return static_cast<int>(time.hours().count());
}

std::vector<std::int64_t> idsOf(const std::vector<Alert>& alerts)
{
    // An alert without an id has no row to mark and is skipped.
    std::vector<std::int64_t> ids;
    for (const auto& alert : alerts)
        if (alert.id) ids.push_back(*alert.id);
    return ids;
}

// Marks the silenced alerts told at once and gives back the others, in order.
std::vector<Alert> withoutSilenced(TalliskDatabase& db, std::vector<Alert> alerts,
                                   const AlertChoices& choices)
{
    std::vector<Alert> kept;
    std::vector<Alert> silenced;
    for (auto& alert : alerts)
        (choices.sends(alert.kind) ? kept : silenced).push_back(std::move(alert));
    // Marked although nobody was told, so that silenced alerts do not pile up and come out
    // together when their topic is switched on again.
    db.markNotified(idsOf(silenced));
    return kept;
}

std::vector<TrackedApp> ownApps(const TalliskDatabase& db)
{
    std::vector<TrackedApp> own;
    for (auto& app : db.apps())
        if (app.isMine) own.push_back(std::move(app));
    return own;
}

std::string joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (const auto& part : parts) {
        if (!text.empty()) text += ' ';
        text += part;
    }
    return text;
}

} // namespace

std::string summaryKey(Day day)
{
    return "summary." + day.string();
}

std::vector<Alert> recent(const std::vector<Alert>& alerts, std::optional<Day> today)
{
    if (!today) return alerts;
    // Today is one of the kept days, hence the minus one: were `keptDays` 7, the cut-off would lie
    // 6 days back and that day would still be kept.
    const Day cutOff = today->adding(-(keptDays - 1));
    std::vector<Alert> kept;
    for (const auto& alert : alerts)
        if (alert.day >= cutOff) kept.push_back(alert);
    return kept;
}

// Old alerts are filtered out before the choices are applied, so those beyond the kept days are
// neither posted nor marked.
void deliverUrgent(TalliskDatabase& db, NotificationSink& sink, std::optional<Day> today,
                   const AlertChoices& choices)
{
    std::vector<Alert> urgent;
    for (auto& alert : recent(db.unnotifiedAlerts(), today))
        if (isUrgent(alert.kind)) urgent.push_back(std::move(alert));
    urgent = withoutSilenced(db, std::move(urgent), choices);
    // Marks each group right after its own note, so one refused note leaves only its own alerts
    // for the next call.
    for (const auto& group : AlertDigest::groups(urgent))
        if (sink.post(group.note)) db.markNotified(idsOf(group.alerts));
}

// Whether a measurement of this app can still fall due on `day`: plans the slots of its trackings
// that had begun by then and stops at the first that is due. An app without such trackings has
// nothing left to wait for.
bool stillDue(const TalliskDatabase& db, const TrackedApp& app, Day day)
{
    std::vector<TrackingRow> rows;
    for (auto& row : db.trackings())
        if (row.app.id == app.id && row.since <= day) rows.push_back(std::move(row));
    if (rows.empty()) return false;
    const SampleBook book(db.observations(day));
    for (const auto& slot : DailyPlan::slots(day, rows)) {
        if (!slot.phrase.id) continue;
        if (book.dueDate(slot, SampleBook::Seconds::zero(), SampleBook::Seconds::zero()))
            return true;
    }
    return false;
}

// Asks each own app and says no at the first that is still open; without own apps the day is over
// at once.
bool dayIsOver(const TalliskDatabase& db, Day day, const Calendar& calendar, TimePoint now)
{
    const int hour = hourIn(now, calendar);
    for (const auto& app : ownApps(db)) {
        const auto seal = Seal::state(db, app, day, now);
        // Holds the summary back at any hour: `summaryHour` ends the wait only for a day measured
        // in part.
        if (std::holds_alternative<SealState::NoRunToday>(seal.value)) return false;
        const auto* partial = std::get_if<SealState::Partial>(&seal.value);
        // The cheap tests come first, since `stillDue` reads trackings and observations. An open
        // slot that can no longer fall due does not delay the summary, and from `summaryHour` on
        // none does.
        if (partial && partial->open >= 1 && hour < summaryHour && stillDue(db, app, day))
            return false;
    }
    return true;
}

std::optional<std::string> summary(const TodayModel& model)
{
    std::vector<std::string> lines;
    if (!model.moves.empty()) {
        lines.push_back(model.headline);
        const auto& move = model.moves.front().move;
        // A smaller rank is better, so the difference is taken as from minus to: a move from 12 to
        // 5 gives "+7", one from 5 to 12 gives the minus sign and 7. The sign is written apart, so
        // the number itself is absolute.
        const auto change = move.from - move.to;
        const auto sign = change > 0 ? std::string("+") : std::string(kMinus);
        lines.push_back(Strings::Summary::move(move.phrase, Strings::countryName(move.country),
                                               std::to_string(move.to) +
                                                   std::string(Strings::ordinalSuffix(move.to)),
                                               sign + std::to_string(std::llabs(change))));
    }
    // At most two overtakes are told, to keep the note short; they can make a summary even without
    // a move.
    for (std::size_t i = 0; i < model.overtakes.size() && i < 2; ++i) {
        const auto& overtake = model.overtakes[i];
        lines.push_back(Strings::Summary::overtook(overtake.competitor, overtake.phrase,
                                                   Strings::countryName(overtake.country)));
    }
    if (lines.empty()) return std::nullopt;
    return joined(lines);
}

void deliver(TalliskDatabase& db, NotificationSink& sink, Day day, const Calendar& calendar,
             TimePoint now, const AlertChoices& choices)
{
    // Stands before the tests below, so urgent alerts still go out after the day's summary is
    // settled and while the day is open.
    deliverUrgent(db, sink, day, choices);
    const auto key = summaryKey(day);
    // Either stored value ends it: a quiet day is not examined again, just as a sent summary is
    // not repeated.
    if (db.setting(key)) return;
    if (!dayIsOver(db, day, calendar, now)) return;

    struct Entry {
        TrackedApp app;
        std::string text;
    };
    std::vector<Entry> entries;
    // With daily moves switched off there are no entries, but alerts of other topics can still
    // fill the note further down.
    if (choices.sends(AlertTopic::dailyMoves)) {
        const auto own = ownApps(db);
        const auto competitors = own.empty() ? AppCompetitors{} : AppCompetitors::read(db, day);
        for (const auto& app : own) {
            const auto model =
                ReadModels::today(db, app, day, calendar, now, competitors.competitors(app));
            std::vector<std::string> parts;
            if (auto text = summary(model)) parts.push_back(std::move(*text));
            const auto* partial = std::get_if<SealState::Partial>(&model.seal.value);
            if (partial && partial->open >= 1)
                parts.push_back(Strings::Health::notMeasuredYet(partial->open));
            // An app with neither news nor open slots gets no entry, so `entries.size()` counts
            // the apps that have something to say.
            if (!parts.empty()) entries.push_back(Entry{app, joined(parts)});
        }
    }

    std::vector<Alert> later;
    for (auto& alert : recent(db.unnotifiedAlerts(), day))
        if (!isUrgent(alert.kind)) later.push_back(std::move(alert));
    later = withoutSilenced(db, std::move(later), choices);

    std::string body;
    // A single app is named in the title, so its text stands bare here; with several, each text
    // carries its app and store.
    if (entries.size() == 1) {
        body = entries.front().text;
    } else {
        std::vector<std::string> parts;
        for (const auto& entry : entries)
            parts.push_back(Strings::Summary::app(entry.app.displayName(),
                                                  displayName(entry.app.store), entry.text));
        body = joined(parts);
    }
    for (const auto& alert : later) {
        if (!body.empty()) body += ' ';
        body += alert.message;
    }
    // Nothing to tell still settles the day, so later calls stop at the setting instead of
    // building the models again.
    if (body.empty()) {
        db.setSetting(key, summaryQuiet);
        return;
    }

    Note note;
    // Has to follow the same test as the body: only one entry puts the app in the title. Alerts
    // without entries go out under the program's name.
    note.title = entries.size() == 1 ? entries.front().app.displayName() + " · " +
                                           std::string(displayName(entries.front().app.store))
                                     : std::string(Brand::name);
    note.body = std::move(body);
    // A refused note leaves the setting unwritten and the alerts unmarked, so the next call builds
    // the summary afresh.
    if (!sink.post(note)) return;
    db.markNotified(idsOf(later));
    db.setSetting(key, summarySent);
}

} // namespace tallisk::Notifier
