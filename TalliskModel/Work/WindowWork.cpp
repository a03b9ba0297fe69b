#include "Work/WindowWork.h"

#include "Work/ModelClock.h"
#include "Work/Worker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThreadPool>

#include <algorithm>

namespace tallisk {

namespace {

// A resumption may start one more step of work (a reload after a read) before it finds its owner
// gone: a few rounds take up such chains.
constexpr int kQuietRounds = 3;

} // namespace

bool endWindowWork(ModelClock& clock, std::chrono::milliseconds within)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + within;
    auto* pool = &workPool();
    int quiet = 0;
    while (quiet < kQuietRounds) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || !pool->waitForDone(static_cast<int>(left.count()))) return false;
        // The resumptions and calls posted back, and what was handed to deleteLater meanwhile.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        clock.endWaits();
        quiet = pool->activeThreadCount() == 0 ? quiet + 1 : 0;
    }
    return true;
}

bool quitWindowWork(ModelClock& clock, const std::function<void()>& letModelGo)
{
    const auto deadline = std::chrono::steady_clock::now() + kQuitLimit;
    if (!endWindowWork(clock, kQuitLimit - kQuitLastRounds)) return false;
    letModelGo();
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return endWindowWork(clock, std::max(left, kQuitLastRounds));
}

} // namespace tallisk
