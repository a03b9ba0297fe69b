#pragma once

#include "History/ImportFailure.h"
#include "Consoles/ConsoleHosts.h"
#include "Consoles/PlayServiceAccount.h"
#include "Records/Day.h"

#include <chrono>
#include <cstddef>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class HTTPTransport;
class TalliskDatabase;

// The outcome of importing one Google Play app's listing traffic from the Play Console reports.
// Never thrown by the import: the history job turns it into the app's Google Play history status.
struct PlayImport {
    // Why a step of the Play reports client failed. Thrown inside the client; handed out inside
    // the outcome.
    struct FailureCases {
        enum class Case {
            server,            // an unexpected status; 0 stands for a transport failure
            badCredentials,    // the assertion cannot be signed, or Google refused it
            permissionMissing, // the service account may not read the bucket (403)
            bucketNotFound,    // the listing answered 404
            offline,           // the machine has no usable connection
            damagedFile,       // a downloaded report is no report
            unreadable,        // an answer that cannot be read, or a database failure
        };
        static constexpr std::array<std::string_view, 7> names{
            "server",  "badCredentials", "permissionMissing", "bucketNotFound",
            "offline", "damagedFile",    "unreadable"};
        static constexpr std::string_view subject = "The Play Console reports";
    };

    class Failure final : public ImportFailure<FailureCases> {
    public:
        static Failure server(int status) { return Failure(Case::server, status); }
        static Failure badCredentials() { return Failure(Case::badCredentials); }
        static Failure permissionMissing() { return Failure(Case::permissionMissing); }
        static Failure bucketNotFound() { return Failure(Case::bucketNotFound); }
        static Failure offline() { return Failure(Case::offline); }
        static Failure damagedFile() { return Failure(Case::damagedFile); }
        static Failure unreadable() { return Failure(Case::unreadable); }

    private:
        using ImportFailure::ImportFailure;
    };

    enum class Case {
        imported,   // went through every report; `files` read in this run, `lastDay` the newest
                    // day stored, `termsGrouped` true when no named search term is stored
        failed,     // stopped on `failure`, or went through every report with `failure` noted
        nothingYet, // the bucket holds no traffic-source report of the app yet
    };

    Case outcome = Case::nothingYet;
    std::int64_t files = 0;
    std::optional<Day> lastDay;
    bool termsGrouped = false;
    std::optional<Failure> failure;

    static PlayImport imported(std::int64_t files, std::optional<Day> lastDay, bool termsGrouped)
    {
        return PlayImport{Case::imported, files, lastDay, termsGrouped, std::nullopt};
    }
    static PlayImport failed(Failure failure)
    {
        return PlayImport{Case::failed, 0, std::nullopt, false, std::move(failure)};
    }
    static PlayImport nothingYet() { return PlayImport{}; }

    bool operator==(const PlayImport&) const = default;
};

// The Cloud Storage bucket the Play Console writes its reports into.
namespace PlayReportsBucket {

// The bucket name of what the user pasted: "gs://pubsite_prod_…" (anything after the name's "/"
// dropped) or the bare name, trimmed. None unless the name is "pubsite_prod_" followed by at least
// one lower-case letter, digit or "_".
std::optional<std::string> parse(std::string_view text);

} // namespace PlayReportsBucket

// Reads one Google Play app's monthly store-performance reports by traffic source from the Play
// Console's Cloud Storage bucket, with a read-only token of the service account: lists the app's
// report objects, downloads each one not read before (by name and generation), stores its daily
// listing traffic and marks it read. Every request is https to a fixed origin; redirects are
// followed only on that origin. Downloads are capped.
//
// A value made for one import; it keeps nothing between calls. The transport must outlive it;
// every operation blocks, and `stop` ends a transfer.
class PlayReportsClient {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    struct Object {
        std::string name;
        std::string generation; // as listed; empty when the listing gives none
        bool operator==(const Object&) const = default;
    };

    static constexpr std::string_view host = consoleHosts::cloudStorageAPI;
    static constexpr std::string_view scope = consoleHosts::cloudStorageReadOnlyScope;
    static constexpr std::string_view reportsPrefix = "stats/store_performance/store_performance_";
    static constexpr std::string_view reportEnding = "_traffic_source.csv";
    static constexpr std::string_view markSource = "play-store-performance";
    static constexpr std::size_t maxPageTokens = 499;
    // The most bytes a listing page, a token answer or a report file may hold.
    static constexpr std::size_t maxAnswerBytes = std::size_t{16} * 1024 * 1024;
    static constexpr std::size_t maxReportBytes = std::size_t{32} * 1024 * 1024;

    PlayReportsClient(PlayServiceAccount account, HTTPTransport& transport, Clock now,
                      std::stop_token stop = {});

    // The object-name prefix of the package's reports.
    static std::string prefix(std::string_view package);
    // Whether the object is one of the package's monthly traffic-source reports: exactly six
    // digits between its prefix and the ending, so that a package whose name extends this one's
    // never passes for it.
    static bool isReport(std::string_view name, std::string_view package);
    // "yyyy-MM" of a report name's six digits; none without them.
    static std::optional<std::string> month(std::string_view name);
    // The listing address of one page; `pageToken` for the pages after the first.
    static std::string listAddress(std::string_view bucket, std::string_view prefix,
                                   const std::optional<std::string>& pageToken = std::nullopt);
    static std::string downloadAddress(std::string_view bucket, std::string_view name);

    // Each throws PlayImport::Failure, or CancellationError on a stop.
    std::string accessToken() const;
    std::vector<Object> list(std::string_view bucket, std::string_view prefix,
                             const std::string& token) const;
    std::string download(std::string_view bucket, std::string_view name,
                         const std::string& token) const;

    // Never throws.
    PlayImport importListingTraffic(std::string_view package, std::string_view bucket,
                                    std::int64_t appID, TalliskDatabase& db) const;

private:
    // An authorised GET on the API's origin; the answer of any status.
    struct Answer {
        int status = 0;
        std::string body;
    };
    Answer get(const std::string& url, const std::string& token, std::size_t cap) const;

    PlayServiceAccount m_account;
    HTTPTransport& m_transport;
    Clock m_now;
    std::stop_token m_stop;
};

} // namespace tallisk
