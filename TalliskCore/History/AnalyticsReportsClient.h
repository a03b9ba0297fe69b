#pragma once

#include "Consoles/ASCCredentials.h"
#include "Consoles/ConsoleHosts.h"
#include "History/AnalyticsImport.h"
#include "Records/Day.h"
#include "Records/SearchTrafficCount.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallisk {

class HTTPTransport;
class TalliskDatabase;

// Reads App Store Connect analytics reports with one developer key: the report requests of an
// app (creating the ongoing and the one-time snapshot requests when missing), the reports of a
// request, their daily instances and the segment files of an instance, each checked against its
// MD5 digest before it is read. Every API request passes a check of its origin and an allow-list
// before a token is signed; nothing but report requests is ever created. Listings follow
// `links.next`, and redirects are followed, only on the API's own https origin. Downloads are
// https only and capped, compressed and inflated.
//
// A value made for one import; it keeps nothing between calls. The transport must outlive it;
// every operation blocks, and `stop` ends a transfer.
class AnalyticsReportsClient {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    using Query = std::vector<std::pair<std::string, std::string>>;

    struct Request {
        std::string id;
        std::string access; // "ONGOING", "ONE_TIME_SNAPSHOT", ... as the console gives it
        bool stopped = false;
        bool operator==(const Request&) const = default;
    };

    struct Instance {
        AppleReport report = AppleReport::engagement;
        std::string id; // also the file id of its read mark
        Day processingDate;
        bool operator==(const Instance&) const = default;
    };

    // What the segments of one instance hold, summed over all of them.
    struct Traffic {
        bool hasSegments = false;
        std::vector<SearchTrafficCount> counts; // in the order SearchTraffic::counts gives
        std::set<Day> days;                     // every day a row names
        bool operator==(const Traffic&) const = default;
    };

    static constexpr std::string_view base = consoleHosts::appStoreConnectAPI;
    static constexpr std::array<std::string_view, 4> readable{
        "^/v1/apps/[A-Za-z0-9-]+/analyticsReportRequests$",
        "^/v1/analyticsReportRequests/[A-Za-z0-9-]+/reports$",
        "^/v1/analyticsReports/[A-Za-z0-9-]+/instances$",
        "^/v1/analyticsReportInstances/[A-Za-z0-9-]+/segments$"};
    static constexpr std::string_view creationPath = "/v1/analyticsReportRequests";
    static constexpr std::size_t maxPages = 500;
    // The most bytes an API answer, a downloaded segment and a segment once inflated may hold.
    static constexpr std::size_t maxAnswerBytes = std::size_t{16} * 1024 * 1024;
    static constexpr std::size_t maxSegmentBytes = std::size_t{64} * 1024 * 1024;
    static constexpr std::size_t maxInflatedBytes = std::size_t{256} * 1024 * 1024;
    // The read-mark source of analytics report instances.
    static constexpr std::string_view markSource = "apple-analytics";

    // `now` dates the tokens and the read marks.
    AnalyticsReportsClient(ASCCredentials credentials, HTTPTransport& transport, Clock now,
                           std::stop_token stop = {});

    // Whether a request may be sent: GET on the four listing shapes, POST on the creation path
    // alone; the method compared exactly, the path without its query.
    static bool allowed(std::string_view method, std::string_view path);

    // The body of a 2xx answer to one signed API request. Throws AnalyticsImport::Failure, or
    // CancellationError on a stop.
    std::string send(std::string_view method, const std::string& url,
                     std::optional<std::string> body = std::nullopt) const;
    // Every item of every page of a listing, following `links.next` (at most `maxPages` pages, no
    // page twice).
    std::vector<nlohmann::json> pages(std::string_view path, const Query& query) const;

    std::vector<Request> requests(std::string_view appleID) const;
    // None when the console refuses (403) or will not create it (409, 422).
    std::optional<Request> create(std::string_view access, std::string_view appleID) const;
    // Report id by report name; of two reports with one name the later listed.
    std::map<std::string, std::string> reports(std::string_view requestID) const;
    std::vector<Instance> instances(std::string_view reportID, AppleReport report) const;
    // Downloads, checks and reads every segment of an instance, one at a time, keeping only the
    // sums. A failure in any segment fails the whole instance.
    Traffic traffic(std::string_view instanceID, AppleReport report) const;
    // The bytes of one segment: one GET without token, https only.
    std::string download(const std::string& url) const;
    // The MD5 digest of the bytes in lower-case hexadecimal.
    static std::string md5(std::string_view bytes);
    // The compact JSON body that creates a report request.
    static std::string creationBody(std::string_view access, std::string_view appleID);

    // Brings the app's search traffic up to date: makes sure the ongoing and the snapshot
    // requests exist, reads every daily instance not read before, stores it and marks it. An
    // instance listed before its segments exist is left unmarked for a later import. Never
    // throws.
    AnalyticsImport importSearchTraffic(std::string_view appleID, std::int64_t appID,
                                        TalliskDatabase& db) const;

private:
    ASCCredentials m_credentials;
    HTTPTransport& m_transport;
    Clock m_now;
    std::stop_token m_stop;
};

} // namespace tallisk
