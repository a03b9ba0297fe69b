/*
 * Checks how facts about the background agent become at most one problem with a suggested fix. The
 * cases start from a healthy set of facts, change a few of them and compare the kind and fix that
 * come out; since several rules may match at once, many cases exist to pin down which one wins.
 * The last test checks how those facts are gathered from what the launch agent reports. The
 * current time is one of the facts, so no result depends on the clock.
 */
#include "Agent/MeasuringHealth.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using Kind = MeasuringProblem::Kind;
using Fix = MeasuringFix::Case;
using TimePoint = MeasuringFacts::TimePoint;

// A fixed moment that the other times are counted back from, which lets the limits be tested to
// the second.
const TimePoint kHealthNow = TimePoint{1'765'800'000s};
constexpr auto kAgentPath = "/home/me/.local/lib/ranquill/ranquill-agent";

// An installed copy whose agent is loaded, idle, last exited well and measured an hour ago.
MeasuringFacts healthyFacts()
{
    MeasuringFacts facts;
    facts.placement = AppPlacement::applications();
    facts.installedProgram = kAgentPath;
    // The installed and expected paths must be equal for a healthy agent; a difference alone is
    // already a problem.
    facts.expectedProgram = kAgentPath;
    facts.programExists = true;
    facts.loaded = true;
    facts.lastExit = 0;
    facts.approval = BackgroundApproval::enabled;
    facts.lastRun = kHealthNow - 1h;
    facts.now = kHealthNow;
    return facts;
}

// The report is an hour old like the healthy last run, so a case that uses it differs by the
// outcome and the refused accounts, not by age.
AgentReport reportWith(AgentReport::Outcome outcome, std::vector<std::string> refused = {})
{
    return AgentReport{kHealthNow - 1h, std::move(outcome), std::nullopt, std::nullopt,
                       std::move(refused)};
}

struct HealthCase {
    const char* name;
    // Edits a fresh healthy copy in place, so each case states just what differs and the cases
    // can't affect one another.
    std::function<void(MeasuringFacts&)> change;
    // No value means that no problem is expected, and the fix is then not looked at.
    std::optional<Kind> kind;
    std::optional<Fix> fix;
};

void PrintTo(const HealthCase& c, std::ostream* os)
{
    *os << c.name;
}

class MeasuringDiagnosis : public ::testing::TestWithParam<HealthCase> {};

TEST_P(MeasuringDiagnosis, theFirstRuleThatMatchesDecides)
{
    auto facts = healthyFacts();
    GetParam().change(facts);
    const auto found = MeasuringHealth::problem(facts);
    if (!GetParam().kind) {
        EXPECT_EQ(found, std::nullopt);
        return;
    }
    // Stops the test here, since reading the kind of an empty result would be undefined behaviour.
    ASSERT_TRUE(found);
    EXPECT_EQ(found->kind, *GetParam().kind);
    ASSERT_TRUE(found->fix);
    EXPECT_EQ(found->fix->fixCase, *GetParam().fix);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeasuringDiagnosis,
    ::testing::Values(
        HealthCase{"healthy", [](MeasuringFacts&) {}, std::nullopt, std::nullopt},
        HealthCase{"unbundledNeverComplains",
                   [](MeasuringFacts& f) {
                       // A missing and unloaded agent would otherwise be a problem; the unbundled
                       // placement settles the matter before those are considered.
                       f.placement = AppPlacement::unbundled();
                       f.installedProgram.reset();
                       f.loaded = false;
                   },
                   std::nullopt, std::nullopt},
        HealthCase{"elsewhereEvenWhenHealthy",
                   [](MeasuringFacts& f) { f.placement = AppPlacement::elsewhere("build"); },
                   Kind::outsideApplications, Fix::moveToApplications},
        HealthCase{"notLoadedAwaitingApproval",
                   [](MeasuringFacts& f) {
                       // Waiting for approval explains why the agent isn't loaded, so it is named
                       // in place of the plain "not loaded", and the fix leads to the settings.
                       f.loaded = false;
                       f.approval = BackgroundApproval::requiresApproval;
                   },
                   Kind::backgroundOff, Fix::openLoginItems},
        HealthCase{"notLoadedNotInstalledApprovalUnknown",
                   [](MeasuringFacts& f) {
                       // Unknown approval isn't taken as approval refused. The rule for a missing
                       // installation decides, ahead of the plain "not loaded".
                       f.loaded = false;
                       f.approval = BackgroundApproval::unknown;
                       f.installedProgram.reset();
                   },
                   Kind::notInstalled, Fix::reinstall},
        HealthCase{"anotherCopysAgentThoughItExists",
                   [](MeasuringFacts& f) { f.installedProgram = "/opt/ranquill/ranquill-agent"; },
                   Kind::programMissing, Fix::reinstall},
        HealthCase{"programGoneFromDisk", [](MeasuringFacts& f) { f.programExists = false; },
                   Kind::programMissing, Fix::reinstall},
        HealthCase{"thisCopyHasNoAgent", [](MeasuringFacts& f) { f.expectedProgram.reset(); },
                   Kind::programMissing, Fix::reinstall},
        HealthCase{"notLoaded", [](MeasuringFacts& f) { f.loaded = false; }, Kind::notLoaded,
                   Fix::reinstall},
        HealthCase{"failedReportWinsOverRunning",
                   [](MeasuringFacts& f) {
                       // Being at work again doesn't hide that the last report was a failure.
                       f.running = true;
                       f.report = reportWith(AgentReport::Outcome::failed("the disk is full"));
                   },
                   Kind::failed, Fix::measureNow},
        HealthCase{"runningSkipsTheSilentCheck",
                   [](MeasuringFacts& f) {
                       // Thirty hours is past the limit of 26, but a measurement under way means
                       // the silence is about to end. The two cases after this one fix the limit:
                       // 26 hours is 93,600 seconds, which still passes, and 93,601 doesn't.
                       f.running = true;
                       f.lastRun = kHealthNow - 30h;
                   },
                   std::nullopt, std::nullopt},
        HealthCase{"exactlyTwentySixHoursIsNotSilent",
                   [](MeasuringFacts& f) { f.lastRun = kHealthNow - 93'600s; }, std::nullopt,
                   std::nullopt},
        HealthCase{"oneSecondMoreIsSilent",
                   [](MeasuringFacts& f) { f.lastRun = kHealthNow - 93'601s; }, Kind::silent,
                   Fix::measureNow},
        HealthCase{"badLastExitEvenWhenRecent", [](MeasuringFacts& f) { f.lastExit = 78; },
                   Kind::failed, Fix::measureNow},
        HealthCase{
            "offlineButRecent",
            [](MeasuringFacts& f) { f.report = reportWith(AgentReport::Outcome::offline()); },
            std::nullopt, std::nullopt},
        HealthCase{"offlineAndSilent",
                   [](MeasuringFacts& f) {
                       // At 27 hours the limit is passed, and the offline report gives the reason,
                       // so the kind is offline and not silent. The case above shows that being
                       // offline within the limit is no problem.
                       f.lastRun = kHealthNow - 27h;
                       f.report = reportWith(AgentReport::Outcome::offline());
                   },
                   Kind::offline, Fix::measureNow},
        HealthCase{"neverMeasured",
                   [](MeasuringFacts& f) {
                       // With no last run there is nothing to measure the silence from, so a new
                       // installation isn't reported as silent.
                       f.lastRun.reset();
                       f.lastExit.reset();
                   },
                   std::nullopt, std::nullopt},
        HealthCase{"refusedAccounts",
                   [](MeasuringFacts& f) {
                       // The measurement itself went well and is recent; the refused accounts are
                       // enough to make a problem.
                       f.report = reportWith(AgentReport::Outcome::measured(), {"asc", "play"});
                   },
                   Kind::keychain, Fix::resaveKeys}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeasuringHealth, aProblemCarriesTheLatestMeasurementAndTheRefusedAccounts)
{
    auto facts = healthyFacts();
    // Past the 26-hour limit on its own, yet the problem found is the refused key. Of this time
    // and the report's measurement two hours ago, the later one is carried.
    facts.lastRun = kHealthNow - 40h;
    auto report = reportWith(AgentReport::Outcome::measured(), {"asc"});
    report.lastMeasured = kHealthNow - 2h;
    facts.report = report;

    const auto found = MeasuringHealth::problem(facts);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->lastMeasured, kHealthNow - 2h);
    EXPECT_EQ(found->accounts, std::vector<std::string>{"asc"});
    EXPECT_FALSE(found->locked);
    EXPECT_FALSE(found->blocking);
    // The refused accounts are in the fix too, so whoever applies it knows which keys to save
    // again without going back to the problem.
    EXPECT_EQ(found->fix, (MeasuringFix{Fix::resaveKeys, {"asc"}}));
}

TEST(MeasuringFacts, takeTheTimersFacts)
{
    LaunchAgent::Facts launchd;
    launchd.installed = LaunchAgent::Installed{kAgentPath, LaunchAgent::standard};
    launchd.programExists = true;
    // The agent is running and its previous exit code was 3; both must come through, since a
    // running agent can still have a bad last exit.
    launchd.status = LaunchAgent::Status{true, std::nullopt, 3};
    launchd.approval = BackgroundApproval::enabled;

    const auto facts = MeasuringFacts::from(launchd, AppPlacement::applications(), kAgentPath,
                                            std::nullopt, std::nullopt, kHealthNow);
    EXPECT_EQ(facts.installedProgram, kAgentPath);
    EXPECT_TRUE(facts.loaded);
    EXPECT_TRUE(facts.running);
    EXPECT_EQ(facts.lastExit, 3);

    // Default facts must read as not loaded, with no exit code and no program. An exit code of 0
    // here would claim a good run that never took place.
    const auto unloaded = MeasuringFacts::from(LaunchAgent::Facts{}, AppPlacement::applications(),
                                               kAgentPath, std::nullopt, std::nullopt, kHealthNow);
    EXPECT_FALSE(unloaded.loaded);
    EXPECT_FALSE(unloaded.running);
    EXPECT_EQ(unloaded.lastExit, std::nullopt);
    EXPECT_EQ(unloaded.installedProgram, std::nullopt);
}

} // namespace
} // namespace tallisk
