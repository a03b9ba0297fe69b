#pragma once

#include "Records/CircuitStore.h"

#include <map>
#include <mutex>

namespace tallisk {

// Circuit states held by this process only. Any thread may use it; it never fails.
class MemoryCircuitStore final : public CircuitStore {
public:
    std::optional<HostDayState> load(const std::string& host, Day day) override;
    void save(const std::string& host, Day day, const HostDayState& state) override;

private:
    std::mutex m_mutex;
    std::map<std::string, HostDayState> m_states;
};

} // namespace tallisk
