/*
 * Turns a status or a transport error into the next step for a request. A status takes precedence
 * over an error, and both server errors and transport errors share one bounded backoff. The caller
 * keeps the attempt count, so equal inputs give equal decisions.
 */
#include "StoreAccess/Fetching/RetryPolicy.h"

#include "StoreAccess/Transport/URLError.h"

#include <algorithm>
#include <cassert>

namespace tallisk {

namespace {

RetryDecision retryOrGiveUp(int attempt)
{
    assert(attempt >= 0);
    // Attempts 0 to 3 wait 2, 5, 15 and 60 seconds; attempt 4 fails, which also keeps the index
    // inside the table.
    if (attempt > 3) return RetryDecision::fail(FailureReason::transient);
    // The clamp keeps a negative attempt from indexing out of range where assert is compiled out.
    return RetryDecision::retry(
        RetryPolicy::backoff[static_cast<std::size_t>(std::max(attempt, 0))]);
}

} // namespace

RetryDecision RetryDecision::retry(std::chrono::duration<double> after)
{
    RetryDecision decision;
    decision.decision = Case::retry;
    decision.after = after;
    return decision;
}

RetryDecision RetryDecision::fail(FailureReason reason)
{
    RetryDecision decision;
    decision.decision = Case::fail;
    decision.reason = reason;
    return decision;
}

RetryDecision RetryPolicy::decide(std::optional<int> status, const std::exception* error,
                                  int attempt) const
{
    if (status) {
        if (*status >= 200 && *status <= 299) return RetryDecision::accept();
        if (*status == 403 || *status == 429) return RetryDecision::openCircuit();
        if (*status >= 500 && *status <= 599) return retryOrGiveUp(attempt);
        // Redirects and client errors such as 404 end here at once, without a retry.
        return RetryDecision::fail(FailureReason::invalidResponse);
    }
    // The cast gives null for a null error or another exception type, and both then go to the
    // backoff.
    if (const auto* urlError = dynamic_cast<const URLError*>(error)) {
        switch (urlError->errorCase()) {
        case URLError::Case::notConnectedToInternet:
        case URLError::Case::dataNotAllowed:
        case URLError::Case::internationalRoamingOff:
            return RetryDecision::offline();
        default:
            break;
        }
    }
    return retryOrGiveUp(attempt);
}

bool RetryPolicy::unreachable(const std::exception& error)
{
    const auto* urlError = dynamic_cast<const URLError*>(&error);
    if (urlError == nullptr) return false;
    switch (urlError->errorCase()) {
    case URLError::Case::cannotFindHost:
    case URLError::Case::dnsLookupFailed:
    case URLError::Case::cannotConnectToHost:
    case URLError::Case::networkConnectionLost:
    case URLError::Case::timedOut:
        return true;
    default:
        return false;
    }
}

} // namespace tallisk
