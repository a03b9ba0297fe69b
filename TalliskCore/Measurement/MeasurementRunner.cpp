/*
 * Carries out one measurement run under the run lock and records it as a row in the database. The
 * run goes through its phases in a fixed order: past days, the user's own listings, canaries,
 * samples, names, other listings, then the day's results and counts. An application error inside a
 * phase becomes a problem line and an alert, and the run goes on; a cancellation, or an error
 * outside the phases, ends it. One report is passed through all the steps, and its offline flag
 * makes the later network phases drop out. The rest tells when work is next due and how an earlier
 * run ended.
 */
#include "Measurement/MeasurementRunner.h"

#include "Base/CancellationError.h"
#include "Base/TalliskError.h"
#include "Measurement/HealthError.h"
#include "Platform/RunLock.h"
#include "Records/Alert.h"
#include "Records/CanaryRecord.h"
#include "Records/RankObservation.h"
#include "Records/ObservationStatus.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Errors.h"
#include "Strings/Health.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <random>
#include <unordered_map>

namespace tallisk {

namespace {

// Gives the run lock back however the run ends.
class HeldLock {
public:
    // Expects a lock already acquired, since the destructor releases it without asking.
    explicit HeldLock(RunLock& lock) : m_lock(lock) {}
    // A copy would release the same lock a second time.
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    ~HeldLock() { m_lock.release(); }

private:
    RunLock& m_lock;
};

} // namespace

std::vector<Slot> MeasurementRunner::randomShuffle(std::vector<Slot> slots)
{
    // One generator per thread, seeded once, so that calls on different threads share no state.
    thread_local std::mt19937_64 generator{std::random_device{}()};
    std::shuffle(slots.begin(), slots.end(), generator);
    return slots;
}

// The optional parts may be left out: an empty `shuffle` falls back to randomShuffle, a null
// `collector` skips both listings phases, and an empty `freeSpace` skips the disk check. The
// database, search and lock are held by reference and must outlive the runner.
MeasurementRunner::MeasurementRunner(TalliskDatabase& db, SearchService& search, RunLock& lock,
                                     Clock now, Calendar calendar, Seconds sampleSpacing,
                                     Seconds retryDelay, Shuffle shuffle,
                                     ListingCollector* collector, FreeSpace freeSpace,
                                     HealthMarks* marks)
    : m_db(db), m_search(search), m_lock(lock), m_now(std::move(now)), m_calendar(calendar),
      m_sampleSpacing(sampleSpacing), m_retryDelay(retryDelay),
      m_shuffle(shuffle ? std::move(shuffle) : Shuffle(&MeasurementRunner::randomShuffle)),
      m_collector(collector), m_freeSpace(std::move(freeSpace)), m_marks(marks)
{
}

// Gives none when the lock is busy, and throws when it could not be taken at all; in both cases no
// row is opened.
std::optional<RunReport> MeasurementRunner::run(RunTrigger trigger, std::stop_token stop)
{
    const auto taken = m_lock.acquire();
    if (taken.outcome == RunLock::Acquisition::Case::busy) return std::nullopt;
    if (taken.outcome == RunLock::Acquisition::Case::failed) throw RunLockError(taken.code);
    // Made only after both checks, so a lock that was not acquired is never released, and before
    // the row is opened, so an error there still gives it back.
    HeldLock held(m_lock);

    const auto started = m_now();
    // The day is fixed at the start: a run that goes on past midnight still works for the day it
    // began on.
    const auto day = Day::of(started, m_calendar);
    const auto runID = m_db.beginRun(day, rawValue(trigger), started);

    RunReport report(day);
    try {
        work(day, runID, started, report, stop);
    } catch (...) {
        // A stop is no failure: the row stays open, as after a run the process ended during, and
        // reads as running until it is stale. What was measured is kept; the next run goes on.
        if (stop.stop_requested()) throw;
        // Set before the row is closed, because runFailure later reads the error from the stored
        // report.
        report.error = Strings::Errors::plain(std::current_exception());
        closeRow(runID, report, true);
        throw;
    }
    closeRow(runID, report, false);
    return report;
}

// `failed` only chooses the word in the log line. A failed write is logged and not thrown, so it
// can't hide the error that run() is about to rethrow.
void MeasurementRunner::closeRow(std::int64_t runID, const RunReport& report, bool failed) noexcept
{
    try {
        m_db.finishRun(runID, m_now(), report);
    } catch (...) {
        spdlog::warn("Run {}: its {} couldn't be written: {}", runID, failed ? "failure" : "report",
                     Strings::Errors::plain(std::current_exception()));
    }
}

void MeasurementRunner::work(Day day, std::int64_t runID, TimePoint started, RunReport& report,
                             std::stop_token stop)
{
    // Stands outside inPhase, so a full disk ends the run rather than becoming a problem line.
    // When the volume gives no count, the run goes on.
    if (m_freeSpace) {
        const auto free = m_freeSpace();
        if (free && *free < minimumFreeSpace) throw HealthError::diskAlmostFull(*free);
    }
    const auto rows = m_db.trackings();
    throwIfStopped(stop);

    // A phase call of its own, so that a failure here doesn't keep the past days from being
    // closed.
    if (takeMissedDays) {
        inPhase(RunPhase::closing, day, report, [&] {
            const auto missed = missedDays(day, rows);
            if (!missed.empty()) takeMissedDays(missed, rows);
        });
    }
    inPhase(RunPhase::closing, day, report, [&] { closePastDays(day, rows, runID, stop); });
    throwIfStopped(stop);

    SideOutcomes side;
    if (m_collector) {
        // The user's own listings may start fetches for 300 seconds, which limits how long they
        // delay the samples. The other listings come last and have no deadline.
        const auto deadline = m_now() + std::chrono::seconds(300);
        collectListings(ListingCollector::Listings::yours, day, deadline, report, side, stop);
    }

    // Turns true once the names phase has been gone through, even if that phase noted a problem;
    // only then are the other listings collected.
    bool named = false;
    if (!report.stoppedOffline)
        inPhase(RunPhase::checks, day, report, [&] { runCanaries(day, rows, report, side, stop); });
    if (!report.stoppedOffline) {
        // Not wrapped in inPhase, so an error that leaves takeSamples ends the run.
        const auto unnamed = takeSamples(day, rows, runID, started, report, stop);
        if (!report.stoppedOffline) {
            inPhase(RunPhase::names, day, report, [&] { name(unnamed, day, stop); });
            named = true;
        }
    }
    if (m_collector && named && !report.stoppedOffline)
        collectListings(ListingCollector::Listings::others, day, std::nullopt, report, side, stop);

    // These steps also run after an offline stop, so the day's results and counts cover what was
    // measured until then. The count comes last because it reads the stored observations.
    follow(side, day, report);
    writeDayResults(day, rows);
    count(day, rows, report);
}

// Gives true when `fn` ended normally and false when its error was noted as a problem. Exceptions
// that are not a TalliskError pass through and end the run.
template <typename Fn>
bool MeasurementRunner::inPhase(RunPhase phase, Day day, RunReport& report, Fn&& fn)
{
    try {
        fn();
        return true;
    } catch (const CancellationError&) {
        // Passed on so that a stop reaches run() and isn't noted as a problem of the phase.
        throw;
    } catch (const TalliskError& error) {
        problem(phase, error, day, report);
        return false;
    }
}

void MeasurementRunner::collectListings(ListingCollector::Listings of, Day day,
                                        std::optional<TimePoint> until, RunReport& report,
                                        SideOutcomes& side, std::stop_token stop)
{
    inPhase(RunPhase::listings, day, report, [&] {
        const auto collected = m_collector->collect(day, of, until, stop);
        // Only ever set, never cleared, so an earlier offline stop isn't undone by a later
        // collection.
        if (collected.stoppedOffline) report.stoppedOffline = true;
        report.listingsFailed += collected.failed;
        side.listings.add(collected);
    });
}

void MeasurementRunner::problem(RunPhase phase, const std::exception& error, Day day,
                                RunReport& report) noexcept
{
    try {
        const auto text = Strings::Health::phaseFailed(phase, Strings::Errors::plain(error));
        // The report gets its line before the alert is tried, so a failed alert write doesn't lose
        // the problem.
        report.problems.push_back(text);
        spdlog::warn("{} {}: {}", day.string(), rawValue(phase), text);
        try {
            m_db.raise(Alert{std::nullopt, day, AlertKind::measuringFailed,
                             std::string(rawValue(phase)), text, m_now(), false});
        } catch (...) {
            spdlog::warn("{} {}: the alert couldn't be written: {}", day.string(), rawValue(phase),
                         Strings::Errors::plain(std::current_exception()));
        }
    } catch (...) {
        // Out of memory while recording: the run goes on without this line.
    }
}

// --- Counts and the day's plan

void MeasurementRunner::count(Day day, const std::vector<TrackingRow>& rows,
                              RunReport& report) const
{
    // Only final samples count here; a pair with nothing but earlier samples is still open.
    std::unordered_map<PairKey, ObservationStatus::Case> finals;
    for (const auto& observation : m_db.observations(day))
        if (observation.sample == RankObservation::final)
            finals[PairKey{observation.appID, observation.phraseID}] =
                observation.status.statusCase();

    for (const auto& row : rows) {
        // Trackings that begin after `day`, or that lack an id, appear in no count. Of five others
        // with three measured and one failed, the fifth has no final sample and adds 1 to `open`.
        // The counters are only raised, so the report must come in with them at 0.
        if (row.since > day || !row.app.id || !row.phrase.id) continue;
        const auto found = finals.find(PairKey{*row.app.id, *row.phrase.id});
        if (found == finals.end()) {
            ++report.open;
            continue;
        }
        switch (found->second) {
        case ObservationStatus::Case::measured:
            ++report.measured;
            break;
        case ObservationStatus::Case::notRanked:
            ++report.notRanked;
            break;
        case ObservationStatus::Case::corrected:
            ++report.corrected;
            break;
        case ObservationStatus::Case::suspect:
            ++report.suspect;
            break;
        case ObservationStatus::Case::failed:
            ++report.failed;
            break;
        case ObservationStatus::Case::skipped:
            ++report.skipped;
            break;
        }
    }

    const auto canaries = m_db.canaries(day);
    report.canariesTotal = static_cast<std::int64_t>(canaries.size());
    // A canary not marked as passed counts in the total only.
    report.canariesPassed = std::count_if(canaries.begin(), canaries.end(),
                                          [](const auto& canary) { return canary.passed == true; });
}

// Gives the earliest time at which a slot of today's plan is due, or none when no slot has a due
// time.
std::optional<MeasurementRunner::TimePoint> MeasurementRunner::nextDue(bool retries) const
{
    const auto now = m_now();
    const auto today = Day::of(now, m_calendar);
    const SampleBook book(m_db.observations(today));
    const auto rows = m_db.trackings();

    std::optional<TimePoint> earliest;
    for (const auto& slot : DailyPlan::slots(today, rows)) {
        if (!retries) {
            const auto needing = book.needing(slot);
            // One app with an observation already stored for this sample makes the whole slot a
            // retry, even if other apps in it have none yet.
            const bool isRetry = std::any_of(needing.begin(), needing.end(), [&](const auto& app) {
                return book.find(*app.id, *slot.phrase.id, slot.sample) != nullptr;
            });
            if (isRetry) continue;
        }
        const auto due = book.dueDate(slot, m_sampleSpacing, m_retryDelay);
        if (due && (!earliest || *due < *earliest)) earliest = due;
    }
    if (!earliest) return std::nullopt;
    // A time already past becomes now: due at 9:00 and asked at 9:30 gives 9:30.
    return std::max(*earliest, now);
}

std::optional<std::string> runFailure(const RunRecord& record,
                                      std::chrono::system_clock::time_point now)
{
    // A stored report means the run was closed, so its error is the answer, or none when it ended
    // well.
    if (record.report) return record.report->error;
    // Without a report, a run still going and one that was stopped or cut off look alike, so only
    // the age decides. A run exactly kRunStaleAfter old still passes as running.
    if (now - record.startedAt > kRunStaleAfter)
        return std::string(Strings::Health::stoppedBeforeTheEnd());
    return std::nullopt;
}

} // namespace tallisk
