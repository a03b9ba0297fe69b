#pragma once

#include "StoreAccess/Transport/HTTPTransport.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

// The production transport, over libcurl. Each call is a fresh exchange: nothing is cached,
// no cookie is kept or sent, redirects are followed for http and https only, TLS peers are
// verified, and answers are decompressed as they arrive. The idle limit (`timeout`) ends an
// exchange that receives or sends nothing for that long; the total limit (`resourceTimeout`)
// ends one that lasts longer. Failures are URLErrors. Any number of threads may call `send`.
//
// Connections are kept open between calls, per scheme, host and port: a store's next request
// reuses the connection (and TLS session) of the last one instead of a new handshake. Calls to one
// host at the same moment each get a connection of their own. A connection that ended in any
// failure is closed, never reused. A POST or PATCH always goes on a new connection and out once
// per call: once it went out whole, every way its answer can fail to come whole and well-formed (a
// close or a reset before or after the status line, a head that never ends, a head or a status
// line that is no HTTP, a cut body, a body that cannot be decoded or is too long to take, an idle
// or total time-out) fails the call as URLError::unanswered, with the status when one came; so
// does the caller's stop from then on, still as `cancelled`. For any method, a connection that
// closes inside the head is no answer, and a compressed body whose stream stops before its end is
// one that cannot be decoded, however whole its framing. A connection that breaks on a machine
// without a usable network is `notConnectedToInternet`.
class CurlTransport final : public HTTPTransport {
public:
    using Seconds = std::chrono::duration<double>;

    // Generous for any store page or report; a bigger answer fails as `dataLengthExceedsMaximum`.
    static constexpr std::size_t kDefaultMaxBodyBytes = 48 * 1024 * 1024;

    struct Options {
        Seconds timeout{30.0};
        // Absent: the larger of 4 × `timeout` and 120 seconds.
        std::optional<Seconds> resourceTimeout;
        std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
        // "host:port" that every connection goes to instead of the address's own host and port,
        // which still travel in the request line and the Host field (for servers on this machine).
        std::optional<std::string> connectTo;
        // Whether the machine has a usable network, asked with the host being connected to when a
        // host cannot be resolved or reached. Empty: the system's answer (see machineLooksOnline).
        std::function<bool(std::string_view host)> networkAvailable;
    };

    explicit CurlTransport(Seconds timeout, std::optional<Seconds> resourceTimeout = std::nullopt);
    explicit CurlTransport(Options options);
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;
    ~CurlTransport() override;

    HTTPResponse send(const HTTPRequest& request, std::stop_token stop = {}) override;

    Seconds timeout() const { return m_timeout; }
    Seconds resourceTimeout() const { return m_resourceTimeout; }

    // True when the host is a loopback name or address, or the machine has a default route and
    // an address other than loopback and link-local ones.
    static bool machineLooksOnline(std::string_view host);

private:
    class Sessions;

    Seconds m_timeout;
    Seconds m_resourceTimeout;
    std::size_t m_maxBodyBytes;
    std::optional<std::string> m_connectTo;
    std::function<bool(std::string_view)> m_networkAvailable;
    std::unique_ptr<Sessions> m_sessions;
};

} // namespace tallisk
