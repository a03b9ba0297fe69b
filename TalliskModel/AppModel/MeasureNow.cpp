#include "AppModel/AppModel.h"

#include "Work/PageContext.h"
#include "Work/MeasuringSystem.h"
#include "Competitors/NameWatchDetail.h"
#include "Competitors/Rivals.h"
#include "DeveloperCatalogue/CatalogueList.h"
#include "FirstRun/AppPlanner.h"
#include "FirstRun/AppReference.h"
#include "FirstRun/AppSearch.h"
#include "Keeping/IconCache.h"
#include "AppModel/PageModels.h"
#include "ReadModels/CategoryCharts.h"
#include "ReadModels/KeywordDetail.h"
#include "ReadModels/Market.h"
#include "ReadModels/MeasuredCompetitors.h"
#include "ReadModels/Overview.h"
#include "ReadModels/OverviewTrends.h"
#include "ReadModels/StoreHistory.h"
#include "FirstRun/LaunchPlan.h"
#include "ReadModels/Today.h"
#include "Records/Alert.h"
#include "Records/AppBrief.h"
#include "Records/FoundCompetitor.h"
#include "Work/ModelClock.h"

#include "Agent/Runtime.h"
#include "Platform/Notifications.h"
#include "Strings/Errors.h"
#include "Strings/Notice.h"
#include "Strings/Toolbar.h"
#include "Work/Worker.h"

#include <QCoreApplication>
#include <QPointer>

#include <chrono>
#include <exception>
#include <functional>
#include <variant>

namespace tallisk {

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::seconds kAgentPoll = 5s;
constexpr std::chrono::seconds kRefreshEvery = 15s;
// The watch gives up after an hour; the agent itself goes on.
constexpr std::chrono::seconds kLongestWatch = 3600s;

// Problems under which the agent cannot be trusted to measure: the job runs in this process.
bool agentUnfit(const std::optional<MeasuringProblem>& problem)
{
    if (!problem) return false;
    switch (problem->kind) {
    case MeasuringProblem::Kind::keychain:
        return problem->blocking;
    case MeasuringProblem::Kind::backgroundOff:
    case MeasuringProblem::Kind::notInstalled:
    case MeasuringProblem::Kind::programMissing:
    case MeasuringProblem::Kind::notLoaded:
        return true;
    default:
        return false;
    }
}

// Starts the agent's run: the agent's state before the start, or why it was not started (true: the
// agent is installed but not loaded, or refused the start; false: no agent is installed).
QCoro::Task<std::optional<std::variant<LaunchAgent::Status, bool>>>
kickstartAgent(const QObject* owner, std::shared_ptr<MeasuringSystem> system)
{
    return onWorker(owner, [system]() -> std::variant<LaunchAgent::Status, bool> {
        try {
            if (!system->installedSchedule()) return false;
            const auto before = system->status();
            if (!before) return true;
            system->kickstart();
            return *before;
        } catch (const std::exception&) {
            return true;
        }
    });
}

// The day's job in this process: its outcome, or the sentence of the error that stopped it.
// `afterRun` is called on the job's thread after each run and once the day's runs are over.
QCoro::Task<std::optional<std::variant<AgentOutcome, std::string>>>
runJobHere(const QObject* owner, std::shared_ptr<PageContext> runtime,
           std::function<void(bool over)> afterRun)
{
    return onWorker(owner, [runtime, afterRun]() -> std::variant<AgentOutcome, std::string> {
        try {
            // The job's notes go to the log: the window's process posts no notification.
            LogSink sink;
            auto job = runtime->core().agentJob(sink, std::nullopt, runtime->accountSecrets());
            job.waitsForMail = false;
            job.afterRun = afterRun;
            // The quit stops the job at its next wait or request: the run closes with the
            // stop's error, keeping what it measured, and nothing more goes to the stores.
            return job.run(RunTrigger::manual, runtime->quitting());
        } catch (...) {
            return Strings::Errors::plain(std::current_exception());
        }
    });
}

// Whether the day's measuring is over while the agent may still work on its chores: a run of
// today ended at `since` or later, none is open, and no sample of today can still fall due.
QCoro::Task<std::optional<bool>> dayMeasured(const QObject* owner,
                                             std::shared_ptr<PageContext> runtime,
                                             std::chrono::system_clock::time_point since)
{
    return onWorker(owner, [runtime, since] {
        auto& core = runtime->core();
        bool ended = false;
        for (const auto& run : core.db().runs(core.today())) {
            if (!run.endedAt) return false;
            if (*run.endedAt >= since) ended = true;
        }
        return ended && !core.runner().nextDue(false);
    });
}

QCoro::Task<std::optional<std::optional<LaunchAgent::Status>>>
readAgentStatus(const QObject* owner, std::shared_ptr<MeasuringSystem> system)
{
    return onWorker(owner, [system] { return system->status(); });
}

} // namespace

void AppModel::measureNow()
{
    if (!m_runtime || m_measuring || m_jobHere || m_quitting) return;
    setMeasuring(true);
    static_cast<void>(startMeasuring());
}

QCoro::Task<> AppModel::startMeasuring()
{
    auto system = m_measuringSystem;
    if (!system || system->dataFolderIsCopy() || agentUnfit(m_measuringProblem)) {
        co_await measureHere();
        co_return;
    }

    const auto start = co_await kickstartAgent(this, system);
    if (!start) co_return;

    if (const auto* before = std::get_if<LaunchAgent::Status>(&*start)) {
        show(std::string(Strings::Toolbar::measuringInBackground()));
        co_await watchAgent(*before);
        co_return;
    }
    // The agent refused: look at it again while the job runs here.
    if (std::get<bool>(*start)) static_cast<void>(checkBackground(true));
    co_await measureHere();
}

QCoro::Task<> AppModel::measureHere()
{
    // The pages fill in as each run lands, and the day's measuring ends with its last run: the
    // backups and chores that follow are no measuring the user waits for.
    const QPointer<AppModel> self(this);
    auto afterRun = [self](bool over) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, over] {
                if (!self) return;
                if (over) self->setMeasuring(false);
                static_cast<void>(self->refreshAfterAction());
            },
            Qt::QueuedConnection);
    };
    m_jobHere = true;
    const auto ending = co_await runJobHere(this, m_runtime, std::move(afterRun));
    if (!self) co_return;
    m_jobHere = false;
    if (!ending) co_return;

    if (const auto* reason = std::get_if<std::string>(&*ending)) {
        fail(Strings::Toolbar::measureFailed(*reason));
    } else if (const auto& outcome = std::get<AgentOutcome>(*ending); outcome.lockHeld) {
        show(std::string(Strings::Toolbar::alreadyMeasuring()));
    } else if (outcome.stoppedOffline) {
        fail(std::string(Strings::Toolbar::measuredOffline()));
    }
    setMeasuring(false);
    co_await refreshAfterAction();
}

QCoro::Task<> AppModel::watchAgent(LaunchAgent::Status before)
{
    const QPointer<AppModel> guard(this);
    // Held by the task, so that a sleep outlives a destroyed model.
    const auto clock = m_clock;
    auto system = m_measuringSystem;
    const auto runtime = m_runtime;
    const auto started = runtime->core().sleeper().now();
    std::chrono::seconds elapsed{0};
    std::optional<LaunchAgent::Status> last;
    while (true) {
        co_await clock->sleep(kAgentPoll);
        if (!guard) co_return;
        // The window fills in the new readings every 15 seconds while the agent works, and the
        // measuring ends with the day's last run, whatever the agent still does after it.
        if ((elapsed + kAgentPoll) % kRefreshEvery == 0s) {
            co_await refreshAfterAction();
            if (!guard) co_return;
            std::optional<bool> over;
            try {
                over = co_await dayMeasured(this, runtime, started);
            } catch (const std::exception&) {
                over = false; // unreadable: the agent's own end decides
            }
            if (!guard || !over) co_return;
            if (*over) break;
        }
        std::optional<std::optional<LaunchAgent::Status>> read;
        try {
            read = co_await readAgentStatus(this, system);
        } catch (const std::exception&) {
            read.emplace(std::nullopt); // unreadable: the watch ends here
        }
        if (!guard || !read) co_return;
        last = *read;
        if (elapsed < kLongestWatch - kAgentPoll && last && last->running) {
            elapsed += kAgentPoll;
            continue;
        }
        break;
    }

    setMeasuring(false);
    co_await refreshAfterAction();
    if (!guard) co_return;
    co_await checkBackground(true);
    if (!guard || !last) co_return;

    // The service manager may keep no count of runs: then the run that ended is the one the
    // kickstart started, unless the watch gave up while it still ran.
    const bool counted = before.runs || last->runs;
    const bool ranSince =
        counted ? last->runs.value_or(0) > before.runs.value_or(0) : !last->running;
    if (ranSince && last->lastExit && *last->lastExit != 0)
        fail(Strings::Notice::backgroundFailed());
}

} // namespace tallisk
