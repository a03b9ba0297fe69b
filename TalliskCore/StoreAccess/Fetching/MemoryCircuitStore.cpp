/*
 * Keeps circuit states in a mutex-guarded map, one entry per host and day.
 */
#include "StoreAccess/Fetching/MemoryCircuitStore.h"

namespace tallisk {

std::optional<HostDayState> MemoryCircuitStore::load(const std::string& host, Day day)
{
    std::lock_guard lock(m_mutex);
    const auto found = m_states.find(circuitKeyText(host, day));
    if (found == m_states.end()) return std::nullopt;
    // Returns a copy, which stays valid once the lock is released.
    return found->second;
}

void MemoryCircuitStore::save(const std::string& host, Day day, const HostDayState& state)
{
    std::lock_guard lock(m_mutex);
    // Replaces the whole earlier state; nothing is merged here.
    m_states[circuitKeyText(host, day)] = state;
}

} // namespace tallisk
