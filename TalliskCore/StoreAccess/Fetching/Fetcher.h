#pragma once

#include "Base/Sleeper.h"
#include "StoreAccess/Fetching/CircuitBreaker.h"
#include "StoreAccess/Fetching/FetchOutcome.h"
#include "StoreAccess/Fetching/HostPacer.h"
#include "StoreAccess/Fetching/RetryPolicy.h"
#include "StoreAccess/Transport/HTTPTransport.h"

#include <functional>
#include <optional>
#include <stop_token>
#include <string>

namespace tallisk {

// Who is asking, handed down a call chain to every fetch it makes: the chain's stop token, and
// whether the work is the user's own action at the window (finding and adding apps, the developer
// catalogue, keyword ideas and checks, following a competitor, onboarding searches, proposals...).
// The user is waiting there, so such a chain is never patient: it gives up at once on an open
// circuit and retries at most once.
struct FetchScope {
    std::stop_token stop;
    bool interactive = false;

    static FetchScope userAction(std::stop_token stop = {}) { return {std::move(stop), true}; }
};

// The one road for every request to a public store host. Each request checks its circuit, waits
// for its host's slot, is sent, and its answer classified: server and transport errors are retried
// after a fixed backoff, a refusal (403, 429) opens the circuit, and a dead network is told apart
// from a dead host through the probe. Every call ends in a FetchOutcome; only a fault (no memory, a
// collaborator breaking its word) is thrown.
//
// Holds no state of its own (spacing lives in the pacer, circuits in the breaker), so any number
// of threads may fetch through one fetcher at once. Its collaborators must outlive it.
class Fetcher {
public:
    enum class Patience {
        measure,    // rank searches: wait out an open circuit and use the whole backoff table
        background, // everything else
        once,       // a single send, never repeated: a question whose answer can wait for later
    };

    // Whether the network answers at all; may block, must not throw.
    using Probe = std::function<bool(std::stop_token)>;

    Fetcher(HTTPTransport& transport, HostPacer& pacer, RetryPolicy policy, CircuitBreaker& circuit,
            Sleeper& sleeper, Probe probe);

    // `circuit` names the circuit the call checks and trips; none means the request's host (the
    // empty text for an address without one). Pacing always goes by the request's host. A call is
    // patient when it is a `measure` call outside any user action.
    FetchOutcome fetch(const HTTPRequest& request, const std::optional<std::string>& circuit,
                       Patience patience, const FetchScope& scope = {}) const;

    // For readers to record readable and unreadable answers after they parse a body.
    CircuitBreaker& breaker() const { return m_circuit; }

private:
    class Call;

    HTTPTransport& m_transport;
    HostPacer& m_pacer;
    RetryPolicy m_policy;
    CircuitBreaker& m_circuit;
    Sleeper& m_sleeper;
    Probe m_probe;
};

} // namespace tallisk
