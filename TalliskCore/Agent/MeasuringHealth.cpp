/*
 * Turns what is known of the timer, the agent's report and the last runs into at most one problem
 * with its fix. `from` flattens the launchd facts into plain fields, and `problem` tests them in
 * order, from causes to symptoms: a copy in the wrong place or an agent that is not loaded is
 * named before a failed or missing measurement that may only follow from it. Both work on their
 * arguments alone, the current time included.
 */
#include "Agent/MeasuringHealth.h"

#include <utility>
#include <variant>

namespace tallisk {

MeasuringFacts MeasuringFacts::from(const LaunchAgent::Facts& launchd, AppPlacement placement,
                                    std::optional<std::string> expectedProgram,
                                    std::optional<AgentReport> report,
                                    std::optional<TimePoint> lastRun, TimePoint now)
{
    MeasuringFacts facts;
    facts.placement = std::move(placement);
    if (launchd.installed) facts.installedProgram = launchd.installed->program;
    facts.expectedProgram = std::move(expectedProgram);
    facts.programExists = launchd.programExists;
    // A status exists only for a loaded service, so its presence is the flag; without one,
    // `running` is false and `lastExit` stays none.
    facts.loaded = launchd.status.has_value();
    facts.running = launchd.status && launchd.status->running;
    if (launchd.status) facts.lastExit = launchd.status->lastExit;
    facts.approval = launchd.approval;
    facts.report = std::move(report);
    facts.lastRun = lastRun;
    facts.now = now;
    return facts;
}

namespace MeasuringHealth {

namespace {

using Kind = MeasuringProblem::Kind;
using Fix = MeasuringFix::Case;

} // namespace

std::optional<MeasuringProblem> problem(const MeasuringFacts& facts)
{
    // Takes the later of the database's last run and the agent's own report. Either may be
    // missing, and the other then stands alone.
    std::optional<MeasuringFacts::TimePoint> lastMeasured = facts.lastRun;
    if (facts.report && facts.report->lastMeasured &&
        (!lastMeasured || *facts.report->lastMeasured > *lastMeasured))
        lastMeasured = facts.report->lastMeasured;

    const auto answer = [&](Kind kind, Fix fix, std::vector<std::string> accounts = {},
                            std::optional<std::string> why = std::nullopt) {
        MeasuringProblem found;
        found.kind = kind;
        found.lastMeasured = lastMeasured;
        found.why = std::move(why);
        // Copies the accounts into the fix before the line below moves them away; in the other
        // order the fix would get an empty list.
        found.fix =
            MeasuringFix{fix, fix == Fix::resaveKeys ? accounts : std::vector<std::string>{}};
        found.accounts = std::move(accounts);
        return std::optional<MeasuringProblem>(std::move(found));
    };

    // A program run from no known place (a test harness, a bare executable) has no agent of its
    // own to judge.
    if (std::holds_alternative<AppPlacement::Unbundled>(facts.placement.value)) return std::nullopt;
    if (!facts.placement.isApplications())
        return answer(Kind::outsideApplications, Fix::moveToApplications);
    // Tested before the installation, so that a user whose approval is missing is sent to the
    // login items and not told to reinstall.
    if (!facts.loaded && facts.approval == BackgroundApproval::requiresApproval)
        return answer(Kind::backgroundOff, Fix::openLoginItems);
    if (!facts.installedProgram) return answer(Kind::notInstalled, Fix::reinstall);
    // A copy without an agent of its own counts as a mismatch, like a service that points to
    // another program or to one no longer on disk.
    if (!facts.expectedProgram || *facts.installedProgram != *facts.expectedProgram ||
        !facts.programExists)
        return answer(Kind::programMissing, Fix::reinstall);
    if (!facts.loaded) return answer(Kind::notLoaded, Fix::reinstall);

    // 93,600 seconds are 26 hours: a daily run may come two hours late, and exactly 26 hours is
    // not yet silent. With no measurement at all this is false, so a new installation is not
    // called silent.
    const bool silent = lastMeasured && facts.now - *lastMeasured > silentAfter;
    if (facts.report) {
        const auto& outcome = facts.report->outcome;
        if (outcome.outcomeCase == AgentReport::Outcome::Case::failed)
            return answer(Kind::failed, Fix::measureNow, {}, outcome.reason);
        if (outcome.outcomeCase == AgentReport::Outcome::Case::offline && silent)
            return answer(Kind::offline, Fix::measureNow);
    }
    // While the agent runs, an old exit code or a long gap is not held against it, as the present
    // run may mend both.
    if (!facts.running) {
        if (facts.lastExit && *facts.lastExit != 0) return answer(Kind::failed, Fix::measureNow);
        if (silent) return answer(Kind::silent, Fix::measureNow);
    }
    // Comes last: refused accounts are shown only when no earlier rule has matched.
    if (facts.report && !facts.report->refused.empty())
        return answer(Kind::keychain, Fix::resaveKeys, facts.report->refused);
    return std::nullopt;
}

} // namespace MeasuringHealth

} // namespace tallisk
