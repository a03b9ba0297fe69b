#include "StoreAccess/Fetching/Fetcher.h"

#include "Base/CancellationError.h"
#include "StoreAccess/Transport/URLError.h"

#include <algorithm>
#include <utility>

namespace tallisk {

namespace {

using Seconds = std::chrono::duration<double>;

// The longest single wait for an open circuit, and how many a patient call makes.
constexpr Seconds kLongestOpenWait{1800.0};
constexpr int kOpenWaits = 3;
// A call ends at the third refusal it receives.
constexpr int kRefusalsPerCall = 3;

FetchOutcome transient()
{
    return FetchOutcome::failed(FailureReason::transient);
}

} // namespace

// One call's way along the road: the counts of this call, and one method per step of its loop.
// A step that can end the call answers the outcome it ends with, or none to go on.
class Fetcher::Call {
public:
    Call(const Fetcher& fetcher, const HTTPRequest& request, const std::string& key, bool patient,
         bool once, const std::stop_token& stop)
        : m_fetcher(fetcher), m_request(request), m_host(request.host()), m_key(key),
          m_patient(patient), m_once(once), m_stop(stop)
    {
    }

    FetchOutcome run();

private:
    std::optional<FetchOutcome> throughCircuit();
    bool paced();
    std::optional<FetchOutcome> afterError(const URLError& error);
    std::optional<FetchOutcome> afterAnswer(HTTPResponse&& response);
    bool waited(Seconds seconds);
    bool backedOff(Seconds after);

    const Fetcher& m_fetcher;
    const HTTPRequest& m_request;
    const std::string m_host; // what the pacer spaces by, whatever the circuit
    const std::string& m_key;
    const bool m_patient;
    const bool m_once;
    const std::stop_token& m_stop;
    int m_attempt = 0;
    int m_blocks = 0;
    int m_unreachable = 0;
    int m_openWaits = 0;
    bool m_onlineConfirmed = false;
};

FetchOutcome Fetcher::Call::run()
{
    if (m_stop.stop_requested()) return transient();
    for (;;) {
        if (auto ended = throughCircuit()) return *ended;
        if (!paced()) return transient();
        std::optional<HTTPResponse> response;
        try {
            response = m_fetcher.m_transport.send(m_request, m_stop);
        } catch (const URLError& error) {
            if (auto ended = afterError(error)) return *ended;
            continue;
        }
        if (auto ended = afterAnswer(std::move(*response))) return *ended;
    }
}

// A stopped circuit ends the call; an open one is waited out as far as the call's patience goes.
std::optional<FetchOutcome> Fetcher::Call::throughCircuit()
{
    for (;;) {
        const auto state = m_fetcher.m_circuit.state(m_key);
        if (const auto* stopped = std::get_if<CircuitState::Stopped>(&state.value))
            return FetchOutcome::failed(stopped->reason);
        const auto* open = std::get_if<CircuitState::Open>(&state.value);
        if (open == nullptr) return std::nullopt;
        if (!m_patient || m_openWaits >= kOpenWaits)
            return FetchOutcome::failed(FailureReason::blocked);
        const Seconds left = open->until - m_fetcher.m_sleeper.now();
        if (!waited(std::min(left, kLongestOpenWait))) return transient();
        m_openWaits += 1;
    }
}

// Waits for the host's slot; false when the wait was cut short by a stop.
bool Fetcher::Call::paced()
{
    try {
        m_fetcher.m_pacer.wait(m_host, m_stop);
    } catch (const CancellationError&) {
        return false;
    }
    return true;
}

std::optional<FetchOutcome> Fetcher::Call::afterError(const URLError& error)
{
    if (error.errorCase() == URLError::Case::cancelled || m_stop.stop_requested())
        return transient();
    if (RetryPolicy::unreachable(error)) {
        m_unreachable += 1;
        // Two unreachable errors in one call may mean the network, not the host, is gone; the
        // probe tells them apart once per call.
        if (!m_onlineConfirmed && m_unreachable >= 2) {
            const auto& probe = m_fetcher.m_probe;
            if (!probe || !probe(m_stop))
                return m_stop.stop_requested() ? transient() : FetchOutcome::offline();
            m_onlineConfirmed = true;
        }
    }
    const auto decision = m_fetcher.m_policy.decide(std::nullopt, &error, m_attempt);
    switch (decision.decision) {
    case RetryDecision::Case::offline:
        return FetchOutcome::offline();
    case RetryDecision::Case::fail:
        return FetchOutcome::failed(decision.reason);
    case RetryDecision::Case::retry:
        if (!backedOff(decision.after)) return transient();
        return std::nullopt;
    case RetryDecision::Case::accept:
    case RetryDecision::Case::openCircuit:
        break; // never decided for an error
    }
    return transient();
}

std::optional<FetchOutcome> Fetcher::Call::afterAnswer(HTTPResponse&& response)
{
    // A request that follows its redirects itself takes a redirect as its answer.
    if (!m_request.followRedirects && response.status >= 300 && response.status <= 399)
        return FetchOutcome::ok(std::move(response));
    if (m_request.clientErrorsAsAnswers && response.status >= 400 && response.status <= 499 &&
        response.status != 403 && response.status != 429)
        return FetchOutcome::ok(std::move(response));
    const auto decision = m_fetcher.m_policy.decide(response.status, nullptr, m_attempt);
    switch (decision.decision) {
    case RetryDecision::Case::accept:
        return FetchOutcome::ok(std::move(response));
    case RetryDecision::Case::openCircuit: {
        const auto after = m_fetcher.m_circuit.recordBlock(m_key);
        if (const auto* stopped = std::get_if<CircuitState::Stopped>(&after.value))
            return FetchOutcome::failed(stopped->reason);
        if (m_once || m_blocks + 1 >= kRefusalsPerCall)
            return FetchOutcome::failed(FailureReason::blocked);
        if (m_stop.stop_requested()) return transient();
        m_blocks += 1;
        m_unreachable = 0;
        return std::nullopt;
    }
    case RetryDecision::Case::retry:
        if (!backedOff(decision.after)) return transient();
        m_unreachable = 0;
        return std::nullopt;
    case RetryDecision::Case::fail:
        return FetchOutcome::failed(decision.reason);
    case RetryDecision::Case::offline:
        break; // never decided for a status
    }
    return transient();
}

// Sleeps, answering false when the wait was cut short by a stop.
bool Fetcher::Call::waited(Seconds seconds)
{
    try {
        m_fetcher.m_sleeper.sleep(seconds, m_stop);
    } catch (const CancellationError&) {
        return false;
    }
    return !m_stop.stop_requested();
}

// Waits out one backoff step; false when the call must end instead. Only a patient call sends
// more than twice, and a call made once never sends again.
bool Fetcher::Call::backedOff(Seconds after)
{
    if (m_once || (m_attempt > 0 && !m_patient)) return false;
    if (!waited(after)) return false;
    m_attempt += 1;
    return true;
}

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
    const auto key = circuit ? *circuit : request.host();
    return Call(*this, request, key, patient, patience == Patience::once, scope.stop).run();
}

} // namespace tallisk
