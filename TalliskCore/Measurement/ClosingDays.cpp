/*
 * Settles past days in date order. A stored day marks how far closing has come; the walk starts
 * after it, gives tracked rows their finals, raises alerts for failed or missing days, and moves
 * the mark on after each day. Days with a run get finals combined from their samples by
 * DayResults, days without one get untried finals. A day still open goes through the same
 * combining step but leaves the mark and the alerts alone.
 */
#include "Measurement/DailyPlan.h"
#include "Measurement/DayResults.h"
#include "Measurement/MeasurementRunner.h"

#include "Base/CancellationError.h"
#include "Platform/FailedDays.h"
#include "Records/Alert.h"
#include "Records/RunRecord.h"
#include "Records/RunTrigger.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Health.h"
#include "Strings/TextHelpers.h"

#include <algorithm>
#include <unordered_set>

namespace tallisk {

namespace {

constexpr std::string_view kClosedThrough = "closedThrough";

} // namespace

// Takes the latest of three days: the one after the mark, the earliest tracking, and the backfill
// limit. With the mark at 10 March, tracking since 1 March and a limit of 5 March, the start is 11
// March. The result can be `before` or later, which callers must check.
std::optional<Day> MeasurementRunner::closingStart(Day before,
                                                   const std::vector<TrackingRow>& rows) const
{
    if (rows.empty()) return std::nullopt;
    const auto earliest =
        std::min_element(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return a.since < b.since;
        })->since;
    const auto closed = m_db.setting(kClosedThrough);
    // A mark that does not parse counts as none, so the earliest tracking decides.
    const auto closedThrough = closed ? Day::parse(*closed) : std::nullopt;
    const auto afterClosed = closedThrough ? closedThrough->adding(1) : earliest;
    return std::max({afterClosed, earliest, before.adding(-maxBackfillDays)});
}

std::vector<Day> MeasurementRunner::missedDays(Day before,
                                               const std::vector<TrackingRow>& rows) const
{
    const auto start = closingStart(before, rows);
    if (!start || *start >= before) return {};
    // Asks up to the day before `before`, the last day the loop visits.
    const auto withRun = m_db.daysWithRun(*start, before.adding(-1));
    std::vector<Day> missed;
    for (auto day = *start; day < before; day = day.adding(1)) {
        if (withRun.contains(day)) continue;
        if (std::any_of(rows.begin(), rows.end(),
                        [&](const auto& row) { return row.since <= day; }))
            missed.push_back(day);
    }
    return missed;
}

// A stop or a database error may end this midway. The mark moves only once a day is complete, so
// the next call takes the interrupted day again.
void MeasurementRunner::closePastDays(Day before, const std::vector<TrackingRow>& rows,
                                      std::int64_t, std::stop_token stop)
{
    const auto start = closingStart(before, rows);
    if (!start) return;
    // Nothing is left to close. If all tracking began on 10 March and `before` is 10 March, the
    // mark becomes 9 March.
    if (*start >= before) {
        m_db.setSetting(kClosedThrough, before.adding(-1).string());
        return;
    }
    const auto withRun = m_db.daysWithRun(*start, before.adding(-1));
    const auto failedDays =
        m_marks ? FailedDays::read(*m_marks) : std::map<std::string, std::string>{};
    std::vector<Day> missing;
    std::vector<Day> filled;
    // Call only after adding to `missing`, since it reads the front. That first day stays the same
    // throughout the walk while the message grows to cover later days.
    const auto raiseMissing = [&] {
        m_db.raiseOrUpdate(Alert{std::nullopt, before, AlertKind::daysMissing,
                                 missing.front().string(), Strings::daysMissing(missing, filled),
                                 m_now(), false});
    };
    const auto raiseFailed = [&](Day day, std::string message) {
        m_db.raise(Alert{std::nullopt, before, AlertKind::measureFailed, day.string(),
                         std::move(message), m_now(), false});
    };

    for (auto day = *start; day < before; day = day.adding(1)) {
        throwIfStopped(stop);
        const bool tracked = std::any_of(rows.begin(), rows.end(),
                                         [&](const auto& row) { return row.since <= day; });
        if (withRun.contains(day)) {
            const auto results =
                DayResults::results(day, rows, true, m_db.observations(day), m_db, m_now());
            if (!results.finals.empty()) m_db.record(results.finals);
            const auto runs = m_db.runs(day);
            // The check for empty matters because `all_of` is true for an empty list. A day with
            // server runs alone is reported as both missing and filled.
            if (!runs.empty() && std::all_of(runs.begin(), runs.end(), [](const RunRecord& run) {
                    return run.trigger == kServerTrigger;
                })) {
                missing.push_back(day);
                filled.push_back(day);
                raiseMissing();
            }
            const auto& closing = results.closing;
            if (closing.failed > 0) {
                // With 5 failed, 5 of them from the run, the message blames the run; with 2 of 5
                // it says partly; without a reason or with 0 it gives only the count.
                if (closing.why && closing.runFailed > 0)
                    raiseFailed(
                        day,
                        closing.runFailed == closing.failed
                            ? Strings::Health::measuresFailedRun(closing.failed, day, *closing.why)
                            : Strings::Health::measuresFailedPartlyRun(
                                  closing.failed, closing.runFailed, day, *closing.why));
                else
                    raiseFailed(day, Strings::measuresFailed(closing.failed, day));
            }
        } else if (tracked) {
            const auto failedReason = failedDays.find(day.string());
            const auto status = failedReason != failedDays.end()
                                    ? ObservationStatus::failed(FailureReason::runFailed)
                                    : ObservationStatus::skipped(SkipReason::noRunThatDay);
            auto finished = DayResults::finished(m_db.observations(day));
            std::int64_t written = 0;
            for (const auto& row : rows) {
                throwIfStopped(stop);
                if (row.since > day || !row.app.id || !row.phrase.id) continue;
                // The insert fails both for a row that already has a final and for a repeat of the
                // same pair in `rows`, so neither is written again.
                if (!finished.insert(PairKey{*row.app.id, *row.phrase.id}).second) continue;
                m_db.record(
                    DayResults::untriedFinal(day, *row.app.id, *row.phrase.id, status, m_now()));
                ++written;
            }
            if (failedReason != failedDays.end()) {
                // Counts only finals recorded by this call, so a day whose rows all had finals
                // raises no alert.
                if (written > 0)
                    raiseFailed(day, Strings::Health::measuresFailedRun(written, day,
                                                                        failedReason->second));
            } else {
                missing.push_back(day);
                raiseMissing();
            }
        }
        // Must stay the last step of the day: moved earlier, an exception would leave rows without
        // finals on a day that counts as closed.
        m_db.setSetting(kClosedThrough, day.string());
    }
}

void MeasurementRunner::writeDayResults(Day day, const std::vector<TrackingRow>& rows)
{
    const auto now = m_now();
    const auto results = DayResults::results(day, rows, false, m_db.observations(day), m_db, now);
    if (!results.finals.empty()) m_db.record(results.finals);
}

} // namespace tallisk
