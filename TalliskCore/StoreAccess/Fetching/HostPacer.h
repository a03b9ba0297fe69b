#pragma once

#include "Base/Sleeper.h"

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <stop_token>
#include <string>

namespace tallisk {

// Keeps the starts of requests to one host apart by at least `minInterval` plus a random extra of
// up to `jitter`. Slots are booked before waiting, so callers arriving together for one host get
// successive slots while each waits on its own thread; hosts never delay each other. One pacer is
// shared by every job of the process; it keeps a slot per host it has seen for its whole life.
class HostPacer {
public:
    using Seconds = std::chrono::duration<double>;
    // A number in [0, 1); called under the pacer's lock, so it need not be thread-safe.
    using Random = std::function<double()>;

    static constexpr Seconds defaultInterval{1.0};
    static constexpr Seconds defaultJitter{0.4};

    // Uniform in [0, 1) with 53 bits of resolution, from a generator seeded by the system.
    static Random systemRandom();

    HostPacer(Seconds minInterval, Seconds jitter, Sleeper& sleeper,
              Random random = systemRandom());

    // Returns when the host's next slot has come; throws only what the sleeper throws (the
    // booked slot then stays booked).
    void wait(const std::string& host, std::stop_token stop = {});

private:
    Seconds m_minInterval;
    Seconds m_jitter;
    Sleeper& m_sleeper;
    Random m_random;
    std::mutex m_mutex;
    std::map<std::string, std::chrono::system_clock::time_point> m_nextSlot;
};

} // namespace tallisk
