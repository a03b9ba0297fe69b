/*
 * Stores one check result per day, market and kind, and lists a day's results. passed has three
 * states: true, false, and absent when the check could not decide. Both the write and the read
 * keep the absent state apart from false.
 */
#include "Records/CanaryRecord.h"
#include "Storage/Detail/RowValues.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"

namespace tallisk {

// If a check passed and a later one the same day is undecided, passed stays true while detail and
// checked_at come from the later one. So these two describe the latest check, not always the one
// that gave the verdict. A later check that does decide replaces the verdict.
void TalliskDatabase::recordCanary(Connection& c, const CanaryRecord& record)
{
    // A check that could not decide must not wipe out the verdict of an earlier one that could.
    Statement s(c, "INSERT INTO canary (day, market, kind, passed, detail, checked_at) "
                   "VALUES (?, ?, ?, ?, ?, ?) "
                   "ON CONFLICT (day, market, kind) DO UPDATE SET "
                   "passed = coalesce(excluded.passed, canary.passed), "
                   "detail = excluded.detail, checked_at = excluded.checked_at");
    s.bindAll(record.day.string(), record.market, record.kind, record.passed, record.detail,
              record.checkedAt);
    s.run();
}

void TalliskDatabase::recordCanary(const CanaryRecord& record)
{
    write([&](Connection& c) { recordCanary(c, record); });
}

std::vector<CanaryRecord> TalliskDatabase::canaries(Connection& c, Day day)
{
    Statement s(c, "SELECT market, kind, passed, detail, checked_at FROM canary WHERE day = ? "
                   "ORDER BY market, kind");
    s.bind(1, day.string());
    std::vector<CanaryRecord> records;
    while (s.step()) {
        const auto passed = s.optionalInt64("passed");
        // NULL must not turn into false: that would report an undecided check as a failed one.
        records.push_back({day, s.text("market"), s.text("kind"),
                           passed ? std::optional<bool>(*passed != 0) : std::nullopt,
                           s.text("detail"), detail::instantColumn(s, "checked_at", "canary")});
    }
    return records;
}

std::vector<CanaryRecord> TalliskDatabase::canaries(Day day) const
{
    return read([&](Connection& c) { return canaries(c, day); });
}

} // namespace tallisk
