/*
 * Carries out one round of history imports: first the console figures of the user's own apps, then
 * web archive captures for as many apps as a page budget allows. The round fixes its time and
 * loads the stored statuses before any import starts, and the imports write new statuses stamped
 * with that same time. A failed import normally becomes a stored status and the round goes on to
 * the next app. A stop request ends the round early and leaves the status of the interrupted
 * import as it was.
 */
#include "History/HistoryJob.h"

#include "Base/CancellationError.h"
#include "Base/Sleeper.h"
#include "Consoles/ASCAccounts.h"
#include "Consoles/ASCError.h"
#include "History/AnalyticsReportsClient.h"
#include "History/ListingArchive.h"
#include "History/PlayReportsClient.h"
#include "Records/ArchiveProgress.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Fetching/Fetcher.h"
#include "StoreAccess/StoreHosts.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <map>
#include <vector>

namespace tallisk {

namespace {

std::string slugSetting(const TrackedApp& app)
{
    // Keyed by store id and not by row id, so rows with the same store id share one stored slug.
    return "history.slug." + app.storeID;
}

// The offline rule: a complete import that cannot be repeated for want of a network stays
// complete, its time included.
bool keepsReadyWhenOffline(const std::optional<HistoryCheck>& previous, const std::string& name)
{
    return name == "offline" && previous &&
           previous->status.statusCase == HistoryStatus::Case::ready;
}

} // namespace

HistoryJob::HistoryJob(TalliskDatabase& db, HTTPTransport& transport, const Fetcher& fetcher,
                       Sleeper& sleeper, std::int64_t archivePagesPerRun)
    : HistoryJob(db, transport, fetcher, sleeper, {}, {}, archivePagesPerRun)
{
}

HistoryJob::HistoryJob(TalliskDatabase& db, HTTPTransport& transport, const Fetcher& fetcher,
                       Sleeper& sleeper, AppleCredentials appleCredentials, PlayAccount playAccount,
                       std::int64_t archivePagesPerRun)
    : m_db(db), m_transport(transport), m_fetcher(fetcher), m_sleeper(sleeper),
      m_appleCredentials(std::move(appleCredentials)), m_playAccount(std::move(playAccount)),
      m_archivePagesPerRun(archivePagesPerRun)
{
}

void HistoryJob::keepFailure(std::int64_t appID, HistorySource source, const std::string& name,
                             const Previous& previous)
{
    const auto found = previous.find(appID);
    const auto check = found == previous.end() ? std::nullopt : std::optional(found->second);
    // When the earlier result is kept, nothing is written at all, so its time stays too. With a
    // previous status of failed, "offline" is stored like any other failure.
    if (!keepsReadyWhenOffline(check, name)) keep(appID, source, HistoryStatus::failed(name));
}

bool HistoryJob::importAppleSearch(const TrackedApp& app, const Previous& previous,
                                   HistoryReport& report, std::stop_token stop)
{
    // The caller has checked that the id is present. The return value is false only after a stop
    // request, which tells the caller to end the run; a failure that was stored returns true.
    const std::int64_t appID = *app.id;
    constexpr auto source = HistorySource::appStoreSearch;
    std::optional<ASCCredentials> key;
    try {
        if (m_appleCredentials) key = m_appleCredentials(app.storeID);
    } catch (const ASCAccounts::Unanswered& unanswered) {
        // Each handler checks for a stop first, because a lookup that was cut short can surface as
        // an error and would otherwise be stored as a failure of the key.
        if (stop.stop_requested()) return false;
        // Goes through keepFailure because the reason may be "offline", which must not replace a
        // ready status.
        keepFailure(appID, source, unanswered.reason(), previous);
        return true;
    } catch (const ASCError& error) {
        if (stop.stop_requested()) return false;
        // The console refused every key outright: the key is at fault, not the keychain.
        keep(appID, source,
             HistoryStatus::failed(error.errorCase() == ASCError::Case::badCredentials
                                       ? "badCredentials"
                                       : "keychain"));
        return true;
    } catch (const std::exception&) {
        if (stop.stop_requested()) return false;
        keep(appID, source, HistoryStatus::failed("keychain"));
        return true;
    }
    if (stop.stop_requested()) return false;
    // Reached both when no callback was given and when the callback found no key for this app.
    if (!key) {
        keep(appID, source, HistoryStatus::notConnected());
        return true;
    }
    // Made for this one import. The stop token is copied into it, since it is checked again once
    // the import returns.
    const AnalyticsReportsClient client(
        *key, m_transport, [this] { return m_sleeper.now(); }, stop);
    const auto outcome = client.importSearchTraffic(app.storeID, appID, m_db);
    // A cut-short import says nothing of the console: the stored status stays.
    if (stop.stop_requested()) return false;
    switch (outcome.outcome) {
    case AnalyticsImport::Case::imported:
        report.appleFiles += outcome.files;
        keep(appID, source,
             HistoryStatus::ready(outcome.lastDay ? std::optional(outcome.lastDay->string())
                                                  : std::nullopt));
        break;
    case AnalyticsImport::Case::preparing:
        keep(appID, source, HistoryStatus::preparing());
        break;
    case AnalyticsImport::Case::roleMissing:
        keep(appID, source, HistoryStatus::roleMissing());
        break;
    case AnalyticsImport::Case::failed:
        // Relies on a failed outcome carrying its failure.
        keepFailure(appID, source, outcome.failure->name(), previous);
        break;
    }
    return true;
}

bool HistoryJob::importPlayListing(const TrackedApp& app, const Previous& previous,
                                   HistoryReport& report, std::stop_token stop)
{
    const std::int64_t appID = *app.id;
    constexpr auto source = HistorySource::playListing;
    std::optional<PlayServiceAccount> account;
    try {
        // An account that cannot be read counts as none: the bucket is then not looked up and the
        // status becomes notConnected.
        if (m_playAccount) account = m_playAccount();
    } catch (const std::exception&) {
    }
    std::optional<std::string> bucket;
    if (account) {
        try {
            if (const auto stored = m_db.setting(playBucketSetting))
                bucket = PlayReportsBucket::parse(*stored);
        } catch (const std::exception&) {
        }
    }
    // The bucket is set only when there is an account, so this one test covers both and the
    // account can be dereferenced below.
    if (!bucket) {
        keep(appID, source, HistoryStatus::notConnected());
        return true;
    }
    const PlayReportsClient client(
        *account, m_transport, [this] { return m_sleeper.now(); }, stop);
    const auto outcome = client.importListingTraffic(app.storeID, *bucket, appID, m_db);
    if (stop.stop_requested()) return false;
    switch (outcome.outcome) {
    case PlayImport::Case::imported:
        report.playFiles += outcome.files;
        keep(appID, source,
             HistoryStatus::ready(outcome.lastDay ? std::optional(outcome.lastDay->string())
                                                  : std::nullopt));
        break;
    case PlayImport::Case::nothingYet:
        // Access worked but there is no data so far, which is stored as ready without a last day.
        // A later offline run therefore leaves it in place.
        keep(appID, source, HistoryStatus::ready(std::nullopt));
        break;
    case PlayImport::Case::failed:
        // A missing permission has its own status and replaces even a ready one.
        if (outcome.failure->errorCase() == PlayImport::Failure::Case::permissionMissing)
            keep(appID, source, HistoryStatus::permissionMissing());
        else
            keepFailure(appID, source, outcome.failure->name(), previous);
        break;
    }
    return true;
}

void HistoryJob::keep(std::int64_t appID, HistorySource source, const HistoryStatus& status)
{
    try {
        // Uses the start of the run and not the current time, so run() has to set m_runTime before
        // the first status is kept.
        m_db.setHistoryStatus(appID, source, status, m_runTime);
    } catch (const std::exception& error) {
        // The next run tries again; a lost status only makes it read the source sooner.
        spdlog::warn("History: the status of app {} couldn't be kept: {}", appID, error.what());
    }
}

HistoryReport HistoryJob::run(std::stop_token stop)
{
    HistoryReport report;
    std::vector<TrackedApp> apps;
    try {
        apps = m_db.apps();
    } catch (const std::exception&) {
        // Without the list of apps there is nothing to import, and the report stays empty.
        return report;
    }
    m_runTime = m_sleeper.now();
    std::map<HistorySource, Previous> previousBySource;
    for (const HistorySource source : kAllHistorySources) {
        try {
            previousBySource[source] = m_db.historyChecked(source);
        } catch (const std::exception&) {
            // A source whose statuses cannot be read is treated as never checked, and the other
            // sources keep theirs.
            previousBySource[source] = {};
        }
    }

    // The console pass: each own app once, through the row that holds its App Store figures.
    for (const auto& app : apps) {
        if (stop.stop_requested()) return report;
        // The test for an id belongs here because both import methods dereference it unchecked.
        if (!app.isMine || app.isDraft() || !app.holdsItsFigures(apps) || !app.id) continue;
        const bool finished =
            app.store == Store::googlePlay
                ? importPlayListing(app, previousBySource[HistorySource::playListing], report, stop)
                : importAppleSearch(app, previousBySource[HistorySource::appStoreSearch], report,
                                    stop);
        // A stop during the console pass also skips the archive pass; the report holds what was
        // counted up to then.
        if (!finished) return report;
    }

    const Previous& previous = previousBySource[HistorySource::archive];
    const auto previousOf = [&](const TrackedApp& app) -> std::optional<HistoryCheck> {
        if (!app.id) return std::nullopt;
        const auto found = previous.find(*app.id);
        return found == previous.end() ? std::nullopt : std::optional(found->second);
    };

    // Least recently checked first, so that the budget reaches every app over successive runs.
    std::vector<const TrackedApp*> order;
    // The pointers refer into `apps`, which must not change while this order is in use.
    for (const auto& app : apps)
        order.push_back(&app);
    const auto checkedAt = [&](const TrackedApp* app) {
        const auto check = previousOf(*app);
        // An app never checked gets the earliest possible time and so sorts ahead of every app
        // with a stored check.
        return check ? check->at : std::chrono::system_clock::time_point::min();
    };
    // Stable, so apps with equal times, such as several never checked, keep the order of the
    // database.
    std::stable_sort(order.begin(), order.end(), [&](const TrackedApp* a, const TrackedApp* b) {
        return checkedAt(a) < checkedAt(b);
    });

    std::int64_t pagesLeft = m_archivePagesPerRun;
    // One pacer for the whole pass: the archive counts the run's requests, not each app's.
    const auto pacer = ListingArchive::pacer(m_sleeper);
    for (const TrackedApp* app : order) {
        if (pagesLeft <= 0 || stop.stop_requested()) break;
        if (app->isDraft() || !app->holdsItsFigures(apps) || !app->id) continue;
        const auto check = previousOf(*app);
        // Only ready and noCaptures count as settled and wait out the recheck interval. An app
        // still reading, or one that failed, is taken up again however recent its check is.
        // Skipping costs nothing from the budget.
        if (check &&
            (check->status.statusCase == HistoryStatus::Case::ready ||
             check->status.statusCase == HistoryStatus::Case::noCaptures) &&
            m_runTime - check->at < archiveRecheck)
            continue;

        const std::int64_t appID = *app->id;
        // May send a request of its own, so it comes after the recheck test and runs only for apps
        // that are really going to be read.
        const auto pageSlug =
            app->store == Store::googlePlay ? std::nullopt : slug(*app, m_db, m_fetcher, stop);
        ListingArchive archive(m_transport, m_sleeper, *pacer);
        const auto outcome = archive.importHistory(*app, pageSlug, m_db, pagesLeft, {}, stop);
        // A reading cut short says nothing of the archive: the stored status stays.
        if (stop.stop_requested()) {
            // Captures read before the stop are still counted.
            report.archiveCaptures += outcome.captures;
            break;
        }
        switch (outcome.outcome) {
        case ArchiveImport::Case::imported: {
            // Captures that were unreadable or in another language are charged as well: with 40
            // pages left, 25 captures, 3 unreadable and 2 in another language leave 10. Only the
            // captures enter the report.
            pagesLeft -= outcome.captures + outcome.unreadable + outcome.otherLanguage;
            report.archiveCaptures += outcome.captures;
            HistoryStatus status = HistoryStatus::ready(std::nullopt);
            try {
                // While pages remain the status is reading, which the recheck test above does not
                // hold back, so a later run can continue with this app.
                if (m_db.archiveProgress(appID).left() > 0) status = HistoryStatus::reading();
            } catch (const std::exception&) {
            }
            // The last day is looked up only once nothing is left to read. If the lookup fails,
            // the status stays ready without a day.
            if (status.statusCase == HistoryStatus::Case::ready) {
                try {
                    if (const auto day = m_db.latestArchivedDay(appID))
                        status.lastDay = day->string();
                } catch (const std::exception&) {
                }
            }
            keep(appID, HistorySource::archive, status);
            break;
        }
        case ArchiveImport::Case::noCaptures:
            keep(appID, HistorySource::archive, HistoryStatus::noCaptures());
            break;
        case ArchiveImport::Case::failed: {
            const auto& failure = *outcome.failure;
            // Busy, server and offline failures stop the archive reading for the rest of the run:
            // the archive asked for rest, or cannot be reached.
            if (failure.errorCase() != ArchiveImport::Failure::Case::unreadable) pagesLeft = 0;
            if (!keepsReadyWhenOffline(check, failure.name()))
                keep(appID, HistorySource::archive, HistoryStatus::failed(failure.name()));
            break;
        }
        }
    }
    return report;
}

std::optional<std::string> HistoryJob::slug(const TrackedApp& app, TalliskDatabase& db,
                                            const Fetcher& fetcher, std::stop_token stop)
{
    const std::string key = slugSetting(app);
    try {
        // A stored slug is returned without a request, so the lookup below is repeated only while
        // none has been stored.
        if (auto stored = db.setting(key)) return stored;
    } catch (const std::exception&) {
    }
    const std::string url = "https://" + std::string(StoreHosts::kITunesLookup) +
                            "/lookup?id=" + app.storeID + "&country=us";
    // The store id enters the address unescaped. White space would break the request, and "#"
    // would start a fragment and cut off the country parameter.
    if (url.find_first_of(" \t\r\n#") != std::string::npos) return std::nullopt;
    HTTPRequest request(url, "GET", {{"User-Agent", ListingArchive::userAgent()}});
    // Caps how much of the answer is accepted.
    request.maxBodyBytes = ListingArchive::maxAnswerBytes;
    // The archive reading goes on without a slug: one try is enough, and the next run asks again.
    const auto outcome =
        fetcher.fetch(request, std::nullopt, Fetcher::Patience::once, FetchScope{std::move(stop)});
    const HTTPResponse* response = outcome.response();
    if (!response || response->status != 200) return std::nullopt;
    auto found = ListingArchive::slug(response->body);
    if (!found) return std::nullopt;
    // If storing fails, the slug still serves this run and is looked up again in the next.
    try {
        db.setSetting(key, *found);
    } catch (const std::exception&) {
    }
    return found;
}

} // namespace tallisk
