#include "Model/Support/VirtualModelClock.h"

#include <algorithm>

namespace tallisk::testing {

VirtualModelClock::~VirtualModelClock()
{
    endWaits();
}

std::chrono::system_clock::time_point VirtualModelClock::now() const
{
    // 2026-03-02 08:00 UTC: any fixed time will do, so that runs compare equal.
    constexpr std::chrono::system_clock::time_point start{std::chrono::seconds(1'772'438'400)};
    return start + m_now;
}

QCoro::Task<> VirtualModelClock::sleep(std::chrono::milliseconds duration)
{
    Wait wait{this, m_now + duration};
    co_await wait;
}

void VirtualModelClock::endWaits()
{
    m_ended = true;
    advance(std::chrono::hours(24 * 365));
}

void VirtualModelClock::advance(std::chrono::milliseconds by)
{
    const auto until = m_now + by;
    while (true) {
        const auto next =
            std::min_element(m_waits.begin(), m_waits.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        if (next == m_waits.end() || next->first > until) break;
        const auto [end, handle] = *next;
        m_waits.erase(next);
        m_now = end;
        // A resumed wait may start another; the loop takes it up when it ends in time.
        handle.resume();
    }
    m_now = until;
}

} // namespace tallisk::testing
