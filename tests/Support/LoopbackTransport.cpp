#include "Support/LoopbackTransport.h"

namespace tallisk::testing {

namespace {

CurlTransport::Options pointedAt(const LoopbackServer& server, CurlTransport::Options options)
{
    options.connectTo = "127.0.0.1:" + std::to_string(server.port());
    return options;
}

} // namespace

LoopbackTransport::LoopbackTransport(const LoopbackServer& server, CurlTransport::Options options)
    : m_transport(pointedAt(server, std::move(options)))
{
}

HTTPResponse LoopbackTransport::send(const HTTPRequest& request, std::stop_token stop)
{
    {
        std::lock_guard lock(m_mutex);
        m_sent.push_back(request);
    }
    HTTPRequest local = request;
    constexpr std::string_view secure = "https://";
    if (local.url.starts_with(secure)) local.url = "http://" + local.url.substr(secure.size());
    return m_transport.send(local, std::move(stop));
}

std::vector<HTTPRequest> LoopbackTransport::sent() const
{
    std::lock_guard lock(m_mutex);
    return m_sent;
}

} // namespace tallisk::testing
