/*
 * Follows redirects one by one under the caller's control, and answers the questions about
 * addresses that such a decision needs. Addresses are read by consoleAddress::parse(), so a check
 * and the request that follows it rest on the same reading. send() asks keepsRequest() first, then
 * the caller's `follows`.
 */
#include "Consoles/ConsoleTransfer.h"

#include "Consoles/Detail/ConsoleAddress.h"
#include "StoreAccess/Transport/HTTPTransport.h"

namespace tallisk {

namespace {

constexpr int kMaxHops = 5;

} // namespace

bool consoleTransfer::keepsRequest(int status, std::string_view method)
{
    if (status == 307 || status == 308) return true;
    return method == "GET" && (status == 301 || status == 302 || status == 303);
}

bool consoleTransfer::sameSecureOrigin(std::string_view url, std::string_view origin)
{
    const auto address = consoleAddress::parse(url);
    const auto base = consoleAddress::parse(std::string(origin) + "/");
    return address && base && address->scheme == "https" &&
           consoleAddress::sameOrigin(*address, *base);
}

bool consoleTransfer::isSecure(std::string_view url)
{
    const auto address = consoleAddress::parse(url);
    return address && address->scheme == "https";
}

std::optional<std::string> consoleTransfer::pathOf(std::string_view url)
{
    auto address = consoleAddress::parse(url);
    if (!address) return std::nullopt;
    return std::move(address->path);
}

std::optional<std::string> consoleTransfer::resolved(std::string_view url)
{
    auto address = consoleAddress::parse(url);
    if (!address) return std::nullopt;
    return std::move(address->full);
}

HTTPResponse consoleTransfer::send(HTTPTransport& transport, HTTPRequest request,
                                   const std::function<bool(const std::string& url)>& follows,
                                   std::stop_token stop)
{
    request.followRedirects = false;
    for (int hop = 0;; ++hop) {
        HTTPResponse response = transport.send(request, stop);
        // Hop 0 is the request itself, so at most six sends are made; a redirect that answers the
        // sixth is returned as it is.
        if (response.status < 300 || response.status > 399 || hop == kMaxHops) return response;
        if (!consoleTransfer::keepsRequest(response.status, request.method)) return response;
        const auto target = consoleAddress::parse(response.header("location"), &request.url);
        if (!target || !follows(target->full)) return response;
        // Headers and body go along unchanged, so `follows` alone decides who receives them. The
        // next relative Location is resolved against this new address.
        request.url = target->full;
    }
}

} // namespace tallisk
