#include "MCP/MCPPacer.h"

#include "Base/Sleeper.h"

#include <algorithm>

namespace tallisk {

MCPPacer::MCPPacer(Sleeper& sleeper, std::int64_t calls, std::chrono::seconds window)
    : m_sleeper(sleeper), m_calls(std::max<std::int64_t>(calls, 1)), m_window(window)
{
}

void MCPPacer::wait()
{
    std::chrono::system_clock::time_point turn;
    {
        std::lock_guard lock(m_lock);
        turn = m_sleeper.now();
        // Each turn is taken at once, so callers arriving together queue one behind the other.
        if (static_cast<std::int64_t>(m_starts.size()) >= m_calls)
            turn = std::max(turn, m_starts[m_starts.size() - m_calls] + m_window);
        m_starts.push_back(turn);
        while (static_cast<std::int64_t>(m_starts.size()) > m_calls)
            m_starts.pop_front();
    }
    sleepUntil(m_sleeper, turn, {});
}

} // namespace tallisk
