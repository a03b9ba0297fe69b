/*
 * Moves data both ways between the local database and the backup service. Pages read by a run
 * enter a shared in-memory queue, and the step after the runs sends the plan, then that queue,
 * then the measured mark. In the other direction, missed days and past history are read from the
 * service and written to the database. Progress is kept in database settings written only after
 * the matching request succeeded, so a failed step is tried again on a later call. Copies made for
 * the hooks point at the same queue and refused rows.
 */
#include "BackupService/BackupSync.h"

#include "BackupService/BackupImport.h"
#include "BackupService/BackupPlan.h"
#include "Records/RankObservation.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Transport/URLError.h"
#include "Strings/Errors.h"
#include "Text/UnicodeText.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace tallisk {

namespace {

bool isNoToken(const BackupFailure& failure)
{
    return failure.errorCase() == BackupFailure::Case::noToken;
}

// The newline goes only between keys, so an empty set gives an empty text. The order is textual:
// "12|7" comes before "3|4".
std::string joinedLines(const std::set<std::string>& keys)
{
    std::string text;
    for (const auto& key : keys) {
        if (!text.empty()) text += '\n';
        text += key;
    }
    return text;
}

} // namespace

BackupSync::BackupSync(BackupClient client, std::string timezone, Enabled enabled)
    : m_client(std::move(client)), m_timezone(std::move(timezone)), m_enabled(std::move(enabled)),
      m_shared(std::make_shared<Shared>())
{
}

// An empty m_enabled counts as on; testing it first keeps the call from throwing
// std::bad_function_call.
bool BackupSync::on() const
{
    return m_client.configured() && (!m_enabled || m_enabled());
}

// The separator keeps pairs apart: app 1 with phrase 23 gives "1|23", app 12 with phrase 3 gives
// "12|3". The keys are stored under historyKey, so another format would make finished rows look
// new and their past year would be read again.
std::string BackupSync::rowKey(const TrackingRow& row)
{
    return std::to_string(row.app.id.value_or(-1)) + '|' +
           std::to_string(row.phrase.id.value_or(-1));
}

void BackupSync::keep(const Market& market, std::string_view term, std::int64_t sample,
                      const SearchPage& page, std::chrono::system_clock::time_point at) const
{
    if (!on()) return;
    m_shared->contributions->add(market, term, sample, page, at);
}

void BackupSync::share(std::stop_token stop) const
{
    // Empties the queue up front, so pages added by other threads meanwhile wait for the next
    // call. From here on this vector alone holds the lists, and a path that throws must first put
    // back those that should survive.
    auto queued = m_shared->contributions->drain();
    for (std::size_t start = 0; start < queued.size(); start += kBatchSize) {
        const auto end = std::min(queued.size(), start + kBatchSize);
        // Copied, not moved: the originals must stay whole in case this batch has to be put back.
        const std::vector<BackupResult> batch(queued.begin() + static_cast<std::ptrdiff_t>(start),
                                              queued.begin() + static_cast<std::ptrdiff_t>(end));
        // Moves the tail out of queued, which works because each use is followed by a throw. With
        // 1200 lists and a failure in the second batch, start is 500 and end 1000: putting back
        // from start returns 700 lists, from end the last 200.
        const auto putBackFrom = [&](std::size_t first) {
            m_shared->contributions->putBack(std::vector<BackupResult>(
                std::make_move_iterator(queued.begin() + static_cast<std::ptrdiff_t>(first)),
                std::make_move_iterator(queued.end())));
        };
        const auto putBackFromHere = [&] { putBackFrom(start); };
        try {
            m_client.contribute(batch, stop);
        } catch (const BackupFailure& failure) {
            if (!failure.refusesForGood()) {
                putBackFromHere();
                throw;
            }
            // Sending it again would only be refused again, and would hold back every list after
            // it: the batch goes.
            spdlog::info("Backup: {} results dropped: {}", batch.size(),
                         Strings::Errors::plain(failure));
        } catch (const URLError& error) {
            // The service took the batch and its answer never came whole: it may have kept it,
            // so it is not sent again; the lists after it wait for the next pass.
            if (error.isUnanswered()) {
                spdlog::info("Backup: the service's answer couldn't be read; {} results it may "
                             "have kept are not sent again",
                             batch.size());
                putBackFrom(end);
            } else {
                putBackFromHere();
            }
            throw;
        } catch (...) {
            putBackFromHere();
            throw;
        }
    }
}

std::int64_t BackupSync::takeMissed(const std::vector<Day>& days,
                                    const std::vector<TrackingRow>& rows, TalliskDatabase& db,
                                    const Calendar& calendar, std::stop_token stop) const
{
    if (!on() || days.empty()) return 0;
    if (BackupPlan::searches(rows).empty()) return 0;
    try {
        // One read spans the earliest to the latest day, so it can also cover days in between that
        // were not missed.
        const auto [from, to] = std::ranges::minmax(days);
        // No search items: the service answers for the plan it holds for this computer.
        const auto read = m_client.read(from, to, {}, stop);
        const auto count = BackupImport::write(read.results, days, rows, db, calendar);
        if (count > 0)
            spdlog::info("Backup: {} results of {} missed days taken back", count, days.size());
        return count;
    } catch (const BackupFailure& failure) {
        // Without a service token the settings' row already says the services aren't connected.
        if (!isNoToken(failure))
            spdlog::info("Backup: the missed days couldn't be read: {}",
                         Strings::Errors::plain(failure));
    } catch (const std::exception& error) {
        spdlog::info("Backup: the missed days couldn't be read: {}", Strings::Errors::plain(error));
    }
    return 0;
}

std::int64_t BackupSync::importHistory(TalliskDatabase& db, const Calendar& calendar, Day today,
                                       std::stop_token stop) const
{
    if (!on()) return 0;
    try {
        const auto rows = db.trackings();
        std::set<std::string> done;
        if (const auto stored = db.setting(historyKey))
            for (const auto line : nonEmptyLines(*stored))
                done.emplace(line);
        std::set<std::string> refused;
        {
            // Copied under the lock so that the mutex isn't held during the network reads below.
            const std::lock_guard lock(m_shared->refusedMutex);
            refused = m_shared->refusedRows;
        }
        std::vector<TrackingRow> kept;
        for (const auto& row : rows) {
            const auto key = rowKey(row);
            if (!done.contains(key) && !refused.contains(key)) kept.push_back(row);
        }
        if (kept.empty()) return 0;

        // Takes all rows, not just kept: the fingerprint is compared with that of the whole plan,
        // so a partial list would look like a change and be sent as the plan.
        sendPlanIfChanged(rows, db, today, stop);

        std::vector<BackupSearch> searches;
        for (const auto& row : kept)
            if (auto search = BackupPlan::search(row)) searches.push_back(std::move(*search));
        // Rows can share a search, and std::unique removes only neighbouring duplicates, hence the
        // sort. The binary_search below relies on the order too: each chunk is a slice of this
        // vector and stays sorted. 45 searches give chunks of 20, 20 and 5.
        std::ranges::sort(searches);
        searches.erase(std::unique(searches.begin(), searches.end()), searches.end());
        if (searches.empty()) return 0;

        std::int64_t total = 0;
        for (std::size_t start = 0; start < searches.size(); start += kHistoryChunk) {
            const std::vector<BackupSearch> chunk(
                searches.begin() + static_cast<std::ptrdiff_t>(start),
                searches.begin() +
                    static_cast<std::ptrdiff_t>(std::min(searches.size(), start + kHistoryChunk)));
            std::vector<TrackingRow> chunkRows;
            // Goes back from searches to rows, since progress is kept by row. Rows with the same
            // search land in the same chunk.
            for (const auto& row : kept) {
                const auto search = BackupPlan::search(row);
                if (search && std::ranges::binary_search(chunk, *search)) chunkRows.push_back(row);
            }
            BackupClient::Read read;
            try {
                // The window ends the day before today: offsets -365 to -1 make 365 days.
                read = m_client.read(today.adding(-kHistoryDays), today.adding(-1), chunk, stop);
            } catch (const BackupFailure& failure) {
                if (!failure.refusesForGood()) throw;
                // Asking again would be refused again: the next process tries, and the chunks after
                // this one go on now.
                spdlog::info("Network: the past days of {} keywords were refused: {}",
                             chunkRows.size(), Strings::Errors::plain(failure));
                const std::lock_guard lock(m_shared->refusedMutex);
                for (const auto& row : chunkRows)
                    m_shared->refusedRows.insert(rowKey(row));
                continue;
            }
            // Results of an incomplete read are still recorded; just the done mark is withheld.
            total += BackupImport::writeHistory(read.results, chunkRows, db, calendar);
            if (read.complete) {
                for (const auto& row : chunkRows)
                    done.insert(rowKey(row));
                // Saved after each whole chunk, so a failure in a later one doesn't lose the
                // progress made.
                db.setSetting(historyKey, joinedLines(done));
            }
        }
        if (total > 0)
            spdlog::info("Network: {} past days of {} keywords taken back", total, kept.size());
        return total;
    } catch (const BackupFailure& failure) {
        if (!isNoToken(failure))
            spdlog::info("Network: the past days couldn't be read: {}",
                         Strings::Errors::plain(failure));
    } catch (const std::exception& error) {
        spdlog::info("Network: the past days couldn't be read: {}", Strings::Errors::plain(error));
    }
    return 0;
}

void BackupSync::sendPlanIfChanged(const std::vector<TrackingRow>& rows, TalliskDatabase& db,
                                   Day day, std::stop_token stop) const
{
    const auto searches = BackupPlan::searches(rows);
    const auto fingerprint = BackupPlan::fingerprint(searches);
    const auto dayText = day.string();
    // Both must match to skip the sending, so an unchanged plan still goes out again when the day
    // moves on.
    if (db.setting(planKey) == fingerprint && db.setting(planDayKey) == dayText) return;
    m_client.sendPlan(searches, m_timezone, std::move(stop));
    db.setSetting(planKey, fingerprint);
    db.setSetting(planDayKey, dayText);
}

void BackupSync::afterRuns(Day day, TalliskDatabase& db, std::stop_token stop) const
{
    // Tests configured() rather than on(), since the withdrawal below has to run with the switch
    // off.
    if (!m_client.configured()) return;
    try {
        const auto plan = db.setting(planKey);
        if (on()) {
            sendPlanIfChanged(db.trackings(), db, day, stop);
            share(stop);
            const auto observations = db.observations(day);
            // Observations that came from the backup don't count, so a day filled solely from the
            // service isn't reported as measured here.
            const bool measuredHere =
                std::ranges::any_of(observations, [](const RankObservation& observation) {
                    return observation.sample >= 0 && !BackupImport::isBackup(observation.source);
                });
            const auto dayText = day.string();
            if (measuredHere && db.setting(measuredKey) != dayText) {
                m_client.markMeasured(day, stop);
                db.setSetting(measuredKey, dayText);
            }
        } else if (plan && *plan != planWithdrawn) {
            // An empty search list withdraws the plan. If no plan was ever stored this branch is
            // skipped, and the "off" stored next keeps later calls from repeating it.
            m_client.sendPlan({}, m_timezone, stop);
            db.setSetting(planKey, planWithdrawn);
        }
    } catch (const BackupFailure& failure) {
        if (!isNoToken(failure)) spdlog::info("Backup: {}", Strings::Errors::plain(failure));
    } catch (const std::exception& error) {
        spdlog::info("Backup: {}", Strings::Errors::plain(error));
    }
}

MeasurementRunner::TakeMissedDays BackupSync::missedDaysHook(TalliskDatabase& db,
                                                             Calendar calendar) const
{
    // The copied sync keeps the queue alive through its shared pointer, while db is held by
    // reference. No stop token is passed on, so takeMissed runs with its default one, which can't
    // be requested.
    return [sync = *this, &db, calendar](const std::vector<Day>& days,
                                         const std::vector<TrackingRow>& rows) {
        sync.takeMissed(days, rows, db, calendar);
    };
}

MeasurementRunner::OnPage BackupSync::pageHook() const
{
    return [sync = *this](const Market& market, std::string_view term, std::int64_t sample,
                          const SearchPage& page, std::chrono::system_clock::time_point at) {
        sync.keep(market, term, sample, page, at);
    };
}

std::function<void(Day, std::stop_token)> BackupSync::afterRunsStep(TalliskDatabase& db) const
{
    return [sync = *this, &db](Day day, std::stop_token stop) {
        sync.afterRuns(day, db, std::move(stop));
    };
}

} // namespace tallisk
