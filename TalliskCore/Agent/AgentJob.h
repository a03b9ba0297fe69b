#pragma once

#include "Agent/AgentReport.h"
#include "Keeping/Backup.h"
#include "Measurement/MeasurementRunner.h"
#include "Records/Calendar.h"
#include "Records/Day.h"
#include "Records/RunTrigger.h"
#include "Storage/DataPaths.h"

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>

namespace tallisk {

class NotificationSink;
class RawArchive;
class Sleeper;
class TalliskDatabase;

// The daily job of the background measurement, also run by the window's "measure now": it runs
// the measurement again and again while the day's samples fall due within `maxWait`, sleeping
// between runs, then closes the day: keeps the data (backup, pruned raw archive, lost answers
// told), notifies the day, runs the chores and hands the mails to the mailer. It holds no lock of
// its own: each run takes the run lock, so the agent and the window never measure at once.
//
// The collaborators given to the constructor must outlive the job; the runner is its own.
class AgentJob {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Seconds = std::chrono::duration<double>;

    // Alert mails: each pass starts at once on the mailer's own thread, after the mailer's previous
    // pass, and never fails; the handle lets the job wait for it.
    class Mailer {
    public:
        virtual ~Mailer() = default;
        virtual std::shared_future<void> urgent(Day today) = 0;
        virtual std::shared_future<void> daily(Day day, TimePoint now) = 0;
        virtual std::shared_future<void> weekly(Day day) = 0;
    };

    // What the keep step keeps, and the longest wait the composition root gives the job.
    static constexpr int keptBackups = 30;
    static constexpr int keptArchiveDays = 90;
    static constexpr std::int64_t maxArchiveBytes = 2'000'000'000;
    static constexpr Seconds standardMaxWait{1800.0};
    // Slept beyond a due time, so that the next run finds the sample due.
    static constexpr Seconds dueMargin{5.0};

    AgentJob(TalliskDatabase& db, MeasurementRunner runner, DataPaths paths, RawArchive& archive,
             NotificationSink& sink, Sleeper& sleeper, Calendar calendar, Seconds maxWait);

    // The day's work after the runs; must not throw (CancellationError aside).
    std::function<void(Day day, std::stop_token stop)> chores;
    // Awaited before every run; must not throw.
    std::function<void()> beforeEachRun;
    // Called before every run; what it returns is held while the run works and let go when it
    // returns (the agent's sleep inhibitor and watchdog).
    std::function<std::shared_ptr<void>()> whileRunning;
    // Called on the job's thread after each run that measured, before any wait for the next
    // sample, and once the day's runs are over (`over` true), before the backups, the notices and
    // the chores, which may take long after the day's last readings; must not throw.
    std::function<void(bool over)> afterRun;
    // The notifications of the urgent alerts not yet notified, and of the day once it is over. A
    // throw leaves the alerts for a later launch; the job only logs it.
    std::function<void(Day today, NotificationSink& sink)> notifyUrgent;
    std::function<void(Day day, TimePoint now, NotificationSink& sink)> notifyDay;
    // None: no mail pass is made.
    std::shared_ptr<Mailer> mailer;
    bool waitsForMail = true;
    // Free bytes for the backups folder; by default the volume's own answer.
    Backup::FreeSpace backupFreeSpace;

    // Throws what a run, the next-due question or a wait throws (a stop request ends a wait with
    // CancellationError); every other failure is logged or recorded as an alert.
    AgentOutcome run(RunTrigger trigger, std::stop_token stop = {});

    const MeasurementRunner& runner() const { return m_runner; }
    Seconds maxWait() const { return m_maxWait; }
    // 0: one run, unless the next sample is already due.
    void setMaxWait(Seconds maxWait) { m_maxWait = maxWait; }

private:
    void notify(std::string_view label, const std::function<void()>& action) noexcept;
    void keep(Day day) noexcept;
    void say(const std::string& message, std::string_view subject, Day day) noexcept;

    TalliskDatabase& m_db;
    MeasurementRunner m_runner;
    DataPaths m_paths;
    RawArchive& m_archive;
    NotificationSink& m_sink;
    Sleeper& m_sleeper;
    Calendar m_calendar;
    Seconds m_maxWait;
};

} // namespace tallisk
