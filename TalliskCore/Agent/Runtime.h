#pragma once

#include "Agent/AgentJob.h"
#include "Keeping/IconCache.h"
#include "Keeping/RawArchive.h"
#include "Measurement/MeasurementRunner.h"
#include "Measurement/SnapshotCollector.h"
#include "Platform/RunLock.h"
#include "Records/Calendar.h"
#include "Records/Day.h"
#include "Storage/DataPaths.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Fetching/CircuitBreaker.h"
#include "StoreAccess/Fetching/Fetcher.h"
#include "StoreAccess/Fetching/HostPacer.h"
#include "StoreAccess/Search/LiveSearchService.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace tallisk {

class HealthMarks;
class HTTPTransport;
class NotificationSink;
class Preferences;
class SecretStore;
class Sleeper;

// The one object that wires the measuring core of a process: the data folder, the database, the
// store fetcher with its pacer and circuit breaker (whose states live in the database, so a host
// stopped for the day stays stopped in the next process), the raw archive, the live search, the
// run lock and the listing collector. Everything that measures in a process comes from its one
// runtime; the window keeps one for its life, the agent for its launch.
//
// The clock and waits, the transport, the connectivity probe and the health marks come from the
// caller: production passes SystemSleeper, the curl transport and `liveProbe()`; tests a virtual
// clock and a store of their own on 127.0.0.1. They must outlive the runtime.
class Runtime {
public:
    // The store requests' limits: idle and whole exchange.
    static constexpr std::chrono::seconds storeTimeout{30};
    static constexpr std::chrono::seconds storeResourceTimeout{120};
    // The maker's services' requests' limits: idle and whole exchange.
    static constexpr std::chrono::seconds serviceTimeout{60};
    static constexpr std::chrono::seconds serviceResourceTimeout{240};

    // What the daily job needs to speak to the maker's backup service: the switch and the machine
    // identifier come from the preferences, the bearer token from the secret store at each request.
    // Without an address (a build that names none) nothing is ever sent. The preferences, the
    // secret store and the transport must outlive the runtime; production passes a curl transport
    // with serviceTimeout and serviceResourceTimeout.
    struct Services {
        Preferences& preferences;
        SecretStore& secrets;
        HTTPTransport& transport;
        std::string version;
        std::optional<std::string> backupAddress;
    };

    // A stack for check searches (proposal and local-words checks) that shares nothing mutable
    // with the measuring stack: its own pacer, circuits in memory only (they write no host alert)
    // and its own raw archive in a private temporary folder, removed with the stack.
    class CheckStack {
    public:
        CheckStack(HTTPTransport& transport, Sleeper& sleeper, Calendar calendar,
                   Fetcher::Probe probe);
        CheckStack(const CheckStack&) = delete;
        CheckStack& operator=(const CheckStack&) = delete;
        ~CheckStack();

        Fetcher& fetcher() { return m_fetcher; }
        LiveSearchService& search() { return m_search; }
        const std::filesystem::path& folder() const { return m_folder; }

    private:
        std::filesystem::path m_folder;
        HostPacer m_pacer;
        CircuitBreaker m_breaker;
        Fetcher m_fetcher;
        RawArchive m_archive;
        LiveSearchService m_search;
    };

    // Creates the data folders and opens the database; throws what either throws.
    Runtime(DataPaths paths, Calendar calendar, std::chrono::milliseconds busyTimeout,
            Sleeper& sleeper, HTTPTransport& transport, Fetcher::Probe probe, HealthMarks& marks);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Whether the network answers: one HEAD request for the connectivity page on a fresh curl
    // transport of its own (5 s idle, 10 s whole), any HTTP answer counting as online.
    static Fetcher::Probe liveProbe();

    const DataPaths& paths() const { return m_paths; }
    TalliskDatabase& db() { return m_db; }
    Fetcher& fetcher() { return m_fetcher; }
    RawArchive& archive() { return m_archive; }
    LiveSearchService& search() { return m_search; }
    RunLock& runLock() { return m_lock; }
    const Calendar& calendar() const { return m_calendar; }
    Sleeper& sleeper() { return m_sleeper; }

    // The day on which the clock's now falls in the runtime's calendar.
    Day today() const;

    // A new measurement runner on this runtime (spacing 1,200 s, retries after 1,800 s).
    MeasurementRunner runner();
    SnapshotCollector& collector() { return m_collector; }
    std::unique_ptr<CheckStack> checker();
    // The daily job with its chores, and with `services` its exchange with the backup service
    // (the run's pages shared, missed days filled, the day's plan and mark sent after the runs)
    // and the reviews of the user's own apps, read with the keys the secret store holds, and the
    // alert mails through the maker's relay when the build names one.
    // Without `services`, `consoleKeys` (when given) is the keyring whose console keys the store
    // history is read with: the window's own job reads it, as the agent's does with its services.
    // The job works on this runtime's parts: the runtime, the sink and the keyring must outlive it.
    AgentJob agentJob(NotificationSink& sink, std::optional<Services> services = std::nullopt,
                      SecretStore* consoleKeys = nullptr);

private:
    DataPaths m_paths;
    Calendar m_calendar;
    Sleeper& m_sleeper;
    HTTPTransport& m_transport;
    Fetcher::Probe m_probe;
    HealthMarks& m_marks;
    TalliskDatabase m_db;
    CircuitBreaker m_breaker;
    HostPacer m_pacer;
    Fetcher m_fetcher;
    RawArchive m_archive;
    LiveSearchService m_search;
    RunLock m_lock;
    IconCache m_icons;
    SnapshotCollector m_collector;
};

} // namespace tallisk
