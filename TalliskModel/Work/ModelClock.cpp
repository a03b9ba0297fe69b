#include "Work/ModelClock.h"

#include <qcoro/qcorotimer.h>

namespace tallisk {

QCoro::Task<> SystemModelClock::sleep(std::chrono::milliseconds duration)
{
    co_await QCoro::sleepFor(duration);
}

} // namespace tallisk
