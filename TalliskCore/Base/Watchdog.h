#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace tallisk {

// Fires an action on a thread of its own once a time limit passes, unless cancelled first. The
// agent arms one for each measurement run so that a run stuck for hours ends the process.
class Watchdog {
public:
    // The time limit of one measurement run.
    static constexpr std::chrono::seconds measurementLimit{10'800};

    // Armed at once; `fire` runs at most once, on the watchdog's thread. A limit of 0 or less
    // fires at once unless cancelled first.
    Watchdog(std::chrono::duration<double> after, std::function<void()> fire);
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    // Cancels; the thread ends on its own.
    ~Watchdog();

    // Disarms it; no effect once it fired or when called again.
    void cancel();

private:
    struct State {
        std::mutex lock;
        std::condition_variable condition;
        bool cancelled = false;
    };
    std::shared_ptr<State> m_state;
};

} // namespace tallisk
