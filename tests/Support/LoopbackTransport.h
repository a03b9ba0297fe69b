#pragma once

#include "StoreAccess/Transport/CurlTransport.h"
#include "StoreAccess/Transport/LocalTransport.h"
#include "Support/LoopbackServer.h"

#include <mutex>
#include <vector>

namespace tallisk::testing {

// The real curl transport, pointed at a LoopbackServer (see LocalTransport), recording what it
// was handed.
class LoopbackTransport final : public HTTPTransport {
public:
    explicit LoopbackTransport(const LoopbackServer& server, CurlTransport::Options options = {});

    HTTPResponse send(const HTTPRequest& request, std::stop_token stop = {}) override;

    // The requests as they were handed in, before the rewrite.
    std::vector<HTTPRequest> sent() const;

private:
    LocalTransport m_transport;
    mutable std::mutex m_mutex;
    std::vector<HTTPRequest> m_sent;
};

} // namespace tallisk::testing
