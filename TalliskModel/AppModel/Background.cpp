/*
 * Keeps watch over the daily background measurement: installs its agent, works out what stands in
 * its way and runs the remedy the user picks. Slow reads and changes run on a worker through the
 * helpers at the top, and the AppModel coroutines take up their answers. setMeasuringSystem must
 * come before setUpAtLaunch, which opens the gate that checkBackground tests. Launch, the remedies
 * and a retry of a failed schedule all lead to checkBackground, which turns the reading into the
 * measuring problem. The model can be gone after a wait, so the coroutines test a guard or an
 * empty answer before touching it again.
 */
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

#include "Agent/MeasuringHealth.h"
#include "Agent/Runtime.h"
#include "Platform/Keychain.h"
#include "Strings/Errors.h"
#include "Strings/Measuring.h"
#include "Strings/Notice.h"
#include "Work/Worker.h"

#include <QPointer>

#include <cstdio>
#include <exception>
#include <variant>

namespace tallisk {

// What one background check reads off the main thread.
struct BackgroundReading {
    // Empty when the check did not ask for the facts; checkBackground then goes on with those it
    // read before.
    std::optional<LaunchAgent::Facts> facts;
    std::optional<std::chrono::system_clock::time_point> lastRun;
    std::optional<AgentReport> report;
    std::optional<std::string> expectedProgram;
};

namespace {

using SystemTime = std::chrono::system_clock::time_point;

// "09:07": hour and minute on two digits each, 24-hour clock.
std::string clockTime(int hour, int minute)
{
    // A time such as "09:07" needs five characters and the closing zero; snprintf cuts off
    // anything beyond the buffer.
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
    return text;
}

// What a refused keychain item is told as: the status of a refusal tells the three failures apart.
Keychain::Failure keychainFailureOf(const Keychain::Refusal& refusal)
{
    // The two known statuses are asked for rather than written out, so they match whatever
    // refusalStatus gives; any other status is kept inside the refused failure.
    const auto locked = Keychain::refusalStatus(Keychain::Failure::locked());
    const auto unavailable = Keychain::refusalStatus(Keychain::Failure::unavailable());
    if (refusal.status == locked) return Keychain::Failure::locked();
    if (refusal.status == unavailable) return Keychain::Failure::unavailable();
    return Keychain::Failure::refused(refusal.status);
}

// The launch set-up's reading: what to do with the agent, and whether to offer the install (the
// offer then noted as made).
QCoro::Task<std::optional<std::pair<AgentSetup::Action, bool>>>
readLaunchSetUp(const QObject* owner, std::shared_ptr<MeasuringSystem> system,
                AppPlacement placement)
{
    // The lambda holds its own copy of the shared pointer, so the system lives until the work
    // ends, even if the model drops it meanwhile.
    return onWorker(owner, [system, placement] {
        const auto action = AgentSetup::action(system->build(), placement, system->installed(),
                                               system->agentExecutable());
        // The mark goes first, so that the offer is made at most once even when this window is
        // gone before it shows it.
        const bool offers = AppMove::offers(system->build(), placement, system->moveOffered());
        if (offers) system->noteMoveOffered();
        return std::pair(action, offers);
    });
}

QCoro::Task<std::optional<BackgroundReading>>
readBackground(const QObject* owner, std::shared_ptr<MeasuringSystem> system,
               std::shared_ptr<PageContext> runtime, bool readsFacts)
{
    return onWorker(owner, [system, runtime, readsFacts] {
        BackgroundReading read;
        if (readsFacts) read.facts = system->facts();
        // Only the database read is caught here, so a failure there costs the last run alone and
        // the report and program are still read.
        try {
            read.lastRun = runtime->core().db().lastMeasurementEnded();
        } catch (const std::exception&) {
            // No run known: the diagnosis goes on without it.
        }
        read.report = system->lastReport();
        if (const auto agent = system->agentExecutable()) read.expectedProgram = agent->string();
        return read;
    });
}

// True: installed; false: this copy has no agent program; a text: the sentence of the error.
QCoro::Task<std::optional<std::variant<bool, std::string>>>
installAgent(const QObject* owner, std::shared_ptr<MeasuringSystem> system,
             std::shared_ptr<PageContext> runtime, int hour, int minute)
{
    // The return type is spelled out because the branches return a bool and a string, which a
    // lambda cannot deduce as one type.
    return onWorker(owner, [system, runtime, hour, minute]() -> std::variant<bool, std::string> {
        const auto agent = system->agentExecutable();
        if (!agent) return false;
        try {
            system->install(*agent, hour, minute, runtime->core().paths().logs);
            return true;
        } catch (...) {
            return Strings::Errors::plain(std::current_exception());
        }
    });
}

// Two layers of optional: the outer one is empty when the worker gave no answer, the inner one
// when no schedule is installed.
QCoro::Task<std::optional<std::optional<LaunchAgent::Schedule>>>
readInstalledSchedule(const QObject* owner, std::shared_ptr<MeasuringSystem> system)
{
    return onWorker(owner, [system] { return system->installedSchedule(); });
}

QCoro::Task<std::optional<WorkDone>> openStartupSettings(const QObject* owner,
                                                         std::shared_ptr<MeasuringSystem> system)
{
    return onWorker(owner, [system] { system->openStartupSettings(); });
}

QCoro::Task<std::optional<std::vector<Keychain::Refusal>>>
shareKeysAgain(const QObject* owner, std::vector<std::string> accounts)
{
    return onWorker(owner, [accounts] { return Keychain::shareAll(Keychain::toShare(accounts)); });
}

} // namespace

BuildKind AppModel::buildKind() const
{
    return m_measuringSystem ? m_measuringSystem->build() : buildKind::current;
}

void AppModel::setMeasuringSystem(std::shared_ptr<MeasuringSystem> system)
{
    m_measuringSystem = std::move(system);
    // The placement is read once here and kept; launch, the checks and applySchedule all use this
    // copy.
    m_placement = m_measuringSystem ? m_measuringSystem->placement() : AppPlacement::unbundled();
}

void AppModel::setUpAtLaunch()
{
    // Start-up ends here: from now on the background check does its work.
    m_watchesBackground = true;
    if (!m_measuringSystem || m_measuringSystem->quiet()) return;
    // Not awaited: the task runs on by itself and setUpAtLaunch returns at the first wait.
    static_cast<void>(launchSetUp());
}

QCoro::Task<> AppModel::launchSetUp()
{
    std::optional<std::pair<AgentSetup::Action, bool>> setUp;
    try {
        setUp = co_await readLaunchSetUp(this, m_measuringSystem, m_placement);
    } catch (const std::exception&) {
        // The offer could not be noted: it is not made, and the agent is checked as it is.
        setUp = std::pair(AgentSetup::Action{AgentSetup::None{}}, false);
    }
    if (!setUp) co_return;

    const auto& [action, offersMove] = *setUp;
    // Install and repair take the same path with the schedule they carry; with neither, the agent
    // is only checked.
    if (const auto* install = std::get_if<AgentSetup::Install>(&action))
        static_cast<void>(applyThenCheck(install->schedule));
    else if (const auto* repair = std::get_if<AgentSetup::Repair>(&action))
        static_cast<void>(applyThenCheck(repair->schedule));
    else
        static_cast<void>(checkBackground(true));
    if (offersMove) setOffersMove(true);
}

// The schedule is taken by value because launchSetUp does not wait for this coroutine, and the
// variant that held the schedule ends with it.
QCoro::Task<> AppModel::applyThenCheck(LaunchAgent::Schedule schedule)
{
    const QPointer<AppModel> guard(this);
    // A failure stays in the "schedule" problem; the outcome itself is shown to nobody.
    static_cast<void>(co_await applySchedule(schedule.hour, schedule.minute));
    if (!guard) co_return;
    co_await checkBackground(true);
}

// With `system` true the agent's facts are read anew; with false the held ones serve, if there are
// any. Without a runtime, or on a copied data folder, the problem shown stays as it was.
QCoro::Task<> AppModel::checkBackground(bool system)
{
    if (!m_watchesBackground || !m_measuringSystem || m_measuringSystem->quiet() ||
        m_measuringSystem->dataFolderIsCopy() || !m_runtime)
        co_return;

    const bool readsFacts = system || !m_launchd;
    // Noted before the wait, and only for checks that read the facts anew.
    if (readsFacts) m_lastBackgroundCheck = m_clock->now();
    const auto reading = co_await readBackground(this, m_measuringSystem, m_runtime, readsFacts);
    if (!reading) co_return;
    if (reading->facts) m_launchd = reading->facts;

    // A copy, because the reading is const and the report may have to be dropped. With keys shared
    // at 10:05, a report of 10:00 that names refusals is dropped, while one of 10:10 counts.
    auto report = reading->report;
    // The keys were shared again since the agent met the refusal: that refusal no longer holds.
    if (report && !report->refused.empty() && m_keysSharedAt && report->at < *m_keysSharedAt)
        report.reset();

    const auto facts = MeasuringFacts::from(m_launchd.value_or(LaunchAgent::Facts{}), m_placement,
                                            reading->expectedProgram, std::move(report),
                                            reading->lastRun, std::chrono::system_clock::now());
    setMeasuringProblem(MeasuringHealth::problem(facts));
}

// Installs the agent for the given time and returns the sentence to show. Only an install that
// threw sets the "schedule" problem and only a successful one clears it; the early refusals leave
// it alone.
QCoro::Task<AppModel::Outcome> AppModel::applySchedule(int hour, int minute)
{
    if (!m_runtime) co_return Outcome{std::string(Strings::Notice::noDatabase()), false};
    if (!m_placement.isApplications())
        co_return Outcome{std::string(Strings::Notice::openFromApplications()), false};
    if (!m_measuringSystem) co_return Outcome{Strings::Notice::agentMissing(), false};

    const auto answer = co_await installAgent(this, m_measuringSystem, m_runtime, hour, minute);
    // No answer came from the worker, so no member is touched; callers test their own guard before
    // they go on.
    if (!answer) co_return Outcome{};

    if (const auto* reason = std::get_if<std::string>(&*answer)) {
        auto message = Strings::Notice::scheduleFailed(*reason);
        // The map is changed in a copy because the setter notifies only when the new value differs
        // from the held one; an edit in place would leave no difference.
        auto problems = m_problems;
        problems["schedule"] = message;
        setProblems(std::move(problems));
        co_return Outcome{std::move(message), false};
    }
    // The text was ruled out above, so the variant holds the bool here and std::get does not
    // throw.
    if (!std::get<bool>(*answer)) co_return Outcome{Strings::Notice::agentMissing(), false};
    if (m_problems.contains("schedule")) {
        auto problems = m_problems;
        problems.erase("schedule");
        setProblems(std::move(problems));
    }
    co_return Outcome{Strings::Notice::dailyAt(clockTime(hour, minute)), true};
}

// Runs one remedy at a time: the flag turns away a second call until the first has come back.
QCoro::Task<> AppModel::fixMeasuring()
{
    if (!m_measuringProblem || !m_measuringProblem->fix || m_fixingMeasuring) co_return;
    // Copied, because the checks inside runFix replace the measuring problem while the remedy is
    // still in use.
    const auto fix = *m_measuringProblem->fix;
    setFixingMeasuring(true);
    const QPointer<AppModel> guard(this);
    co_await runFix(fix);
    if (!guard) co_return;
    setFixingMeasuring(false);
}

// Carries out one remedy. A branch that breaks out of the switch ends in a fresh check, so the
// problem shown follows the result; a branch that returns early skips that last check.
QCoro::Task<> AppModel::runFix(MeasuringFix fix)
{
    const QPointer<AppModel> guard(this);
    auto system = m_measuringSystem;
    switch (fix.fixCase) {
    case MeasuringFix::Case::moveToApplications:
        co_await moveToApplications();
        break;
    case MeasuringFix::Case::openLoginItems:
        if (!system) break;
        try {
            co_await openStartupSettings(this, system);
        } catch (const std::exception& error) {
            // The model may have gone while the settings were opening, and fail() would then touch
            // a dead object.
            if (guard) fail(Strings::Errors::plain(error));
        }
        break;
    case MeasuringFix::Case::measureNow:
        measureNow();
        break;
    case MeasuringFix::Case::reinstall: {
        std::optional<LaunchAgent::Schedule> installed;
        if (system) {
            const auto read = co_await readInstalledSchedule(this, system);
            if (!read) co_return;
            installed = *read;
        }
        // Keeps the time already installed, and takes the standard one only when none is found.
        const auto schedule = installed.value_or(LaunchAgent::standard);
        const auto outcome = co_await applySchedule(schedule.hour, schedule.minute);
        if (!guard) co_return;
        // Checked before the outcome is judged, so a failed install also updates the problem
        // shown.
        co_await checkBackground(true);
        if (!guard || !outcome.succeeded) co_return;
        show(std::string(Strings::Measuring::setUpAgain()));
        measureNow();
        break;
    }
    case MeasuringFix::Case::resaveKeys: {
        const auto accounts = fix.accounts;
        const auto refusals = co_await shareKeysAgain(this, accounts);
        if (!refusals) co_return;
        if (refusals->empty()) {
            show(std::string(Strings::Measuring::keysStoredAgain()));
            // Must be set before the check that follows, which compares it with the report's time
            // to drop the old refusals.
            m_keysSharedAt = std::chrono::system_clock::now();
            co_await checkBackground(false);
            if (!guard) co_return;
            measureNow();
        } else {
            std::vector<std::string> refused;
            for (const auto& refusal : *refusals)
                refused.push_back(refusal.account);
            // Names all the refused accounts, but gives the reason of the first refusal only; the
            // list is not empty in this branch.
            fail(Strings::Measuring::keysNotStoredAgain(
                refused, Strings::Errors::plain(keychainFailureOf(refusals->front()))));
        }
        break;
    }
    }
    if (!guard) co_return;
    co_await checkBackground(true);
}

// Tries the schedule again only if it is among the problems, at the installed time or else the
// standard one. The refresh at the end runs either way, unless the model has gone or the schedule
// could not be read.
QCoro::Task<> AppModel::retryProblems()
{
    const QPointer<AppModel> guard(this);
    if (m_problems.contains("schedule")) {
        std::optional<LaunchAgent::Schedule> installed;
        if (auto system = m_measuringSystem) {
            const auto read = co_await readInstalledSchedule(this, system);
            if (!read) co_return;
            installed = *read;
        }
        const auto schedule = installed.value_or(LaunchAgent::standard);
        static_cast<void>(co_await applySchedule(schedule.hour, schedule.minute));
        if (!guard) co_return;
        co_await checkBackground(true);
        if (!guard) co_return;
    }
    co_await refreshAfterAction();
}

} // namespace tallisk
