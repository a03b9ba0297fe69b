/*
 * Answers which apps held the top ten for given phrases over a span of days, keeps the links
 * between apps and their competitors, and condenses the state of the data into a comparable mark.
 * The functions that take a Connection run the SQL; the overloads without one open a read or a
 * write and forward to them. Both forms of the mark come from one query, whose columns must stay
 * in step with the table of kinds and with the split after the fourth column.
 */
#include "Records/DataMark.h"
#include "Records/JSONCoding.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>

namespace tallisk {

namespace {

// The phrase ids as one JSON array, bound as a single value and read back with json_each.
std::string idArray(const std::set<std::int64_t>& ids)
{
    // The set {7, 3} comes out in order as [3,7]. Binding one value keeps the SQL text the same
    // for one id or a thousand, so a statement kept under that text can be used again.
    return compactJSON(nlohmann::json(ids));
}

// The shortest decimal text that reads back to the same number; a whole number keeps ".0".
std::string realText(double value)
{
    // The shortest form of a double takes at most 24 characters, so the buffer has room to spare.
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), error == std::errc() ? end : buffer.data());
    // 2 becomes 2.0, 2.5 stays as it is, and 100000 arrives as 1e+05, which is shorter and is left
    // alone because of its e. The n does the same for inf and nan.
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
    return text;
}

// Chooses the reader markText uses for a column; the order of kMarkValues must follow the order of
// the SELECT list.
enum class MarkValue { integer, real, text };

// The kinds of the data mark's columns, in order.
constexpr std::array kMarkValues{
    MarkValue::integer, MarkValue::integer, MarkValue::text,    MarkValue::real,
    MarkValue::integer, MarkValue::integer, MarkValue::integer, MarkValue::text,
    MarkValue::integer, MarkValue::integer, MarkValue::integer, MarkValue::integer,
    MarkValue::integer, MarkValue::integer, MarkValue::real,    MarkValue::integer,
    MarkValue::real,    MarkValue::text,    MarkValue::text,
};

// The observations' values lead the mark: count, greatest row id, latest time, rank total.
constexpr std::size_t kObservationMarkValues = 4;

// Counts and greatest row ids catch added and removed rows; the totals catch values changed in
// place (a corrected rank, a tracking moved to another phrase, a local word kept or used, an
// opportunity's popularity). The counts and totals of the tables that grow with the history
// come from the tallies their triggers keep, their latest times from indexes: the read stays as
// cheap as the history grows.
constexpr std::string_view kMarkQuery =
    "SELECT "
    "(SELECT row_count FROM row_tally WHERE name = 'observation'), "
    "(SELECT coalesce(max(rowid), 0) FROM observation), "
    "(SELECT max(measured_at) FROM observation), "
    "(SELECT total FROM row_tally WHERE name = 'observation'), "
    "(SELECT row_count FROM row_tally WHERE name = 'serp'), "
    "(SELECT coalesce(max(rowid), 0) FROM serp), "
    "(SELECT row_count FROM row_tally WHERE name = 'snapshot'), "
    "(SELECT max(taken_at) FROM snapshot), "
    "(SELECT coalesce(max(id), 0) FROM proposal), "
    "(SELECT count(*) FROM tracking), "
    "(SELECT count(*) FROM app), "
    "(SELECT coalesce(max(id), 0) FROM change_event), "
    "(SELECT coalesce(max(id), 0) FROM experiment), "
    "(SELECT row_count FROM row_tally WHERE name = 'popularity'), "
    "(SELECT total(phrase_id) FROM tracking), "
    "(SELECT count(*) FROM local_word), "
    "(SELECT total(keep) + count(used_phrase_id) FROM local_word), "
    "(SELECT row_count || ':' || "
    "(SELECT coalesce(max(rowid), 0) FROM keyword_opportunity) || ':' || total "
    "FROM row_tally WHERE name = 'keyword_opportunity'), "
    "(SELECT value FROM setting WHERE key = ?)";

// The mark's columns from `first` on, joined by "|"; a null column leaves its place empty.
std::string markText(const Statement& s, std::size_t first)
{
    // The separator is written before the null test, so 3, null and 8 give 3||8: later values keep
    // their place, and a missing value differs from a zero.
    std::string mark;
    for (std::size_t column = first; column < kMarkValues.size(); ++column) {
        if (column > first) mark += '|';
        const int index = static_cast<int>(column);
        if (s.isNull(index)) continue;
        switch (kMarkValues[column]) {
        case MarkValue::integer:
            mark += std::to_string(s.int64(index));
            break;
        case MarkValue::real:
            mark += realText(s.real(index));
            break;
        case MarkValue::text:
            mark += s.text(index);
            break;
        }
    }
    return mark;
}

} // namespace

// Both days are included. A phrase without a top-ten result is absent from the map rather than
// mapped to an empty set, and a null rank drops out because comparing it with 10 is not true.
std::map<std::int64_t, std::set<std::int64_t>>
TalliskDatabase::topTenResults(Connection& c, Day from, Day to,
                               const std::set<std::int64_t>& phraseIDs)
{
    if (phraseIDs.empty()) return {};
    // The final and the status are literals, not bound values: only then can SQLite use the
    // partial index of measured top-ten finals.
    Statement s(c, "SELECT DISTINCT phrase_id, app_id FROM observation "
                   "WHERE day BETWEEN ? AND ? AND sample = -1 AND status_kind = 'measured' "
                   "AND rank <= 10 AND phrase_id IN (SELECT value FROM json_each(?))");
    // The values follow the order of the placeholders. Days are compared as text, which relies on
    // their text sorting in date order.
    s.bindAll(from.string(), to.string(), idArray(phraseIDs));
    // DISTINCT returns an app once per phrase even if it ranked on several days; the first row of
    // a phrase creates its set.
    std::map<std::int64_t, std::set<std::int64_t>> results;
    while (s.step())
        results[s.int64("phrase_id")].insert(s.int64("app_id"));
    return results;
}

std::map<std::int64_t, std::set<std::int64_t>>
TalliskDatabase::topTenResults(Day from, Day to, const std::set<std::int64_t>& phraseIDs) const
{
    // Tested here too, so that an empty request does not ask read for a connection.
    if (phraseIDs.empty()) return {};
    return read([&](Connection& c) { return topTenResults(c, from, to, phraseIDs); });
}

// Works like topTenResults but reads serp, with no condition on sample or status, and collects
// store ids as text instead of app ids.
std::map<std::int64_t, std::set<std::string>>
TalliskDatabase::topTenApps(Connection& c, Day from, Day to,
                            const std::set<std::int64_t>& phraseIDs)
{
    if (phraseIDs.empty()) return {};
    Statement s(c, "SELECT DISTINCT phrase_id, store_id FROM serp "
                   "WHERE day BETWEEN ? AND ? AND rank <= 10 "
                   "AND phrase_id IN (SELECT value FROM json_each(?))");
    s.bindAll(from.string(), to.string(), idArray(phraseIDs));
    std::map<std::int64_t, std::set<std::string>> apps;
    while (s.step())
        apps[s.int64("phrase_id")].insert(s.text("store_id"));
    return apps;
}

std::map<std::int64_t, std::set<std::string>>
TalliskDatabase::topTenApps(Day from, Day to, const std::set<std::int64_t>& phraseIDs) const
{
    if (phraseIDs.empty()) return {};
    return read([&](Connection& c) { return topTenApps(c, from, to, phraseIDs); });
}

// The store filter runs in SQL, so rows of other apps are not read into C++. An empty storeIDs
// means that nothing matches, not that every app is wanted.
std::map<std::int64_t, std::set<std::string>>
TalliskDatabase::topTenApps(Connection& c, Day from, Day to,
                            const std::set<std::int64_t>& phraseIDs,
                            const std::set<std::string>& storeIDs)
{
    if (phraseIDs.empty() || storeIDs.empty()) return {};
    Statement s(c, "SELECT DISTINCT phrase_id, store_id FROM serp "
                   "WHERE day BETWEEN ? AND ? AND rank <= 10 "
                   "AND phrase_id IN (SELECT value FROM json_each(?)) "
                   "AND store_id IN (SELECT value FROM json_each(?))");
    s.bindAll(from.string(), to.string(), idArray(phraseIDs),
              compactJSON(nlohmann::json(storeIDs)));
    std::map<std::int64_t, std::set<std::string>> apps;
    while (s.step())
        apps[s.int64("phrase_id")].insert(s.text("store_id"));
    return apps;
}

std::map<std::int64_t, std::set<std::string>>
TalliskDatabase::topTenApps(Day from, Day to, const std::set<std::int64_t>& phraseIDs,
                            const std::set<std::string>& storeIDs) const
{
    if (phraseIDs.empty() || storeIDs.empty()) return {};
    return read([&](Connection& c) { return topTenApps(c, from, to, phraseIDs, storeIDs); });
}

// The competitor comes first in the parameters but second in the inserted columns. Both ids have
// the same type, so swapped arguments would compile and store the link backwards.
void TalliskDatabase::recordCompetitor(Connection& c, std::int64_t competitorID, std::int64_t appID,
                                       Day since)
{
    // An app is not its own competitor; such a call ends without writing.
    if (competitorID == appID) return;
    // Where a uniqueness constraint already covers the link, OR IGNORE keeps the old row and its
    // since day.
    Statement s(c, "INSERT OR IGNORE INTO competitor_app (app_id, competitor_id, since) "
                   "VALUES (?, ?, ?)");
    s.bindAll(appID, competitorID, since.string());
    s.run();
}

void TalliskDatabase::recordCompetitor(std::int64_t competitorID, std::int64_t appID, Day since)
{
    write([&](Connection& c) { recordCompetitor(c, competitorID, appID, since); });
}

// Links run one way: a row (1, 2) puts 2 under 1 and nothing under 2. An app without links has no
// entry.
std::map<std::int64_t, std::set<std::int64_t>> TalliskDatabase::competitorLinks(Connection& c)
{
    Statement s(c, "SELECT app_id, competitor_id FROM competitor_app");
    std::map<std::int64_t, std::set<std::int64_t>> links;
    while (s.step())
        links[s.int64("app_id")].insert(s.int64("competitor_id"));
    return links;
}

std::map<std::int64_t, std::set<std::int64_t>> TalliskDatabase::competitorLinks() const
{
    return read([&](Connection& c) { return competitorLinks(c); });
}

std::string TalliskDatabase::dataMark(Connection& c)
{
    Statement s(c, kMarkQuery);
    // Fills the only placeholder, the setting that ends the mark. Without a stored value the mark
    // ends in a bare separator.
    s.bind(1, "opportunities.week");
    // A SELECT without an outer FROM yields one row even when the tables are empty, so the result
    // needs no test, but the step must come before the columns are read.
    s.step();
    return markText(s, 0);
}

// Splits the row that dataMark joins whole: columns 0 to 3 become typed values and columns 4 to 18
// become text, so a change in the observations can be told from a change elsewhere.
SplitDataMark TalliskDatabase::splitDataMark(Connection& c)
{
    Statement s(c, kMarkQuery);
    s.bind(1, "opportunities.week");
    s.step();
    SplitDataMark mark;
    auto& tally = mark.observations;
    // A missing tally row reads as null and counts as 0. The row id needs no such test because the
    // query coalesces it, and latest keeps its default when there is no time.
    tally.count = s.isNull(0) ? 0 : s.int64(0);
    tally.lastRowID = s.int64(1);
    if (!s.isNull(2)) tally.latest = s.text(2);
    tally.rankTotal = s.isNull(3) ? 0 : s.real(3);
    mark.others = markText(s, kObservationMarkValues);
    return mark;
}

// Pages by row id and leaves out rowID itself: with rows 5, 6 and 9, asking after 5 with a limit
// of 1 gives 6, and asking after 6 gives 9. The ordering lets the last id of one batch start the
// next. SQLite takes a negative limit as no limit.
std::vector<AddedObservation> TalliskDatabase::observationsAfter(Connection& c, std::int64_t rowID,
                                                                 std::int64_t limit)
{
    Statement s(c, "SELECT rowid, app_id, rank, measured_at FROM observation WHERE rowid > ? "
                   "ORDER BY rowid LIMIT ?");
    s.bindAll(rowID, limit);
    std::vector<AddedObservation> added;
    while (s.step())
        added.push_back(
            {s.int64("rowid"), s.int64("app_id"), s.optionalInt64("rank"), s.text("measured_at")});
    return added;
}

std::string TalliskDatabase::dataMark() const
{
    return read([&](Connection& c) { return dataMark(c); });
}

} // namespace tallisk
