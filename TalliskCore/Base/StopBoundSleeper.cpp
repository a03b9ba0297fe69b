/*
 * Passes the clock and waits on to another sleeper, joining each caller's stop token with a fixed
 * one.
 */
#include "Base/StopBoundSleeper.h"

#include "Base/EitherStop.h"

#include <utility>

namespace tallisk {

StopBoundSleeper::StopBoundSleeper(Sleeper& inner, std::stop_token bound)
    : m_inner(inner), m_bound(std::move(bound))
{
}

std::chrono::system_clock::time_point StopBoundSleeper::now() const
{
    return m_inner.now();
}

void StopBoundSleeper::sleep(std::chrono::duration<double> seconds, std::stop_token stop)
{
    // A named local, so that it outlives the wait using its token.
    const EitherStop either(stop, m_bound);
    m_inner.sleep(seconds, either.token());
}

} // namespace tallisk
