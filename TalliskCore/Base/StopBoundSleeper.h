#pragma once

#include "Base/Sleeper.h"

#include <stop_token>

namespace tallisk {

// Another sleeper whose every wait also ends, with CancellationError, once `bound` is requested,
// whatever token the caller gave: the window's jobs stop waiting when the program quits, even
// those that were handed no token of their own. `inner` must outlive it.
class StopBoundSleeper final : public Sleeper {
public:
    StopBoundSleeper(Sleeper& inner, std::stop_token bound);

    std::chrono::system_clock::time_point now() const override;
    void sleep(std::chrono::duration<double> seconds, std::stop_token stop) override;

private:
    Sleeper& m_inner;
    std::stop_token m_bound;
};

} // namespace tallisk
