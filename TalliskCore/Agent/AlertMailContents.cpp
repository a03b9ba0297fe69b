/*
 * Builds the items the alert mailer sends, each kind of mail from its own reading of the database.
 * Store problems, name intruders and rival changes start from alert rows and use the alert's
 * subject to find the facts the mail needs; the summary and the better keywords come from computed
 * rank moves and next steps. Keys are made from the alert's id, the day, or the week and app, so
 * unchanged rows give the same keys at every pass and the mailer can skip what it has recorded.
 * standard() hands the builders to the mailer as callbacks.
 */
#include "Agent/AlertMailContents.h"

#include "Competitors/NameWatch.h"
#include "LocalWords/LocalWordsStep.h"
#include "LocalWords/Vocabulary.h"
#include "Measurement/HostAlerts.h"
#include "Measurement/RivalChanges.h"
#include "NextSteps/NextStepDismissals.h"
#include "ReadModels/Movers.h"
#include "Records/Alert.h"
#include "Records/TrackedApp.h"
#include "Storage/TalliskDatabase.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

namespace tallisk::AlertMailContents {

namespace {

using Item = AlertMailer::Item;

// Row 42 gives "alert:42". The prefix keeps row ids apart from the "summary:" and "better:" keys
// recorded alongside them; changing it would make alerts already mailed look new.
std::string alertKey(std::int64_t id)
{
    return "alert:" + std::to_string(id);
}

// The store whose measuring a failing host holds up; none for the hosts whose failure is no store
// problem (suggestions, icons, lookups, store ads, other servers).
std::optional<Store> problemStore(std::string_view hostKey)
{
    const auto source = HostAlerts::source(hostKey);
    switch (source.sourceCase) {
    case HostAlerts::Source::Case::store:
    case HostAlerts::Source::Case::listing:
        return source.store;
    // A failing cross-check is charged to the App Store, so it can share one item with that
    // store's own failures.
    case HostAlerts::Source::Case::crossCheck:
        return Store::appStore;
    default:
        return std::nullopt;
    }
}

// The name counts in both stores; beyond it, each store has one more field that does. Changes to
// other fields are dropped before they are grouped and make no mail.
bool watchedField(Store store, ListingField field)
{
    if (field == ListingField::name) return true;
    return store == Store::googlePlay ? field == ListingField::shortDescription
                                      : field == ListingField::subtitle;
}

// Reads two days, so an alert raised after yesterday's last pass is still met today; its key keeps
// one mailed yesterday from going again. Alerts without an id are dropped, since no key could be
// made for them.
std::vector<Alert> alertsOf(const TalliskDatabase& db, AlertKind kind, Day day)
{
    std::vector<Alert> kept;
    for (auto& alert : db.alerts(day.adding(-1), day))
        if (alert.kind == kind && alert.id) kept.push_back(std::move(alert));
    return kept;
}

} // namespace

std::vector<Item> storeProblems(const TalliskDatabase& db, Day today)
{
    std::vector<Item> items;
    for (const auto& alert : db.alerts(today)) {
        if (!alert.id) continue;
        if (alert.kind != AlertKind::hostBlocked && alert.kind != AlertKind::formatChanged)
            continue;
        const auto store = problemStore(alert.subject);
        if (!store) continue;
        const AlertEmail::StoreProblem problem{*store, alert.kind == AlertKind::hostBlocked
                                                           ? AlertEmail::Problem::blocked
                                                           : AlertEmail::Problem::notAnswering};
        // Items are merged by store and problem: blocked alerts 5 and 8 of one store give one item
        // with the keys "alert:5" and "alert:8", while a formatChanged alert of the same store
        // starts another. std::get can't throw here because this list holds store problems only.
        const auto same = std::ranges::find_if(items, [&](const Item& item) {
            return std::get<AlertEmail::StoreProblem>(item.alert.payload) == problem;
        });
        if (same != items.end())
            same->keys.push_back(alertKey(*alert.id));
        else
            items.push_back(Item{{alertKey(*alert.id)}, today, AlertEmail{problem}});
    }
    return items;
}

std::optional<Item> summary(const TalliskDatabase& db, Day day)
{
    struct Line {
        std::string app;
        Move move;
    };
    std::vector<Line> lines;
    for (const auto& app : db.apps()) {
        if (!app.isMine || !app.id) continue;
        const auto name = app.displayName();
        for (auto& move : Movers::top(db, app, day, 1, std::nullopt))
            lines.push_back(Line{name, std::move(move)});
    }
    // The size of the change comes first, whatever its direction. Between equal changes the better
    // final rank wins, so a move ending at 15 goes before one ending at 30; app name and phrase
    // settle the rest, which keeps the order independent of how the rows were read.
    std::ranges::stable_sort(lines, [](const Line& a, const Line& b) {
        const auto changeA = std::llabs(a.move.delta());
        const auto changeB = std::llabs(b.move.delta());
        if (changeA != changeB) return changeA > changeB;
        if (a.move.to != b.move.to) return a.move.to < b.move.to;
        if (a.app != b.app) return a.app < b.app;
        return a.move.phrase < b.move.phrase;
    });
    std::vector<AlertEmail::Move> moves;
    for (const auto& line : lines)
        moves.push_back(AlertEmail::Move{line.app, line.move.phrase, line.move.country,
                                         line.move.from, line.move.to});
    auto alert = AlertEmail::summary(moves);
    // Without an item no key gets recorded, so a later pass for the same day can still send a
    // summary.
    if (!alert) return std::nullopt;
    return Item{{"summary:" + day.string()}, day, std::move(*alert)};
}

std::vector<Item> nameIntruders(const TalliskDatabase& db, Day day)
{
    const auto alerts = alertsOf(db, AlertKind::anotherAppOnName, day);
    if (alerts.empty()) return {};
    const auto apps = db.apps();
    std::set<std::string> yours;
    for (const auto& app : apps)
        if (app.isMine) yours.insert(app.storeID);

    std::vector<Item> items;
    for (const auto& alert : alerts) {
        // The subject is a prefix made from the tracked app followed by the newcomer's store id,
        // so cutting the prefix off leaves the id to search for.
        const auto owner = std::ranges::find_if(apps, [&](const TrackedApp& app) {
            return alert.subject.starts_with(NameWatch::subjectPrefix(app));
        });
        if (owner == apps.end() || !owner->id) continue;
        const auto newcomer = alert.subject.substr(NameWatch::subjectPrefix(*owner).size());

        // The owner may be an app that isn't marked as the user's; adding its id keeps it among
        // the own apps when its name's results are judged.
        auto ownIDs = yours;
        ownIDs.insert(owner->storeID);
        // The intruder is worked out again to get its places and ranks. The window hangs on the
        // alert's day, not the pass's: an alert of the 20th reads from the 13th to the 20th, also
        // when the pass runs for the 21st.
        const auto found = NameWatch::intruders(
            db.nameResults(*owner->id, alert.day.adding(-7), alert.day), alert.day, ownIDs);
        const auto intruder = std::ranges::find_if(
            found, [&](const NameWatch::Intruder& one) { return one.storeID == newcomer; });
        // The test for empty places also guards min_element below, whose result is dereferenced.
        if (intruder == found.end() || intruder->places.empty()) continue;

        // The mail tells one place only, the best rank: of ranks 4 and 2 it takes 2. The market
        // breaks a tie, so the choice doesn't depend on the order of the places.
        const auto place = std::ranges::min_element(
            intruder->places, [](const NameWatch::Place& a, const NameWatch::Place& b) {
                return a.rank != b.rank ? a.rank < b.rank : a.market < b.market;
            });
        auto name =
            intruder->name ? intruder->name : NameWatch::seenName(*intruder, owner->store, db);
        // A nameless intruder makes no item and leaves its key unrecorded, so a later pass that
        // still reads this alert tries again.
        if (!name) continue;

        items.push_back(
            Item{{alertKey(*alert.id)},
                 alert.day,
                 AlertEmail{AlertEmail::NameIntruder{std::move(*name), place->term, place->country,
                                                     place->rank, place->yourRank}}});
    }
    return items;
}

std::vector<Item> rivalChanges(const TalliskDatabase& db, Day day)
{
    const auto alerts = alertsOf(db, AlertKind::competitorChanged, day);
    if (alerts.empty()) return {};
    const auto apps = db.apps();

    std::vector<Item> items;
    for (const auto& alert : alerts) {
        // Here the whole subject must match, store and id joined by a colon, and the user's own
        // apps are left out.
        const auto rival = std::ranges::find_if(apps, [&](const TrackedApp& app) {
            return !app.isMine &&
                   alert.subject == std::string(rawValue(app.store)) + ":" + app.storeID;
        });
        if (rival == apps.end() || !rival->id) continue;

        std::vector<ChangeEvent> events;
        // Only changes of the alert's own day count. An alert about an unwatched field is left
        // with no events, and so makes no item.
        for (auto& event : db.changes(*rival->id, std::nullopt))
            if (event.day == alert.day && watchedField(rival->store, event.field))
                events.push_back(std::move(event));
        const auto changes = RivalChanges::group(events, {{*rival->id, *rival}});
        if (changes.empty()) continue;
        // One alert makes one mail, and it tells the first group of changes.
        const auto& change = changes.front();

        items.push_back(Item{{alertKey(*alert.id)},
                             alert.day,
                             AlertEmail{AlertEmail::RivalListingChanged{
                                 rival->displayName(), change.field, change.before, change.after,
                                 change.countries}}});
    }
    return items;
}

std::vector<AlertMailer::Item> betterKeywords(const TalliskDatabase& db, Day day,
                                              const std::optional<std::string>& dismissed,
                                              const NextSteps::Hooks& hooks)
{
    const auto weekStart = AlertMailer::lastCompleteWeek(day);
    const NextStepDismissals dismissals(dismissed);
    std::vector<NextStep> kept;
    for (auto& step : NextSteps::compute(db, day, hooks).steps) {
        if (step.kind == NextStep::Kind::betterKeyword && !dismissals.isHidden(step.id, day))
            kept.push_back(std::move(step));
    }
    std::vector<AlertMailer::Item> items;
    for (const auto& app : db.apps()) {
        if (!app.isMine || !app.id) continue;
        AlertEmail::BetterKeywords mail{app.displayName(), {}};
        for (const auto& step : kept) {
            if (step.app.id != app.id || !step.word || !step.better) continue;
            // Two days are in the same mail week when the last complete week before them is the
            // same. That is why searchedOn goes through lastCompleteWeek() too, rather than being
            // compared with weekStart directly. A market lacking either figure can't be used, as
            // the mail gives both.
            const auto market = std::ranges::find_if(step.better->markets, [&](const auto& m) {
                return m.popularity && m.difficulty &&
                       AlertMailer::lastCompleteWeek(m.searchedOn) == weekStart;
            });
            if (market != step.better->markets.end())
                mail.keywords.push_back(
                    {*step.word, *market->popularity, *market->difficulty, market->country});
        }
        if (mail.keywords.empty()) continue;
        // The cut keeps the first keywords in the order of the steps.
        if (mail.keywords.size() > AlertEmail::keywordsAtMost)
            mail.keywords.resize(AlertEmail::keywordsAtMost);
        // The app's id after the bar sets this key apart from the mailer's marker for the whole
        // week, which is "better:" and the week alone.
        items.push_back(
            AlertMailer::Item{{"better:" + weekStart.string() + "|" + std::to_string(*app.id)},
                              day,
                              AlertEmail{std::move(mail)}});
    }
    return items;
}

AlertMailer::Contents standard()
{
    // The first four builders fit the mailer's callbacks as they are; betterKeywords needs a
    // wrapper because it also takes hooks, which are made anew at each call.
    AlertMailer::Contents contents;
    contents.storeProblems = storeProblems;
    contents.summary = summary;
    contents.nameIntruders = nameIntruders;
    contents.rivalChanges = rivalChanges;
    // The same report as the to-do page's: keywords waiting for their local words stay out of
    // the rules, and so out of the better keywords' baseline.
    contents.betterKeywords = [](const TalliskDatabase& db, Day day,
                                 const std::optional<std::string>& dismissed) {
        return betterKeywords(db, day, dismissed, LocalWords::advisorHooks(Vocabulary::system()));
    };
    return contents;
}

} // namespace tallisk::AlertMailContents
