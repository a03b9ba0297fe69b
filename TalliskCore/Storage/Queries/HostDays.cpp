/*
 * Keeps one piece of state text per host and day. Days are written and looked up through
 * Day::string, so the two sides must go on using the same form. A save replaces the row that
 * clashes on the table's key, and the state passes through as it is, without being parsed here.
 */
#include "Records/HostDayRow.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"

namespace tallisk {

std::optional<std::string> TalliskDatabase::hostDayState(Connection& c, std::string_view host,
                                                         Day day)
{
    Statement s(c, "SELECT state FROM host_day WHERE day = ? AND host = ?");
    s.bindAll(day.string(), host);
    // No value means that no row exists, which differs from a row whose state is an empty text.
    if (!s.step()) return std::nullopt;
    return s.text("state");
}

std::optional<std::string> TalliskDatabase::hostDayState(std::string_view host, Day day) const
{
    return read([&](Connection& c) { return hostDayState(c, host, day); });
}

void TalliskDatabase::saveHostDayState(Connection& c, std::string_view host, Day day,
                                       std::string_view state)
{
    Statement s(c, "INSERT OR REPLACE INTO host_day (day, host, state) VALUES (?, ?, ?)");
    s.bindAll(day.string(), host, state);
    s.run();
}

void TalliskDatabase::saveHostDayState(std::string_view host, Day day, std::string_view state)
{
    write([&](Connection& c) { saveHostDayState(c, host, day, state); });
}

std::vector<HostDayRow> TalliskDatabase::hostDayStates(Connection& c, Day day)
{
    // Sorted by host so that the list comes out in the same order on each call.
    Statement s(c, "SELECT host, state FROM host_day WHERE day = ? ORDER BY host");
    s.bind(1, day.string());
    std::vector<HostDayRow> rows;
    while (s.step())
        rows.push_back(HostDayRow{s.text("host"), s.text("state")});
    return rows;
}

std::vector<HostDayRow> TalliskDatabase::hostDayStates(Day day) const
{
    return read([&](Connection& c) { return hostDayStates(c, day); });
}

} // namespace tallisk
