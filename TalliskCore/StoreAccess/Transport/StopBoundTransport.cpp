#include "StoreAccess/Transport/StopBoundTransport.h"

#include "Base/EitherStop.h"
#include "StoreAccess/Transport/URLError.h"

#include <utility>

namespace tallisk {

StopBoundTransport::StopBoundTransport(HTTPTransport& inner, std::stop_token bound)
    : m_inner(inner), m_bound(std::move(bound))
{
}

HTTPResponse StopBoundTransport::send(const HTTPRequest& request, std::stop_token stop)
{
    // Refused here as well as by the inner transport, which need not check before it connects.
    if (m_bound.stop_requested() || stop.stop_requested())
        throw URLError(URLError::Case::cancelled);
    const EitherStop either(stop, m_bound);
    return m_inner.send(request, either.token());
}

} // namespace tallisk
