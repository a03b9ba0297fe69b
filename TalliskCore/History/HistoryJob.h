#pragma once

#include "Records/HistoryStatus.h"
#include "Records/TrackedApp.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace tallisk {

class HTTPTransport;
class Sleeper;
class TalliskDatabase;

// Brings the store history of the tracked apps up to date in one pass and records, per app and
// source, how the import went. The web-archive pass visits every tracked app, own or not, least
// recently checked first, within one page budget for the whole run; an archive found complete
// or empty is not read again for 7 days. The importers store the history; the job only drives
// them and turns their outcomes into statuses. Only the web-archive pass exists so far: the
// store console imports join the run when their clients do, and until then the report's file
// counts are 0 and no console source gets a status.
//
// The database, the transport and the sleeper must outlive the job. One run at a time.
class HistoryJob {
public:
    // The database setting holding the address of the Cloud Storage bucket of the Play Console
    // reports, "gs://<name>" or the bare name.
    static constexpr std::string_view playBucketSetting = "history.play.bucket";
    // An archive status that says all was read, or that nothing is there, holds this long.
    static constexpr std::chrono::seconds archiveRecheck{604800};

    HistoryJob(TalliskDatabase& db, HTTPTransport& transport, Sleeper& sleeper,
               std::int64_t archivePagesPerRun);

    // One pass. Never throws. A stop request ends the pass before the next app; the app whose
    // reading it cut short gets no status, so the stored one still tells the last complete try.
    HistoryReport run(std::stop_token stop = {});

    // The App Store page slug of an App Store app, from the cache setting "history.slug.<id>" or
    // else from one request to the public lookup, whose answer is cached when it holds a slug.
    // None when it cannot be learnt; never throws.
    static std::optional<std::string> slug(const TrackedApp& app, TalliskDatabase& db,
                                           HTTPTransport& transport, std::stop_token stop = {});

private:
    void keep(std::int64_t appID, HistorySource source, const HistoryStatus& status);

    TalliskDatabase& m_db;
    HTTPTransport& m_transport;
    Sleeper& m_sleeper;
    std::int64_t m_archivePagesPerRun;
    std::chrono::system_clock::time_point m_runTime;
};

} // namespace tallisk
