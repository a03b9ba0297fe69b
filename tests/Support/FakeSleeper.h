#pragma once

#include "Base/Sleeper.h"

#include <functional>
#include <mutex>
#include <vector>

namespace tallisk::testing {

// A Sleeper on a virtual clock: `sleep` records the wait and moves the clock on at once (unless
// the clock is frozen), so a day of waits passes in microseconds. It still honours the stop
// token: a stop requested before or during the call (by `onSleep`, say) throws CancellationError.
class FakeSleeper final : public Sleeper {
public:
    using Seconds = std::chrono::duration<double>;
    using TimePoint = std::chrono::system_clock::time_point;

    // 2026-03-02 10:00:00 UTC.
    static TimePoint defaultStart();

    explicit FakeSleeper(TimePoint start = defaultStart());

    TimePoint now() const override;
    void sleep(Seconds seconds, std::stop_token stop) override;

    // Every wait asked for, in call order (zero and negative ones included).
    std::vector<Seconds> sleeps() const;
    // Seconds from the start to now.
    double elapsed() const;
    void advance(Seconds seconds);
    // A frozen clock does not move on sleeps: callers that arrive "together" all see one now.
    void setFrozen(bool frozen);
    // Runs inside every sleep, before the stop token is checked, with the wait asked for.
    void setOnSleep(std::function<void(Seconds)> onSleep);

private:
    mutable std::mutex m_mutex;
    TimePoint m_start;
    TimePoint m_now;
    bool m_frozen = false;
    std::vector<Seconds> m_sleeps;
    std::function<void(Seconds)> m_onSleep;
};

} // namespace tallisk::testing
