/*
 * Replaces real waiting with a recorded list and a clock that moves by the length of each wait.
 * One mutex guards all the state, so several threads can sleep, read and adjust the clock.
 */
#include "Support/FakeSleeper.h"

#include "Base/CancellationError.h"

namespace tallisk::testing {

FakeSleeper::TimePoint FakeSleeper::defaultStart()
{
    return TimePoint(std::chrono::seconds(1772445600));
}

FakeSleeper::FakeSleeper(TimePoint start) : m_start(start), m_now(start) {}

FakeSleeper::TimePoint FakeSleeper::now() const
{
    std::lock_guard lock(m_mutex);
    return m_now;
}

void FakeSleeper::sleep(Seconds seconds, std::stop_token stop)
{
    // The callback is copied under the lock and run outside it, so it can call advance or
    // setFrozen without deadlocking on the mutex.
    std::function<void(Seconds)> onSleep;
    {
        std::lock_guard lock(m_mutex);
        m_sleeps.push_back(seconds);
        onSleep = m_onSleep;
    }
    // Written as a negation so that NaN returns here too. Such a wait is recorded but runs no
    // callback and does not look at the stop token.
    if (!(seconds.count() > 0)) return;
    if (onSleep) onSleep(seconds);
    // A cancelled wait stays in the list but leaves the clock where it was.
    if (stop.stop_requested()) throw CancellationError();
    std::lock_guard lock(m_mutex);
    if (!m_frozen)
        m_now += std::chrono::duration_cast<std::chrono::system_clock::duration>(seconds);
}

std::vector<FakeSleeper::Seconds> FakeSleeper::sleeps() const
{
    std::lock_guard lock(m_mutex);
    return m_sleeps;
}

double FakeSleeper::elapsed() const
{
    std::lock_guard lock(m_mutex);
    return std::chrono::duration<double>(m_now - m_start).count();
}

// Moves the clock even when it is frozen; freezing holds back only sleep.
void FakeSleeper::advance(Seconds seconds)
{
    std::lock_guard lock(m_mutex);
    m_now += std::chrono::duration_cast<std::chrono::system_clock::duration>(seconds);
}

void FakeSleeper::setFrozen(bool frozen)
{
    std::lock_guard lock(m_mutex);
    m_frozen = frozen;
}

void FakeSleeper::setOnSleep(std::function<void(Seconds)> onSleep)
{
    std::lock_guard lock(m_mutex);
    m_onSleep = std::move(onSleep);
}

} // namespace tallisk::testing
