#include "Imaging/ImageFetch.h"

#include "StoreAccess/Transport/CurlURL.h"

#include <memory>
#include <optional>
#include <string>

namespace tallisk::ImageFetch {

namespace {

// The address when it is an https address with a host; a redirect's address is resolved against
// `base` and comes back as the URL parser writes it.
std::optional<std::string> secureAddress(std::string_view address,
                                         const std::string* base = nullptr)
{
    // A redirect without an address would resolve to its base's root.
    if (address.empty()) return std::nullopt;
    const std::string text(address);
    // An address with a line break or a NUL would not be the address the parser read.
    if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) return std::nullopt;
    const CurlURL handle = parsedURL(text, base);
    if (!handle || urlPart(handle, CURLUPART_SCHEME) != "https" || !urlPart(handle, CURLUPART_HOST))
        return std::nullopt;
    // An address taken as it stands is sent as it was given.
    if (!base) return text;
    return urlPart(handle, CURLUPART_URL);
}

} // namespace

FetchOutcome fetch(const Fetcher& fetcher, std::string_view url, const HTTPHeaders& headers,
                   Fetcher::Patience patience, const FetchScope& scope, std::size_t cap)
{
    const auto refused = FetchOutcome::failed(FailureReason::invalidResponse);
    auto address = secureAddress(url);
    for (int hop = 0; address && hop <= maxRedirects; ++hop) {
        HTTPRequest request(*address, "GET", headers);
        request.followRedirects = false;
        request.maxBodyBytes = cap;
        auto outcome = fetcher.fetch(request, std::nullopt, patience, scope);
        const auto* response = outcome.response();
        if (!response || response->status < 300 || response->status > 399) return outcome;
        address = secureAddress(response->header("location"), &*address);
    }
    return refused;
}

} // namespace tallisk::ImageFetch
