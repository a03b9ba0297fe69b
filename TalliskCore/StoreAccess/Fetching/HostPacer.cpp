/*
 * Spaces requests by booking each host's next start time under a lock, then sleeping outside it
 * until the caller's own slot.
 */
#include "StoreAccess/Fetching/HostPacer.h"

#include <memory>
#include <random>

namespace tallisk {

HostPacer::Random HostPacer::systemRandom()
{
    // Copies of the returned function share this one generator, so they continue a single
    // sequence.
    auto generator = std::make_shared<std::mt19937_64>(std::random_device{}());
    return [generator] { return static_cast<double>((*generator)() >> 11) * 0x1.0p-53; };
}

HostPacer::HostPacer(Seconds minInterval, Seconds jitter, Sleeper& sleeper, Random random)
    : m_minInterval(minInterval), m_jitter(jitter), m_sleeper(sleeper), m_random(std::move(random))
{
}

void HostPacer::wait(const std::string& host, std::stop_token stop)
{
    using Clock = std::chrono::system_clock;
    Clock::time_point now;
    Clock::time_point start;
    {
        std::lock_guard lock(m_mutex);
        now = m_sleeper.now();
        start = now;
        // A slot already past counts as now, so idle time earns no burst.
        if (auto booked = m_nextSlot.find(host); booked != m_nextSlot.end())
            start = std::max(now, booked->second);
        Seconds spacing = m_minInterval + m_random() * m_jitter;
        // With interval 1.0, jitter 0.4 and draws of 0.5, three callers at time 0 start at 0, 1.2
        // and 2.4 seconds.
        m_nextSlot[host] = start + std::chrono::duration_cast<Clock::duration>(spacing);
    }
    // The wait happens outside the lock, so that every caller waits for its own slot at once.
    if (start > now) m_sleeper.sleep(start - now, std::move(stop));
}

} // namespace tallisk
