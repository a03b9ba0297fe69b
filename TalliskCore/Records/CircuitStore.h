#pragma once

#include "Records/Day.h"
#include "Records/HostDayState.h"

#include <optional>
#include <string>

namespace tallisk {

// Where the circuit breaker keeps its states, one per host (circuit key) and day. The database
// keeps them in normal runs, so the window and the background agent see the same state; memory
// keeps them for throw-away runs. Implementations are called under the breaker's lock. The
// interface sits with the records it carries, below the database that implements it and the fetch
// road that uses it.
class CircuitStore {
public:
    virtual ~CircuitStore() = default;
    // The stored state of the host on that day; none when nothing was stored. A store that fails
    // throws its area's error (a TalliskError), which the breaker survives.
    virtual std::optional<HostDayState> load(const std::string& host, Day day) = 0;
    // Replaces any earlier state of that host and day. Fails as `load` does.
    virtual void save(const std::string& host, Day day, const HostDayState& state) = 0;
};

// The text under which a host's state of a day is kept in memory: the day's text, one blank, then
// the host ("2026-03-10 play.google.com").
std::string circuitKeyText(const std::string& host, Day day);

} // namespace tallisk
