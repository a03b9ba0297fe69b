#pragma once

#include "Consoles/ASCCredentials.h"
#include "Consoles/PlayServiceAccount.h"
#include "Records/HistoryStatus.h"
#include "Records/TrackedApp.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace tallisk {

class Fetcher;
class HTTPTransport;
class Sleeper;
class TalliskDatabase;

// Brings the store history of the tracked apps up to date in one pass and records, per app and
// source, how the import went. The console pass imports the user's own apps: App Store search
// traffic from the analytics reports of the key that sees the app, Google Play listing traffic
// from the Play Console reports bucket. The web-archive pass then visits every tracked app, own
// or not, least recently checked first, within one page budget for the whole run; an archive
// found complete or empty is not read again for 7 days. The importers store the history; the job
// only drives them and turns their outcomes into statuses.
//
// The web archive and the consoles are reached through the transport; the one question put to a
// public store host, the page slug, goes through the fetcher like every other store request. The
// database, the transport, the fetcher and the sleeper must outlive the job. One run at a time.
class HistoryJob {
public:
    // The database setting holding the address of the Cloud Storage bucket of the Play Console
    // reports, "gs://<name>" or the bare name.
    static constexpr std::string_view playBucketSetting = "history.play.bucket";
    // An archive status that says all was read, or that nothing is there, holds this long.
    static constexpr std::chrono::seconds archiveRecheck{604800};

    // The App Store Connect key that sees the App Store app of that id; none when no stored key
    // does. Throws ASCAccounts::Unanswered when no key was seen to see it and one went unanswered,
    // ASCError::badCredentials when the console refused every key outright, and the secret
    // store's error when the keys cannot be read. Callable from any thread.
    using AppleCredentials = std::function<std::optional<ASCCredentials>(std::string_view appleID)>;
    // The stored Google Play service account; none when there is none or it cannot be read.
    using PlayAccount = std::function<std::optional<PlayServiceAccount>()>;

    // Without the two look-ups the console pass finds every own app not connected.
    HistoryJob(TalliskDatabase& db, HTTPTransport& transport, const Fetcher& fetcher,
               Sleeper& sleeper, std::int64_t archivePagesPerRun);
    HistoryJob(TalliskDatabase& db, HTTPTransport& transport, const Fetcher& fetcher,
               Sleeper& sleeper, AppleCredentials appleCredentials, PlayAccount playAccount,
               std::int64_t archivePagesPerRun);

    // One pass. Never throws. A stop request ends the pass before the next app; the app whose
    // import it cut short gets no status, so the stored one still tells the last complete try.
    HistoryReport run(std::stop_token stop = {});

    // The App Store page slug of an App Store app, from the cache setting "history.slug.<id>" or
    // else from one request to the public lookup (paced and on the host's circuit, never
    // repeated), whose answer is cached when it holds a slug. None when it cannot be learnt; never
    // throws.
    static std::optional<std::string> slug(const TrackedApp& app, TalliskDatabase& db,
                                           const Fetcher& fetcher, std::stop_token stop = {});

private:
    using Previous = std::map<std::int64_t, HistoryCheck>;

    void keep(std::int64_t appID, HistorySource source, const HistoryStatus& status);
    // Records a failure by name, unless it is "offline" and the previous status was `ready`.
    void keepFailure(std::int64_t appID, HistorySource source, const std::string& name,
                     const Previous& previous);
    // Each answers false when a stop request cut the import short: nothing was recorded.
    bool importAppleSearch(const TrackedApp& app, const Previous& previous, HistoryReport& report,
                           std::stop_token stop);
    bool importPlayListing(const TrackedApp& app, const Previous& previous, HistoryReport& report,
                           std::stop_token stop);

    TalliskDatabase& m_db;
    HTTPTransport& m_transport;
    const Fetcher& m_fetcher;
    Sleeper& m_sleeper;
    AppleCredentials m_appleCredentials;
    PlayAccount m_playAccount;
    std::int64_t m_archivePagesPerRun;
    std::chrono::system_clock::time_point m_runTime;
};

} // namespace tallisk
