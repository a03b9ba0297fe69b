#pragma once

#include "Consoles/ASCCredentials.h"
#include "Consoles/ConsoleHosts.h"
#include "Records/StoreReview.h"

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class HTTPTransport;
class Sleeper;

// Reads an app's customer reviews with the developer's responses from App Store Connect, posts a
// new response and deletes an old one. Its allow-list admits those three requests and nothing
// else, on the API's own https host. Failures are ReviewsFailures, except transport failures that
// are no URL errors and a cancelled wait. The reply text is sent as given: trimming and the length
// limit belong to the caller. The transport and the sleeper must outlive it; all operations block.
class AppStoreReviewsClient {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    struct Page {
        std::vector<StoreReview> reviews;
        std::optional<std::string> next; // the next page's address
    };

    static constexpr std::string_view base = consoleHosts::appStoreConnectAPI;
    static constexpr int pagesAtMost = 5;

    // `now` dates the tokens and a reply whose answer cannot be read; absent, the sleeper's clock.
    AppStoreReviewsClient(ASCCredentials credentials, HTTPTransport& transport, Sleeper& sleeper,
                          Clock now = {}, std::stop_token stop = {});

    // Newest first, at most 5 pages of 200; stops after the first page holding a review of
    // `known`. An address requested twice fails the read as unreadable.
    std::vector<StoreReview> reviews(std::string_view appleID,
                                     const std::set<std::string>& known = {}) const;
    ReviewReply reply(std::string_view text, std::string_view reviewID) const;
    // A response already gone (404) counts as deleted.
    void deleteReply(std::string_view responseID) const;

    // The one request primitive: allow-listed, signed, GET tried again after 2 and 5 seconds.
    std::string send(std::string_view method, std::string_view url,
                     std::optional<std::string> body = std::nullopt) const;

    static Page page(std::string_view body);
    static std::optional<ReviewReply> reply(const nlohmann::json& response);
    // relationships.<name>.data.id, when every step is an object and the id a text.
    static std::optional<std::string> relation(const nlohmann::json& object, std::string_view name);
    static bool allowed(std::string_view method, std::string_view path);
    static std::string replyBody(std::string_view text, std::string_view reviewID);

private:
    ASCCredentials m_credentials;
    HTTPTransport& m_transport;
    Sleeper& m_sleeper;
    Clock m_now;
    std::stop_token m_stop;
};

} // namespace tallisk
