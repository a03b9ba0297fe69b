#pragma once

#include "StoreAccess/Transport/HTTPRequest.h"
#include "StoreAccess/Transport/HTTPResponse.h"

#include <stop_token>

namespace tallisk {

// The one operation by which the system talks HTTP. `send` returns a response for every HTTP
// answer whatever its status (a 404 or a 503 is an answer, not a failure) and throws a URLError
// when no HTTP answer was obtained; a stop request ends the exchange with URLError `cancelled`.
// Implementations serve any number of concurrent calls.
class HTTPTransport {
public:
    virtual ~HTTPTransport() = default;
    virtual HTTPResponse send(const HTTPRequest& request, std::stop_token stop = {}) = 0;
};

} // namespace tallisk
