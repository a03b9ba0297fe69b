/*
 * Writes rank observations to the SQLite table observation and reads them back, either whole or as
 * narrower results such as best ranks and final outcomes. On the way in statusColumns flattens an
 * outcome into five columns, and on the way out statusOf rebuilds it, so the two have to change
 * together. Methods that take a Connection work on the one they are given, which lets several
 * share one write or read; the others open their own through read or write and pass the work on.
 * Finals are the rows with sample = -1. Reads that rebuild outcomes stop with
 * StorageError::corrupt at a kind, cap or reason they cannot decode, instead of skipping the row.
 */
#include "Records/BestRank.h"
#include "Records/RankObservation.h"
#include "Storage/Detail/RowValues.h"
#include "Storage/Statement.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

#include <charconv>
#include <utility>

namespace tallisk {

namespace {

// How an outcome lies in its five columns; the ones a case does not use stay NULL.
struct StatusColumns {
    // Holds no text of its own, so whatever caseName hands out must outlive this struct and the
    // binding of its columns.
    std::string_view kind;
    std::optional<std::int64_t> rank;
    std::optional<std::int64_t> rankMin;
    std::optional<std::int64_t> rankMax;
    // Its meaning hangs on kind: the cap in digits, the corrected term, the reason for suspicion,
    // or the raw value of a failure or skip reason.
    std::optional<std::string> detail;
};

// The kind must be spelled exactly as statusOf tests it, since the stored name alone decides how
// the other four columns are read back. A notRanked outcome with cap 200, for instance, leaves the
// three rank columns NULL and puts "200" in detail, which statusOf later turns back into the
// number.
StatusColumns statusColumns(const ObservationStatus& status)
{
    StatusColumns columns{caseName(status.statusCase()), {}, {}, {}, {}};
    if (const auto* measured = status.as<ObservationStatus::Measured>()) {
        columns.rank = measured->rank;
        columns.rankMin = measured->min;
        columns.rankMax = measured->max;
    } else if (const auto* notRanked = status.as<ObservationStatus::NotRanked>()) {
        columns.detail = std::to_string(notRanked->cap);
    } else if (const auto* corrected = status.as<ObservationStatus::Corrected>()) {
        columns.rank = corrected->rank;
        columns.detail = corrected->to;
    } else if (const auto* suspect = status.as<ObservationStatus::Suspect>()) {
        columns.rank = suspect->rank;
        columns.detail = suspect->reason;
    } else if (const auto* failed = status.as<ObservationStatus::Failed>()) {
        columns.detail = std::string(rawValue(failed->reason));
    } else if (const auto* skipped = status.as<ObservationStatus::Skipped>()) {
        columns.detail = std::string(rawValue(skipped->reason));
    }
    return columns;
}

// A base-10 whole number within 64 bits: an optional sign, then digits only. No blank, no
// fraction, nothing after the digits.
std::optional<std::int64_t> wholeNumber(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The character after the sign must be a digit. Without this test "+-5" would lose its plus
    // and then be read as -5.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    // Read with the minus kept, so the most negative 64-bit value fits.
    std::string digits = negative ? "-" : "";
    digits += text;
    std::int64_t value = 0;
    // from_chars accepts no leading plus, which is why the sign was taken off above. It stops at
    // the first character that does not fit, so "12a" leaves end short of the text's end, and a
    // number past 64 bits sets error; both give nullopt.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// An outcome from its five columns; the two bounds are read only for a measured one.
template <typename Bounds>
ObservationStatus statusOf(std::string_view kind, const std::optional<std::string>& detail,
                           const std::optional<std::int64_t>& rank, Bounds&& bounds)
{
    // bounds is called in this branch only, so other outcomes cost no reads of the two bound
    // columns. Passing it as a callable also lets readStatus fetch them by name and finalReadings
    // by position, with one decoder for both.
    if (kind == "measured") {
        if (!rank) throw StorageError::corrupt("measured without rank");
        const auto [low, high] = bounds();
        return ObservationStatus::measured(*rank, low, high);
    }
    if (kind == "notRanked") {
        // The cap was stored as text, so it has to pass wholeNumber: "200" gives 200, while NULL
        // or "200.5" counts as corrupt.
        const auto cap = detail ? wholeNumber(*detail) : std::nullopt;
        if (!cap) throw StorageError::corrupt("notRanked cap");
        return ObservationStatus::notRanked(*cap);
    }
    // These two kinds are lenient: a NULL detail becomes an empty string and a missing rank stays
    // missing, where measured insists on its rank.
    if (kind == "corrected") return ObservationStatus::corrected(detail.value_or(""), rank);
    if (kind == "suspect") return ObservationStatus::suspect(detail.value_or(""), rank);
    if (kind == "failed") {
        // A NULL reason and one that failureReasonFromRaw does not know end the same way, as
        // corrupt. Renaming a raw value would therefore make rows already stored under the old one
        // unreadable.
        const auto reason = detail ? failureReasonFromRaw(*detail) : std::nullopt;
        if (!reason) throw StorageError::corrupt("failure reason");
        return ObservationStatus::failed(*reason);
    }
    if (kind == "skipped") {
        const auto reason = detail ? skipReasonFromRaw(*detail) : std::nullopt;
        if (!reason) throw StorageError::corrupt("skip reason");
        return ObservationStatus::skipped(*reason);
    }
    // Reached by a kind that matches none of the names above, so a new outcome case needs its own
    // branch here before rows of it can be read.
    throw StorageError::corrupt("status kind");
}

ObservationStatus readStatus(const Statement& row, const std::optional<std::string>& detail,
                             const std::optional<std::int64_t>& rank)
{
    return statusOf(row.text("status_kind"), detail, rank, [&row] {
        return std::pair{row.optionalInt64("rank_min"), row.optionalInt64("rank_max")};
    });
}

// Finds the case by comparing caseName of each listed case, which keeps it in step with what
// statusColumns writes. A case left out of the list would make finalOutcomes treat its rows as
// corrupt.
std::optional<ObservationStatus::Case> statusCaseFromName(std::string_view name)
{
    using Case = ObservationStatus::Case;
    for (const auto statusCase : {Case::measured, Case::notRanked, Case::corrected, Case::suspect,
                                  Case::failed, Case::skipped})
        if (caseName(statusCase) == name) return statusCase;
    return std::nullopt;
}

// Expects parameters already bound and a query that selects every column
// TalliskDatabase::observation asks for by name, hence the SELECT * in its callers. Rows keep the
// order of the query.
std::vector<RankObservation> readAll(Statement& s)
{
    std::vector<RankObservation> found;
    while (s.step())
        found.push_back(TalliskDatabase::observation(s));
    return found;
}

} // namespace

void TalliskDatabase::insert(Connection& c, const RankObservation& observation)
{
    const auto status = statusColumns(observation.status);
    // OR REPLACE drops a row that clashes on a unique key and writes the new one whole. Recording
    // the same key again therefore merges nothing: a column that is NULL this time loses its
    // earlier value.
    Statement s(c, "INSERT OR REPLACE INTO observation\n"
                   "    (day, app_id, phrase_id, sample, status_kind, rank, rank_min, rank_max, "
                   "detail, samples,\n"
                   "     total_count, measured_at, source, raw_ref, run_id)\n"
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Values are matched to the placeholders by position alone, so this list must follow the
    // column list above, all fifteen of them.
    s.bindAll(observation.day.string(), observation.appID, observation.phraseID, observation.sample,
              status.kind, status.rank, status.rankMin, status.rankMax, status.detail,
              observation.samples, observation.totalCount, observation.measuredAt,
              observation.source, observation.rawRef, observation.runID);
    s.run();
}

// Looks columns up by name, so their order in the query does not matter. A bad day, outcome or
// time of measurement throws, which ends the whole read in readAll.
RankObservation TalliskDatabase::observation(const Statement& row)
{
    const auto day = Day::parse(row.text("day"));
    if (!day) throw StorageError::corrupt("observation day");
    const auto detail = row.optionalText("detail");
    const auto rank = row.optionalInt64("rank");
    auto status = readStatus(row, detail, rank);
    const auto measuredAt = instantFromStored(row.text("measured_at"));
    if (!measuredAt) throw StorageError::corrupt("observation measured_at");
    // The braces fill the fields in the order they are declared. App, phrase and sample are
    // neighbouring integers, so swapping two of them would still compile.
    return RankObservation{*day,
                           row.int64("app_id"),
                           row.int64("phrase_id"),
                           row.int64("sample"),
                           std::move(status),
                           row.optionalInt64("samples"),
                           row.optionalInt64("total_count"),
                           *measuredAt,
                           row.text("source"),
                           row.optionalText("raw_ref"),
                           row.optionalInt64("run_id")};
}

void TalliskDatabase::record(const std::vector<RankObservation>& observations)
{
    // An empty list returns before a write is opened. Otherwise all rows go through one write
    // instead of one each.
    if (observations.empty()) return;
    write([&](Connection& c) {
        for (const auto& observation : observations)
            insert(c, observation);
    });
}

void TalliskDatabase::record(const RankObservation& observation)
{
    write([&](Connection& c) { insert(c, observation); });
}

std::vector<RankObservation> TalliskDatabase::observations(Connection& c, Day day)
{
    // There is no ORDER BY, so callers must not count on the order of the rows.
    Statement s(c, "SELECT * FROM observation WHERE day = ?");
    s.bind(1, day.string());
    return readAll(s);
}

std::vector<RankObservation> TalliskDatabase::observations(Connection& c, std::int64_t appID,
                                                           Day day)
{
    // Within a phrase the final, being sample -1, comes ahead of samples numbered from 0.
    Statement s(c, "SELECT * FROM observation WHERE day = ? AND app_id = ? "
                   "ORDER BY phrase_id, sample");
    s.bindAll(day.string(), appID);
    return readAll(s);
}

std::vector<RankObservation> TalliskDatabase::observations(Day day) const
{
    return read([&](Connection& c) { return observations(c, day); });
}

std::vector<RankObservation> TalliskDatabase::observations(Connection& c, std::int64_t appID,
                                                           std::int64_t phraseID, Day from, Day to,
                                                           std::optional<std::int64_t> sample)
{
    // Without a sample the query takes them all, the final included. Both ends of the span count,
    // and days are compared as text, so this relies on Day::string sorting in calendar order.
    if (!sample) {
        Statement s(c, "SELECT * FROM observation WHERE app_id = ? AND phrase_id = ? "
                       "AND day >= ? AND day <= ? ORDER BY day, sample");
        s.bindAll(appID, phraseID, from.string(), to.string());
        return readAll(s);
    }
    Statement s(c, "SELECT * FROM observation WHERE app_id = ? AND phrase_id = ? "
                   "AND day >= ? AND day <= ? AND sample = ? ORDER BY day, sample");
    s.bindAll(appID, phraseID, from.string(), to.string(), *sample);
    return readAll(s);
}

std::vector<RankObservation> TalliskDatabase::observations(std::int64_t appID,
                                                           std::int64_t phraseID, Day from, Day to,
                                                           std::optional<std::int64_t> sample) const
{
    return read([&](Connection& c) { return observations(c, appID, phraseID, from, to, sample); });
}

std::optional<Day> TalliskDatabase::firstFinalDay(Connection& c, std::int64_t appID, Day from,
                                                  Day to)
{
    Statement s(c, "SELECT min(day) AS first FROM observation "
                   "WHERE app_id = ? AND sample = -1 AND day >= ? AND day <= ?");
    s.bindAll(appID, from.string(), to.string());
    // min() over no rows still yields one row, holding NULL, so it is the NULL test that detects
    // an app without finals in the span.
    if (!s.step() || s.isNull("first")) return std::nullopt;
    return Day::parse(s.text("first"));
}

// One pass over the app's measured finals, grouped by phrase: ranks 12, 7 and 9 give 7. A phrase
// with no measured final in the span is missing from the map, not present with a zero.
std::map<std::int64_t, std::int64_t>
TalliskDatabase::bestFinalRanks(Connection& c, std::int64_t appID, Day from, Day to)
{
    // The days are no index terms ("+day"): the finals index would take the span and read every
    // final's row, where the best-rank index covers the whole read.
    Statement s(c, "SELECT phrase_id, min(rank) AS best FROM observation "
                   "WHERE app_id = ? AND sample = -1 AND status_kind = 'measured' "
                   "AND +day >= ? AND +day <= ? AND rank IS NOT NULL GROUP BY phrase_id");
    s.bindAll(appID, from.string(), to.string());
    std::map<std::int64_t, std::int64_t> best;
    while (s.step())
        best.emplace(s.int64("phrase_id"), s.int64("best"));
    return best;
}

std::map<std::int64_t, std::int64_t>
TalliskDatabase::bestFinalRanks(Connection& c, std::int64_t appID,
                                const std::set<std::int64_t>& phraseIDs, Day from, Day to)
{
    // The index lists a phrase's measured finals by rank: the first one in the span is the best.
    Statement s(c,
                "SELECT rank FROM observation "
                "WHERE app_id = ? AND phrase_id = ? AND sample = -1 AND status_kind = 'measured' "
                "AND +day >= ? AND +day <= ? AND rank IS NOT NULL ORDER BY rank LIMIT 1");
    // Made once, as the same two texts are bound again for each phrase.
    const std::string first = from.string();
    const std::string last = to.string();
    std::map<std::int64_t, std::int64_t> best;
    for (const auto phraseID : phraseIDs) {
        // SQLite refuses new bindings on a statement that has been stepped and not reset, and
        // LIMIT 1 leaves it standing on its row, so the reset must come before bindAll.
        s.reset();
        s.bindAll(appID, phraseID, first, last);
        if (s.step()) best.emplace(phraseID, s.int64(0));
    }
    return best;
}

std::optional<BestRank> TalliskDatabase::bestFinalRank(Connection& c, std::int64_t appID,
                                                       std::int64_t phraseID, Day from, Day to)
{
    // Sorting by day after rank settles ties: if rank 7 was reached on two days, the earlier one
    // is returned.
    Statement s(c, "SELECT rank, day FROM observation "
                   "WHERE app_id = ? AND phrase_id = ? AND sample = -1 "
                   "AND status_kind = 'measured' AND +day >= ? AND +day <= ? "
                   "AND rank IS NOT NULL ORDER BY rank, day LIMIT 1");
    s.bindAll(appID, phraseID, from.string(), to.string());
    if (!s.step()) return std::nullopt;
    const auto day = Day::parse(s.text("day"));
    if (!day) throw StorageError::corrupt("observation day " + s.text("day"));
    return BestRank{s.int64("rank"), *day};
}

std::vector<RankObservation> TalliskDatabase::finalObservations(Connection& c, Day from, Day to)
{
    Statement s(c, "SELECT * FROM observation WHERE sample = -1 AND day >= ? AND day <= ? "
                   "ORDER BY day");
    s.bindAll(from.string(), to.string());
    return readAll(s);
}

std::vector<FinalReading> TalliskDatabase::finalReadings(Connection& c, Day from, Day to)
{
    // "sample = -1" stays a literal, as in the other reads of finals; the day and the app come in
    // the primary key's order, at no cost. Columns are read by position: this read runs once per
    // row of years of history.
    Statement s(c, "SELECT day, app_id, phrase_id, status_kind, rank, rank_min, rank_max, detail "
                   "FROM observation WHERE sample = -1 AND day >= ? AND day <= ? "
                   "ORDER BY day, app_id");
    s.bindAll(from.string(), to.string());
    // The numbers passed here and to s.text and s.int64 below are places in the SELECT list,
    // counted from 0 for day to 7 for detail. Adding or moving a column there shifts them all.
    const auto optional = [&s](int column) {
        return s.isNull(column) ? std::nullopt : std::optional<std::int64_t>(s.int64(column));
    };
    std::vector<FinalReading> found;
    // Rows come day by day: each day's text is parsed once.
    std::string dayText;
    Day day;
    while (s.step()) {
        std::string text = s.text(0);
        // found.empty() forces the parse on the first row, when dayText holds no day yet. After
        // that only a change of text parses again: three rows of one day followed by two of the
        // next cost two parses.
        if (found.empty() || text != dayText) {
            const auto parsed = Day::parse(text);
            if (!parsed) throw StorageError::corrupt("observation day");
            day = *parsed;
            dayText = std::move(text);
        }
        const auto detail = s.isNull(7) ? std::nullopt : std::optional<std::string>(s.text(7));
        auto status = statusOf(s.text(3), detail, optional(4), [&] {
            return std::pair{optional(5), optional(6)};
        });
        found.push_back(FinalReading{day, s.int64(1), s.int64(2), std::move(status)});
    }
    return found;
}

std::vector<RankObservation> TalliskDatabase::finalObservations(Day from, Day to) const
{
    return read([&](Connection& c) { return finalObservations(c, from, to); });
}

std::vector<RankObservation> TalliskDatabase::finalObservations(Connection& c, std::int64_t appID,
                                                                Day from, Day to)
{
    // "sample = -1" stays a literal: a bound value would keep SQLite off the partial index of
    // finals, and the read would walk the app's whole history.
    Statement s(c, "SELECT * FROM observation WHERE app_id = ? AND sample = -1 "
                   "AND day >= ? AND day <= ? ORDER BY day");
    s.bindAll(appID, from.string(), to.string());
    return readAll(s);
}

std::vector<RankObservation> TalliskDatabase::finalObservations(std::int64_t appID, Day from,
                                                                Day to) const
{
    return read([&](Connection& c) { return finalObservations(c, appID, from, to); });
}

bool TalliskDatabase::hasFinal(Connection& c, std::int64_t appID, Day before)
{
    // EXISTS can stop at the first match and yields 0 or 1. The day given is itself excluded,
    // unlike the inclusive spans elsewhere.
    Statement s(c, "SELECT EXISTS (SELECT 1 FROM observation WHERE app_id = ? AND sample = -1 "
                   "AND day < ?)");
    s.bindAll(appID, before.string());
    return s.step() && !s.isNull(0) && s.int64(0) != 0;
}

bool TalliskDatabase::hasFinal(std::int64_t appID, Day before) const
{
    return read([&](Connection& c) { return hasFinal(c, appID, before); });
}

std::vector<FinalOutcome> TalliskDatabase::finalOutcomes(Connection& c, std::int64_t appID,
                                                         Day from, Day to)
{
    // Leaves out detail and the bounds, since only the case and the rank are wanted; a cap or
    // reason is not decoded here.
    Statement s(c, "SELECT day, phrase_id, status_kind, rank FROM observation WHERE app_id = ? "
                   "AND sample = -1 AND day >= ? AND day <= ? ORDER BY day");
    s.bindAll(appID, from.string(), to.string());
    std::vector<FinalOutcome> found;
    while (s.step()) {
        const auto statusCase = statusCaseFromName(s.text("status_kind"));
        if (!statusCase) throw StorageError::corrupt("status kind");
        const auto rank = s.optionalInt64("rank");
        // Keeps the rule statusOf applies: a measured outcome has a rank. For other cases the rank
        // may be missing and is passed on as it is.
        if (*statusCase == ObservationStatus::Case::measured && !rank)
            throw StorageError::corrupt("measured without rank");
        found.push_back(FinalOutcome{detail::dayColumn(s, "day", "observation"),
                                     s.int64("phrase_id"), *statusCase, rank});
    }
    return found;
}

} // namespace tallisk
