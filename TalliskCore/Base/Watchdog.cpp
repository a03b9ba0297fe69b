/*
 * Runs an action on a detached thread at a steady-clock deadline unless a flag shared with that
 * thread is set first.
 */
#include "Base/Watchdog.h"

#include <thread>

namespace tallisk {

Watchdog::Watchdog(std::chrono::duration<double> after, std::function<void()> fire)
    : m_state(std::make_shared<State>())
{
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(after);
    // The thread keeps the state alive, so the watchdog may go before it does.
    std::thread([state = m_state, deadline, fire = std::move(fire)] {
        std::unique_lock lock(state->lock);
        // A spurious wake-up finds the flag unset and waits again for the same deadline, not for a
        // fresh limit.
        while (!state->cancelled)
            if (state->condition.wait_until(lock, deadline) == std::cv_status::timeout) break;
        const bool cancelled = state->cancelled;
        // Released before the action runs, so that the action may itself call cancel without a
        // deadlock.
        lock.unlock();
        if (!cancelled) fire();
    }).detach();
}

Watchdog::~Watchdog()
{
    cancel();
}

void Watchdog::cancel()
{
    {
        const std::lock_guard lock(m_state->lock);
        m_state->cancelled = true;
    }
    m_state->condition.notify_all();
}

} // namespace tallisk
