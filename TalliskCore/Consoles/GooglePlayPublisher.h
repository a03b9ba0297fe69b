#pragma once

#include "Consoles/ConsoleHosts.h"
#include "Consoles/ConsoleProposal.h"
#include "Consoles/PlayServiceAccount.h"
#include "Records/ListingChange.h"
#include "Records/ListingSlot.h"

#include <array>
#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallisk {

class HTTPTransport;
class Sleeper;

// What a Play listing preparation wrote: the listing language and the fields written, in order.
struct PlayPrepareReport {
    std::string language;
    std::vector<ListingSlot> fields; // empty when nothing was written

    bool operator==(const PlayPrepareReport&) const = default;

    // "Prepared in the Play Console (en-US): Title, …", or that there was nothing to change.
    std::string detail() const;
};

// Writes a checked listing proposal for one Android app into the Play Console as changes not
// sent for review: nothing is ever published. It works in edits of the Play Developer API: open
// one, read or patch one language's listing in it, then commit it with the flag that keeps the
// changes out of review, or delete it. Only the title and the short description are touched.
// Every request passes an allow-list before it is sent; each operation that sends anything
// fetches a token of its own. A value made for one piece of work; the transport and the sleeper
// must outlive it. All operations block.
class GooglePlayPublisher {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    using Query = std::vector<std::pair<std::string, std::string>>;
    // The text members of one language's store listing, by name.
    using Listing = std::map<std::string, std::string>;

    struct PlayPreparePlan {
        std::string language;
        std::vector<ListingChange> changes; // in the order of the Play fields, one per slot at most
        std::string packageName;

        bool operator==(const PlayPreparePlan&) const = default;
    };

    static constexpr std::string_view host = consoleHosts::androidPublisherAPI;
    static constexpr std::array<ListingSlot, 2> fields{ListingSlot::title,
                                                       ListingSlot::shortDescription};

    // `now` dates the token assertion; absent, the sleeper's clock. `stop` ends a wait or a
    // transfer.
    GooglePlayPublisher(PlayServiceAccount account, HTTPTransport& transport, Sleeper& sleeper,
                        Clock now = {}, std::stop_token stop = {});

    // Reads the live listing in a throw-away edit and lists the fields that differ.
    PlayPreparePlan plan(const ConsoleProposal& proposal, std::string_view packageName) const;
    // Writes the plan's changes in a fresh edit and commits it; sends nothing for an empty plan.
    PlayPrepareReport apply(const PlayPreparePlan& plan) const;
    // plan and apply in one edit, without the confirmation between them.
    PlayPrepareReport prepare(const ConsoleProposal& proposal, std::string_view packageName) const;

    // The allow-list: the method compared exactly, the whole path matched against its shapes; a
    // "." or ".." segment is never allowed.
    static bool allowed(std::string_view method, std::string_view path);
    // Google's error text of an answer body; the no-detail text when it has none.
    static std::string message(std::string_view body);
    // Whether a failed commit may nevertheless have been applied: a transfer failure of any kind,
    // or a server error.
    static bool uncertain(const std::exception_ptr& error);
    static std::vector<ListingChange> changes(const Listing& listing,
                                              const ConsoleProposal& proposal);

    std::string accessToken() const;
    std::string openEdit(std::string_view packageName, const std::string& token) const;
    // A language the console has no listing in fails as PlayError::languageMissing.
    Listing read(std::string_view language, std::string_view packageName, std::string_view edit,
                 const std::string& token) const;
    // Patches and commits; an edit left unwritten is deleted. A commit that failed uncertainly but
    // is found in place counts as written.
    void write(const std::vector<ListingChange>& changes, std::string_view language,
               std::string_view packageName, std::string_view edit, const std::string& token) const;
    // Whether the committed listing holds every change's new text, read in an edit of its own.
    // Never fails.
    bool landed(const std::vector<ListingChange>& changes, std::string_view language,
                std::string_view packageName, const std::string& token) const;
    // One request and its retries; the answer body of a 2xx.
    std::string call(std::string_view method, std::string_view path, const std::string& token,
                     const Query& query = {}, std::optional<std::string> body = std::nullopt,
                     int retries = 0) const;

private:
    // An edit opened for a proposal, with the listing it holds in the proposal's language.
    struct OpenListing {
        std::string token;
        std::string edit;
        Listing listing;
    };
    // Refuses a proposal that cannot be prepared on this store, then opens an edit and reads the
    // listing; the edit is discarded when the read fails.
    OpenListing openListing(const ConsoleProposal& proposal, std::string_view packageName) const;
    // Deletes an edit, its outcome ignored: a failed clean-up is never what the user reads.
    void discard(std::string_view packageName, std::string_view edit, const std::string& token,
                 int retries = 0) const;

    PlayServiceAccount m_account;
    HTTPTransport& m_transport;
    Sleeper& m_sleeper;
    Clock m_now;
    std::stop_token m_stop;
};

} // namespace tallisk
