/*
 * Runs the real Runtime on a temporary folder, a virtual clock and a loopback server that plays
 * the stores and services. Most tests script the server's answers, build a runtime, seed its
 * database through RunScenario, take a job from agentJob and run it once. They then read the
 * result from the database or from the requests the server recorded. Answers, keys and tracked
 * phrases have to be in place before the job runs. The remaining tests check what a runtime keeps
 * across a restart, the private folder of a check, a data folder that can't be made and the
 * runtime's day.
 */
#include "Agent/Runtime.h"

#include "Consoles/ASCAccounts.h"
#include "Consoles/AppleAdsCredentials.h"

#include "Platform/FilePreferences.h"
#include "Platform/HealthMarks.h"
#include "Platform/Keychain.h"
#include "Platform/Notifications.h"
#include "Records/Alert.h"
#include "Records/HistoryStatus.h"
#include "Records/ReviewsStatus.h"

#include "Support/FakeSleeper.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"
#include "Support/MemorySecretStore.h"
#include "Support/RunKit.h"
#include "Support/StoreAnswers.h"
#include "Support/TestKeys.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using Answer = testing::LoopbackServer::Answer;

// Has to be the day the fake clock starts on: phrases are tracked from it, results are read back
// under it, and todayFollowsTheClock compares the two.
const Day kRuntimeToday{2026, 3, 2};
constexpr auto kRuntimeSearchHost = "search.itunes.apple.com";

// Given to each runtime as its online check. It answers at once and ignores the stop token, so the
// tests don't depend on the machine's own connection.
bool alwaysOnline(std::stop_token)
{
    return true;
}

// A runtime on a temporary data folder, a virtual clock and a store of our own on 127.0.0.1.
struct RuntimeWorld {
    testing::TemporaryFolder folder;
    testing::FakeSleeper clock;
    testing::LoopbackServer server;
    // Built from server, which therefore has to be declared above it.
    testing::LoopbackTransport transport{server};
    MemoryHealthMarks marks;

    DataPaths paths() const { return DataPaths{folder / "data", folder / "logs"}; }

    // Each call opens a new runtime on the same folder, clock and marks, so a second call after
    // the first runtime is gone acts like a restart. Tests declare the world before the runtime
    // they keep, so what the runtime was given is destroyed after it.
    std::unique_ptr<Runtime> runtime()
    {
        return std::make_unique<Runtime>(paths(), Calendar::utc(),
                                         TalliskDatabase::backgroundBusyTimeout, clock, transport,
                                         alwaysOnline, marks);
    }
};

// True when `wanted` appears in `waits` in order, other waits (the pacer's) between them.
bool waitsInOrder(const std::vector<testing::FakeSleeper::Seconds>& waits,
                  const std::vector<double>& wanted)
{
    // next is the index of the wanted wait to look for. For waits 2, 0.5, 5, 15, 60 and wanted 2,
    // 5, 15, 60 it skips the 0.5 and ends at 4, the full size. For waits 5, 2, 15, 60 it matches
    // only the 2, stays at 1 and the answer is false. The comparison is exact, which suits the
    // whole seconds used here.
    std::size_t next = 0;
    for (const auto wait : waits)
        if (next < wanted.size() && wait.count() == wanted[next]) ++next;
    return next == wanted.size();
}

// The server answers each search with a 500, so the sample uses up its retries and is stored as a
// transient failure, while the job still ends normally and without reporting the lock as held.
TEST(Runtime, aSampleFailingWithServerErrorsIsFailedAfterTheBackoffAndTheJobCloses)
{
    RuntimeWorld world;
    // The server takes its time from the virtual clock too, so both sides agree on the hour while
    // the backoff moves it forward.
    world.server.setClock([&] { return world.clock.now(); });
    world.server.on("GET", kRuntimeSearchHost, "/WebObjects/MZStore.woa/wa/search",
                    Answer::withStatus(500));
    auto runtime = world.runtime();
    // Seeds the same database the job reads, so the scenario has to be filled before the run.
    testing::RunScenario scenario(runtime->db());
    const auto app = scenario.app(Store::appStore, "123", "Notes");
    scenario.track(app, scenario.phrase("notes", Market::appStore("us", "en")), kRuntimeToday);
    // This sink only logs and answers false, so no alert raised during the run is counted as told.
    LogSink sink;
    auto job = runtime->agentJob(sink);

    const auto outcome = job.run(RunTrigger::schedule);

    EXPECT_GE(outcome.runs, 1);
    EXPECT_FALSE(outcome.lockHeld);
    const auto observations = runtime->db().observations(kRuntimeToday);
    // The job may make more than one run, and each can add observations; the first sample is the
    // one checked.
    const auto first = std::find_if(observations.begin(), observations.end(),
                                    [](const auto& o) { return o.sample == 0; });
    ASSERT_NE(first, observations.end());
    EXPECT_EQ(first->status, ObservationStatus::failed(FailureReason::transient));
    // The four waits add up to 82 seconds, which pass on the virtual clock only.
    EXPECT_TRUE(waitsInOrder(world.clock.sleeps(), {2.0, 5.0, 15.0, 60.0}));
    // Each sample is one search and its four retries (the day's chores may ask the same host for
    // suggestions).
    const auto requests = world.server.requests();
    const auto searches = std::count_if(requests.begin(), requests.end(), [](const auto& request) {
        return request.host == kRuntimeSearchHost &&
               request.path == "/WebObjects/MZStore.woa/wa/search";
    });
    // One first try and four retries make five searches a run, so two runs would give ten.
    EXPECT_EQ(searches, 5 * outcome.runs);
}

// The live breaker keeps its states in the database: a host stopped for the day stays stopped in
// the next process, and the day's alert was written once.
TEST(Runtime, circuitsSurviveARestart)
{
    RuntimeWorld world;
    // The runtime is a temporary and is destroyed at the end of this statement, so the one built
    // below can learn of the stop only from the data folder.
    world.runtime()->fetcher().breaker().stop(kRuntimeSearchHost, FailureReason::blocked);

    auto restarted = world.runtime();
    EXPECT_EQ(restarted->fetcher().breaker().state(kRuntimeSearchHost).kind(),
              CircuitState::Case::stopped);
    const auto alerts = restarted->db().alerts(kRuntimeToday);
    // Exactly one: none would mean the stop raised no alert, two that the restart raised it again.
    EXPECT_EQ(
        std::count_if(alerts.begin(), alerts.end(),
                      [](const Alert& alert) { return alert.kind == AlertKind::hostBlocked; }),
        1);
}

TEST(Runtime, aCheckKeepsItsAnswersInAPrivateFolderThatGoesWithIt)
{
    RuntimeWorld world;
    auto runtime = world.runtime();
    auto check = runtime->checker();
    auto other = runtime->checker();
    // A copy of the path, still usable once the check is gone.
    const auto folder = check->folder();

    EXPECT_NE(folder, other->folder());
    EXPECT_TRUE(folder.filename().string().starts_with("tallisk-verify-"));
    // The word struct is needed because stat also names the function called on the next line.
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: 0700 gives the owner full
    // access and nobody else any.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A refusal opens the check's own circuit only: the measuring breaker never hears of it.
    check->fetcher().breaker().recordBlock(kRuntimeSearchHost);
    EXPECT_EQ(check->fetcher().breaker().state(kRuntimeSearchHost).kind(),
              CircuitState::Case::open);
    EXPECT_EQ(runtime->fetcher().breaker().state(kRuntimeSearchHost).kind(),
              CircuitState::Case::closed);

    // Destroying the check is what removes its folder; nothing else is called for it.
    check.reset();
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(Runtime, aDataFolderThatCannotBeMadeFailsTheRuntime)
{
    RuntimeWorld world;
    // The stream is a temporary, so the file is written and closed before the runtime tries to
    // make a folder of the same name.
    std::ofstream(world.folder / "data") << "a file where the folder goes";
    EXPECT_THROW(world.runtime(), std::filesystem::filesystem_error);
}

// The agent's job with the backup service wired in: the run's result page is shared after the
// runs when the build names the service, and nothing at all goes out when it names none.
TEST(Runtime, theRunsPagesReachTheBackupServiceOnlyWhenItHasAnAddress)
{
    for (const bool withAddress : {true, false}) {
        SCOPED_TRACE(withAddress ? "with an address" : "without one");
        RuntimeWorld world;
        world.server.on("GET", kRuntimeSearchHost, std::string(testing::kNativeSearchPath),
                        Answer::text(testing::nativeSearchAnswer("notes", {"123", "456"})));
        // The service's paths are answered in both rounds, so the empty list expected without an
        // address isn't caused by the setup.
        world.server.on("PUT", "*", "/v1/backup/plan", Answer::withStatus(204));
        world.server.on("POST", "*", "/v1/backup/measured", Answer::withStatus(204));
        world.server.on("POST", "*", "/v1/backup/contribute", Answer::withStatus(204));
        FilePreferences preferences(world.folder / "preferences.json");
        testing::MemorySecretStore secrets;
        // The token is stored under the account the job looks it up by and comes back in the
        // authorization header checked below.
        secrets.items.emplace(Keychain::serviceTokenAccount, "token-7");
        auto runtime = world.runtime();
        testing::RunScenario scenario(runtime->db());
        const auto app = scenario.app(Store::appStore, "123", "Notes");
        scenario.track(app, scenario.phrase("notes", Market::appStore("us", "en")), kRuntimeToday);
        LogSink sink;
        auto job = runtime->agentJob(
            sink,
            Runtime::Services{preferences, secrets, world.transport, "0.1.19",
                              withAddress ? std::optional(world.server.baseURL()) : std::nullopt});
        job.setMaxWait(AgentJob::Seconds::zero());

        job.run(RunTrigger::manual);

        const auto requests = world.server.requests();
        std::vector<testing::LoopbackServer::Request> toService;
        // The server records the store searches as well, so only the service's own paths are kept.
        std::copy_if(requests.begin(), requests.end(), std::back_inserter(toService),
                     [](const auto& request) { return request.path.starts_with("/v1/backup/"); });
        if (!withAddress) {
            EXPECT_TRUE(toService.empty());
            continue;
        }
        const auto shared =
            std::find_if(toService.begin(), toService.end(), [](const auto& request) {
                return request.path == "/v1/backup/contribute";
            });
        // Stops the test here, since the lines below read through the iterator.
        ASSERT_NE(shared, toService.end());
        EXPECT_EQ(shared->headers.at("authorization"), "Bearer token-7");
        // Matched as raw text, so the JSON has to be written without spaces, and the ids have to
        // keep the order of the search answer: 123, then 456.
        EXPECT_NE(shared->body.find(R"("term":"notes")"), std::string::npos) << shared->body;
        EXPECT_NE(shared->body.find(R"("ids":["123","456"])"), std::string::npos) << shared->body;
    }
}

// With the services, the daily job reads the reviews of the user's own apps with the saved keys:
// none saved leaves the app's check as not connected.
TEST(Runtime, theDailyJobReadsOwnAppsReviewsWithTheSavedKeys)
{
    RuntimeWorld world;
    world.server.on("GET", kRuntimeSearchHost, std::string(testing::kNativeSearchPath),
                    Answer::text(testing::nativeSearchAnswer("notes", {"123", "456"})));
    FilePreferences preferences(world.folder / "preferences.json");
    // Left empty on purpose: the run has to find no saved key for the own app.
    testing::MemorySecretStore secrets;
    auto runtime = world.runtime();
    testing::RunScenario scenario(runtime->db());
    const auto app = scenario.app(Store::appStore, "123", "Notes");
    scenario.track(app, scenario.phrase("notes", Market::appStore("us", "en")), kRuntimeToday);
    const auto own = scenario.ownApp(Store::googlePlay, "com.snapfix.photo");
    LogSink sink;
    auto job = runtime->agentJob(
        sink, Runtime::Services{preferences, secrets, world.transport, "0.1.19", std::nullopt});
    job.setMaxWait(AgentJob::Seconds::zero());

    job.run(RunTrigger::manual);

    const auto check = runtime->db().reviewsStatus(*own.id);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->status, ReviewsStatus::notConnected());
    // This app was added with app() and not ownApp(), so the job must leave it without any reviews
    // status.
    EXPECT_FALSE(runtime->db().reviewsStatus(*app.id));
}

// The day's job reads an own App Store app's search traffic with the keys of its keyring: the
// agent with its services, the window with its own keyring. Finding no key, it says so, and the
// traffic page asks for one instead of waiting for a measurement; without any keyring no key can
// have been saved either.
TEST(Runtime, theDailyJobLooksForAnOwnAppsSearchTrafficKeyInItsKeyring)
{
    enum class Wiring { agent, window, windowWithoutKeyring };
    // Three rounds have no key, one for each wiring; the fourth saves one, to show that "not
    // connected" depends on the key and not on the wiring.
    for (const auto& [wiring, key] :
         {std::pair{Wiring::agent, false}, std::pair{Wiring::window, false},
          std::pair{Wiring::windowWithoutKeyring, false}, std::pair{Wiring::window, true}}) {
        SCOPED_TRACE(std::to_string(int(wiring)) + (key ? " with a key" : " without a key"));
        RuntimeWorld world;
        world.server.on("GET", kRuntimeSearchHost, std::string(testing::kNativeSearchPath),
                        Answer::text(testing::nativeSearchAnswer("bills", {"456", "123"})));
        FilePreferences preferences(world.folder / "preferences.json");
        testing::MemorySecretStore secrets;
        // Saved before the job is made, with a freshly generated P-256 key in PEM form.
        if (key) ASCAccounts(secrets).save({"ISS", "KID1", testing::newP256PEM()});
        auto runtime = world.runtime();
        testing::RunScenario scenario(runtime->db());
        const auto app = scenario.ownApp(Store::appStore, "123", "Bills");
        scenario.track(app, scenario.phrase("bills", Market::appStore("us", "en")), kRuntimeToday);
        LogSink sink;
        // The agent gets the keyring inside its services. The window has no services and passes
        // the keyring as a pointer, which is null in the round without one.
        auto job =
            wiring == Wiring::agent
                ? runtime->agentJob(sink, Runtime::Services{preferences, secrets, world.transport,
                                                            "0.1.19", std::nullopt})
                : runtime->agentJob(sink, std::nullopt,
                                    wiring == Wiring::window ? &secrets : nullptr);
        job.setMaxWait(AgentJob::Seconds::zero());
        // Nothing is stored before the run, so the status found afterwards was written by the job.
        ASSERT_TRUE(runtime->db().historyStatuses(*app.id).empty());

        job.run(RunTrigger::manual);

        const auto statuses = runtime->db().historyStatuses(*app.id);
        const auto search = statuses.find(HistorySource::appStoreSearch);
        ASSERT_NE(search, statuses.end());
        // Without a key the status must be "not connected"; with one it must be anything else.
        // Which one isn't fixed, because the server here has answers for the store search only.
        EXPECT_EQ(search->second == HistoryStatus::notConnected(), !key)
            << caseName(search->second.statusCase) << " " << search->second.failure;
    }
}

// With store-ads keys saved, the daily job stores last week's store-ads popularity of the tracked
// App Store keywords once.
TEST(Runtime, theDailyJobStoresLastWeeksStoreAdsPopularityWithTheSavedKeys)
{
    RuntimeWorld world;
    world.server.on("GET", kRuntimeSearchHost, std::string(testing::kNativeSearchPath),
                    Answer::text(testing::nativeSearchAnswer("notes", {"123", "456"})));
    // These answers serve one chain of requests: a token, then the ad account (id 9) it may use,
    // then the popularity query.
    world.server.on("POST", "appleid.apple.com", "/auth/oauth2/token",
                    Answer::text(R"({"access_token":"tok"})"));
    world.server.on("GET", "api.searchads.apple.com", "/v1/acls",
                    Answer::text(R"({"result":{"acls":[{"adAccount":{"id":9}}]}})"));
    world.server.on("POST", "api.searchads.apple.com",
                    "/v1/insights/apps/search-term-popularity/query",
                    Answer::text(R"({"result":{"rows":[{"searchTerm":"notes",)"
                                 R"("countryOrRegion":"US","searchPopularity1to100":33}]}})"));
    FilePreferences preferences(world.folder / "preferences.json");
    testing::MemorySecretStore secrets;
    // Without saved credentials the job would have nothing to ask for the token with, so they go
    // in before the run.
    AppleAdsCredentials{"client", "team", "key", testing::newP256PEM()}.save(
        secrets, AppleAdsCredentials::account);
    auto runtime = world.runtime();
    testing::RunScenario scenario(runtime->db());
    const auto app = scenario.app(Store::appStore, "123", "Notes");
    scenario.track(app, scenario.phrase("notes", Market::appStore("us", "en")), kRuntimeToday);
    LogSink sink;
    auto job = runtime->agentJob(
        sink, Runtime::Services{preferences, secrets, world.transport, "0.1.19", std::nullopt});
    job.setMaxWait(AgentJob::Seconds::zero());

    job.run(RunTrigger::manual);

    // 2 March 2026 is a Monday, and 22 February is the Sunday eight days earlier: the week is kept
    // under its first day and runs to Saturday the 28th.
    EXPECT_EQ(runtime->db().setting("popularity.week"), "2026-02-22");
    // The answer names the country "US", while the value is looked up by the market's "us".
    EXPECT_EQ(runtime->db().popularity("notes", "us"), 33);
}

TEST(Runtime, todayFollowsTheClock)
{
    RuntimeWorld world;
    auto runtime = world.runtime();
    EXPECT_EQ(runtime->today(), kRuntimeToday);
    // Crosses midnight UTC only if the fake clock starts at 09:59:59 or later; the extra second
    // takes it past the boundary itself.
    world.clock.advance(14h + 1s);
    EXPECT_EQ(runtime->today(), kRuntimeToday.adding(1));
}

} // namespace
} // namespace tallisk
