#pragma once

#include "StoreAccess/Transport/CurlTransport.h"

namespace tallisk {

// The curl transport with every connection sent to a server of one's own on 127.0.0.1: "https://"
// addresses go out as plain "http://" with their host and path unchanged, so the server sees the
// store's host in the Host field, and nothing can leave the machine, redirects included. Callers
// above it (pacing, circuits) still see and key on the real host. For tests and for running the
// agent against a recorded store.
class LocalTransport final : public HTTPTransport {
public:
    LocalTransport(int port, CurlTransport::Options options = {});

    HTTPResponse send(const HTTPRequest& request, std::stop_token stop = {}) override;

private:
    CurlTransport m_transport;
};

} // namespace tallisk
