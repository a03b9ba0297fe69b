/*
 * Keeps the log of runs. A run gets its row when it begins and receives its end time and JSON
 * report in a later update, so a row without an end belongs to a run that was not finished. The
 * queries then read that log back per day, as a set of days, or as the time of the last run that
 * really measured something. Overloads taking a Connection work on the one they are given, while
 * the others get theirs through read or write.
 */
#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"
#include "Records/RunRecord.h"
#include "Records/RunReport.h"
#include "Records/RunTrigger.h"
#include "Storage/Statement.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

#include <nlohmann/json.hpp>

namespace tallisk {

namespace {

// A stored report that does not read back as a report (not JSON, no day, a member of the wrong
// type) is no error: the run simply shows no report.
std::optional<RunReport> readReport(const std::optional<std::string>& text)
{
    if (!text) return std::nullopt;
    try {
        return parseJSON(*text).get<RunReport>();
    } catch (const DecodingError&) {
        return std::nullopt;
    }
}

// Null is what MAX returns over no rows, so an empty table and a text that is no day both come out
// as no day.
std::optional<Day> optionalDay(const Statement& row, int column)
{
    if (row.isNull(column)) return std::nullopt;
    return Day::parse(row.text(column));
}

} // namespace

// Leaves the end and the report out of the insert, for finishRun to fill in. The returned ID must
// be read on this same connection before it inserts anything else, because SQLite remembers only
// the latest insert of each connection.
std::int64_t TalliskDatabase::beginRun(Connection& c, Day day, std::string_view trigger,
                                       Instant startedAt)
{
    Statement s(c, "INSERT INTO run (day, trigger, started_at) VALUES (?, ?, ?)");
    s.bindAll(day.string(), trigger, startedAt);
    s.run();
    return c.lastInsertRowID();
}

std::int64_t TalliskDatabase::beginRun(Day day, std::string_view trigger, Instant startedAt)
{
    return write([&](Connection& c) { return beginRun(c, day, trigger, startedAt); });
}

// An ID that matches no row updates nothing, and the caller is not told.
void TalliskDatabase::finishRun(Connection& c, std::int64_t id, Instant endedAt,
                                const RunReport& report)
{
    const auto text = compactJSON(nlohmann::json(report));
    Statement s(c, "UPDATE run SET ended_at = ?, report = ? WHERE id = ?");
    s.bindAll(endedAt, text, id);
    s.run();
}

void TalliskDatabase::finishRun(std::int64_t id, Instant endedAt, const RunReport& report)
{
    // Coded before the write: a report that cannot be coded leaves the run open.
    const auto text = compactJSON(nlohmann::json(report));
    // Repeats the update instead of calling the overload above, which would code the report a
    // second time inside the write.
    write([&](Connection& c) {
        Statement s(c, "UPDATE run SET ended_at = ?, report = ? WHERE id = ?");
        s.bindAll(endedAt, text, id);
        s.run();
    });
}

std::vector<RunRecord> TalliskDatabase::runs(Day day) const
{
    return read([&](Connection& c) {
        Statement s(c, "SELECT id, started_at, ended_at, report, trigger FROM run WHERE day = ? "
                       "ORDER BY id");
        s.bind(1, day.string());
        std::vector<RunRecord> found;
        while (s.step()) {
            const auto startedAt = instantFromStored(s.text("started_at"));
            // A run must have a readable start, so a bad one fails the whole read. An unreadable
            // end is milder: it becomes no end, and the run then looks like one still open.
            if (!startedAt) throw StorageError::corrupt("run started_at");
            const auto endedAt = s.optionalText("ended_at");
            found.push_back(RunRecord{s.int64("id"), day, *startedAt,
                                      endedAt ? instantFromStored(*endedAt) : std::nullopt,
                                      readReport(s.optionalText("report")),
                                      s.optionalText("trigger")});
        }
        return found;
    });
}

// Gives the stored texts unparsed, in the same ID order as runs. A run without a report keeps its
// place as an empty optional, so the list has one element for each run of the day.
std::vector<std::optional<std::string>> TalliskDatabase::runReports(Day day) const
{
    return read([&](Connection& c) {
        Statement s(c, "SELECT report FROM run WHERE day = ? ORDER BY id");
        s.bind(1, day.string());
        std::vector<std::optional<std::string>> reports;
        while (s.step())
            reports.push_back(s.optionalText("report"));
        return reports;
    });
}

std::set<Day> TalliskDatabase::daysWithRun(Day from, Day to) const
{
    return read([&](Connection& c) {
        // Both ends are included. The comparison is between texts, so it relies on Day::string
        // sorting in date order; a from later than to simply finds nothing.
        Statement s(c, "SELECT DISTINCT day FROM run WHERE day >= ? AND day <= ?");
        s.bindAll(from.string(), to.string());
        std::set<Day> days;
        while (s.step()) {
            if (const auto day = Day::parse(s.text("day"))) days.insert(*day);
        }
        return days;
    });
}

std::optional<Day> TalliskDatabase::lastRunDay(Day before) const
{
    return read([&](Connection& c) {
        Statement s(c, "SELECT MAX(day) FROM run WHERE day < ?");
        s.bind(1, before.string());
        // An aggregate without GROUP BY gives one row even when nothing matches, so the result of
        // step needs no check and optionalDay handles the null.
        s.step();
        return optionalDay(s, 0);
    });
}

std::optional<Day> TalliskDatabase::lastMeasuredDay() const
{
    return read([](Connection& c) {
        Statement s(c, "SELECT MAX(day) FROM observation");
        s.step();
        return optionalDay(s, 0);
    });
}

// Walks back from the newest run and returns the end of the first one that has a readable report,
// no error and no offline stop. The SQL also drops runs whose trigger is null, since a comparison
// with null is not true.
std::optional<Instant> TalliskDatabase::lastMeasurementEnded() const
{
    return read([](Connection& c) -> std::optional<Instant> {
        // Only the 500 newest are looked at, so the cost stays bounded as the history grows.
        Statement s(c, "SELECT ended_at, report FROM run\n"
                       "WHERE ended_at IS NOT NULL AND report IS NOT NULL AND trigger != ?\n"
                       "ORDER BY id DESC LIMIT 500");
        s.bind(1, kServerTrigger);
        while (s.step()) {
            const auto report = readReport(s.optionalText("report"));
            if (!report || report->error || report->stoppedOffline) continue;
            // An end that cannot be read gives no time to report; look further back.
            if (const auto ended = instantFromStored(s.text("ended_at"))) return ended;
        }
        return std::nullopt;
    });
}

} // namespace tallisk
