#pragma once

#include "Measurement/DailyPlan.h"
#include "Measurement/ListingCollector.h"
#include "Records/Calendar.h"
#include "Records/Day.h"
#include "Records/FailureReason.h"
#include "Records/ObservationStatus.h"
#include "Records/NamePage.h"
#include "Records/RunPhase.h"
#include "Records/RunRecord.h"
#include "Records/RunReport.h"
#include "Records/RunTrigger.h"
#include "Records/SearchPage.h"
#include "Records/Tracking.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class HealthMarks;
class RunLock;
class SearchService;
class TalliskDatabase;
struct CanaryRecord;
struct Market;

namespace testing {
struct RunPhases;
}

// One measurement run of the current day, under the run lock shared with every other process of
// the data folder: it opens a run row, works through the day's phases in a fixed order and closes
// the row with the run's report. A phase that fails on its own (closing past days, listings,
// checks, names) becomes a problem of the run: a report line, a log line and an alert; the others
// end the run, whose row is still closed with the error in its report.
//
// Holds its collaborators only; every state lives in the database, the lock file and the health
// marks, so the background agent and the window can each run one. Collaborators must outlive it.
class MeasurementRunner {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Seconds = std::chrono::duration<double>;
    using Clock = std::function<TimePoint()>;
    using Shuffle = std::function<std::vector<Slot>(std::vector<Slot>)>;
    // Free bytes on the data folder's volume; none when the volume cannot tell.
    using FreeSpace = std::function<std::optional<std::int64_t>()>;
    using TakeMissedDays =
        std::function<void(const std::vector<Day>& days, const std::vector<TrackingRow>& rows)>;
    using OnPage = std::function<void(const Market& market, std::string_view term,
                                      std::int64_t sample, const SearchPage& page, TimePoint at)>;

    // A run refuses to start its work with less room than this on the data folder's volume.
    static constexpr std::int64_t minimumFreeSpace = 200'000'000;

    // What the side phases of one run gather for the side sources.
    struct SideOutcomes {
        CollectReport listings; // both listings phases together
        std::int64_t webAnswered = 0;
        std::int64_t webUnanswered = 0;
        bool operator==(const SideOutcomes&) const = default;
    };

    // What one store's line of rank searches did.
    struct LineOutcome {
        std::int64_t searches = 0; // answered searches, whatever their answer
        bool stoppedOffline = false;
        // By country: App Store ids among the first ten of a first sample that had no name.
        std::map<std::string, std::set<std::string>> unnamed;
        bool operator==(const LineOutcome&) const = default;
    };

    // The status of the app with this store id on one result page: measured at its place, or
    // corrected (with its place when listed) when the store searched another term, or not ranked
    // within the cap.
    static ObservationStatus sampleStatus(const SearchPage& page, std::string_view storeID,
                                          std::int64_t cap);

    // A uniformly random order.
    static std::vector<Slot> randomShuffle(std::vector<Slot> slots);

    // Without a collector neither listings phase runs; without marks the failed days are unknown.
    MeasurementRunner(TalliskDatabase& db, SearchService& search, RunLock& lock, Clock now,
                      Calendar calendar, Seconds sampleSpacing, Seconds retryDelay, Shuffle shuffle,
                      ListingCollector* collector, FreeSpace freeSpace, HealthMarks* marks);

    // The finished run's report; none when another run holds the lock (nothing is written then).
    // Throws RunLockError when the lock cannot be taken at all, and the error that ended the run
    // once its row is closed with that error in the report. A stop request ends the run at its
    // next wait or step with CancellationError (or the error of the exchange it cut) and leaves
    // the row open, as a run the process ended during.
    std::optional<RunReport> run(RunTrigger trigger, std::stop_token stop = {});

    // When the next sample of today falls due, never earlier than now; none when no slot of today
    // can still fall due. Without retries, slots waiting to try a failed sample again are left out.
    std::optional<TimePoint> nextDue(bool retries) const;

    // Adds to the report the day's rows by the status of their final (rows with none are open)
    // and replaces its canary counts with the day's.
    void count(Day day, const std::vector<TrackingRow>& rows, RunReport& report) const;

    // How many days back the search for missed days goes.
    std::int64_t maxBackfillDays = 60;
    // Called with the missed days before past days are closed (the backup service fills them in).
    TakeMissedDays takeMissedDays;
    // Called after each result page the rank samples read (the backup service's contributions).
    OnPage onPage;

private:
    // Reaches the phases that a run can only feed through its other phases.
    friend struct testing::RunPhases;

    void work(Day day, std::int64_t runID, TimePoint started, RunReport& report,
              std::stop_token stop);
    // Records one phase's failure; never throws.
    void problem(RunPhase phase, const std::exception& error, Day day, RunReport& report) noexcept;
    // Runs one phase that fails on its own: its TalliskError becomes a problem, a stop request and
    // any other fault go on up.
    template <typename Fn> bool inPhase(RunPhase phase, Day day, RunReport& report, Fn&& fn);
    void collectListings(ListingCollector::Listings of, Day day, std::optional<TimePoint> until,
                         RunReport& report, SideOutcomes& side, std::stop_token stop);
    void closeRow(std::int64_t runID, const RunReport& report, bool failed) noexcept;

    // The phases, each defined in the file of its own rules: closing past days and the day's
    // results (ClosingDays.cpp), the canaries (Canaries.cpp), the rank samples (RankSamples.cpp),
    // naming the result apps (ResultNames.cpp), the side sources (SideSources.cpp).
    // The first day not closed yet, bounded by the trackings' first day and maxBackfillDays; none
    // without rows.
    std::optional<Day> closingStart(Day before, const std::vector<TrackingRow>& rows) const;
    // Past days not closed yet on which something was tracked and nothing ran.
    std::vector<Day> missedDays(Day before, const std::vector<TrackingRow>& rows) const;
    // Gives every row of every past day not closed yet its final, warns of the days measuring
    // failed or did not happen, and moves "closedThrough" on one day at a time. A stop request
    // ends it between two days or two rows with CancellationError; the day it was in is closed
    // again by the next run.
    void closePastDays(Day before, const std::vector<TrackingRow>& rows, std::int64_t runID,
                       std::stop_token stop = {});
    void runCanaries(Day day, const std::vector<TrackingRow>& rows, RunReport& report,
                     SideOutcomes& side, std::stop_token stop);
    // The canaries of each market of the active rows, in market-key order, skipping the kinds
    // that passed earlier today; stops at the first market that finds the network gone.
    void checkMarkets(Day day, const std::vector<TrackingRow>& active,
                      const std::vector<CanaryRecord>& passed,
                      const std::set<std::int64_t>& unreleased, RunReport& report,
                      SideOutcomes& side, std::stop_token stop);
    // The name the app's listing showed in the country that day, else on its latest day before.
    std::optional<std::string> canaryName(const TrackedApp& app, std::string_view country,
                                          Day day) const;
    // Keeps the answered name searches of one own app (none for the cross-check) for the name
    // watch. Logs a failure and keeps no later page.
    void keepNames(const std::vector<NamePage>& pages, const TrackedApp* app, Day day,
                   const Market& market) noexcept;
    // Raises the day's name-watch alerts of the apps; logs a failure.
    void watchNames(const std::vector<TrackedApp>& apps, Day day) noexcept;
    // Per country, the App Store ids met in the day's top results that have no name stored yet.
    std::map<std::string, std::set<std::string>>
    takeSamples(Day day, const std::vector<TrackingRow>& rows, std::int64_t runID,
                TimePoint started, RunReport& report, std::stop_token stop);
    // One store's due slots, one search after the other, with the line's own copy of the book.
    // Fills `outcome` as it goes, so that what was written still counts when a write throws.
    void measure(const std::vector<Slot>& line, SampleBook book, Day day, std::int64_t runID,
                 LineOutcome& outcome, std::stop_token stop);
    // The day's alert of a search host that refused or changed its format; throws a failed write.
    void raiseHostAlert(FailureReason reason, const Market& market, Day day);
    void name(const std::map<std::string, std::set<std::string>>& unnamed, Day day,
              std::stop_token stop);
    void follow(SideOutcomes side, Day day, RunReport& report);
    void writeDayResults(Day day, const std::vector<TrackingRow>& rows);

    TalliskDatabase& m_db;
    SearchService& m_search;
    RunLock& m_lock;
    Clock m_now;
    Calendar m_calendar;
    Seconds m_sampleSpacing;
    Seconds m_retryDelay;
    Shuffle m_shuffle;
    ListingCollector* m_collector;
    FreeSpace m_freeSpace;
    HealthMarks* m_marks;
};

// After this long without an end, an open run row counts as stopped before the end.
inline constexpr std::chrono::seconds kRunStaleAfter{14'400};

// Why a run failed, as the window shows it: its report's error; for a row with no report, "the
// last run stopped before it finished" once it has been open longer than kRunStaleAfter, and
// nothing before (it may still be going).
std::optional<std::string> runFailure(const RunRecord& record,
                                      std::chrono::system_clock::time_point now);

} // namespace tallisk
