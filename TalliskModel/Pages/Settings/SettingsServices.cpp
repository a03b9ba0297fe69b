#include "Pages/Settings/SettingsServices.h"

#include "Agent/Runtime.h"
#include "AlertDelivery/AlertEmailClient.h"
#include "AlertDelivery/AlertEmailSettings.h"
#include "AlertDelivery/AlertEmailSetup.h"
#include "AlertDelivery/WebhookSender.h"
#include "BackupService/BackupClient.h"
#include "BackupService/ServiceToken.h"
#include "Platform/HealthMarks.h"
#include "Platform/MachineIdentity.h"
#include "Platform/Preferences.h"
#include "Records/Calendar.h"
#include "Records/Day.h"
#include "StoreAccess/Transport/CurlTransport.h"
#include "StoreAccess/Transport/StopBoundTransport.h"
#include "Work/PageContext.h"

#include <QCoreApplication>

#include <spdlog/spdlog.h>

#include <chrono>
#include <exception>
#include <string>
#include <system_error>
#include <utility>

namespace tallisk {

namespace {

// The live parts the live services borrow from the runtime, kept alive by the runtime itself.
struct LiveWake {
    std::shared_ptr<PageContext> runtime;
    PkexecHelper helper;
    WakeSchedule wake;
    LiveWake(std::shared_ptr<PageContext> owner, Preferences& preferences)
        : runtime(std::move(owner)), wake(preferences, helper)
    {
    }
};

} // namespace

SettingsServices
SettingsServices::live(std::shared_ptr<PageContext> context,
                       std::shared_ptr<std::optional<AppleAdsKeyPair>> unsavedKeyPair)
{
    SettingsServices services;
    auto runtime = std::move(context);
    services.keys.appsSeen = SettingsModel::liveAppsSeen();
    services.keys.unsavedKeyPair = std::move(unsavedKeyPair);
    std::error_code error;
    // The helper is installed beside this program: its real path, links resolved.
    const auto program =
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
    services.programFolder = std::filesystem::weakly_canonical(program, error);
    if (error) services.programFolder = program;
    if (!runtime) {
        services.dataFolder = DataPaths::live().root;
        services.alerts = false;
        return services;
    }
    services.keys.secrets = runtime->secrets();
    services.keys.database = std::shared_ptr<TalliskDatabase>(runtime, &runtime->core().db());
    services.dataFolder = runtime->core().paths().root;
    services.keptPaths = runtime->core().paths();
    if (auto* preferences = runtime->preferences()) {
        services.preferences = std::shared_ptr<Preferences>(runtime, preferences);
        auto wake = std::make_shared<LiveWake>(runtime, *preferences);
        services.wake = std::shared_ptr<WakeSchedule>(wake, &wake->wake);
        // A build that names the maker's services asks for their token; the backup service,
        // which every such build names, proves it.
        if (auto address = BackupClient::configuredAddress()) {
            services.keys.checkToken = [address = std::move(*address),
                                        preferences =
                                            services.preferences](const std::string& token) {
                CurlTransport transport{CurlTransport::Seconds(30.0)};
                ServiceToken::check(token, MachineIdentity::identifier(*preferences), transport,
                                    address,
                                    Day::of(std::chrono::system_clock::now(), Calendar::current()));
            };
        }
    }
    if (auto* marks = runtime->marks())
        services.marks = std::shared_ptr<HealthMarks>(runtime, marks);
    services.webhookTransport = std::make_shared<CurlTransport>(WebhookSender::defaultTimeout);
    services.agentTime = [runtime] { return runtime->installedSchedule(); };
    return services;
}

std::shared_ptr<AlertEmailSetup>
SettingsServices::alertEmailSetup(std::shared_ptr<PageContext> context)
{
    return alertEmailSetup(std::move(context), AlertEmailClient::configuredAddress());
}

std::shared_ptr<AlertEmailSetup>
SettingsServices::alertEmailSetup(std::shared_ptr<PageContext> context,
                                  std::optional<std::string> relayAddress)
{
    if (!context) return nullptr;
    auto* secrets = context->accountSecrets();
    auto* preferences = context->preferences();
    auto* marks = context->marks();
    if (!secrets || !preferences || !marks) return nullptr;
    std::optional<std::string> machine;
    try {
        machine = MachineIdentity::identifier(*preferences);
    } catch (const std::exception& error) {
        // The relay then refuses the calls, and the e-mail row says so in a sentence.
        spdlog::warn("E-mail alerts: no machine identifier: {}", error.what());
    }
    // The flow borrows the context's marks and keyring and its own relay transport: it keeps
    // them alive with it. The quit ends the relay's exchanges at once; the flow keeps what a
    // request cut after it went out whole may have done (a code mailed, an address confirmed),
    // so that the set-up goes on at the next start.
    struct Held {
        explicit Held(std::shared_ptr<PageContext> owner)
            : context(std::move(owner)), bound(relay, context->quitting())
        {
        }
        std::shared_ptr<PageContext> context;
        CurlTransport relay{AlertEmailClient::requestTimeout, AlertEmailClient::resourceTimeout};
        StopBoundTransport bound;
        std::optional<AlertEmailSetup> setup;
    };
    auto held = std::make_shared<Held>(std::move(context));
    held->setup.emplace(
        AlertEmailClient::live(BackupClient::tokenFrom(*secrets), {}, std::move(machine),
                               held->bound, std::move(relayAddress)),
        AlertEmailSettings(*marks), [] { return std::chrono::system_clock::now(); });
    return std::shared_ptr<AlertEmailSetup>(held, &*held->setup);
}

} // namespace tallisk
