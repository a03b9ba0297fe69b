#pragma once

#include <string>

namespace tallisk {

// The circuit breaker's state of one host (or circuit name) on one day, as the JSON text its store
// codes; the day is the one the rows were asked for.
struct HostDayRow {
    std::string host;
    std::string state;

    bool operator==(const HostDayRow&) const = default;
};

} // namespace tallisk
