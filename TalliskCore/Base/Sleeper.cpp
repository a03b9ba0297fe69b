/*
 * Waits for a wall-clock deadline in short sleeps, reading the clock again before each one.
 */
#include "Base/Sleeper.h"

#include "Base/CancellationError.h"

#include <algorithm>

namespace tallisk {

void sleepUntil(Sleeper& sleeper, std::chrono::system_clock::time_point deadline,
                std::stop_token stop)
{
    constexpr std::chrono::duration<double> slice{30};
    while (true) {
        if (stop.stop_requested()) throw CancellationError();
        const std::chrono::duration<double> left = deadline - sleeper.now();
        if (left <= std::chrono::duration<double>::zero()) return;
        // With 70 seconds left the sleeps are about 30, 30 and 10 seconds.
        sleeper.sleep(std::min(left, slice), stop);
    }
}

} // namespace tallisk
