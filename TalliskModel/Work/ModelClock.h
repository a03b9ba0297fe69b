#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>

namespace tallisk {

// The window model's waits, on a monotonic clock, and the time its throttles measure from. The
// window passes the system clock; tests pass a virtual one, so that a four-second wait takes no
// time and its end is chosen by the test.
class ModelClock {
public:
    virtual ~ModelClock() = default;
    // Resumes the awaiting coroutine on the main thread once `duration` has passed. Throws
    // CancellationError once the waits are ended: the work that waited ends there, rather than
    // going round again on a clock that no longer waits.
    virtual QCoro::Task<> sleep(std::chrono::milliseconds duration) = 0;
    virtual std::chrono::system_clock::time_point now() const = 0;
    // Resumes every pending wait now with CancellationError, and ends a wait started after it at
    // once the same way: the program quits, and no coroutine may stay suspended on the clock, nor
    // poll on it. Main thread only. Nothing to do for a clock whose waits end by themselves at
    // once.
    virtual void endWaits() {}
};

// The monotonic clock of the system, through Qt timers of the main thread's event loop. Waits
// still pending when it goes are ended with it, as `endWaits` ends them.
class SystemModelClock final : public ModelClock {
public:
    SystemModelClock();
    ~SystemModelClock() override;
    SystemModelClock(const SystemModelClock&) = delete;
    SystemModelClock& operator=(const SystemModelClock&) = delete;

    QCoro::Task<> sleep(std::chrono::milliseconds duration) override;
    std::chrono::system_clock::time_point now() const override;
    void endWaits() override;

    struct Waits;

private:
    std::shared_ptr<Waits> m_waits;
};

} // namespace tallisk
