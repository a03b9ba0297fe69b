#include "Work/ModelClock.h"

#include <qcoro/qcorotimer.h>

namespace tallisk {

QCoro::Task<> SystemModelClock::sleep(std::chrono::milliseconds duration)
{
    co_await QCoro::sleepFor(duration);
}

std::chrono::system_clock::time_point SystemModelClock::now() const
{
    return std::chrono::system_clock::now();
}

} // namespace tallisk
