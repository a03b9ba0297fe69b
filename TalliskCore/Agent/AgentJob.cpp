/*
 * Runs a day's measurement rounds and then its closing work. After each round that reports, urgent
 * notices and mail go out, and the job sleeps and measures again while the next round falls on the
 * same day and within the longest wait. Then come the backup and archive pruning, the summary, the
 * daily mail, the chores and the weekly mail. Hooks and mailer are optional, and a failed notice
 * or backup is logged or raised as an alert without stopping the later steps.
 */
#include "Agent/AgentJob.h"

#include "Base/Sleeper.h"
#include "Keeping/RawArchive.h"
#include "Platform/DiskSpace.h"
#include "Records/Alert.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Errors.h"
#include "Strings/Health.h"

#include <spdlog/spdlog.h>

#include <exception>
#include <utility>
#include <vector>

namespace tallisk {

namespace {

constexpr std::string_view kBackupSubject = "backup";
constexpr std::string_view kArchiveSubject = "archive";
// Lost answers are an alert of their own: a pruning failure the same day must not hide them (the
// alert table keeps the first row per day, kind and subject).
constexpr std::string_view kLostAnswersSubject = "archive.lost";

} // namespace

AgentJob::AgentJob(TalliskDatabase& db, MeasurementRunner runner, DataPaths paths,
                   RawArchive& archive, NotificationSink& sink, Sleeper& sleeper, Calendar calendar,
                   Seconds maxWait)
    : m_db(db), m_runner(std::move(runner)), m_paths(std::move(paths)), m_archive(archive),
      m_sink(sink), m_sleeper(sleeper), m_calendar(calendar), m_maxWait(maxWait)
{
}

AgentOutcome AgentJob::run(RunTrigger trigger, std::stop_token stop)
{
    int runs = 0;
    std::optional<Day> jobDay;
    std::vector<std::shared_future<void>> mails;
    bool stoppedOffline = false;

    for (;;) {
        if (beforeEachRun) beforeEachRun();
        std::optional<RunReport> report;
        {
            // Whatever the hook returns is held for this block only, so it is released before the
            // notices go out and before any sleep.
            const auto held = whileRunning ? whileRunning() : nullptr;
            report = m_runner.run(runs == 0 ? trigger : RunTrigger::interval, stop);
        }
        if (!report) {
            // With no report from the first round the job ends here, without `afterRun` or closing
            // work. In a later round the loop just ends, and the closing work still covers the
            // rounds already made.
            if (runs == 0) return AgentOutcome{0, false, true};
            break;
        }
        ++runs;
        // Set once: the closing work belongs to the first round's day, while urgent notices use
        // the day of their own report.
        if (!jobDay) jobDay = report->day;

        const Day today = report->day;
        if (notifyUrgent) notify("urgent alerts", [&] { notifyUrgent(today, m_sink); });
        if (mailer) mails.push_back(mailer->urgent(today));

        if (report->stoppedOffline) {
            stoppedOffline = true;
            break;
        }
        const auto due = m_runner.nextDue(false);
        if (!due || Day::of(*due, m_calendar) != *jobDay) break;
        // With a longest wait of 3600 seconds, a round due in 1800 is slept for and one due in
        // 4000 ends the loop. An overdue round gives a negative wait and starts at once.
        const Seconds wait = *due - m_sleeper.now();
        if (wait > m_maxWait) break;
        if (afterRun) afterRun(false);
        if (wait > Seconds::zero()) m_sleeper.sleep(wait + dueMargin, stop);
    }
    if (afterRun) afterRun(true);

    // Always set here, because a first round without a report has already returned.
    const Day day = *jobDay;
    // Comes before the summary and the daily mail, so an alert written here is already in the
    // database when they start.
    keep(day);
    if (notifyDay) notify("summary", [&] { notifyDay(day, m_sleeper.now(), m_sink); });
    if (mailer) mails.push_back(mailer->daily(day, m_sleeper.now()));
    if (chores) chores(day, stop);
    if (mailer) mails.push_back(mailer->weekly(day));
    if (waitsForMail)
        for (const auto& pass : mails)
            if (pass.valid()) pass.wait();
    return AgentOutcome{runs, stoppedOffline, false};
}

void AgentJob::notify(std::string_view label, const std::function<void()>& action) noexcept
{
    try {
        action();
    } catch (const std::exception& error) {
        spdlog::info("{}: couldn't be sent: {}; tried again at the next launch", label,
                     Strings::Errors::plain(error));
    }
}

void AgentJob::keep(Day day) noexcept
{
    // The backup and the pruning have separate handlers, so a failed backup does not keep the
    // archive from being pruned.
    try {
        const auto backups = m_paths.backups();
        const auto freeSpace = backupFreeSpace ? backupFreeSpace : Backup::FreeSpace([backups] {
            return DiskSpace::available(backups);
        });
        Backup::run(m_db, m_paths, day, keptBackups, freeSpace);
    } catch (const std::exception& error) {
        say(Strings::Health::backupFailed(Strings::Errors::plain(error)), kBackupSubject, day);
    }
    try {
        m_archive.prune(day, keptArchiveDays, maxArchiveBytes);
    } catch (const std::exception& error) {
        say(Strings::Health::archiveNotPruned(Strings::Errors::plain(error)), kArchiveSubject, day);
    }
    if (const auto lost = m_archive.takeFailures())
        say(Strings::Health::archiveFailed(lost->count, lost->why), kLostAnswersSubject, day);
}

void AgentJob::say(const std::string& message, std::string_view subject, Day day) noexcept
{
    try {
        // Logged before the database is touched, so the message survives in the log when the alert
        // cannot be written.
        spdlog::info("{} {}: {}", day.string(), subject, message);
        Alert alert;
        alert.day = day;
        alert.kind = AlertKind::dataNotKept;
        alert.subject = std::string(subject);
        alert.message = message;
        alert.createdAt = m_sleeper.now();
        m_db.raise(alert);
    } catch (const std::exception& error) {
        spdlog::info("{} {}: the alert couldn't be written: {}", day.string(), subject,
                     Strings::Errors::plain(error));
    }
}

} // namespace tallisk
