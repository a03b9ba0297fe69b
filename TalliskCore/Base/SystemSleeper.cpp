#include "Base/SystemSleeper.h"

#include "Base/CancellationError.h"

#include <condition_variable>
#include <mutex>

namespace tallisk {

namespace {

// No caller waits for years; the cap keeps the conversion to the clock's ticks from overflowing.
constexpr std::chrono::duration<double> kLongestWait = std::chrono::hours(24 * 365 * 100);

} // namespace

std::chrono::system_clock::time_point SystemSleeper::now() const
{
    return std::chrono::system_clock::now();
}

void SystemSleeper::sleep(std::chrono::duration<double> seconds, std::stop_token stop)
{
    if (!(seconds.count() > 0)) return;
    if (stop.stop_requested()) throw CancellationError();
    auto wait =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::min(seconds, kLongestWait));
    // Measured on the steady clock, so that a change of the wall clock neither shortens nor
    // lengthens the wait.
    std::mutex mutex;
    std::condition_variable_any wakeUp;
    std::unique_lock lock(mutex);
    wakeUp.wait_for(lock, stop, wait, [] { return false; });
    if (stop.stop_requested()) throw CancellationError();
}

} // namespace tallisk
