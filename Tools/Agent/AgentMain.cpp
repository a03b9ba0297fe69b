// The background agent: the program the launch agent's timer starts as
// `tallisk-agent run --trigger schedule|login|interval|manual [--once]`. It runs the daily job once
// per launch through the composition root and records the launch in the agent report, which the
// window reads. Exit status 0 after runs, a busy lock or an offline day; 1 when the job failed;
// 3 when a run overran its time limit; 64 for arguments it does not know.
//
// TALLISK_STORE_PORT, for tests and demonstrations only, sends every store request as plain HTTP to
// a server of one's own on 127.0.0.1 at that port.

#include "Agent/AgentReport.h"
#include "Agent/Runtime.h"
#include "AlertDelivery/AlertChoices.h"
#include "AlertDelivery/NotificationSwitch.h"
#include "AlertDelivery/WebhookSender.h"
#include "BackupService/BackupClient.h"
#include "Base/AppIdentity.h"
#include "Base/Environment.h"
#include "Base/SystemSleeper.h"
#include "Base/Version.h"
#include "Base/Watchdog.h"
#include "Platform/DesktopSink.h"
#include "Platform/FilePreferences.h"
#include "Platform/HealthMarks.h"
#include "Platform/PrivateFiles.h"
#include "Platform/SecretServiceStore.h"
#include "Platform/SleepInhibitor.h"
#include "Records/RunTrigger.h"
#include "Storage/DataPaths.h"
#include "StoreAccess/Transport/ConnectivityProbe.h"
#include "StoreAccess/Transport/CurlTransport.h"
#include "StoreAccess/Transport/LocalTransport.h"
#include "Strings/Errors.h"
#include "Strings/Language.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace tallisk;

namespace {

constexpr int kFailed = 1;
constexpr int kOverran = 3;
constexpr int kUsage = 64;
// A webhook's idle limit: the one the recorded failure names ("no answer within 15 seconds"), as
// in the window; the sender bounds the whole delivery by the same.
constexpr auto kWebhookTimeout = WebhookSender::defaultTimeout;

struct Command {
    RunTrigger trigger = RunTrigger::schedule;
    bool once = false;
};

std::optional<Command> parse(const std::vector<std::string_view>& arguments)
{
    if (arguments.empty() || arguments[0] != "run") return std::nullopt;
    Command command;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--once") {
            command.once = true;
        } else if (arguments[i] == "--trigger" && i + 1 < arguments.size()) {
            const auto trigger = runTriggerFromRaw(arguments[++i]);
            if (!trigger) return std::nullopt;
            command.trigger = *trigger;
        } else {
            return std::nullopt;
        }
    }
    return command;
}

std::optional<int> storePort(const Environment& environment)
{
    const auto text = nonEmpty(environment, "TALLISK_STORE_PORT");
    if (!text) return std::nullopt;
    int port = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), port);
    if (error != std::errc() || end != text->data() + text->size() || port <= 0 || port > 65535)
        return std::nullopt;
    return port;
}

// What the agent holds while a run works: the computer kept awake, and a watchdog. Past the
// limit the run is taken for stuck: the lock goes for the next launch and the process ends rather
// than hold the lock forever.
struct RunHold {
    RunHold(SleepLocks& locks, RunLock& runLock)
        : inhibitor(locks, "Measuring search ranks"),
          watchdog(Watchdog::measurementLimit, [&runLock] {
              spdlog::error("The run lasted more than 3 hours: stopped");
              runLock.release();
              spdlog::shutdown();
              std::_Exit(kOverran);
          })
    {
    }
    SleepInhibitor inhibitor;
    Watchdog watchdog;
};

// The agent's lines go to <logs>/agent.log; the timer's unit appends its standard output there too.
// The log names apps and quotes notes: the folders and the file are made private before the first
// line is written.
void logTo(const DataPaths& paths)
{
    paths.ensureDirectories();
    ensurePrivateFile(paths.agentLog());
    auto logger = spdlog::basic_logger_mt("agent", paths.agentLog().string());
    logger->set_pattern("[%Y-%m-%d %H:%M:%S] %v");
    logger->flush_on(spdlog::level::info);
    spdlog::set_default_logger(std::move(logger));
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const auto command = parse(arguments);
    if (!command) {
        std::fputs("usage: tallisk-agent run --trigger schedule|login|interval|manual [--once]\n",
                   stderr);
        return kUsage;
    }

    const auto environment = processEnvironment();
    const auto& identity = AppIdentity::current();
    FilePreferences preferences(FilePreferences::location(environment, identity));
    Strings::setProcessLanguage(languageChoice::forThisProcess(
        environment, preferences.string(languageChoice::storageKey)));
    const auto paths = DataPaths::from(environment, identity);
    try {
        logTo(paths);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "The agent's log can't be written: %s\n", error.what());
    }

    PreferencesHealthMarks marks(preferences);
    // The agent runs unattended: a locked keyring fails the backup exchange instead of opening a
    // prompt that nobody answers while the job waits.
    SecretServiceStore secrets(std::string(identity.keychainService), false);
    CurlTransport serviceTransport(Runtime::serviceTimeout, Runtime::serviceResourceTimeout);

    // Every note shows on this computer unless the user switched notifications off, and goes to
    // the webhook too when one is saved.
    DesktopSink desktop;
    NotificationSwitch shown(desktop, [&marks] { return AlertChoices::read(marks); });
    CurlTransport webhookTransport(kWebhookTimeout, WebhookSender::defaultTimeout);
    RelaySink sink(shown, WebhookSender(WebhookSettings(secrets, marks), webhookTransport));
    SystemSleeper sleeper;
    const auto calendar = Calendar::current();
    AgentLaunchEnd launch(marks, sink, sleeper.now(), calendar);
    launch.started();

    const auto port = storePort(environment);
    std::unique_ptr<HTTPTransport> transport;
    Fetcher::Probe probe = Runtime::liveProbe();
    if (port) {
        transport = std::make_unique<LocalTransport>(*port);
        probe = [port = *port](std::stop_token stop) {
            CurlTransport::Options options;
            options.timeout = std::chrono::seconds(5);
            LocalTransport local(port, options);
            return ConnectivityProbe::online(local, std::move(stop));
        };
    } else {
        transport =
            std::make_unique<CurlTransport>(Runtime::storeTimeout, Runtime::storeResourceTimeout);
    }

    try {
        Runtime runtime(paths, calendar, TalliskDatabase::backgroundBusyTimeout, sleeper,
                        *transport, probe, marks);
        auto job = runtime.agentJob(sink, Runtime::Services{preferences, secrets, serviceTransport,
                                                            std::string(Tallisk::version),
                                                            BackupClient::configuredAddress()});
        if (command->once) job.setMaxWait(AgentJob::Seconds::zero());
        LogindSleepLocks locks;
        RunLock& runLock = runtime.runLock();
        job.whileRunning = [&locks, &runLock]() -> std::shared_ptr<void> {
            return std::make_shared<RunHold>(locks, runLock);
        };
        const auto outcome = job.run(command->trigger);
        launch.ran(outcome, {});
        spdlog::info("Agent: {} runs{}{}", outcome.runs,
                     outcome.stoppedOffline ? ", stopped offline" : "",
                     outcome.lockHeld ? ", another run was at work" : "");
        return 0;
    } catch (const std::exception& error) {
        const auto reason = Strings::Errors::plain(error);
        spdlog::error("Agent: the job failed: {}", reason);
        launch.failed(reason);
        return kFailed;
    }
}
