/*
 * Runs the wake's reads and changes on a worker and brings each result back as one snapshot, which
 * replaces the model's state just before `changed()` goes out. The jobs capture copies of the
 * shared pointer and the time function, not the model, so no member is touched off the main
 * thread. `m_busy` goes up before a change is posted and comes down when its result lands; `set`,
 * `move` and `follow` test it before starting another.
 */
#include "Pages/Settings/WakeModel.h"

#include "Strings/Errors.h"
#include "Strings/Settings.h"
#include "Work/Worker.h"

#include <exception>
#include <string>
#include <utility>

namespace tallisk {

namespace {

// Rethrows the stored exception so that its type picks the sentence, with the wake's own cases
// tried first. Anything that is not a standard exception falls out of the empty last handler to
// the return below, which words the pointer itself.
std::string wakeFailureSentence(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const WakeError& wakeError) {
        switch (wakeError.errorCase()) {
        case WakeError::Case::refused:
            return Strings::Settings::wakeFailed(wakeError.detail());
        case WakeError::Case::taken:
            return Strings::Settings::wakeTaken(wakeError.detail());
        case WakeError::Case::cancelled:
            return std::string(Strings::Settings::wakeCancelled());
        case WakeError::Case::helperMissing:
            return Strings::Settings::wakeHelperMissing(wakeError.detail());
        }
    } catch (const std::exception& other) {
        return Strings::Settings::wakeFailed(Strings::Errors::plain(other));
    } catch (...) {
    }
    return Strings::Settings::wakeFailed(Strings::Errors::plain(error));
}

} // namespace

WakeModel::WakeModel(std::shared_ptr<WakeSchedule> wake, AgentTime agentTime, QObject* parent)
    : QObject(parent), m_wake(std::move(wake)), m_agentTime(std::move(agentTime))
{
    // Calling an empty `std::function` would throw on the worker. One that answers none lets the
    // jobs fall back to the standard time.
    if (!m_agentTime) m_agentTime = [] { return std::optional<DailyTime>(); };
}

bool WakeModel::behind() const
{
    // With no stored time there is nothing to compare, so the answer is false whatever the state.
    return m_setFor && WakeSchedule::needsMoving(m_state, m_setFor, m_agent);
}

void WakeModel::read()
{
    std::function<void(std::optional<Seen>)> landed = [this](std::optional<Seen> seen) {
        if (seen) land(*seen);
    };
    onWorker(this, [wake = m_wake, agentTime = m_agentTime] {
        // The unit's time is read even without a wake; the state and the stored time then keep
        // their defaults.
        Seen seen{{}, std::nullopt, agentTime().value_or(LaunchAgent::standard)};
        if (wake) {
            seen.state = wake->read();
            seen.stored = wake->stored();
        }
        return seen;
    }).then(std::move(landed));
}

void WakeModel::land(const Seen& seen)
{
    m_state = seen.state;
    m_setFor = seen.stored;
    m_agent = seen.agent;
    Q_EMIT changed();
}

bool WakeModel::set(bool on)
{
    if (m_busy || !m_wake) return false;
    change(on ? Change::install : Change::remove);
    return true;
}

void WakeModel::move()
{
    if (m_busy || !m_wake) return;
    change(Change::install);
}

void WakeModel::follow()
{
    if (!m_wake) return;
    // Read first: only a wake of ours installed for another time moves.
    std::function<void(std::optional<Seen>)> landed = [this](std::optional<Seen> seen) {
        if (!seen) return;
        land(*seen);
        // Tested when the read lands, not when it was asked for, since a change may have started
        // in between.
        if (!m_busy && WakeSchedule::needsMoving(m_state, m_setFor, m_agent))
            change(Change::install);
    };
    onWorker(this, [wake = m_wake, agentTime = m_agentTime] {
        return Seen{wake->read(), wake->stored(), agentTime().value_or(LaunchAgent::standard)};
    }).then(std::move(landed));
}

void WakeModel::change(Change change)
{
    m_busy = true;
    m_outcome.reset();
    Q_EMIT changed();
    struct Changed {
        Seen seen;
        std::optional<std::string> failure;
    };
    std::function<void(std::optional<Changed>)> landed = [this](std::optional<Changed> changed) {
        if (!changed) return;
        // Only a failure leaves an outcome: a success shows through the new state alone.
        if (changed->failure) m_outcome = ActionOutcome{*changed->failure, false};
        // Cleared before `land`, whose signal makes the views read `busy()` again.
        m_busy = false;
        land(changed->seen);
    };
    onWorker(this, [wake = m_wake, agentTime = m_agentTime, change] {
        Changed changed;
        // Read once, so the time installed and the time reported afterwards are the same value.
        const auto agent = agentTime().value_or(LaunchAgent::standard);
        try {
            if (change == Change::install)
                wake->install(agent);
            else
                wake->remove();
        } catch (...) {
            changed.failure = wakeFailureSentence(std::current_exception());
        }
        // What the system now holds, whatever happened, so the switch shows it.
        changed.seen = Seen{wake->read(), wake->stored(), agent};
        return changed;
    }).then(std::move(landed));
}

} // namespace tallisk
