#pragma once

#include "History/ImportFailure.h"
#include "Records/TrackedApp.h"
#include "StoreAccess/Fetching/HostPacer.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class HTTPTransport;
class Sleeper;
class TalliskDatabase;

// The outcome of reading one app's captures from the web archive. Never thrown by the import:
// its callers turn it into the archive source's history status.
struct ArchiveImport {
    // Why an import stopped. Thrown inside the reader; handed out inside the outcome.
    struct FailureCases {
        enum class Case {
            server,     // an unexpected status; 0 stands for a transport failure
            busy,       // the archive answered 429
            offline,    // the machine has no usable connection
            unreadable, // an answer that cannot be read, no app id, or a database step failed
        };
        static constexpr std::array<std::string_view, 4> names{"server", "busy", "offline",
                                                               "unreadable"};
        static constexpr std::string_view subject = "The web archive";
    };

    class Failure final : public ImportFailure<FailureCases> {
    public:
        static Failure server(int status) { return Failure(Case::server, status); }
        static Failure busy() { return Failure(Case::busy); }
        static Failure offline() { return Failure(Case::offline); }
        static Failure unreadable() { return Failure(Case::unreadable); }

    private:
        using ImportFailure::ImportFailure;
    };

    enum class Case {
        imported,   // ran to its end, its page budget or a stop; the counts are this call's
        failed,     // stopped on `failure`
        noCaptures, // the archive knows no capture of any address of the app
    };

    Case outcome = Case::imported;
    std::int64_t captures = 0;      // captures stored
    std::int64_t unreadable = 0;    // captures examined whose page gave no listing
    std::int64_t otherLanguage = 0; // captures examined whose page is in another language
    std::optional<Failure> failure;

    static ArchiveImport imported(std::int64_t captures, std::int64_t unreadable,
                                  std::int64_t otherLanguage)
    {
        return ArchiveImport{Case::imported, captures, unreadable, otherLanguage, std::nullopt};
    }
    static ArchiveImport failed(Failure failure)
    {
        return ArchiveImport{Case::failed, 0, 0, 0, std::move(failure)};
    }
    static ArchiveImport none() { return ArchiveImport{Case::noCaptures, 0, 0, 0, std::nullopt}; }

    bool operator==(const ArchiveImport&) const = default;
};

// Reads the past captures of one tracked app's store page from the public web archive: asks the
// archive's index which captures exist (one a month), fetches each capture not examined before,
// reads the listing out of it and keeps it, and marks every examined capture so that it is never
// fetched again. The archive is a shared public service: a reader sends one request at a time,
// at least 4 seconds apart, retries only server failures and gives up at once on a 429.
//
// A reader made for one action paces itself; readers made one after the other for a run over
// several apps share the run's pacer, so that the archive never sees two requests less than 4
// seconds apart. The transport, the sleeper and a shared pacer must outlive the reader. Not for
// use by two threads at once.
class ListingArchive {
public:
    using Seconds = std::chrono::duration<double>;
    // Told (examined, total) before the reading starts and after each examined capture.
    using Progress = std::function<void(std::int64_t examined, std::int64_t total)>;

    struct Capture {
        std::string timestamp; // fourteen digits, "yyyyMMddHHmmss"
        std::string original;  // the captured address, as the index lists it
        // Position of the looked-up address that yielded the capture; lower is preferred.
        std::size_t rank = 0;

        bool operator==(const Capture&) const = default;
    };

    static constexpr std::string_view host = "web.archive.org";
    static constexpr Seconds minInterval{4.0};
    static constexpr Seconds jitter{1.0};
    // The waits before the second and the third try of a request that met a server failure.
    static constexpr std::array<Seconds, 2> retryWaits{Seconds{10.0}, Seconds{30.0}};
    // The most bytes one answer may bring; a larger capture is examined as an empty page.
    static constexpr std::size_t maxAnswerBytes = std::size_t{16} * 1024 * 1024;

    ListingArchive(HTTPTransport& transport, Sleeper& sleeper,
                   HostPacer::Random random = HostPacer::systemRandom());
    ListingArchive(HTTPTransport& transport, Sleeper& sleeper, HostPacer& sharedPacer);
    // A pacer with the reader's spacing, for readers that share one.
    static std::unique_ptr<HostPacer> pacer(Sleeper& sleeper,
                                            HostPacer::Random random = HostPacer::systemRandom());

    // Reads at most `pages` captures not examined before (all captures of the index count: the
    // marked ones are passed over). `slug` is the App Store page slug; ignored for Google Play.
    // A stop request ends the reading with the counts reached. Never throws.
    ArchiveImport importHistory(const TrackedApp& app, const std::optional<std::string>& slug,
                                TalliskDatabase& db, std::int64_t pages,
                                const Progress& progress = {}, std::stop_token stop = {});

    // The addresses of the app's store page, most preferred first, without scheme.
    static std::vector<std::string> addresses(const TrackedApp& app,
                                              const std::optional<std::string>& slug);
    // An address made safe for the index query's "url" parameter.
    static std::string encode(std::string_view address);
    // The captures the index lists for the addresses, one a month, ordered by timestamp: of two
    // in one month the earlier address's wins, and within one address the first listed. Throws
    // ArchiveImport::Failure, or CancellationError on a stop.
    std::vector<Capture> captures(const std::vector<std::string>& addresses,
                                  std::stop_token stop = {});
    // The body of one paced GET, tried again after the waits of `retryWaits` on a server failure.
    std::string get(const std::string& url, std::stop_token stop = {});
    // The body of one paced GET. A capture gone from the archive (404 under "/web/") is an empty
    // body.
    std::string getOnce(const std::string& url, std::stop_token stop = {});

    // The page slug in a store lookup answer: the path segment before the first "id<digits>"
    // segment of the first result's "trackViewUrl", unless that segment is "app" or there is
    // none. None for anything else.
    static std::optional<std::string> slug(std::string_view lookup);
    // The User-Agent every request of the history import sends.
    static std::string userAgent();

private:
    HTTPTransport& m_transport;
    Sleeper& m_sleeper;
    std::unique_ptr<HostPacer> m_ownPacer;
    HostPacer& m_pacer;
};

} // namespace tallisk
