#pragma once

#include "BackupService/BackupFailure.h"
#include "BackupService/BackupResult.h"
#include "BackupService/BackupSearch.h"
#include "Records/Day.h"
#include "StoreAccess/Transport/HTTPRequest.h"

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class HTTPTransport;
class SecretStore;

// The client of the maker's backup service, a JSON API under "/v1/backup": it sends the plan, the
// day's measured mark and the shared result lists, and pages through result lists. It builds each
// request, sends it through the transport and decodes the answer; it keeps no state between calls
// and never retries. Any thread may use it; the transport must outlive it.
//
// The service's address is a setting of the build (`configuredAddress`): a build without one has
// no exchange at all, and every exchange fails as `noToken` before any traffic. Only https
// addresses are taken, so the bearer token never travels in clear; plain http is taken for
// 127.0.0.1 alone, where the tests run their server.
class BackupClient {
public:
    using Failure = BackupFailure;
    // The bearer token that identifies the user to the maker's services; none without one. Called
    // from any thread; what it throws (a locked keyring, say) goes on up unchanged.
    using TokenProvider = std::function<std::optional<std::string>()>;

    struct Read {
        std::vector<BackupResult> results;
        bool complete = true;
        bool operator==(const Read&) const = default;
    };
    struct Page {
        std::vector<BackupResult> results;
        std::optional<std::string> next;
        bool complete = true; // an absent "complete" counts as true
        bool operator==(const Page&) const = default;
    };

    static constexpr std::string_view kPath = "/v1/backup";
    // One read stops after this many pages, incomplete.
    static constexpr int kMaxPages = 200;

    // The address this build was configured with, when it is one the client takes; none otherwise.
    static std::optional<std::string> configuredAddress();
    // "https://host[:port]", or "http://127.0.0.1[:port]"; no path, query, user or fragment.
    static bool acceptsAddress(std::string_view address);
    // Exactly 64 characters, each "0" to "9" or "a" to "f".
    static bool isMachineIdentifier(std::string_view machine);
    // The token kept in the secret store under Keychain::serviceTokenAccount, read afresh at each
    // request so that a token stored or removed meanwhile counts at once. The store must outlive
    // the provider; its failures (no keyring, a locked one) go on up.
    static TokenProvider tokenFrom(const SecretStore& store);

    // `address`: the service's scheme, host and port (see acceptsAddress); one the client does not
    // take counts as none. `version`: the application's version, sent in the user agent and bodies.
    BackupClient(TokenProvider token, std::optional<std::string> machine, HTTPTransport& transport,
                 std::string version, std::optional<std::string> address);

    // Whether this client has a service to speak to at all.
    bool configured() const noexcept { return m_base.has_value(); }

    HTTPHeaders headers(std::string_view token) const;

    // The requests, each none (before anything else) without an address, a token or a valid
    // machine identifier. Bodies are compact JSON with their keys sorted and "/" written "\/";
    // a body that cannot be written (ill-formed UTF-8) throws the JSON library's error.
    std::optional<HTTPRequest> planRequest(const std::vector<BackupSearch>& searches,
                                           std::string_view timezone) const;
    std::optional<HTTPRequest> measuredRequest(Day day) const;
    std::optional<HTTPRequest> contributeRequest(const std::vector<BackupResult>& results) const;
    std::optional<HTTPRequest> resultsRequest(Day from, Day to,
                                              std::optional<std::string_view> after,
                                              const std::vector<BackupSearch>& searches) const;

    // Each: `noToken` without a request, the transport's URLError unchanged, `refused` for a status
    // outside 200 to 299. The answer's body is not read.
    void sendPlan(const std::vector<BackupSearch>& searches, std::string_view timezone,
                  std::stop_token stop = {}) const;
    void markMeasured(Day day, std::stop_token stop = {}) const;
    void contribute(const std::vector<BackupResult>& results, std::stop_token stop = {}) const;

    // Pages through the results from `from` to `to` with "after", one page at a time, at most
    // kMaxPages; complete only when every page said so and the last one had no "next". A failing
    // page fails the whole read, and none of its pages is returned.
    Read read(Day from, Day to, const std::vector<BackupSearch>& searches,
              std::stop_token stop = {}) const;
    std::vector<BackupResult> results(Day from, Day to, const std::vector<BackupSearch>& searches,
                                      std::stop_token stop = {}) const;

    // One answer of the results endpoint. A body that is no such page throws DecodingError; a date
    // that cannot be read throws `unreadable`.
    static Page decodePage(std::string_view body);

private:
    // The token when a request may be built at all.
    std::optional<std::string> credentials() const;
    HTTPRequest request(std::string_view method, std::string url, std::string_view token,
                        std::optional<std::string> body) const;
    void send(const std::optional<HTTPRequest>& request, std::stop_token stop) const;

    TokenProvider m_token;
    std::optional<std::string> m_machine;
    HTTPTransport* m_transport;
    std::string m_version;
    std::optional<std::string> m_base; // the address followed by kPath
};

} // namespace tallisk
