#pragma once

#include "Consoles/ASCAccounts.h"
#include "Consoles/ASCCredentials.h"
#include "Consoles/ConsoleHosts.h"
#include "Consoles/ConsoleProposal.h"
#include "Records/ListingChange.h"
#include "Records/ListingSlot.h"
#include "Records/SeenApp.h"
#include "Records/Store.h"

#include <array>
#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class HTTPTransport;
class Sleeper;
class TalliskDatabase;

// What a listing preparation wrote into the version being prepared.
struct PrepareReport {
    std::string versionString;
    std::string locale;
    // The fields actually written, in the order they were written.
    std::vector<ListingSlot> fields;

    bool operator==(const PrepareReport&) const = default;

    // "Prepared in version 2.1 (en-US): Subtitle, Keywords. Nothing is submitted."
    std::string detail() const;
};

// What the console holds for one locale: the keyword fields of the live version and of the version
// being prepared, and the keywords the custom product pages use there.
struct ConnectReading {
    std::set<std::string> keep;
    std::optional<std::string> live;
    std::optional<std::string> liveVersion;
    std::optional<std::string> draft;
    std::optional<std::string> draftVersion;

    bool operator==(const ConnectReading&) const = default;
};

// The one road by which an app's listing is read and prepared in App Store Connect with one of
// the user's keys. Every request passes an allow-list before a token is signed (GET on the listing
// reads, PATCH on two localisation kinds), so nothing can ever be submitted, created or deleted.
// Each attempt carries a freshly signed token; 429 and 5xx answers are tried again after 2 and 5
// seconds. Redirects are followed only to the API's own https origin and only where the allow-list
// lets the request go. A value made for one piece of work: it keeps nothing between calls.
// The transport and the sleeper must outlive it; all operations block.
class AppStoreConnectClient {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // One query item; an item without a value is sent as its name alone.
    struct QueryItem {
        std::string name;
        std::optional<std::string> value;
        bool operator==(const QueryItem&) const = default;
    };
    using Query = std::vector<QueryItem>;

    // One element of a JSON:API list: its id and its text attributes (attributes of any other
    // JSON type are left out).
    struct Resource {
        std::string id;
        std::map<std::string, std::string> attributes;
        bool operator==(const Resource&) const = default;

        const std::string* attribute(std::string_view name) const;
    };

    // The version being prepared, its keyword field in every locale, the app info state and the
    // custom product pages' keywords by locale.
    struct Status {
        std::optional<std::string> version;
        std::optional<std::string> versionState;
        std::map<std::string, std::string> keywords;
        std::optional<std::string> infoState;
        std::map<std::string, std::set<std::string>> customPageKeywords;
        bool operator==(const Status&) const = default;
    };

    // The field changes a preparation would write, with the console ids it writes them to.
    struct PreparePlan {
        std::string versionString; // "?" when the console gives none
        std::string versionState;  // empty when the console gives none
        std::string locale;
        std::vector<ListingChange> changes; // name, subtitle, keywords; only those that change
        std::string versionID;
        std::string localizationID;
        // Present, both together, only when name or subtitle was examined.
        std::optional<std::string> infoID;
        std::optional<std::string> infoLocalizationID;
        bool operator==(const PreparePlan&) const = default;
    };

    static constexpr std::string_view base = consoleHosts::appStoreConnectAPI;
    static constexpr std::string_view pageSize = "200";
    static constexpr int maxPages = 25;

    static constexpr std::array<std::string_view, 2> editableVersionStates{"PREPARE_FOR_SUBMISSION",
                                                                           "DEVELOPER_REJECTED"};
    static constexpr std::array<std::string_view, 2> editableInfoStates{"PREPARE_FOR_SUBMISSION",
                                                                        "DEVELOPER_REJECTED"};
    static constexpr std::array<std::string_view, 1> onSaleStates{"READY_FOR_DISTRIBUTION"};
    static constexpr std::array<std::string_view, 4> approvedStates{
        "ACCEPTED", "PENDING_DEVELOPER_RELEASE", "PENDING_APPLE_RELEASE",
        "PROCESSING_FOR_DISTRIBUTION"};

    // `now` dates the tokens; absent, the sleeper's clock. `stop` ends a wait or a transfer.
    AppStoreConnectClient(ASCCredentials credentials, HTTPTransport& transport, Sleeper& sleeper,
                          Clock now = {}, std::stop_token stop = {});

    // The allow-list: the method compared exactly, the whole path matched against its shapes.
    static bool allowed(std::string_view method, std::string_view path);

    // One request and its retries; the answer body of a 2xx. Failures are ASCErrors, a URLError
    // the transport raised (other than the offline ones), or the sleeper's cancellation.
    std::string send(std::string_view method, std::string_view path, const Query& query = {},
                     std::optional<std::string> body = std::nullopt) const;

    // The console's error text of an error answer; the no-detail text when it has none.
    static std::string detail(std::string_view body);

    // The first page of a list, "limit" 200 first.
    std::vector<Resource> list(std::string_view path, const Query& query = {}) const;
    // Every page, following the cursor of `links.next`, at most 25 requests. A next link to any
    // other origin than the API's ends the listing there.
    std::vector<Resource> listAll(std::string_view path, const Query& query = {}) const;

    // The apps the key sees, first page, in the order a file browser sorts names.
    std::vector<SeenApp> apps() const;
    // Every app the key sees, in the console's order.
    std::vector<SeenApp> allApps() const;
    // Whether this key sees the app; never fails.
    ASCAccounts::Sight sees(std::string_view appID) const;

    // The key that sees the app, asking the console with each stored key in turn (see
    // ASCAccounts::credentials). When no key sees the app, none went unanswered and the console
    // refused at least one key outright (401), throws ASCError::badCredentials: the fix is the
    // key, not adding one.
    static std::optional<ASCCredentials> credentials(const ASCAccounts& accounts,
                                                     std::string_view appID,
                                                     TalliskDatabase* database,
                                                     HTTPTransport& transport, Sleeper& sleeper);

    // Reading the listing.
    static std::string_view platform(Store store);
    static bool infoIsEditable(const std::optional<std::string>& state);
    std::vector<Resource> versions(std::string_view appID, std::span<const std::string_view> states,
                                   std::string_view platform) const;
    std::optional<std::string> keywords(std::string_view versionID, std::string_view locale) const;
    static std::optional<Resource> newest(const std::vector<Resource>& resources);
    static std::optional<Resource> latest(const std::vector<Resource>& resources);
    std::map<std::string, std::set<std::string>>
    customPageKeywordsByLocale(std::string_view appID) const;
    std::set<std::string> customPageKeywords(std::string_view appID, std::string_view locale) const;
    ConnectReading reading(std::string_view appID, std::string_view locale, Store store) const;
    Status status(std::string_view appID, Store store) const;

    // Preparing the listing: plan reads only; apply writes at most two PATCH requests, confirms an
    // uncertain write by reading it back, and puts name and subtitle back when the keyword write
    // fails. Nothing is ever submitted.
    PreparePlan plan(const ConsoleProposal& proposal, std::string_view appID) const;
    PrepareReport apply(const PreparePlan& plan) const;
    PrepareReport prepare(const ConsoleProposal& proposal, std::string_view appID) const;
    void patch(std::string_view path, std::string_view type, std::string_view id,
               const std::map<std::string, std::string>& attributes) const;
    void write(std::string_view path, std::string_view type, std::string_view id,
               const std::map<std::string, std::string>& attributes,
               std::string_view readBack) const;
    // Whether a failed write may have gone through: a transfer failure after sending, or a server
    // error left after the retries. Never for `offline` (nothing was sent).
    static bool uncertain(const std::exception_ptr& error);

private:
    ASCCredentials m_credentials;
    HTTPTransport& m_transport;
    Sleeper& m_sleeper;
    Clock m_now;
    std::stop_token m_stop;
};

} // namespace tallisk
