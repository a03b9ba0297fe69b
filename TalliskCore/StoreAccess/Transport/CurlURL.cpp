/*
 * Wraps curl's URL parser: parsedURL builds an owned handle, which urlPart then reads, copying
 * curl's text into a std::string.
 */
#include "StoreAccess/Transport/CurlURL.h"

namespace tallisk {

namespace {

struct CurlTextDeleter {
    void operator()(char* text) const { curl_free(text); }
};

} // namespace

CurlURL parsedURL(const std::string& address, const std::string* base)
{
    CurlURL url(curl_url());
    if (!url) return nullptr;
    if (base && curl_url_set(url.get(), CURLUPART_URL, base->c_str(), 0) != CURLUE_OK)
        return nullptr;
    // Setting a relative address on a handle that already holds one resolves it against that one,
    // so the base must go in first.
    if (curl_url_set(url.get(), CURLUPART_URL, address.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
        CURLUE_OK)
        return nullptr;
    return url;
}

std::optional<std::string> urlPart(const CurlURL& url, CURLUPart which, unsigned int flags)
{
    char* raw = nullptr;
    if (curl_url_get(url.get(), which, &raw, flags) != CURLUE_OK || raw == nullptr)
        return std::nullopt;
    const std::unique_ptr<char, CurlTextDeleter> text(raw);
    return std::string(text.get());
}

} // namespace tallisk
