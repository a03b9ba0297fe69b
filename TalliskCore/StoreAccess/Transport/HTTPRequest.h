#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace tallisk {

// Header fields of a request, sent as they stand: one value per name.
using HTTPHeaders = std::map<std::string, std::string>;

// One HTTP exchange to make: what the store request builders produce and every transport sends.
// Bytes (the body) travel in std::string.
struct HTTPRequest {
    std::string url;            // full address, query included
    std::string method = "GET"; // as sent, for example "HEAD"
    HTTPHeaders headers;
    std::optional<std::string> body;
    // False: a redirect comes back as the answer, for callers that check each hop themselves.
    bool followRedirects = true;
    // True: the path goes out exactly as written, without the removal of "." and ".." segments,
    // for callers that checked the path they mean to send.
    bool pathAsIs = false;
    // The most body bytes to take, below the transport's own limit; a longer answer fails as
    // `dataLengthExceedsMaximum`.
    std::optional<std::size_t> maxBodyBytes;
    // True: a 4xx answer other than 403 and 429 comes back as the answer, for callers that read
    // what a refusal says (which country a query was refused for, say) before they classify it.
    bool clientErrorsAsAnswers = false;

    HTTPRequest() = default;
    explicit HTTPRequest(std::string url, std::string method = "GET", HTTPHeaders headers = {},
                         std::optional<std::string> body = std::nullopt)
        : url(std::move(url)), method(std::move(method)), headers(std::move(headers)),
          body(std::move(body))
    {
    }

    // The host name of `url` as written there, without port or IPv6 brackets; the empty text when
    // the address has none (or cannot be read). Pacing and circuits key on it.
    std::string host() const;

    bool operator==(const HTTPRequest&) const = default;
};

} // namespace tallisk

template <> struct std::hash<tallisk::HTTPRequest> {
    std::size_t operator()(const tallisk::HTTPRequest& request) const noexcept;
};
