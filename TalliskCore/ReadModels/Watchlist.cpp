/*
 * Finds three things worth watching in one app's stored daily finals: keywords the store corrects,
 * competitors that moved ahead, and average ranks around listing changes. Each has two forms: one
 * reads the history and trackings, then hands them to the other, which can also be called with
 * data already read. A history that covers too few days raises no error here, because a day that
 * was not loaded looks like a day without a final.
 */
#include "ReadModels/Watchlist.h"

#include "ReadModels/History.h"
#include "Records/ChangeEvent.h"
#include "Records/Experiment.h"
#include "Records/ExperimentWindow.h"
#include "Records/SearchPage.h"
#include "Records/Tracking.h"
#include "Storage/TalliskDatabase.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace tallisk {

namespace {

// Null stands both for a phrase without finals and for a day without one. The pointer leads into
// `history`, so it must not outlive it.
const RankObservation* finalOn(const History& history, std::int64_t phraseID, Day day)
{
    const auto phrase = history.finals.find(phraseID);
    if (phrase == history.finals.end()) return nullptr;
    const auto reading = phrase->second.find(day);
    return reading == phrase->second.end() ? nullptr : &reading->second;
}

bool isCorrected(const RankObservation* reading)
{
    return reading && reading->status.as<ObservationStatus::Corrected>();
}

// Two empty ids compare equal, so the app id is checked first. A row that passes has a phrase id,
// which callers dereference without another check.
bool isMineRow(const TrackingRow& row, const TrackedApp& app)
{
    return row.app.id && row.app.id == app.id && row.phrase.id;
}

// The mean of the measured final ranks of the phrase over the days, none when there is none.
std::optional<double> meanRank(const History& history, std::int64_t phraseID, Day from, Day to)
{
    std::int64_t sum = 0;
    std::int64_t count = 0;
    for (const Day day : from.through(to)) {
        const auto* reading = finalOn(history, phraseID, day);
        if (!reading) continue;
        // Days without a measured rank are left out of the divisor too, not counted as a bad rank:
        // 4, not ranked, 6 gives 10 / 2 = 5.
        if (const auto* measured = reading->status.as<ObservationStatus::Measured>()) {
            sum += measured->rank;
            ++count;
        }
    }
    if (count == 0) return std::nullopt;
    return static_cast<double>(sum) / static_cast<double>(count);
}

} // namespace

// A smaller rank is better, so before minus after is positive for a gain: 8.0 to 6.5 is 1.5 and
// counts, 8.0 to 7.5 is 0.5 and falls to same(). The limits of up, down and same meet without
// overlap, so change them together.
std::int64_t ExperimentProgress::up() const
{
    return std::count_if(phrases.begin(), phrases.end(), [](const PhraseProgress& p) {
        return p.before && p.after && *p.before - *p.after >= 1;
    });
}

std::int64_t ExperimentProgress::down() const
{
    return std::count_if(phrases.begin(), phrases.end(), [](const PhraseProgress& p) {
        return p.before && p.after && *p.before - *p.after <= -1;
    });
}

std::int64_t ExperimentProgress::same() const
{
    return std::count_if(phrases.begin(), phrases.end(), [](const PhraseProgress& p) {
        return p.before && p.after && std::abs(*p.before - *p.after) < 1;
    });
}

std::vector<Correction> Watchlist::corrections(const TalliskDatabase& database,
                                               const TrackedApp& app, Day today)
{
    if (!app.id) return {};
    const History history(database, *app.id, today.adding(-7), today);
    return corrections(history, database.trackings(), app, today);
}

std::vector<Correction> Watchlist::corrections(const History& history,
                                               const std::vector<TrackingRow>& trackings,
                                               const TrackedApp& app, Day today)
{
    if (!app.id) return {};
    const Day weekAgo = today.adding(-7);
    std::vector<std::string> keys;
    std::map<std::string, Correction> byKey;
    for (const auto& row : trackings) {
        if (!isMineRow(row, app)) continue;
        const std::int64_t phraseID = *row.phrase.id;
        const RankObservation* current = finalOn(history, phraseID, today);
        // Yesterday stands in only when today has no final at all. A final of today with another
        // status ends the correction, even if yesterday still had it.
        if (!current) current = finalOn(history, phraseID, today.adding(-1));
        if (!current) continue;
        const auto* corrected = current->status.as<ObservationStatus::Corrected>();
        if (!corrected) continue;
        bool ongoing = false;
        for (const Day day : weekAgo.through(today.adding(-1))) {
            // The reading being reported must not prove itself ongoing. With today the 10th and
            // the current final from the 9th, the loop visits the 3rd to the 9th, but only the 3rd
            // to the 8th can count. An earlier correction to a different term counts too.
            if (day < current->day && isCorrected(finalOn(history, phraseID, day))) {
                ongoing = true;
                break;
            }
        }
        // The typed keyword regardless of case, then the corrected term as the store gave it.
        const std::string key = lowercased(row.phrase.text) + "→" + corrected->to;
        // One entry collects the countries of a group. The map sorts by key, so `keys` separately
        // remembers the order in which the groups were first met.
        auto [entry, added] = byKey.try_emplace(key);
        if (added) {
            keys.push_back(key);
            entry->second.typed = row.phrase.text;
            entry->second.corrected = corrected->to;
        }
        entry->second.countries.push_back(row.phrase.market.country);
        entry->second.ongoing = entry->second.ongoing || ongoing;
    }
    std::vector<Correction> corrections;
    for (const auto& key : keys) {
        Correction correction = std::move(byKey.at(key));
        auto& countries = correction.countries;
        std::sort(countries.begin(), countries.end());
        countries.erase(std::unique(countries.begin(), countries.end()), countries.end());
        corrections.push_back(std::move(correction));
    }
    return corrections;
}

std::vector<Overtake> Watchlist::overtaken(const TalliskDatabase& database, const TrackedApp& app,
                                           Day today, std::int64_t window,
                                           const std::set<std::int64_t>& competitorIDs)
{
    if (!app.id) return {};
    const auto rows = database.trackings();
    const History mine(database, *app.id, today.adding(-(window + 8)), today);
    return overtaken(database, mine, rows, app, today, window, competitorIDs);
}

std::vector<Overtake> Watchlist::overtaken(const TalliskDatabase& database, const History& mine,
                                           const std::vector<TrackingRow>& rows,
                                           const TrackedApp& app, Day today, std::int64_t window,
                                           const std::set<std::int64_t>& competitorIDs)
{
    if (!app.id) return {};
    // The same span as the app's own history: with a window of 7, 15 days back. The days beyond
    // the window leave room for a current reading older than today and for the extra day around
    // the base day.
    const Day from = today.adding(-(window + 8));
    std::map<std::int64_t, History> theirs;
    std::vector<Overtake> overtakes;
    for (const auto& row : rows) {
        if (!isMineRow(row, app)) continue;
        const std::int64_t phraseID = *row.phrase.id;
        const auto latest = mine.latest(phraseID, today);
        const Day reference = latest ? latest->first : today;
        const std::optional<std::int64_t> myRank =
            latest ? std::optional{latest->second} : std::nullopt;
        const auto myBase = mine.baseObservation(phraseID, reference, window);
        if (!myBase) continue;
        // The status is dereferenced unchecked, so baseObservation must return measured readings
        // only; the same holds for the competitor's readings below.
        const auto myBaseRank = myBase->status.as<ObservationStatus::Measured>()->rank;
        for (const auto& other : rows) {
            if (other.phrase.id != phraseID || !other.app.id || other.app.id == app.id ||
                other.app.isMine || !competitorIDs.contains(*other.app.id)) {
                continue;
            }
            const std::int64_t otherID = *other.app.id;
            // A competitor can share several keywords with the app, so its history is read once,
            // on first need, and kept for later rows.
            auto found = theirs.find(otherID);
            if (found == theirs.end()) {
                found = theirs.emplace(otherID, History(database, otherID, from, today)).first;
            }
            const History& history = found->second;
            const auto current = history.latestObservation(phraseID, today);
            if (!current) continue;
            const auto theirRank = current->status.as<ObservationStatus::Measured>()->rank;
            // An app without a current rank is behind any measured competitor. Equal ranks do not
            // count as ahead.
            const bool aheadNow = !myRank || theirRank < *myRank;
            if (!aheadNow) continue;
            bool overtake = false;
            if (const auto theirBase = history.baseObservation(phraseID, current->day, window)) {
                // Both halves are needed: the app at 5 then and 9 now, the competitor at 8 then
                // and 6 now, gives 6 < 9 and 5 < 8, an overtake.
                overtake = myBaseRank < theirBase->status.as<ObservationStatus::Measured>()->rank;
            } else {
                // Not ranked at all about a window ago counts as behind.
                const Day around = current->day.adding(-window);
                // With the current reading on the 20th and a window of 7, these are the 12th, 13th
                // and 14th. Only a final that says not ranked counts; days without a final prove
                // nothing.
                for (const Day day : around.adding(-1).through(around.adding(1))) {
                    const auto* reading = finalOn(history, phraseID, day);
                    if (reading && reading->status.as<ObservationStatus::NotRanked>()) {
                        overtake = true;
                        break;
                    }
                }
            }
            if (!overtake) continue;
            std::optional<std::string> subtitle;
            for (const auto& entry : database.serp(current->day, phraseID)) {
                if (entry.id == other.app.storeID) {
                    subtitle = entry.subtitle;
                    break;
                }
            }
            overtakes.push_back(Overtake{other.app.name, row.phrase.text, row.phrase.market.country,
                                         theirRank, myRank, std::move(subtitle)});
        }
    }
    return overtakes;
}

std::vector<ExperimentProgress> Watchlist::experiments(const TalliskDatabase& database,
                                                       const TrackedApp& app, Day today)
{
    if (!app.id) return {};
    const Day oldest = today.adding(-kExperimentDays);
    std::vector<Experiment> recent;
    for (auto& experiment : database.experiments(*app.id)) {
        if (experiment.openedOn >= oldest) recent.push_back(std::move(experiment));
    }
    // Checked before the history and trackings are read, so an app without recent experiments
    // costs one query. The overload below filters again because it is also called directly.
    if (recent.empty()) return {};
    // Reading 50 days back leaves 50 - 35 = 15 days ahead of the oldest experiment shown.
    // ExperimentWindow::beforeDays must fit in them, or that experiment's before average silently
    // loses days.
    const History history(database, *app.id, today.adding(-kExperimentHistoryDays), today);
    return experiments(database, history, database.trackings(), app, today);
}

std::vector<ExperimentProgress> Watchlist::experiments(const TalliskDatabase& database,
                                                       const History& history,
                                                       const std::vector<TrackingRow>& trackings,
                                                       const TrackedApp& app, Day today)
{
    if (!app.id) return {};
    const Day oldest = today.adding(-kExperimentDays);
    std::vector<Experiment> recent;
    for (auto& experiment : database.experiments(*app.id)) {
        if (experiment.openedOn >= oldest) recent.push_back(std::move(experiment));
    }
    if (recent.empty()) return {};
    std::map<std::int64_t, ChangeEvent> changes;
    for (auto& change : database.changes(*app.id, std::nullopt)) {
        if (change.id) changes.emplace(*change.id, std::move(change));
    }
    std::vector<const TrackingRow*> rows;
    for (const auto& row : trackings) {
        if (row.app.id && row.app.id == app.id) rows.push_back(&row);
    }
    std::vector<ExperimentProgress> progress;
    // Walked backwards, so the most recent come first only if the database lists experiments
    // oldest first.
    for (auto it = recent.rbegin(); it != recent.rend(); ++it) {
        // An experiment without id, or whose change was not among those read, is left out. This
        // check is also what lets `*it->id` be dereferenced below.
        const auto change = it->id ? changes.find(it->changeID) : changes.end();
        if (change == changes.end()) continue;
        const Day opened = it->openedOn;
        const Day settled = opened.adding(ExperimentWindow::settleDays);
        ExperimentProgress entry{*it->id,
                                 change->second.field,
                                 change->second.before,
                                 change->second.after,
                                 it->country,
                                 opened,
                                 it->verdictOn,
                                 {}};
        for (const TrackingRow* kept : rows) {
            const TrackingRow& row = *kept;
            if (!row.phrase.id || row.phrase.market.country != it->country ||
                row.phrase.market.store != app.store) {
                continue;
            }
            const std::int64_t phraseID = *row.phrase.id;
            const auto before = meanRank(
                history, phraseID, opened.adding(-ExperimentWindow::beforeDays), opened.adding(-1));
            // The after average starts on the settled day and takes in one more day each day up to
            // today; it does not stop at verdictOn.
            const auto after = settled > today
                                   ? std::nullopt
                                   : meanRank(history, phraseID, settled, std::max(today, settled));
            // Kept even when an average is missing; such a phrase is listed but counted by none of
            // up, down and same.
            entry.phrases.push_back({phraseID, row.phrase.text, before, after});
        }
        progress.push_back(std::move(entry));
    }
    return progress;
}

} // namespace tallisk
