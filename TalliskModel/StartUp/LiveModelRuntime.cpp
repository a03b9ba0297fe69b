/*
 * Builds the live runtime and lends out its pieces: the core, the secret stores, preferences,
 * health marks, the AI client and the backup import. They sit in one `Parts` object, where the
 * order of members is the order of building. Work that waits or goes over the network is tied to
 * the quit token, either by wrapping the sleeper, transports and AI client or by passing the token
 * along. The references and raw pointers handed out lead into `Parts` and hold only while this
 * object lives.
 */
#include "StartUp/LiveModelRuntime.h"

#include "Pages/Proposer/ProposerConsoles.h"

#include "AI/AIServiceClient.h"
#include "AI/ProposalAIs.h"
#include "Consoles/ASCAccounts.h"
#include "Consoles/AppStoreConnectClient.h"
#include "Proposals/KeepWords.h"
#include "Agent/Runtime.h"
#include "Base/AppIdentity.h"
#include "Base/EitherStop.h"
#include "Base/StopBoundSleeper.h"
#include "Base/SystemSleeper.h"
#include "BackupService/BackupClient.h"
#include "BackupService/BackupSetting.h"
#include "BackupService/BackupSync.h"
#include "Base/Version.h"
#include "DeveloperCatalogue/ConsoleAccounts.h"
#include "Pages/Proposer/ProposerConsoles.h"
#include "Platform/FilePreferences.h"
#include "Platform/HealthMarks.h"
#include "Platform/MachineIdentity.h"
#include "Platform/SecretServiceStore.h"
#include "Platform/SystemctlControl.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Transport/CurlTransport.h"
#include "StoreAccess/Transport/StopBoundTransport.h"

#include <date/tz.h>
#include <spdlog/spdlog.h>

#include <stop_token>
#include <string>
#include <utility>

namespace tallisk {

namespace {

// The web archive answers slowly: a reading on demand waits a minute for each answer.
constexpr CurlTransport::Seconds kArchiveTimeout{60.0};

// The AI service's client, whose every ask the program's quit also stops.
class QuitBoundAI final : public ProposalAI {
public:
    QuitBoundAI(std::unique_ptr<ProposalAI> inner, std::stop_token quitting)
        : m_inner(std::move(inner)), m_quitting(std::move(quitting))
    {
    }
    std::string_view source() const override { return m_inner->source(); }
    AIReply send(const AIRequest& request, std::stop_token stop) override
    {
        // Stops on whichever comes first, the caller's token or the quit. `either` has to stay
        // alive until `send` returns, since the token is its own.
        const EitherStop either(stop, m_quitting);
        return m_inner->send(request, either.token());
    }

private:
    std::unique_ptr<ProposalAI> m_inner;
    std::stop_token m_quitting;
};

} // namespace

// Declared in the order they are built: the runtime borrows the clock, the transport and the
// marks, so those go first and outlive it. The clock's waits and the transports' exchanges are
// bound to the program's quit, so that no job, whatever token it was given, waits on or asks
// anything after it.
struct LiveModelRuntime::Parts {
    // The initializers say `this->environment` because the parameter of that name has already been
    // moved from when they run.
    Parts(Environment environment, DataPaths paths, Calendar calendar,
          std::chrono::milliseconds busyTimeout, const std::stop_token& quit)
        : environment(std::move(environment)),
          preferences(FilePreferences::location(this->environment, AppIdentity::current())),
          marks(preferences), quitting(quit), sleeper(systemSleeper, quit),
          curl(Runtime::storeTimeout, Runtime::storeResourceTimeout), transport(curl, quit),
          // Refresh only asks which keys exist; a locked keyring must never open a prompt then.
          secrets(std::make_shared<SecretServiceStore>(
              std::string(AppIdentity::current().keychainService), false)),
          accountSecrets(SecretServiceStore::forThisBuild(this->environment)),
          serviceCurl(Runtime::serviceTimeout, Runtime::serviceResourceTimeout),
          serviceTransport(serviceCurl, quit), agent(LaunchAgent::unitFolder(this->environment),
                                                     AppIdentity::current(), control, sleeper),
          runtime(std::move(paths), calendar, busyTimeout, sleeper, transport, Runtime::liveProbe(),
                  marks)
    {
    }

    Environment environment;
    FilePreferences preferences;
    PreferencesHealthMarks marks;
    std::stop_token quitting;
    // The plain sleeper and the curl transports are each declared ahead of the stop-bound wrapper
    // that is built on them; swapping a pair would hand the wrapper an object not yet built.
    SystemSleeper systemSleeper;
    StopBoundSleeper sleeper;
    CurlTransport curl;
    StopBoundTransport transport;
    // Shared, because `secrets()` gives out a share that a holder may keep longer than this
    // runtime. `accountSecrets` is lent as a plain pointer or reference instead.
    std::shared_ptr<SecretServiceStore> secrets;
    SecretServiceStore accountSecrets;
    CurlTransport serviceCurl;
    StopBoundTransport serviceTransport;
    SystemctlControl control;
    // Built on `control` and `sleeper`, so both stand above it.
    LaunchAgent agent;
    Runtime runtime;
};

LiveModelRuntime::LiveModelRuntime(Environment environment, DataPaths paths, Calendar calendar,
                                   std::chrono::milliseconds busyTimeout)
    : m_parts(std::make_unique<Parts>(std::move(environment), std::move(paths), calendar,
                                      busyTimeout, quitting()))
{
}

LiveModelRuntime::~LiveModelRuntime() = default;

std::shared_ptr<PageContext> LiveModelRuntime::open(const Environment& environment)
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

SecretStore* LiveModelRuntime::accountSecrets()
{
    return &m_parts->accountSecrets;
}

std::optional<LaunchAgent::Schedule> LiveModelRuntime::installedSchedule() const
{
    return m_parts->agent.installedSchedule();
}

std::optional<ReviewsJob> LiveModelRuntime::reviewsJob()
{
    return ReviewsJob::live(m_parts->runtime.db(), calendar(), m_parts->accountSecrets,
                            m_parts->quitting);
}

Preferences* LiveModelRuntime::preferences()
{
    return &m_parts->preferences;
}

HealthMarks* LiveModelRuntime::marks()
{
    return &m_parts->marks;
}

PageContext::AIMaker LiveModelRuntime::ai()
{
    // An empty maker says that no service address is configured, while a maker that returns null
    // says that `ProposalAIs::live` gave no client. Callers have to expect both.
    if (!AIServiceClient::configuredAddress()) return {};
    // The maker keeps a plain pointer to the parts, so it must not be called once this runtime is
    // gone.
    return
        [parts = m_parts.get()](std::function<void(double)> onWait) -> std::unique_ptr<ProposalAI> {
            auto live = ProposalAIs::live(parts->runtime.db(), parts->accountSecrets,
                                          parts->preferences, std::move(onWait));
            if (!live) return nullptr;
            return std::make_unique<QuitBoundAI>(std::move(live), parts->quitting);
        };
}

std::int64_t LiveModelRuntime::takeBackPastDays(Day today)
{
    const auto address = BackupClient::configuredAddress();
    if (!address) return 0;
    std::optional<std::string> machine;
    // A missing identifier ends the import with a warning and 0. Exceptions from `importHistory`
    // below are not caught here and reach the caller.
    try {
        machine = MachineIdentity::identifier(m_parts->preferences);
    } catch (const std::exception& error) {
        spdlog::warn("Backup: no machine identifier: {}", error.what());
        return 0;
    }
    auto& preferences = m_parts->preferences;
    const auto& core = m_parts->runtime;
    // This goes through the service transport, which has timeouts of its own, not through the one
    // given to the runtime. The setting is passed as a function, so it is read when the sync asks
    // for it and not fixed here.
    const BackupSync sync(BackupClient(BackupClient::tokenFrom(m_parts->accountSecrets),
                                       std::move(machine), m_parts->serviceTransport,
                                       std::string(Tallisk::version), address),
                          core.calendar().zone()->name(),
                          [&preferences] { return BackupSetting::enabled(preferences); });
    return sync.importHistory(m_parts->runtime.db(), core.calendar(), today, m_parts->quitting);
}

std::shared_ptr<HTTPTransport> LiveModelRuntime::archiveTransport()
{
    // Keeps the curl transport and its stop-bound wrapper together. The wrapper is built on
    // `curl`, so `curl` comes first.
    struct Bound {
        explicit Bound(const std::stop_token& quit) : curl(kArchiveTimeout), transport(curl, quit)
        {
        }
        CurlTransport curl;
        StopBoundTransport transport;
    };
    auto bound = std::make_shared<Bound>(m_parts->quitting);
    // The pointer leads to the wrapper but shares ownership of the whole `Bound`, so the curl
    // transport lives as long as anyone holds the result, even past this runtime. Each call builds
    // a new pair.
    return {bound, &bound->transport};
}

} // namespace tallisk
