#pragma once

#include "BackupService/BackupClient.h"
#include "BackupService/Contributions.h"
#include "Measurement/MeasurementRunner.h"
#include "Records/Calendar.h"
#include "Records/Day.h"
#include "Records/Tracking.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class TalliskDatabase;
struct Market;
struct SearchPage;

// Ties the measurement runs to the backup service: the run's pages are queued as contributions
// (`keep`, the run's page hook), the days this computer missed are filled from the service
// (`takeMissed`, the run's missed-days hook), the end of the day's runs keeps the service's plan
// current, shares the queue and reports the day as measured (`afterRuns`, the first daily chore),
// and newly tracked keywords get their past year (`importHistory`, after trackings are added).
// With the user's switch off nothing is queued or read, and the plan is withdrawn once; a client
// without a service address does nothing at all.
//
// A copy shares the queue and what the process learnt, so the runtime's one sync serves the run's
// hooks and the chores alike. The operations that never throw report on the log, one line each;
// a missing token (`noToken`) is never reported.
class BackupSync {
public:
    // The switch; called from any thread.
    using Enabled = std::function<bool()>;

    static constexpr std::size_t kBatchSize = 500;
    static constexpr std::size_t kHistoryChunk = 20;
    static constexpr std::int64_t kHistoryDays = 365;

    // Database settings: the fingerprint of the plan last sent ("off" once withdrawn), the day it
    // was sent, the last day reported as measured, and the tracking rows whose past year was taken
    // back ("app|phrase" keys, sorted, one a line).
    static constexpr std::string_view planKey = "backup.plan";
    static constexpr std::string_view planDayKey = "backup.planDay";
    static constexpr std::string_view measuredKey = "backup.measured";
    static constexpr std::string_view historyKey = "backup.history";
    static constexpr std::string_view planWithdrawn = "off";

    // `timezone`: the tz name of this computer's zone, sent with the plan.
    BackupSync(BackupClient client, std::string timezone, Enabled enabled);

    const BackupClient& client() const noexcept { return m_client; }
    Contributions& contributions() const noexcept { return *m_shared->contributions; }

    // Queues a page the run read, when the exchange is on. Never fails.
    void keep(const Market& market, std::string_view term, std::int64_t sample,
              const SearchPage& page, std::chrono::system_clock::time_point at) const;

    // Sends the whole queue in batches of kBatchSize, whatever the switch. A batch the service
    // refuses for good (BackupFailure::refusesForGood) is dropped with a log line and the next goes
    // on; any other failure puts that batch and the ones after it back and is thrown.
    void share(std::stop_token stop = {}) const;

    // Reads the missed days' lists (the searches are the plan the service holds) and records them
    // under runs of trigger "server"; the number of observations recorded. Never throws.
    std::int64_t takeMissed(const std::vector<Day>& days, const std::vector<TrackingRow>& rows,
                            TalliskDatabase& db, const Calendar& calendar,
                            std::stop_token stop = {}) const;

    // Takes back the past kHistoryDays of the tracking rows not taken back yet, kHistoryChunk
    // searches a read; the number of finals recorded. A chunk read whole marks its rows done; an
    // incomplete one is asked again next time; one the service refuses for good is logged, left
    // for the next process, and the chunks after it still go. Never throws.
    std::int64_t importHistory(TalliskDatabase& db, const Calendar& calendar, Day today,
                               std::stop_token stop = {}) const;

    // Sends the plan of `rows` when its fingerprint changed or it was last sent before `day`, then
    // stores its fingerprint and day. Throws, storing nothing, when it cannot.
    void sendPlanIfChanged(const std::vector<TrackingRow>& rows, TalliskDatabase& db, Day day,
                           std::stop_token stop = {}) const;

    // The end of the day's runs: plan, queue and measured mark while the switch is on; the plan
    // withdrawn once while it is off. The first failing step ends it with a log line. Never throws.
    void afterRuns(Day day, TalliskDatabase& db, std::stop_token stop = {}) const;

    // The wiring of the composition root, each hook holding a copy of this sync: the measurement
    // runner's missed-days hook (`takeMissed`) and page hook (`keep`), and the daily chores' backup
    // step (`afterRuns`). `db` must outlive them.
    MeasurementRunner::TakeMissedDays missedDaysHook(TalliskDatabase& db, Calendar calendar) const;
    MeasurementRunner::OnPage pageHook() const;
    std::function<void(Day, std::stop_token)> afterRunsStep(TalliskDatabase& db) const;

    // "app|phrase" in decimal, -1 for a missing id.
    static std::string rowKey(const TrackingRow& row);

private:
    struct Shared {
        std::unique_ptr<Contributions> contributions = std::make_unique<Contributions>();
        // History rows whose chunk the service refused for good: not asked again by this process.
        mutable std::mutex refusedMutex;
        std::set<std::string> refusedRows;
    };

    bool on() const;

    BackupClient m_client;
    std::string m_timezone;
    Enabled m_enabled;
    std::shared_ptr<Shared> m_shared;
};

} // namespace tallisk
