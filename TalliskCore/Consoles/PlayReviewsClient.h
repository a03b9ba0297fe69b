#pragma once

#include "Consoles/ConsoleHosts.h"
#include "Consoles/PlayServiceAccount.h"
#include "Records/StoreReview.h"

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallisk {

class HTTPTransport;
class Sleeper;
struct HTTPRequest;
struct HTTPResponse;

// Reads the reviews of one Android app through the Play Developer API and posts the developer's
// reply to one of them; it has no way to delete a reply. Each operation trades a freshly signed
// assertion for an access token; every request passes an allow-list first. Failures are
// ReviewsFailures, except transport failures that are no URL errors and a cancelled wait. The
// reply text is sent as given: trimming and the length limit belong to the caller. The transport
// and the sleeper must outlive it; all operations block.
class PlayReviewsClient {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    using Query = std::vector<std::pair<std::string, std::string>>;

    struct Page {
        std::vector<StoreReview> reviews;
        std::optional<std::string> next; // the next page's token
    };

    static constexpr std::string_view host = consoleHosts::androidPublisherAPI;
    static constexpr int pagesAtMost = 10;

    // `now` dates the assertion and a reply whose answer gives no date; absent, the sleeper's
    // clock.
    PlayReviewsClient(PlayServiceAccount account, HTTPTransport& transport, Sleeper& sleeper,
                      Clock now = {}, std::stop_token stop = {});

    // Every page in order, at most 10 of 100 reviews; a page token seen twice fails as unreadable.
    std::vector<StoreReview> reviews(std::string_view packageName) const;
    ReviewReply reply(std::string_view text, std::string_view reviewID,
                      std::string_view packageName) const;

    std::string accessToken() const;
    // One API request; GET is tried again after 2 and 5 seconds on 429 and 5xx, POST never.
    std::string call(std::string_view method, std::string_view path, const std::string& token,
                     const Query& query = {}, std::optional<std::string> body = std::nullopt) const;
    // The transport with its failures mapped: offline, or server(0) for any other URL error.
    HTTPResponse send(const HTTPRequest& request) const;

    static Page page(std::string_view body);
    static std::optional<std::chrono::system_clock::time_point>
    timestamp(const nlohmann::json* value);
    // The title before the first tab and the body after it, both trimmed; without a tab, no title.
    static std::pair<std::string, std::string> split(std::string_view text);
    static bool allowed(std::string_view method, std::string_view path);

private:
    PlayServiceAccount m_account;
    HTTPTransport& m_transport;
    Sleeper& m_sleeper;
    Clock m_now;
    std::stop_token m_stop;
};

} // namespace tallisk
