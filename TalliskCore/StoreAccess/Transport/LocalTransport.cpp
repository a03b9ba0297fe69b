/*
 * Changes the scheme on a copy of each request and passes it to an inner curl transport, whose
 * options were pointed at the local port once, at construction.
 */
#include "StoreAccess/Transport/LocalTransport.h"

#include <string>
#include <string_view>
#include <utility>

namespace tallisk {

namespace {

CurlTransport::Options pointedAt(int port, CurlTransport::Options options)
{
    // Replaces any connectTo already in the caller's options.
    options.connectTo = "127.0.0.1:" + std::to_string(port);
    return options;
}

} // namespace

LocalTransport::LocalTransport(int port, CurlTransport::Options options)
    : m_transport(pointedAt(port, std::move(options)))
{
}

HTTPResponse LocalTransport::send(const HTTPRequest& request, std::stop_token stop)
{
    HTTPRequest local = request;
    constexpr std::string_view secure = "https://";
    if (local.url.starts_with(secure)) local.url = "http://" + local.url.substr(secure.size());
    return m_transport.send(local, std::move(stop));
}

} // namespace tallisk
