#pragma once

#include "StoreAccess/Transport/CurlTransport.h"
#include "Support/LoopbackServer.h"

#include <mutex>
#include <vector>

namespace tallisk::testing {

// The real curl transport, pointed at a LoopbackServer: every connection goes to 127.0.0.1 on the
// server's port, and "https://" addresses go out as plain "http://" with their host and path
// unchanged, so the server sees the store's host in the Host field. Nothing can leave the machine,
// redirects included. Callers above it (pacing, circuits) still see and key on the real host.
class LoopbackTransport final : public HTTPTransport {
public:
    explicit LoopbackTransport(const LoopbackServer& server, CurlTransport::Options options = {});

    HTTPResponse send(const HTTPRequest& request, std::stop_token stop = {}) override;

    // The requests as they were handed in, before the rewrite.
    std::vector<HTTPRequest> sent() const;

private:
    CurlTransport m_transport;
    mutable std::mutex m_mutex;
    std::vector<HTTPRequest> m_sent;
};

} // namespace tallisk::testing
