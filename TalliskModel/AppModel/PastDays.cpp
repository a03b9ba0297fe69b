#include "AppModel/AppModel.h"

#include "Agent/Runtime.h"
#include "Work/PageContext.h"
#include "Base/Sleeper.h"
#include "History/HistoryJob.h"
#include "History/ListingArchive.h"
#include "ReadModels/StoreHistory.h"
#include "Records/ArchiveProgress.h"
#include "Records/HistoryStatus.h"
#include "Storage/DataPaths.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Coherence.h"
#include "Strings/StoreHistory.h"
#include "Work/ModelClock.h"
#include "Work/Worker.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <limits>

namespace tallisk {

namespace {

// What a web-archive reading ends with, worked out on the worker.
struct ArchiveEnd {
    // Only when pages were read: all of them, or the reading stopped before the end.
    std::optional<ActionOutcome> outcome;
};

ArchiveEnd readWebArchive(PageContext& runtime, const TrackedApp& app,
                          const ListingArchive::Progress& progress, std::stop_token stop)
{
    const auto transport = runtime.archiveTransport();
    if (!transport) return {};
    auto& core = runtime.core();
    auto& db = core.db();
    const std::int64_t appID = *app.id;
    std::optional<std::string> slug;
    if (isApple(app.store)) slug = HistoryJob::slug(app, db, core.fetcher(), stop);
    ListingArchive reader(*transport, core.sleeper());
    const auto result = reader.importHistory(
        app, slug, db, std::numeric_limits<std::int64_t>::max(), progress, stop);

    ArchiveProgress read;
    try {
        read = db.archiveProgress(appID);
    } catch (...) {
        // Counted as nothing examined of nothing known.
    }
    const std::int64_t total = read.total.value_or(0);
    const auto now = core.sleeper().now();
    // A status that cannot be stored leaves the last one; the reading itself is kept.
    const auto keep = [&](const HistoryStatus& status) {
        try {
            db.setHistoryStatus(appID, HistorySource::archive, status, now);
        } catch (...) {
        }
    };

    ArchiveEnd end;
    switch (result.outcome) {
    case ArchiveImport::Case::failed:
        keep(HistoryStatus::failed(result.failure ? result.failure->name() : "unreadable"));
        break;
    case ArchiveImport::Case::noCaptures:
        keep(HistoryStatus::noCaptures());
        break;
    case ArchiveImport::Case::imported: {
        const bool allRead = total - read.examined < 1;
        if (allRead) {
            std::optional<std::string> lastDay;
            try {
                if (const auto day = db.latestArchivedDay(appID)) lastDay = day->string();
            } catch (...) {
                // Ready without a day.
            }
            keep(HistoryStatus::ready(std::move(lastDay)));
        } else {
            keep(HistoryStatus::reading());
        }
        end.outcome =
            ActionOutcome{allRead ? Strings::StoreHistory::allRead(total)
                                  : Strings::StoreHistory::stoppedReading(read.examined, total),
                          true};
        break;
    }
    }
    return end;
}

} // namespace

void AppModel::takeHistory(int rows)
{
    if (!m_runtime) return;
    // A copy of the data folder is someone's test bed: it never asks the service for days.
    if (DataPaths::isCopy(m_runtime->environment())) return;
    if (m_historyRunning) return;
    if (m_historyAskedFor == rows) return;
    m_historyAskedFor = rows;
    m_historyRunning = true;
    static_cast<void>(takeHistoryNow(Day::of(m_clock->now(), m_runtime->calendar())));
}

QCoro::Task<> AppModel::takeHistoryNow(Day today)
{
    auto take = [runtime = m_runtime, today] { return runtime->takeBackPastDays(today); };
    std::int64_t count = 0;
    try {
        const auto taken = co_await onWorker(this, std::move(take));
        if (!taken) co_return;
        count = *taken;
    } catch (...) {
        // Never expected: the service's failures are logged and count as nothing taken back.
    }
    m_historyRunning = false;
    if (count > 0) co_await load();
}

void AppModel::readArchiveNow()
{
    const auto history = storeHistory();
    if (m_archiveStop) {
        if (!m_archiveReading) return;
        // The page of the app being read already shows the reading.
        if (history && history->app.id == m_archiveReading->appID) return;
        std::string name;
        for (const auto& app : allApps()) {
            if (app.id == m_archiveReading->appID) {
                name = app.displayName();
                break;
            }
        }
        show(Strings::Coherence::archiveBusy(name));
        return;
    }
    if (!m_runtime || !history || !history->app.id) return;
    setArchiveOutcome(std::nullopt);
    setArchiveReading(ArchiveReading{*history->app.id, history->archive.examined,
                                     history->archive.total.value_or(0)});
    m_archiveStop = m_runtime->jobStop();
    static_cast<void>(readArchive(history->app));
}

void AppModel::stopArchive()
{
    if (m_archiveStop) m_archiveStop->request_stop();
}

QCoro::Task<> AppModel::readArchive(TrackedApp app)
{
    const std::int64_t appID = *app.id;
    // Told on the worker; the reading shown changes on the main thread, and only while this
    // reading is the one under way.
    ListingArchive::Progress progress = [model = QPointer<AppModel>(this),
                                         appID](std::int64_t done, std::int64_t total) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [model, appID, done, total] {
                if (!model || !model->m_archiveReading || model->m_archiveReading->appID != appID)
                    return;
                model->setArchiveReading(ArchiveReading{appID, done, total});
            },
            Qt::QueuedConnection);
    };
    auto read = [runtime = m_runtime, app, progress, stop = m_archiveStop->get_token()] {
        return readWebArchive(*runtime, app, progress, stop);
    };
    ArchiveEnd end;
    try {
        const auto ended = co_await onWorker(this, std::move(read));
        if (!ended) co_return;
        end = *ended;
    } catch (...) {
        // Nothing to report: what the import could not do stays in the stored status.
    }
    if (end.outcome) setArchiveOutcome(ArchiveOutcome{appID, *end.outcome});
    setArchiveReading(std::nullopt);
    m_archiveStop.reset();
    if (m_page && m_page->is<Page::StoreHistory>()) co_await load();
}

} // namespace tallisk
