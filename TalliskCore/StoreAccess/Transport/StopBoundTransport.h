#pragma once

#include "StoreAccess/Transport/HTTPTransport.h"

#include <stop_token>

namespace tallisk {

// Another transport whose every exchange also ends, as URLError `cancelled`, once `bound` is
// requested, whatever token the caller gave; after that no request goes out at all. The window
// binds its transports to the program's quit, so that no request leaves once it quits. `inner`
// must outlive it.
class StopBoundTransport final : public HTTPTransport {
public:
    StopBoundTransport(HTTPTransport& inner, std::stop_token bound);

    HTTPResponse send(const HTTPRequest& request, std::stop_token stop = {}) override;

private:
    HTTPTransport& m_inner;
    std::stop_token m_bound;
};

} // namespace tallisk
