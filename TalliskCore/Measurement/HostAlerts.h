#pragma once

#include "Records/Calendar.h"
#include "Records/Day.h"
#include "Records/FailureReason.h"
#include "Records/RunPhase.h"
#include "Records/Store.h"
#include "StoreAccess/Fetching/CircuitBreaker.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

class TalliskDatabase;

// Turns a store host stopped for the day into one alert the user understands, naming the source
// that host serves (the rank search, a listing source, suggestions, icons...).
namespace HostAlerts {

struct Source {
    enum class Case { store, listing, suggestions, icons, crossCheck, lookups, appleAds, server };
    Case sourceCase = Case::server;
    Store store = Store::appStore; // for store, listing, suggestions and icons
    std::string name;              // a listing source's display name, in the interface language

    bool operator==(const Source&) const = default;
};

// The source a circuit key (a host, or a host, "/" and a path word) serves.
Source source(std::string_view key);

// Writes the day's alert for the key stopped with `reason` (the first alert of a day, kind and
// subject stays). Never throws: a failed write is logged.
void raise(const std::string& key, FailureReason reason, Day day,
           std::chrono::system_clock::time_point at, TalliskDatabase& db);

// The same alert, for callers that want a failed write thrown to them.
void raiseOrThrow(const std::string& key, FailureReason reason, Day day,
                  std::chrono::system_clock::time_point at, TalliskDatabase& db);

// The circuit breaker's stop hook: the day's alert for the stopped host, dated by `now` in the
// user's calendar.
CircuitBreaker::OnStop breakerHook(TalliskDatabase& db,
                                   std::function<std::chrono::system_clock::time_point()> now,
                                   Calendar calendar);

} // namespace HostAlerts

// The failing streaks of the side sources, kept in the settings under "source." and the source's
// raw value as "<first day> <last day>".
namespace SideSources {

// Notes whether the source worked on `day`. When it failed, gives how many days in a row it has
// failed up to `day`; none when it worked. Throws the database's errors.
std::optional<std::int64_t> record(SideSource source, bool worked, Day day, TalliskDatabase& db);

} // namespace SideSources

} // namespace tallisk
