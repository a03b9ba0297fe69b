#pragma once

#include "Base/Sleeper.h"
#include "Base/TalliskError.h"
#include "Records/Calendar.h"
#include "Records/CircuitStore.h"
#include "Records/Day.h"
#include "Records/FailureReason.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

namespace tallisk {

// Whether requests may go to a host (circuit key) now.
struct CircuitState {
    struct Open {
        std::chrono::system_clock::time_point until;
        bool operator==(const Open&) const = default;
    };
    struct Stopped {
        FailureReason reason;
        bool operator==(const Stopped&) const = default;
    };
    struct Closed {
        bool operator==(const Closed&) const = default;
    };

    enum class Case { open, stopped, closed };

    std::variant<Open, Stopped, Closed> value = Closed{};

    static CircuitState open(std::chrono::system_clock::time_point until) { return {Open{until}}; }
    static CircuitState stopped(FailureReason reason) { return {Stopped{reason}}; }
    static CircuitState closed() { return {Closed{}}; }

    Case kind() const { return static_cast<Case>(value.index()); }

    bool operator==(const CircuitState&) const = default;
};

// "closed", "open(until: <seconds since 2001>)" or "stopped(<reason>)", for logs and tests.
std::ostream& operator<<(std::ostream& out, const CircuitState& state);

// Keeps, per store host (or circuit key) and calendar day, how often the host refused, until when
// it is left alone, whether it is given up for the rest of the day and how many of its answers in a
// row were unreadable. A refusal opens the circuit for `openFor`; the refusal that brings the day's
// openings to `maxOpeningsPerDay`, or the third unreadable answer since the last readable one,
// stops the host until the day ends. A new day starts every host afresh.
//
// States live in a CircuitStore, merged with this process's own copies so that two processes
// sharing the database only ever see a host's state grow more severe. A store that fails with its
// area's error never stops the breaker: it goes on from its copies and logs that once, as a
// warning.
//
// Operations run one at a time from any thread. `onStop` is told once when a host becomes stopped;
// it is called after the breaker's lock is released (so it may call back into the breaker) on the
// thread of the operation that stopped the host, and must not throw.
class CircuitBreaker {
public:
    using Seconds = std::chrono::duration<double>;
    using OnStop = std::function<void(const std::string& host, FailureReason reason)>;

    // The number of unreadable answers in a row that stops a host.
    static constexpr std::int64_t unreadableBeforeStop = 3;

    // A null `store` means a fresh in-memory store. `sleeper` must outlive the breaker.
    CircuitBreaker(Seconds openFor, std::int64_t maxOpeningsPerDay, Sleeper& sleeper,
                   std::shared_ptr<CircuitStore> store, Calendar calendar, OnStop onStop = {});

    CircuitState state(const std::string& host);
    // A refusal (403 or 429); answers the state after it.
    CircuitState recordBlock(const std::string& host);
    // A readable answer: the unreadable count starts again from 0, unless the host is stopped.
    void recordReadable(const std::string& host);
    // An unreadable answer; answers the state after it.
    CircuitState recordUnreadable(const std::string& host);
    // Gives the host up for the rest of the day with this reason (replacing any earlier one).
    void stop(const std::string& host, FailureReason reason);

private:
    struct StopNotice {
        std::string host;
        FailureReason reason;
    };

    Day today() const;
    // Under m_mutex.
    HostDayState load(const std::string& host, Day day);
    void save(const std::string& host, Day day, const HostDayState& state);
    CircuitState stateLocked(const std::string& host);
    void reportStoreFailure(const TalliskError& error);
    void notify(const std::optional<StopNotice>& notice) const;

    Seconds m_openFor;
    std::int64_t m_maxOpeningsPerDay;
    Sleeper& m_sleeper;
    std::shared_ptr<CircuitStore> m_store;
    Calendar m_calendar;
    OnStop m_onStop;

    std::mutex m_mutex;
    std::map<std::string, HostDayState> m_kept; // by circuitKeyText; never pruned
    bool m_storeFailed = false;
};

} // namespace tallisk
