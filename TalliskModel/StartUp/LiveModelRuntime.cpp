#include "StartUp/LiveModelRuntime.h"

#include "AI/AIServiceClient.h"
#include "AI/ProposalAIs.h"
#include "Agent/Runtime.h"
#include "Base/AppIdentity.h"
#include "Base/SystemSleeper.h"
#include "BackupService/BackupClient.h"
#include "DeveloperCatalogue/ConsoleAccounts.h"
#include "Platform/FilePreferences.h"
#include "Platform/HealthMarks.h"
#include "Platform/MachineIdentity.h"
#include "Platform/SecretServiceStore.h"
#include "Platform/SystemctlControl.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Transport/CurlTransport.h"

#include <spdlog/spdlog.h>

#include <string>
#include <utility>

namespace tallisk {

namespace {

// The consoles' idle limit for the requests made with the user's own accounts.
constexpr CurlTransport::Seconds kConsoleTimeout{30.0};

} // namespace

// Declared in the order they are built: the runtime borrows the clock, the transport and the
// marks, so those go first and outlive it.
struct LiveModelRuntime::Parts {
    Parts(Environment environment, DataPaths paths, Calendar calendar,
          std::chrono::milliseconds busyTimeout)
        : environment(std::move(environment)),
          preferences(FilePreferences::location(this->environment, AppIdentity::current())),
          marks(preferences), transport(Runtime::storeTimeout, Runtime::storeResourceTimeout),
          // Refresh only asks which keys exist; a locked keyring must never open a prompt then.
          secrets(std::make_shared<SecretServiceStore>(
              std::string(AppIdentity::current().keychainService), false)),
          accountSecrets(SecretServiceStore::forThisBuild(this->environment)),
          consoleTransport(kConsoleTimeout),
          relayTransport(AlertEmailClient::requestTimeout, AlertEmailClient::resourceTimeout),
          agent(LaunchAgent::unitFolder(this->environment), AppIdentity::current(), control,
                sleeper),
          runtime(std::move(paths), calendar, busyTimeout, sleeper, transport, Runtime::liveProbe(),
                  marks)
    {
    }

    Environment environment;
    FilePreferences preferences;
    PreferencesHealthMarks marks;
    SystemSleeper sleeper;
    CurlTransport transport;
    std::shared_ptr<SecretServiceStore> secrets;
    SecretServiceStore accountSecrets;
    CurlTransport consoleTransport;
    CurlTransport relayTransport;
    SystemctlControl control;
    LaunchAgent agent;
    Runtime runtime;
};

LiveModelRuntime::LiveModelRuntime(Environment environment, DataPaths paths, Calendar calendar,
                                   std::chrono::milliseconds busyTimeout)
    : m_parts(
          std::make_unique<Parts>(std::move(environment), std::move(paths), calendar, busyTimeout))
{
}

LiveModelRuntime::~LiveModelRuntime() = default;

std::shared_ptr<ModelRuntime> LiveModelRuntime::open(const Environment& environment)
{
    return std::make_shared<LiveModelRuntime>(
        environment, DataPaths::from(environment, AppIdentity::current()), Calendar::current(),
        TalliskDatabase::windowBusyTimeout);
}

Calendar LiveModelRuntime::calendar() const
{
    return m_parts->runtime.calendar();
}

Runtime& LiveModelRuntime::core()
{
    return m_parts->runtime;
}

Environment LiveModelRuntime::environment() const
{
    return m_parts->environment;
}

std::shared_ptr<SecretStore> LiveModelRuntime::secrets() const
{
    return m_parts->secrets;
}

std::optional<LaunchAgent::Schedule> LiveModelRuntime::installedSchedule() const
{
    return m_parts->agent.installedSchedule();
}

CatalogueReader::AppleAccounts LiveModelRuntime::appleAccounts() const
{
    return ConsoleAccounts::apple(m_parts->accountSecrets, m_parts->consoleTransport,
                                  m_parts->sleeper);
}

CatalogueReader::PlayToken LiveModelRuntime::playToken() const
{
    return ConsoleAccounts::play(m_parts->accountSecrets, m_parts->consoleTransport,
                                 m_parts->sleeper);
}

std::optional<ReviewsJob> LiveModelRuntime::reviewsJob()
{
    return ReviewsJob::live(m_parts->runtime.db(), calendar(), m_parts->accountSecrets);
}

HealthMarks* LiveModelRuntime::marks()
{
    return &m_parts->marks;
}

Preferences* LiveModelRuntime::preferences()
{
    return &m_parts->preferences;
}

std::optional<AlertEmailSetup> LiveModelRuntime::alertEmailSetup()
{
    std::optional<std::string> machine;
    try {
        machine = MachineIdentity::identifier(m_parts->preferences);
    } catch (const std::exception& error) {
        // The relay then refuses the calls, and the e-mail row says so in a sentence.
        spdlog::warn("E-mail alerts: no machine identifier: {}", error.what());
    }
    return AlertEmailSetup(AlertEmailClient::live(BackupClient::tokenFrom(m_parts->accountSecrets),
                                                  {}, std::move(machine), m_parts->relayTransport),
                           AlertEmailSettings(m_parts->marks),
                           [] { return std::chrono::system_clock::now(); });
}

ModelRuntime::AIMaker LiveModelRuntime::ai()
{
    if (!AIServiceClient::configuredAddress()) return {};
    return [parts = m_parts.get()](std::function<void(double)> onWait) {
        return ProposalAIs::live(parts->runtime.db(), parts->accountSecrets, parts->preferences,
                                 std::move(onWait));
    };
}

} // namespace tallisk
