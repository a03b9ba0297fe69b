#include "StoreAccess/Fetching/Fetcher.h"

#include "Base/CancellationError.h"
#include "StoreAccess/Transport/URLError.h"

#include <algorithm>

namespace tallisk {

namespace {

using Seconds = std::chrono::duration<double>;

// The longest single wait for an open circuit, and how many a patient call makes.
constexpr Seconds kLongestOpenWait{1800.0};
constexpr int kOpenWaits = 3;
// A call ends at the third refusal it receives.
constexpr int kRefusalsPerCall = 3;

// Sleeps, answering false when the wait was cut short by a stop.
bool waited(Sleeper& sleeper, Seconds seconds, const std::stop_token& stop)
{
    try {
        sleeper.sleep(seconds, stop);
    } catch (const CancellationError&) {
        return false;
    }
    return !stop.stop_requested();
}

} // namespace

Fetcher::Fetcher(HTTPTransport& transport, HostPacer& pacer, RetryPolicy policy,
                 CircuitBreaker& circuit, Sleeper& sleeper, Probe probe)
    : m_transport(transport), m_pacer(pacer), m_policy(policy), m_circuit(circuit),
      m_sleeper(sleeper), m_probe(std::move(probe))
{
}

FetchOutcome Fetcher::fetch(const HTTPRequest& request, const std::optional<std::string>& circuit,
                            Patience patience, const FetchScope& scope) const
{
    const bool patient = patience == Patience::measure && !scope.interactive;
    return run(request, circuit ? *circuit : request.host(), patient, scope.stop);
}

FetchOutcome Fetcher::run(const HTTPRequest& request, const std::string& key, bool patient,
                          const std::stop_token& stop) const
{
    const auto transient = FetchOutcome::failed(FailureReason::transient);
    if (stop.stop_requested()) return transient;

    const auto host = request.host();
    int attempt = 0;
    int blocks = 0;
    int unreachable = 0;
    int openWaits = 0;
    bool onlineConfirmed = false;

    // Waits out one backoff step; false when the call must end instead.
    const auto backOff = [&](Seconds after) {
        if (attempt > 0 && !patient) return false;
        if (!waited(m_sleeper, after, stop)) return false;
        attempt += 1;
        return true;
    };

    // A thrown error: the outcome to end with, or none to send again.
    const auto onError = [&](const URLError& thrown) -> std::optional<FetchOutcome> {
        if (thrown.errorCase() == URLError::Case::cancelled || stop.stop_requested())
            return transient;
        if (RetryPolicy::unreachable(thrown)) {
            unreachable += 1;
            // Two unreachable errors in one call may mean the network, not the host, is
            // gone; the probe tells them apart once per call.
            if (!onlineConfirmed && unreachable >= 2) {
                if (!m_probe || !m_probe(stop))
                    return stop.stop_requested() ? transient : FetchOutcome::offline();
                onlineConfirmed = true;
            }
        }
        const auto decision = m_policy.decide(std::nullopt, &thrown, attempt);
        switch (decision.decision) {
        case RetryDecision::Case::offline:
            return FetchOutcome::offline();
        case RetryDecision::Case::fail:
            return FetchOutcome::failed(decision.reason);
        case RetryDecision::Case::retry:
            if (!backOff(decision.after)) return transient;
            return std::nullopt;
        case RetryDecision::Case::accept:
        case RetryDecision::Case::openCircuit:
            break; // never decided for an error
        }
        return transient;
    };

    for (;;) {
        const auto state = m_circuit.state(key);
        if (const auto* stopped = std::get_if<CircuitState::Stopped>(&state.value))
            return FetchOutcome::failed(stopped->reason);
        if (const auto* open = std::get_if<CircuitState::Open>(&state.value)) {
            if (!patient || openWaits >= kOpenWaits)
                return FetchOutcome::failed(FailureReason::blocked);
            const Seconds left = open->until - m_sleeper.now();
            if (!waited(m_sleeper, std::min(left, kLongestOpenWait), stop)) return transient;
            openWaits += 1;
            continue;
        }

        try {
            m_pacer.wait(host, stop);
        } catch (const CancellationError&) {
            return transient;
        }

        std::optional<HTTPResponse> response;
        std::optional<FetchOutcome> ended;
        try {
            response = m_transport.send(request, stop);
        } catch (const URLError& thrown) {
            ended = onError(thrown);
            if (!ended) continue;
        }
        if (ended) return *ended;

        // A request that follows its redirects itself takes a redirect as its answer.
        if (!request.followRedirects && response->status >= 300 && response->status <= 399)
            return FetchOutcome::ok(std::move(*response));
        const auto decision = m_policy.decide(response->status, nullptr, attempt);
        switch (decision.decision) {
        case RetryDecision::Case::accept:
            return FetchOutcome::ok(std::move(*response));
        case RetryDecision::Case::openCircuit: {
            const auto after = m_circuit.recordBlock(key);
            if (const auto* stopped = std::get_if<CircuitState::Stopped>(&after.value))
                return FetchOutcome::failed(stopped->reason);
            if (blocks + 1 >= kRefusalsPerCall) return FetchOutcome::failed(FailureReason::blocked);
            if (stop.stop_requested()) return transient;
            blocks += 1;
            unreachable = 0;
            continue;
        }
        case RetryDecision::Case::retry:
            if (!backOff(decision.after)) return transient;
            unreachable = 0;
            continue;
        case RetryDecision::Case::fail:
            return FetchOutcome::failed(decision.reason);
        case RetryDecision::Case::offline:
            break; // never decided for a status
        }
        return transient;
    }
}

} // namespace tallisk
