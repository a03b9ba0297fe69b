#pragma once

#include "Records/FailureReason.h"

#include <array>
#include <chrono>
#include <exception>
#include <optional>

namespace tallisk {

// What to do with one answer or transport failure of a store request.
struct RetryDecision {
    enum class Case {
        retry,       // send again after `after`
        fail,        // give up with `reason`
        accept,      // the answer is good
        openCircuit, // the host refuses: open its circuit
        offline,     // the machine has no usable network
    };

    Case decision = Case::accept;
    std::chrono::duration<double> after{0};          // of `retry`
    FailureReason reason = FailureReason::transient; // of `fail`

    static RetryDecision retry(std::chrono::duration<double> after);
    static RetryDecision fail(FailureReason reason);
    static RetryDecision accept() { return {}; }
    static RetryDecision openCircuit() { return {Case::openCircuit}; }
    static RetryDecision offline() { return {Case::offline}; }

    bool operator==(const RetryDecision&) const = default;
};

// Classifies HTTP statuses and transport errors, and holds the backoff table. Holds no state.
class RetryPolicy {
public:
    // The wait before each resend, indexed by attempt (0 for the first send).
    static constexpr std::array<std::chrono::duration<double>, 4> backoff{
        std::chrono::duration<double>(2.0), std::chrono::duration<double>(5.0),
        std::chrono::duration<double>(15.0), std::chrono::duration<double>(60.0)};

    // `status` of the answer when one came, else the `error` thrown instead (may be null);
    // `attempt` counts from 0.
    RetryDecision decide(std::optional<int> status, const std::exception* error, int attempt) const;

    // Whether the error says the host could not be reached: a URLError of `cannotFindHost`,
    // `dnsLookupFailed`, `cannotConnectToHost`, `networkConnectionLost` or `timedOut`.
    static bool unreachable(const std::exception& error);
};

} // namespace tallisk
