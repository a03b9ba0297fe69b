#pragma once

#include "StoreAccess/Transport/HTTPTransport.h"

#include <stop_token>
#include <string>

namespace tallisk {

// Tells whether the network answers at all: the fetcher asks it before it reports the machine
// offline, so that a dead host is not taken for a dead network.
struct ConnectivityProbe {
    static const std::string address;

    // Sends a HEAD request for `address` through the transport: true for any HTTP answer whatever
    // its status, false when none came (the transport's URLError).
    static bool online(HTTPTransport& transport, std::stop_token stop = {});
};

} // namespace tallisk
