#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>

namespace tallisk {

// The window model's waits, on a monotonic clock, and the time its throttles measure from. The
// window passes the system clock; tests pass a virtual one, so that a four-second wait takes no
// time and its end is chosen by the test.
class ModelClock {
public:
    virtual ~ModelClock() = default;
    // Resumes the awaiting coroutine on the main thread once `duration` has passed.
    virtual QCoro::Task<> sleep(std::chrono::milliseconds duration) = 0;
    virtual std::chrono::system_clock::time_point now() const = 0;
};

// The monotonic clock of the system, through a Qt timer of the main thread's event loop.
class SystemModelClock final : public ModelClock {
public:
    QCoro::Task<> sleep(std::chrono::milliseconds duration) override;
    std::chrono::system_clock::time_point now() const override;
};

} // namespace tallisk
