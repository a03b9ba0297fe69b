#include "History/HistoryJob.h"

#include "Base/Sleeper.h"
#include "History/ListingArchive.h"
#include "Records/ArchiveProgress.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/StoreHosts.h"
#include "StoreAccess/Transport/HTTPTransport.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <map>
#include <vector>

namespace tallisk {

namespace {

std::string slugSetting(const TrackedApp& app)
{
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

HistoryJob::HistoryJob(TalliskDatabase& db, HTTPTransport& transport, Sleeper& sleeper,
                       std::int64_t archivePagesPerRun)
    : m_db(db), m_transport(transport), m_sleeper(sleeper), m_archivePagesPerRun(archivePagesPerRun)
{
}

void HistoryJob::keep(std::int64_t appID, HistorySource source, const HistoryStatus& status)
{
    try {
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
        return report;
    }
    m_runTime = m_sleeper.now();
    std::map<std::int64_t, HistoryCheck> previous;
    try {
        previous = m_db.historyChecked(HistorySource::archive);
    } catch (const std::exception&) {
    }
    const auto previousOf = [&](const TrackedApp& app) -> std::optional<HistoryCheck> {
        if (!app.id) return std::nullopt;
        const auto found = previous.find(*app.id);
        return found == previous.end() ? std::nullopt : std::optional(found->second);
    };

    // Least recently checked first, so that the budget reaches every app over successive runs.
    std::vector<const TrackedApp*> order;
    for (const auto& app : apps)
        order.push_back(&app);
    const auto checkedAt = [&](const TrackedApp* app) {
        const auto check = previousOf(*app);
        return check ? check->at : std::chrono::system_clock::time_point::min();
    };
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
        if (check &&
            (check->status.statusCase == HistoryStatus::Case::ready ||
             check->status.statusCase == HistoryStatus::Case::noCaptures) &&
            m_runTime - check->at < archiveRecheck)
            continue;

        const std::int64_t appID = *app->id;
        const auto pageSlug =
            app->store == Store::googlePlay ? std::nullopt : slug(*app, m_db, m_transport, stop);
        ListingArchive archive(m_transport, m_sleeper, *pacer);
        const auto outcome = archive.importHistory(*app, pageSlug, m_db, pagesLeft, {}, stop);
        // A reading cut short says nothing of the archive: the stored status stays.
        if (stop.stop_requested()) {
            report.archiveCaptures += outcome.captures;
            break;
        }
        switch (outcome.outcome) {
        case ArchiveImport::Case::imported: {
            pagesLeft -= outcome.captures + outcome.unreadable + outcome.otherLanguage;
            report.archiveCaptures += outcome.captures;
            HistoryStatus status = HistoryStatus::ready(std::nullopt);
            try {
                if (m_db.archiveProgress(appID).left() > 0) status = HistoryStatus::reading();
            } catch (const std::exception&) {
            }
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
                                            HTTPTransport& transport, std::stop_token stop)
{
    const std::string key = slugSetting(app);
    try {
        if (auto stored = db.setting(key)) return stored;
    } catch (const std::exception&) {
    }
    const std::string url = "https://" + std::string(StoreHosts::kITunesLookup) +
                            "/lookup?id=" + app.storeID + "&country=us";
    if (url.find_first_of(" \t\r\n#") != std::string::npos) return std::nullopt;
    HTTPRequest request(url, "GET", {{"User-Agent", ListingArchive::userAgent()}});
    request.maxBodyBytes = ListingArchive::maxAnswerBytes;
    HTTPResponse response;
    try {
        response = transport.send(request, std::move(stop));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (response.status != 200) return std::nullopt;
    auto found = ListingArchive::slug(response.body);
    if (!found) return std::nullopt;
    try {
        db.setSetting(key, *found);
    } catch (const std::exception&) {
    }
    return found;
}

} // namespace tallisk
