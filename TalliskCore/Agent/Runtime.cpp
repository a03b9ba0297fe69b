/*
 * Wires the measuring parts of a process together and assembles the daily job from them. The
 * constructor builds each part on the ones before it: folders, database, the breaker that keeps
 * its circuits there, then fetcher, search and collector. runner() and agentJob() return new
 * objects working on those same parts, so their searches go through one pacer and one breaker.
 * checker() instead builds a separate stack from the caller's clock, transport and probe. Much of
 * agentJob() installs callbacks that do their work later, when the job or its chores call them.
 */
#include "Agent/Runtime.h"

#include "Agent/AlertMailContents.h"
#include "Agent/AppleAdsRefusal.h"
#include "Agent/AlertMailer.h"
#include "Agent/DailyChores.h"
#include "Agent/Notifier.h"
#include "AlertDelivery/AlertChoices.h"
#include "BackupService/BackupClient.h"
#include "BackupService/BackupSetting.h"
#include "BackupService/BackupSync.h"
#include "Base/Sleeper.h"
#include "Consoles/AppleAdsClient.h"
#include "Consoles/AppleAdsCredentials.h"
#include "Consoles/PopularityJob.h"
#include "Consoles/ReviewsJob.h"
#include "Keywords/PopularityEstimates.h"
#include "Measurement/HostAlerts.h"
#include "NextSteps/OpportunityScanRun.h"
#include "Platform/DiskSpace.h"
#include "Platform/MachineIdentity.h"
#include "Platform/Preferences.h"
#include "Storage/DatabaseCircuitStore.h"
#include "StoreAccess/Fetching/RetryPolicy.h"
#include "StoreAccess/Transport/ConnectivityProbe.h"
#include "StoreAccess/Transport/CurlTransport.h"
#include "Strings/Errors.h"

#include <date/tz.h>
#include <spdlog/spdlog.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

namespace tallisk {

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

// Both breakers, the runtime's and a check stack's, take these two limits: 1,800 s is half an
// hour.
constexpr std::chrono::duration<double> kOpenFor{1800.0};
constexpr std::int64_t kMaxOpeningsPerDay = 3;
// Given to every measurement runner made here: 20 minutes between samples, 30 minutes before a
// retry.
constexpr std::chrono::duration<double> kSampleSpacing{1200.0};
constexpr std::chrono::duration<double> kRetryDelay{1800.0};

// None when it cannot be had: the job then measures without the backup exchange rather than fail.
std::optional<std::string> backupMachineIdentifier(Preferences& preferences)
{
    try {
        return MachineIdentity::identifier(preferences);
    } catch (const std::exception& error) {
        spdlog::warn("Backup: no machine identifier: {}", error.what());
        return std::nullopt;
    }
}

// Lets the folders be created inside the constructor's initializer list, before the database
// member opens its file in them.
DataPaths ensured(DataPaths paths)
{
    paths.ensureDirectories();
    return paths;
}

// A fresh folder that only this user can enter (mkdtemp makes it 0700, under a name no other
// process can have taken).
fs::path privateTemporaryFolder()
{
    // mkdtemp writes the final name over the six X characters in place, so it needs this writable
    // string and not a constant. After success the same string holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "tallisk-verify-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw fs::filesystem_error("cannot create a temporary folder", fs::path(pattern),
                                   std::error_code(errno, std::generic_category()));
    return fs::path(pattern);
}

} // namespace

// The members are built in the order the class declares them: the folder must exist before the
// archive that is opened on it, and the pacer and breaker before the fetcher that uses them. The
// null argument is the place where the runtime's own breaker gets its database store.
Runtime::CheckStack::CheckStack(HTTPTransport& transport, Sleeper& sleeper, Calendar calendar,
                                Fetcher::Probe probe)
    : m_folder(privateTemporaryFolder()),
      m_pacer(HostPacer::defaultInterval, HostPacer::defaultJitter, sleeper),
      m_breaker(kOpenFor, kMaxOpeningsPerDay, sleeper, nullptr, calendar),
      m_fetcher(transport, m_pacer, RetryPolicy{}, m_breaker, sleeper, std::move(probe)),
      m_archive(m_folder), m_search(m_fetcher, m_archive, [&sleeper, calendar] {
          // The calendar is copied into the closure because the parameter is gone once the
          // constructor returns; the sleeper is held by reference and must outlive the stack.
          return Day::of(sleeper.now(), calendar);
      })
{
}

Runtime::CheckStack::~CheckStack()
{
    // The error_code form reports a failure instead of throwing, which a destructor must not do. A
    // folder that can't be removed costs a warning only.
    std::error_code error;
    fs::remove_all(m_folder, error);
    if (error)
        spdlog::warn("The check folder {} couldn't be removed: {}", m_folder.string(),
                     error.message());
}

// The order of the member declarations matters here. m_paths creates the folders before m_db
// opens, and m_db must exist before the breaker, whose circuit store and alert hook both write to
// it. The fetcher gets a copy of m_probe, not the moved parameter, because checker() hands the
// probe out again later. The collector comes last since it keeps the address of m_icons.
Runtime::Runtime(DataPaths paths, Calendar calendar, std::chrono::milliseconds busyTimeout,
                 Sleeper& sleeper, HTTPTransport& transport, Fetcher::Probe probe,
                 HealthMarks& marks)
    : m_paths(ensured(std::move(paths))), m_calendar(calendar), m_sleeper(sleeper),
      m_transport(transport), m_probe(std::move(probe)), m_marks(marks),
      m_db(m_paths.database(), busyTimeout),
      m_breaker(kOpenFor, kMaxOpeningsPerDay, sleeper, std::make_shared<DatabaseCircuitStore>(m_db),
                calendar,
                HostAlerts::breakerHook(
                    m_db, [&sleeper] { return sleeper.now(); }, calendar)),
      m_pacer(HostPacer::defaultInterval, HostPacer::defaultJitter, sleeper),
      m_fetcher(transport, m_pacer, RetryPolicy{}, m_breaker, sleeper, m_probe),
      m_archive(m_paths.raw()), m_search(m_fetcher, m_archive, [this] { return today(); }),
      m_lock(m_paths.lock()), m_icons(m_paths.icons()),
      m_collector(
          m_db, m_fetcher, [&sleeper] { return sleeper.now(); }, HostAlerts::raise, &m_icons)
{
}

Fetcher::Probe Runtime::liveProbe()
{
    // The closure captures nothing, so it doesn't depend on the life of a runtime, and each call
    // builds and drops its own transport.
    return [](std::stop_token stop) {
        CurlTransport transport(5s, 10s);
        return ConnectivityProbe::online(transport, std::move(stop));
    };
}

Day Runtime::today() const
{
    return Day::of(m_sleeper.now(), m_calendar);
}

// Each call gives a new runner, but all of them share this runtime's database, search, run lock,
// collector and health marks. The clock closure holds this, so a runner must not outlive the
// runtime.
MeasurementRunner Runtime::runner()
{
    const auto root = m_paths.root;
    return MeasurementRunner(
        m_db, m_search, m_lock, [this] { return m_sleeper.now(); }, m_calendar, kSampleSpacing,
        kRetryDelay, MeasurementRunner::randomShuffle, &m_collector,
        [root] { return DiskSpace::available(root); }, &m_marks);
}

// The stack keeps references to the caller's transport and sleeper and copies of the calendar and
// probe, none to the runtime itself.
std::unique_ptr<Runtime::CheckStack> Runtime::checker()
{
    return std::make_unique<CheckStack>(m_transport, m_sleeper, m_calendar, m_probe);
}

AgentJob Runtime::agentJob(NotificationSink& sink, std::optional<Services> services,
                           SecretStore* consoleKeys)
{
    // The hooks are set on this local runner first, because it is moved into the job further down;
    // a hook set on it after that would not reach the job.
    auto measurement = runner();
    DailyChores::Steps later;
    // Filled by the keys step when the store-ads keys are stored; read by the scan and the weekly
    // store-ads step that follow it.
    auto keys = std::make_shared<std::optional<AppleAdsCredentials>>();
    // Without services the backup, reviews and store-ads steps stay unset and the shared keys stay
    // empty, so the keyword scan below runs without a store-ads lookup.
    if (services) {
        auto& preferences = services->preferences;
        // The machine identifier is asked for only when there is a backup address. The on/off
        // switch goes in as a closure, so it is read when asked for and not fixed at this moment.
        const BackupSync sync(
            BackupClient(BackupClient::tokenFrom(services->secrets),
                         services->backupAddress ? backupMachineIdentifier(preferences)
                                                 : std::nullopt,
                         services->transport, services->version, services->backupAddress),
            m_calendar.zone()->name(),
            [&preferences] { return BackupSetting::enabled(preferences); });
        measurement.takeMissedDays = sync.missedDaysHook(m_db, m_calendar);
        measurement.onPage = sync.pageHook();
        later.backup = sync.afterRunsStep(m_db);
        later.reviews = [job = ReviewsJob::overSavedKeys(m_db, services->transport, m_sleeper,
                                                         m_calendar, services->secrets)](
                            std::stop_token stop) { return job.run(std::move(stop)); };
        // The keys are read once per job, without asking the user to unlock anything (the
        // agent's store never prompts), and serve the weekly store-ads step that follows.
        later.appleAdsKeys = [&secrets = services->secrets, keys] {
            *keys = AppleAdsCredentials::load(secrets, AppleAdsCredentials::account);
            // Each completed load replaces what the holder had, so keys from an earlier run are
            // not kept. The answer tells the caller whether there are keys to work with.
            return keys->has_value();
        };
        later.appleAdsPopularity = [this, keys](Day day, std::stop_token stop) {
            // Without keys the step reports zero rows and makes no request, and it leaves a
            // refusal noted earlier as it is.
            if (!*keys) return 0;
            const AppleAdsClient client(m_fetcher, **keys, [this] { return m_sleeper.now(); });
            try {
                const int rows = PopularityJob::run(m_db, client, day, std::move(stop));
                // Reached only when the job returned without throwing, so a successful run removes
                // the refusal that an earlier one noted.
                AppleAdsRefusal::clear(m_db);
                return rows;
            } catch (...) {
                // Shown beside the keys in the settings: a refused key is otherwise invisible.
                AppleAdsRefusal::note(m_db, std::current_exception(), m_sleeper.now());
                // Noting the failure doesn't settle it: the caller still gets the same exception.
                throw;
            }
        };
    }
    AgentJob job(m_db, std::move(measurement), m_paths, m_archive, sink, m_sleeper, m_calendar,
                 AgentJob::standardMaxWait);
    // The choices are read at each delivery: the window may change them while the job waits.
    job.notifyUrgent = [this](Day today, NotificationSink& to) {
        Notifier::deliverUrgent(m_db, to, today, AlertChoices::read(m_marks));
    };
    job.notifyDay = [this](Day day, AgentJob::TimePoint now, NotificationSink& to) {
        Notifier::deliver(m_db, to, day, m_calendar, now, AlertChoices::read(m_marks));
    };
    // A build that names no relay sends no mail: no mailer at all, and no machine identifier made
    // for it.
    // The daily pass waits for the samples still due the way the evening summary does.
    if (services && AlertEmailClient::configuredAddress())
        job.mailer = std::make_shared<AlertMailer>(
            m_db,
            AlertEmailClient::live(BackupClient::tokenFrom(services->secrets), {},
                                   backupMachineIdentifier(services->preferences),
                                   services->transport),
            m_marks, m_calendar, AlertMailContents::standard(), Notifier::stillDue);
    // The clock is read when the step runs, not when the job is assembled, so a job that waits for
    // hours still passes the current time.
    later.estimates = [this](Day day, std::stop_token stop) {
        return PopularityEstimates::run(m_db, m_search, day, m_sleeper.now(),
                                        PopularityEstimates::perRun, std::move(stop));
    };
    later.betterKeywords = [this, keys](Day day, bool withAppleAds, std::stop_token stop) {
        // Declared outside the block because the lookup is built over this client and is used by
        // the scan after the block ends.
        std::optional<AppleAdsClient> client;
        OpportunityScan::AppleLookup apple;
        // Both are needed: the caller's consent for this run and keys that were really loaded.
        // Otherwise the lookup stays empty and is passed to the scan that way.
        if (withAppleAds && *keys) {
            client.emplace(m_fetcher, **keys, [this] { return m_sleeper.now(); });
            // A refused or expired key would otherwise only show as missing figures.
            apple = OpportunityScan::applePopularity(
                *client, day,
                [this](std::exception_ptr e) {
                    spdlog::info("Apple Ads: {}", Strings::Errors::plain(e));
                    AppleAdsRefusal::note(m_db, e, m_sleeper.now());
                },
                stop);
        }
        // The lookup above got the stop token without a move, so it is still valid to hand over
        // here.
        const auto report =
            OpportunityScan::run(m_db, m_search, day, m_sleeper.now(), apple,
                                 OpportunityScan::searchesPerLaunch, std::move(stop));
        return DailyChores::ScanReport{report.searched, report.popularities};
    };
    // Without a keyring no console key can have been saved: the import finds none connected.
    later.history = DailyChores::historyStep(m_db, m_transport, m_fetcher, m_sleeper,
                                             services ? &services->secrets : consoleKeys);
    // This must come after every assignment to the steps, since they are moved away here. The
    // shared pointer keeps the chores alive as long as the job's closure, and copies of that
    // closure drive the same object.
    auto chores = std::make_shared<DailyChores>(DailyChores::standard(
        m_db, m_search, m_fetcher, m_icons, m_sleeper, [this] { return m_sleeper.now(); },
        std::move(later)));
    job.chores = [chores](Day day, std::stop_token stop) { chores->run(day, std::move(stop)); };
    return job;
}

} // namespace tallisk
