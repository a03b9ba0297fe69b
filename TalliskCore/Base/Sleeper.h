#pragma once

#include <chrono>
#include <stop_token>

namespace tallisk {

// The clock and the wait that jobs and clients receive as a collaborator, so that tests can run
// a day's waits on a virtual clock.
class Sleeper {
public:
    virtual ~Sleeper() = default;
    virtual std::chrono::system_clock::time_point now() const = 0;
    // Returns at once when `seconds` is not greater than 0 (or not a number). Otherwise returns
    // after `seconds`, or throws CancellationError as soon as `stop` is requested (also when it
    // was requested before the call).
    virtual void sleep(std::chrono::duration<double> seconds, std::stop_token stop) = 0;
};

// Waits until the sleeper's clock reads `deadline` or later, in slices of at most 30 seconds
// measured against that clock, so that a machine that was asleep meanwhile wakes up on time
// rather than after the whole wait again. Returns at once for a deadline already past; throws
// CancellationError on a stop request.
void sleepUntil(Sleeper& sleeper, std::chrono::system_clock::time_point deadline,
                std::stop_token stop);

} // namespace tallisk
