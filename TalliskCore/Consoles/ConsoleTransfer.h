#pragma once

#include "StoreAccess/Transport/HTTPRequest.h"
#include "StoreAccess/Transport/HTTPResponse.h"

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace tallisk {

class HTTPTransport;

// Requests whose address or redirects must be checked before anything is sent: a bearer token or
// a signed download address must never reach another origin, or travel in clear.
namespace consoleTransfer {

// Whether `url` is an absolute https address (with a host) whose scheme, host and port are those
// of `origin`; a port left out counts as the scheme's own.
bool sameSecureOrigin(std::string_view url, std::string_view origin);
// Whether `url` is an absolute https address with a host.
bool isSecure(std::string_view url);
// The path of an absolute address, percent-encoded, without query; none when it is no address.
std::optional<std::string> pathOf(std::string_view url);
// An absolute address as it goes out once read, "." and ".." segments resolved: the address whose
// path is checked must be the one sent. None when it is no address.
std::optional<std::string> resolved(std::string_view url);

// Whether a redirect of this status keeps the request as it was: 307 and 308 always, 301, 302
// and 303 only for a GET (they may turn a PATCH into a GET elsewhere, which is never what was
// allowed).
bool keepsRequest(int status, std::string_view method);

// Sends `request` with the transport's own redirect following off and follows each redirect
// itself, at most 5 hops: only where the redirect keeps the request as it was (307 and 308, and
// 301, 302 and 303 for a GET) and only to an address `follows` accepts. Any other redirect comes
// back as the answer. Throws what the transport throws.
HTTPResponse send(HTTPTransport& transport, HTTPRequest request,
                  const std::function<bool(const std::string& url)>& follows, std::stop_token stop);

} // namespace consoleTransfer

} // namespace tallisk
