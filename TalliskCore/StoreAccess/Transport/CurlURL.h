#pragma once

#include <curl/curl.h>

#include <memory>
#include <optional>
#include <string>

namespace tallisk {

struct CurlURLDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};

// An address as curl's URL parser holds it, freed with it.
using CurlURL = std::unique_ptr<CURLU, CurlURLDeleter>;

// The address read by curl's URL parser, whatever its scheme, and resolved against `base` when one
// is given; null when either does not parse (or memory ran out).
CurlURL parsedURL(const std::string& address, const std::string* base = nullptr);

// One part of a parsed address; none when the address has no such part.
std::optional<std::string> urlPart(const CurlURL& url, CURLUPart which, unsigned int flags = 0);

} // namespace tallisk
