#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>

namespace tallisk {

class Sleeper;

// Lets at most `calls` store requests start in any `window`: a request over the limit waits for
// its turn. Safe from any thread; no lock is held while waiting.
class MCPPacer {
public:
    static constexpr std::int64_t kCalls = 10;
    static constexpr std::chrono::seconds kWindow{60};

    // `sleeper` must outlive the pacer.
    MCPPacer(Sleeper& sleeper, std::int64_t calls = kCalls, std::chrono::seconds window = kWindow);

    void wait();

private:
    Sleeper& m_sleeper;
    std::int64_t m_calls;
    std::chrono::seconds m_window;
    std::mutex m_lock;
    std::deque<std::chrono::system_clock::time_point> m_starts; // the turns given, oldest first
};

} // namespace tallisk
