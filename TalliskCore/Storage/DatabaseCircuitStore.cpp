/*
 * Keeps the circuit state of a host and day as JSON text in the database, coding it on saving and
 * decoding it on reading. Loading through the store goes by way of the static read, so both give
 * the same result.
 */
#include "Storage/DatabaseCircuitStore.h"

#include "Records/HostDayRow.h"
#include "Records/JSONCoding.h"
#include "Storage/TalliskDatabase.h"

namespace tallisk {

namespace {

HostDayState decoded(std::string_view text)
{
    return parseJSON(text).get<HostDayState>();
}

} // namespace

std::optional<HostDayState> DatabaseCircuitStore::load(const std::string& host, Day day)
{
    return stored(m_db, host, day);
}

std::optional<HostDayState> DatabaseCircuitStore::stored(const TalliskDatabase& db,
                                                         std::string_view host, Day day)
{
    const auto text = db.hostDayState(host, day);
    // No row for that host and day gives none, not a default state.
    if (!text) return std::nullopt;
    return decoded(*text);
}

void DatabaseCircuitStore::save(const std::string& host, Day day, const HostDayState& state)
{
    const auto text = compactJSON(nlohmann::json(state));
    m_db.saveHostDayState(host, day, text);
}

std::vector<std::string> DatabaseCircuitStore::stopped(Day day) const
{
    std::vector<std::string> hosts;
    for (auto& row : m_db.hostDayStates(day)) {
        // Decoding reads the state before the host is moved out of the row.
        if (decoded(row.state).stopped) hosts.push_back(std::move(row.host));
    }
    return hosts;
}

} // namespace tallisk
