#pragma once

#include "Records/Calendar.h"
#include "StoreAccess/Fetching/CircuitBreaker.h"
#include "StoreAccess/Fetching/Fetcher.h"
#include "StoreAccess/Fetching/HostPacer.h"
#include "StoreAccess/Fetching/RetryPolicy.h"
#include "Support/FakeSleeper.h"

#include <utility>

namespace tallisk::testing {

// A fetcher with the live pacing, retries and circuits on a virtual clock, over any transport
// (a LoopbackTransport, say). `probe` answers whether the network is there; absent: it is.
struct FetchRoad {
    explicit FetchRoad(
        HTTPTransport& transport, FakeSleeper& sleeper,
        Fetcher::Probe probe = [](std::stop_token) { return true; })
        : pacer(HostPacer::defaultInterval, HostPacer::defaultJitter, sleeper),
          breaker(CircuitBreaker::Seconds{1800.0}, 3, sleeper, nullptr, Calendar::utc()),
          fetcher(transport, pacer, RetryPolicy{}, breaker, sleeper, std::move(probe))
    {
    }

    HostPacer pacer;
    CircuitBreaker breaker;
    Fetcher fetcher;
};

} // namespace tallisk::testing
