#include "Work/ModelClock.h"

#include "Base/CancellationError.h"

#include <QObject>
#include <QTimerEvent>

#include <algorithm>
#include <coroutine>
#include <map>
#include <utility>

namespace tallisk {

// The waits under way by their timer's id, each resumed by its timer or by `endWaits`, whichever
// comes first. Timers of this object's own, so that each is killed when its wait ends and none
// outlives the clock.
struct SystemModelClock::Waits final : QObject {
    std::map<int, std::coroutine_handle<>> pending;
    bool ended = false;

    // False when no timer could be started (no event loop): the wait then ends at once.
    bool start(std::chrono::milliseconds duration, std::coroutine_handle<> handle)
    {
        const int id = startTimer(std::max(duration, std::chrono::milliseconds(0)));
        if (id == 0) return false;
        pending.emplace(id, handle);
        return true;
    }

    void resume(int id)
    {
        killTimer(id);
        const auto found = pending.find(id);
        if (found == pending.end()) return;
        const auto handle = found->second;
        pending.erase(found);
        handle.resume();
    }

protected:
    void timerEvent(QTimerEvent* event) override { resume(event->timerId()); }
};

namespace {

struct TimedWait {
    SystemModelClock::Waits& waits;
    std::chrono::milliseconds duration;

    bool await_ready() const noexcept { return waits.ended; }
    bool await_suspend(std::coroutine_handle<> handle) { return waits.start(duration, handle); }
    void await_resume() const
    {
        if (waits.ended) throw CancellationError();
    }
};

} // namespace

SystemModelClock::SystemModelClock() : m_waits(std::make_shared<Waits>()) {}

SystemModelClock::~SystemModelClock()
{
    endWaits();
}

QCoro::Task<> SystemModelClock::sleep(std::chrono::milliseconds duration)
{
    // The waits are held by the coroutine, not the clock: a clock that goes meanwhile has
    // ended this wait already, and the lines after it touch no member.
    const auto waits = m_waits;
    TimedWait wait{*waits, duration};
    co_await wait;
}

std::chrono::system_clock::time_point SystemModelClock::now() const
{
    return std::chrono::system_clock::now();
}

void SystemModelClock::endWaits()
{
    m_waits->ended = true;
    // A resumed wait may start another, which ends at once.
    while (!m_waits->pending.empty())
        m_waits->resume(m_waits->pending.begin()->first);
}

} // namespace tallisk
