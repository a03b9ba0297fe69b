#pragma once

#include "Work/ModelClock.h"

#include "Base/CancellationError.h"

#include <chrono>
#include <coroutine>
#include <cstddef>
#include <utility>
#include <vector>

namespace tallisk::testing {

// A model clock whose time moves only when the test says: `sleep` suspends until `advance` has
// carried the virtual time past its end. Waits still pending when the clock goes are ended then,
// as `endWaits` ends them, so that no coroutine is left half-run.
class VirtualModelClock final : public ModelClock {
public:
    ~VirtualModelClock() override;

    QCoro::Task<> sleep(std::chrono::milliseconds duration) override;
    // Moves the time on and resumes, in order of their ends, the waits that are over.
    void advance(std::chrono::milliseconds by);
    std::size_t pendingWaits() const { return m_waits.size(); }
    // A fixed start moved on by every `advance`.
    std::chrono::system_clock::time_point now() const override;
    // Carries the time past every pending wait, which ends with CancellationError; a wait
    // started later ends so at once.
    void endWaits() override;

private:
    struct Wait {
        VirtualModelClock* clock;
        std::chrono::milliseconds end;
        bool await_ready() const noexcept { return clock->m_ended; }
        void await_suspend(std::coroutine_handle<> handle)
        {
            clock->m_waits.push_back({end, handle});
        }
        void await_resume() const
        {
            if (clock->m_ended) throw CancellationError();
        }
    };

    std::chrono::milliseconds m_now{0};
    bool m_ended = false;
    std::vector<std::pair<std::chrono::milliseconds, std::coroutine_handle<>>> m_waits;
};

} // namespace tallisk::testing
