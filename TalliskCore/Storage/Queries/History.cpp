/*
 * Keeps, per app and source, the outcome of the last history check, remembers which history files
 * were read, and finds the newest archived day of an app. Each query comes in two forms: one works
 * on a Connection the caller already holds, so that it can join other work there, and one wraps
 * the first in read or write. Statuses are stored as JSON text beside the time of the check, and
 * both status readers decode them through one helper.
 */
#include "Records/ArchivedChange.h"
#include "Records/Day.h"
#include "Records/DecodingError.h"
#include "Records/HistoryStatus.h"
#include "Records/JSONCoding.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"

namespace tallisk {

namespace {

// A status row that does not read back is treated as missing until it is written again.
std::optional<HistoryStatus> storedStatus(const std::string& text)
{
    // Only DecodingError counts as an unreadable status; an exception of another type passes
    // through to the caller.
    try {
        return parseJSON(text).get<HistoryStatus>();
    } catch (const DecodingError&) {
        return std::nullopt;
    }
}

} // namespace

void TalliskDatabase::setHistoryStatus(Connection& c, std::int64_t appID, HistorySource source,
                                       const HistoryStatus& status, Instant at)
{
    // OR REPLACE removes a row that clashes on the table's unique key and inserts a new one, so a
    // column missing from this list would lose its old value.
    Statement s(c, "INSERT OR REPLACE INTO history_status (app_id, source, status, checked_at) "
                   "VALUES (?, ?, ?, ?)");
    s.bindAll(appID, rawValue(source), compactJSON(nlohmann::json(status)), at);
    s.run();
}

void TalliskDatabase::setHistoryStatus(std::int64_t appID, HistorySource source,
                                       const HistoryStatus& status, Instant at)
{
    write([&](Connection& c) { setHistoryStatus(c, appID, source, status, at); });
}

std::map<HistorySource, HistoryStatus> TalliskDatabase::historyStatuses(Connection& c,
                                                                        std::int64_t appID)
{
    Statement s(c, "SELECT source, status FROM history_status WHERE app_id = ?");
    s.bind(1, appID);
    std::map<HistorySource, HistoryStatus> statuses;
    while (s.step()) {
        const auto source = historySourceFromRaw(s.text("source"));
        auto status = storedStatus(s.text("status"));
        // An unknown source name and an unreadable status are both skipped, so the caller cannot
        // tell them from a source without a row.
        if (source && status) statuses[*source] = std::move(*status);
    }
    return statuses;
}

std::map<HistorySource, HistoryStatus> TalliskDatabase::historyStatuses(std::int64_t appID) const
{
    return read([&](Connection& c) { return historyStatuses(c, appID); });
}

std::map<std::int64_t, HistoryCheck> TalliskDatabase::historyChecked(Connection& c,
                                                                     HistorySource source)
{
    Statement s(c, "SELECT app_id, status, checked_at FROM history_status WHERE source = ?");
    s.bind(1, rawValue(source));
    std::map<std::int64_t, HistoryCheck> checked;
    while (s.step()) {
        auto status = storedStatus(s.text("status"));
        // Skipped before checked_at is read, so the time in such a row does not matter.
        if (!status) continue;
        checked[s.int64("app_id")] =
            HistoryCheck{std::move(*status), s.instant("checked_at", "history_status")};
    }
    return checked;
}

std::map<std::int64_t, HistoryCheck> TalliskDatabase::historyChecked(HistorySource source) const
{
    return read([&](Connection& c) { return historyChecked(c, source); });
}

std::optional<Day> TalliskDatabase::latestArchivedDay(Connection& c, std::int64_t appID)
{
    // MAX goes by the column's own order, so the stored form of captured_at has to sort by time.
    Statement s(c, "SELECT MAX(captured_at) FROM archived_listing WHERE app_id = ?");
    s.bind(1, appID);
    // An aggregate gives one row even when nothing matches, so NULL is what tells of an app
    // without archived listings.
    if (!s.step() || s.isNull(0)) return std::nullopt;
    ArchivedChange newest;
    newest.capturedAt = s.text(0);
    return newest.day();
}

std::optional<Day> TalliskDatabase::latestArchivedDay(std::int64_t appID) const
{
    return read([&](Connection& c) { return latestArchivedDay(c, appID); });
}

bool TalliskDatabase::wasRead(Connection& c, std::string_view source, std::string_view file)
{
    // The app is no part of the test: a file marked for one app counts as read for every app.
    Statement s(c, "SELECT 1 FROM history_file WHERE source = ? AND file_id = ?");
    s.bindAll(source, file);
    return s.step();
}

bool TalliskDatabase::wasRead(std::string_view source, std::string_view file) const
{
    return read([&](Connection& c) { return wasRead(c, source, file); });
}

void TalliskDatabase::markRead(Connection& c, std::string_view source, std::string_view file,
                               std::int64_t appID, Instant at)
{
    Statement s(c, "INSERT OR REPLACE INTO history_file (source, file_id, app_id, read_at) "
                   "VALUES (?, ?, ?, ?)");
    s.bindAll(source, file, appID, at);
    s.run();
}

void TalliskDatabase::markRead(std::string_view source, std::string_view file, std::int64_t appID,
                               Instant at)
{
    write([&](Connection& c) { markRead(c, source, file, appID, at); });
}

} // namespace tallisk
