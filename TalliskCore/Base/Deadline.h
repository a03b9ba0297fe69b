#pragma once

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>

namespace tallisk {

// Races an operation against a time limit: the caller gets the operation's value when it comes
// first, and none when the limit passes first. The operation runs on a thread of its own that
// the caller never joins, so a stuck operation cannot hold the caller past the limit (the reason
// std::async is no use here: its future's destructor waits for the operation). When the limit
// wins, the operation's stop token is requested; it may go on until it notices, and whatever it
// returns then is dropped.
//
// The operation outlives the call when the limit wins: it must own (or share) everything it
// touches, never refer to the caller's locals. Its own failures must come back as values; one
// that escapes is dropped, and the caller waits for the limit.
namespace Deadline {

namespace detail {

template <typename T> struct Race {
    std::mutex lock;
    std::condition_variable decided;
    bool claimed = false;
    std::optional<T> value;
    std::stop_source stop;

    // Exactly one claim on a race answers true.
    bool claim()
    {
        if (claimed) return false;
        claimed = true;
        return true;
    }
};

} // namespace detail

// A limit that is negative or not a number counts as 0: the operation still wins if its value is
// already there. A limit beyond about 10^10 seconds is clamped there.
template <typename T>
std::optional<T> value(std::chrono::duration<double> within,
                       std::function<T(std::stop_token)> operation)
{
    auto race = std::make_shared<detail::Race<T>>();
    std::thread([race, operation = std::move(operation)] {
        try {
            T result = operation(race->stop.get_token());
            std::lock_guard guard(race->lock);
            if (race->claim()) {
                race->value.emplace(std::move(result));
                race->decided.notify_all();
            }
        } catch (...) {
            // The operation broke its word not to throw: the limit decides.
        }
    }).detach();

    double seconds = within.count();
    if (!(seconds > 0.0)) seconds = 0.0;
    seconds = std::min(seconds, 1e10);
    const auto limit = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(seconds));

    std::unique_lock guard(race->lock);
    race->decided.wait_until(guard, limit, [&] { return race->claimed; });
    if (race->claim()) {
        race->stop.request_stop();
        return std::nullopt;
    }
    return std::move(race->value);
}

} // namespace Deadline

} // namespace tallisk
