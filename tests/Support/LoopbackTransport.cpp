/*
 * Notes each request, then passes it to the local transport, so one whose sending fails is still
 * on record.
 */
#include "Support/LoopbackTransport.h"

namespace tallisk::testing {

LoopbackTransport::LoopbackTransport(const LoopbackServer& server, CurlTransport::Options options)
    : m_transport(server.port(), std::move(options))
{
}

HTTPResponse LoopbackTransport::send(const HTTPRequest& request, std::stop_token stop)
{
    {
        // Released before sending, so a slow answer does not hold up other threads.
        std::lock_guard lock(m_mutex);
        m_sent.push_back(request);
    }
    return m_transport.send(request, std::move(stop));
}

std::vector<HTTPRequest> LoopbackTransport::sent() const
{
    std::lock_guard lock(m_mutex);
    return m_sent;
}

} // namespace tallisk::testing
