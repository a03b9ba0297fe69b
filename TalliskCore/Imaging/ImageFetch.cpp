#include "Imaging/ImageFetch.h"

#include <curl/curl.h>

#include <memory>
#include <optional>
#include <string>

namespace tallisk::ImageFetch {

namespace {

struct URLHandleDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};

struct CurlTextDeleter {
    void operator()(char* text) const { curl_free(text); }
};

// The address when it is an https address with a host; a redirect's address is resolved against
// `base` and comes back as the URL parser writes it.
std::optional<std::string> secureAddress(std::string_view address,
                                         const std::string* base = nullptr)
{
    std::unique_ptr<CURLU, URLHandleDeleter> handle(curl_url());
    if (!handle) return std::nullopt;
    if (base && curl_url_set(handle.get(), CURLUPART_URL, base->c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    // A redirect without an address would resolve to its base's root.
    if (address.empty()) return std::nullopt;
    const std::string text(address);
    // An address with a line break or a NUL would not be the address the parser read.
    if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) return std::nullopt;
    if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
        CURLUE_OK)
        return std::nullopt;
    char* scheme = nullptr;
    if (curl_url_get(handle.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || !scheme)
        return std::nullopt;
    const std::unique_ptr<char, CurlTextDeleter> ownedScheme(scheme);
    if (std::string_view(scheme) != "https") return std::nullopt;
    char* host = nullptr;
    if (curl_url_get(handle.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK || !host)
        return std::nullopt;
    const std::unique_ptr<char, CurlTextDeleter> ownedHost(host);
    // An address taken as it stands is sent as it was given.
    if (!base) return text;
    char* full = nullptr;
    if (curl_url_get(handle.get(), CURLUPART_URL, &full, 0) != CURLUE_OK || !full)
        return std::nullopt;
    const std::unique_ptr<char, CurlTextDeleter> ownedFull(full);
    return std::string(full);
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
