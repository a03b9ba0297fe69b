/*
 * Judges how one app's measuring went on one day and writes the verdict as a line of text. state()
 * compares the keywords tracked that day with their final readings, then works down a ladder:
 * nothing to judge, a broken last run with readings outstanding, a failed canary in the app's
 * markets, a stopped search host, a partial day, and at last a complete one. The first rung that
 * fits wins, so the order of the checks is part of the result. text() puts the state into words
 * and uses clock() for the time of a complete day.
 */
#include "ReadModels/Seal.h"

#include "ReadModels/DayReads.h"
#include "Records/Calendar.h"
#include "Records/CanaryRecord.h"
#include "Records/Day.h"
#include "Records/HostDayState.h"
#include "Records/MarketKey.h"
#include "Records/RunRecord.h"
#include "Records/TrackedApp.h"
#include "Records/Tracking.h"
#include "Storage/DatabaseCircuitStore.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Health.h"
#include "Strings/Seal.h"
#include "Strings/TextHelpers.h"

#include <date/date.h>
#include <date/tz.h>

#include <algorithm>
#include <cstdio>
#include <set>

namespace tallisk::Seal {

namespace {

constexpr std::string_view kSeparator = " · ";

// A search host's day state, where a failed read counts as none: the seal must still show.
std::optional<HostDayState> hostState(const TalliskDatabase& database, Store store, Day day)
{
    try {
        return DatabaseCircuitStore::stored(database, searchHost(store), day);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// "App Store (France)" for a key of a store and a country; any other key as it stands.
std::string writtenMarket(const std::string& key)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // "ios:us" gives "ios", then "us"; start then moves to 7, past the size of 6, and the loop
    // ends. Empty pieces are dropped, and the npos of a last piece is cut down to the size.
    while (start <= key.size()) {
        const std::size_t end = std::min(key.find(':', start), key.size());
        if (end > start) pieces.emplace_back(key.substr(start, end - start));
        start = end + 1;
    }
    if (pieces.size() == 2) {
        if (const auto store = storeFromRaw(pieces[0])) return Strings::place(*store, pieces[1]);
    }
    return key;
}

} // namespace

SealState state(const TalliskDatabase& database, const TrackedApp& app, Day day,
                std::chrono::system_clock::time_point now, const DayReads* shared)
{
    if (!app.id) return {SealState::NoRunToday{}};
    const std::int64_t appID = *app.id;
    const auto runs = database.runs(day);
    if (runs.empty()) return {SealState::NoRunToday{}};

    std::vector<TrackingRow> read;
    if (shared == nullptr) read = database.trackings();
    std::vector<TrackingRow> rows;
    for (const auto& row : shared ? shared->trackings : read) {
        if (row.app.id == appID && row.since <= day) rows.push_back(row);
    }
    // Runs that measured nothing for this app prove nothing about it: no tracking, no reading.
    if (rows.empty()) return {SealState::NoRunToday{}};

    // Only which phrases have a final, the failures and the latest time count: any order does.
    const auto finalsOf = [&](Day from) {
        // Both paths must give the same readings, with both ends of the range included. The shared
        // history is not asked for an app, so it must have been loaded for this one.
        return shared ? shared->history.between(from, day)
                      : database.finalObservations(appID, from, day);
    };
    const auto finals = finalsOf(day);
    std::set<std::int64_t> measuredPhrases;
    std::int64_t failed = 0;
    // A failed reading is still a final one, so its keyword counts as failed and not as open. Of
    // five keywords with four finals, one of them failed, open is 1 and failed is 1.
    for (const auto& observation : finals) {
        measuredPhrases.insert(observation.phraseID);
        if (observation.status.statusCase() == ObservationStatus::Case::failed) ++failed;
    }
    const auto open = std::count_if(rows.begin(), rows.end(), [&](const TrackingRow& row) {
        return !row.phrase.id || !measuredPhrases.contains(*row.phrase.id);
    });
    const bool unfinished = open > 0 || failed > 0;

    if (unfinished) {
        // `runs` is not empty here, and its last element is taken as the latest run. Its failure
        // counts only while something is outstanding: once every keyword has a good final, a
        // broken last run no longer matters.
        const RunRecord& last = runs.back();
        if (last.report && last.report->error) {
            return {
                SealState::Interrupted{app.store, FailureReason::runFailed, *last.report->error}};
        }
        // A run without a report may still be working, so it gets 14,400 seconds, which is four
        // hours. Started at 09:00, it still passes at 13:00 sharp and counts as stopped after
        // that.
        if (!last.report && now - last.startedAt > kRunSilenceLimit) {
            return {SealState::Interrupted{app.store, FailureReason::runFailed,
                                           std::string(Strings::Health::stoppedBeforeTheEnd())}};
        }
    }

    std::set<std::string> keys;
    for (const auto& row : rows)
        keys.insert(marketKey(row.phrase.market));
    std::set<std::string> failedMarkets;
    std::int64_t passed = 0;
    for (const auto& canary : database.canaries(day)) {
        // A canary without a result counts neither way. One failure is enough to make its market
        // suspect, whatever else passed there.
        if (!keys.contains(canary.market) || !canary.passed) continue;
        if (*canary.passed) {
            ++passed;
        } else {
            failedMarkets.insert(canary.market);
        }
    }
    if (!failedMarkets.empty()) {
        return {SealState::Suspect{{failedMarkets.begin(), failedMarkets.end()}}};
    }

    if (unfinished) {
        // The host is asked only after the canaries, so a stopped host does not hide a suspect
        // market. `rows` has a first element because an empty list has already returned.
        const auto host = hostState(database, rows.front().phrase.market.store, day);
        if (host && host->stopped) return {SealState::Interrupted{app.store, *host->stopped, {}}};
        return {SealState::Partial{open, failed}};
    }

    std::int64_t searches = 0;
    for (const auto& run : runs) {
        if (run.report) searches += run.report->searches;
    }
    std::optional<std::chrono::system_clock::time_point> at;
    for (const auto& observation : finals) {
        if (!at || observation.measuredAt > *at) at = observation.measuredAt;
    }
    // Going back six days makes seven with `day` itself. The set counts a day once, however many
    // keywords were skipped on it.
    std::set<Day> missing;
    for (const auto& observation : finalsOf(day.adding(-6))) {
        const auto* skipped = observation.status.as<ObservationStatus::Skipped>();
        if (skipped && skipped->reason == SkipReason::noRunThatDay) missing.insert(observation.day);
    }
    return {SealState::Complete{searches, at.value_or(now), passed,
                                static_cast<std::int64_t>(missing.size())}};
}

std::string text(const SealState& seal, const Calendar& calendar)
{
    namespace S = Strings::Seal;
    if (const auto* complete = std::get_if<SealState::Complete>(&seal.value)) {
        return S::completeLine(clock(complete->at, calendar), complete->searches,
                               complete->canaries, complete->missingDays);
    }
    if (const auto* partial = std::get_if<SealState::Partial>(&seal.value)) {
        // Nothing left to measure and some readings failed: the day's measuring is over and
        // failed, so it must not read as still under way.
        if (partial->open == 0 && partial->failed > 0) {
            return Strings::Health::sealRunFailed(S::failures(partial->failed));
        }
        return S::partialLine(partial->open, partial->failed);
    }
    if (const auto* suspect = std::get_if<SealState::Suspect>(&seal.value)) {
        std::string line(S::suspect());
        line.append(kSeparator);
        for (std::size_t index = 0; index < suspect->markets.size(); ++index) {
            if (index > 0) line.append(", ");
            line.append(writtenMarket(suspect->markets[index]));
        }
        return line;
    }
    if (const auto* interrupted = std::get_if<SealState::Interrupted>(&seal.value)) {
        // A stopped host brings no text of its own, so the general wording for an early stop takes
        // its place.
        const std::string why =
            interrupted->why.value_or(std::string(Strings::Health::stoppedBeforeTheEnd()));
        return S::interruptedLine(interrupted->store, interrupted->reason, why);
    }
    return std::string(S::noMeasureYet());
}

std::string clock(std::chrono::system_clock::time_point moment, const Calendar& calendar)
{
    const auto local = calendar.zone()->to_local(moment);
    // Taking away the start of the local day leaves the time on the wall clock. 14:05:59 becomes
    // "14:05", as the seconds are dropped and not rounded.
    const auto time = date::make_time(local - date::floor<date::days>(local));
    // The remainders change nothing (a time of day); they bound the numbers for the compiler,
    // which otherwise warns that the text could be cut.
    const auto hours = static_cast<unsigned>(time.hours().count()) % 24;
    const auto minutes = static_cast<unsigned>(time.minutes().count()) % 60;
    char text[8];
    std::snprintf(text, sizeof text, "%02u:%02u", hours, minutes);
    return text;
}

} // namespace tallisk::Seal
