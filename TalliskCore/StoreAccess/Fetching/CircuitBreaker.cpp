/*
 * Tracks for each host and day whether it is closed, open until a moment, or stopped. The
 * recording calls and stop() load the day's state under the mutex, change it and save it, while
 * state() derives the current answer from it. Saved states are also kept in memory, and load()
 * merges that copy with the store's, so a failing store doesn't lose them. A newly stopped host is
 * announced once the mutex is released.
 */
#include "StoreAccess/Fetching/CircuitBreaker.h"

#include "Records/JSONCoding.h"
#include "StoreAccess/Fetching/MemoryCircuitStore.h"
#include "Strings/Errors.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <ostream>

namespace tallisk {

namespace {

using Clock = std::chrono::system_clock;

Clock::time_point after(Clock::time_point start, std::chrono::duration<double> seconds)
{
    // The cast is required because fractional seconds don't convert implicitly to the clock's
    // whole ticks; what is left of a tick is dropped.
    return start + std::chrono::duration_cast<Clock::duration>(seconds);
}

// The most severe view of two copies of one state: the store may hold another process's changes,
// the copy this process's own ones that the store failed to keep.
HostDayState merged(const HostDayState& stored, const HostDayState& copy)
{
    HostDayState state = stored;
    state.openings = std::max(stored.openings, copy.openings);
    // The later end wins, and a missing end loses to a present one: none stored and 12:00 in the
    // copy gives 12:00.
    if (copy.openUntil && (!stored.openUntil || *copy.openUntil > *stored.openUntil))
        state.openUntil = copy.openUntil;
    // When both copies are stopped, the stored reason stands.
    if (!state.stopped) state.stopped = copy.stopped;
    return state;
}

} // namespace

std::ostream& operator<<(std::ostream& out, const CircuitState& state)
{
    switch (state.kind()) {
    case CircuitState::Case::open:
        return out << "open(until: "
                   << referenceSeconds(std::get<CircuitState::Open>(state.value).until) << ")";
    case CircuitState::Case::stopped:
        return out << "stopped(" << rawValue(std::get<CircuitState::Stopped>(state.value).reason)
                   << ")";
    case CircuitState::Case::closed:
        return out << "closed";
    }
    return out;
}

// A null store is replaced by one in memory, so load() and save() can use m_store without a check.
CircuitBreaker::CircuitBreaker(Seconds openFor, std::int64_t maxOpeningsPerDay, Sleeper& sleeper,
                               std::shared_ptr<CircuitStore> store, Calendar calendar,
                               OnStop onStop)
    : m_openFor(openFor), m_maxOpeningsPerDay(maxOpeningsPerDay), m_sleeper(sleeper),
      m_store(store ? std::move(store) : std::make_shared<MemoryCircuitStore>()),
      m_calendar(calendar), m_onStop(std::move(onStop))
{
}

Day CircuitBreaker::today() const
{
    // Uses the sleeper's clock, as the ends of openings do, so that days and openings follow the
    // same time.
    return Day::of(m_sleeper.now(), m_calendar);
}

// Needs m_mutex held, as it reads m_kept. A host with no entry for the day starts from a default
// state.
HostDayState CircuitBreaker::load(const std::string& host, Day day)
{
    const auto key = circuitKeyText(host, day);
    std::optional<HostDayState> copy;
    if (const auto found = m_kept.find(key); found != m_kept.end()) copy = found->second;

    std::optional<HostDayState> stored;
    try {
        stored = m_store->load(host, day);
    } catch (const TalliskError& error) {
        reportStoreFailure(error);
        return copy.value_or(HostDayState{});
    }
    if (stored && copy) return merged(*stored, *copy);
    if (stored) return *stored;
    return copy.value_or(HostDayState{});
}

void CircuitBreaker::save(const std::string& host, Day day, const HostDayState& state)
{
    // Kept in memory before the store is tried, so the state survives when the store throws.
    m_kept[circuitKeyText(host, day)] = state;
    try {
        m_store->save(host, day, state);
    } catch (const TalliskError& error) {
        reportStoreFailure(error);
    }
}

void CircuitBreaker::reportStoreFailure(const TalliskError& error)
{
    // Only the first failure is logged; later loads and saves still try the store.
    if (m_storeFailed) return;
    m_storeFailed = true;
    spdlog::warn("Circuit: the hosts' states couldn't be kept in the database ({}): kept in "
                 "memory for this run",
                 Strings::Errors::plain(error));
}

// Called after the mutex is released, so a handler may call back into the breaker without waiting
// on a lock its own thread holds.
void CircuitBreaker::notify(const std::optional<StopNotice>& notice) const
{
    if (notice && m_onStop) m_onStop(notice->host, notice->reason);
}

CircuitState CircuitBreaker::state(const std::string& host)
{
    std::lock_guard lock(m_mutex);
    return stateLocked(host);
}

// The caller must hold m_mutex; recordBlock() and recordUnreadable() use this under the lock they
// already have. A stop outranks any opening.
CircuitState CircuitBreaker::stateLocked(const std::string& host)
{
    const auto day = today();
    auto state = load(host, day);
    if (state.stopped) return CircuitState::stopped(*state.stopped);
    if (!state.openUntil) return CircuitState::closed();
    const auto now = m_sleeper.now();
    // An opening that ends exactly now counts as closed. The openings count stays, so the next
    // block goes on from it.
    if (*state.openUntil <= now) return CircuitState::closed();
    // An opening longer than one period can only come from other settings or a changed clock;
    // it is cut back so that a host is never left alone longer than `openFor` from now.
    const auto longest = after(now, m_openFor);
    if (*state.openUntil > longest) {
        state.openUntil = longest;
        // Without saving, each call would cut the end back from its own later time, and the end
        // would keep moving.
        save(host, day, state);
    }
    return CircuitState::open(*state.openUntil);
}

CircuitState CircuitBreaker::recordBlock(const std::string& host)
{
    std::optional<StopNotice> notice;
    CircuitState answer;
    {
        std::lock_guard lock(m_mutex);
        const auto day = today();
        auto state = load(host, day);
        const bool wasStopped = state.stopped.has_value();
        state.openings += 1;
        // With a maximum of 3, the first and second blocks open the circuit for m_openFor and the
        // third stops the host. A maximum of 1 stops it at the first block.
        if (state.openings < m_maxOpeningsPerDay) {
            state.openUntil = after(m_sleeper.now(), m_openFor);
        } else {
            // A host stopped earlier for another reason keeps that reason.
            if (!state.stopped) state.stopped = FailureReason::blocked;
            state.openUntil.reset();
        }
        save(host, day, state);
        // Only the change from running to stopped makes a notice, so further blocks on a stopped
        // host stay silent.
        if (!wasStopped && state.stopped) notice = StopNotice{host, *state.stopped};
        answer = stateLocked(host);
    }
    notify(notice);
    return answer;
}

void CircuitBreaker::recordReadable(const std::string& host)
{
    std::lock_guard lock(m_mutex);
    const auto day = today();
    auto state = load(host, day);
    // Resets the run of unreadable answers but never lifts a stop. With nothing to reset, the
    // store is spared a write.
    if (state.unreadable > 0 && !state.stopped) {
        state.unreadable = 0;
        save(host, day, state);
    }
}

CircuitState CircuitBreaker::recordUnreadable(const std::string& host)
{
    std::optional<StopNotice> notice;
    CircuitState answer;
    {
        std::lock_guard lock(m_mutex);
        const auto day = today();
        auto state = load(host, day);
        // Counts answers since the last readable one: two unreadable, one readable, then one
        // unreadable gives 1.
        state.unreadable += 1;
        if (state.unreadable >= unreadableBeforeStop && !state.stopped) {
            state.stopped = FailureReason::formatChanged;
            notice = StopNotice{host, FailureReason::formatChanged};
        }
        save(host, day, state);
        answer = stateLocked(host);
    }
    notify(notice);
    return answer;
}

void CircuitBreaker::stop(const std::string& host, FailureReason reason)
{
    std::optional<StopNotice> notice;
    {
        std::lock_guard lock(m_mutex);
        const auto day = today();
        auto state = load(host, day);
        const bool wasStopped = state.stopped.has_value();
        // Replaces an earlier reason, unlike recordBlock(), yet a host that was already stopped
        // isn't announced again.
        state.stopped = reason;
        save(host, day, state);
        if (!wasStopped) notice = StopNotice{host, reason};
    }
    notify(notice);
}

} // namespace tallisk
