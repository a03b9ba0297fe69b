#pragma once

#include "AlertDelivery/AlertEmail.h"
#include "Records/AlertEmailError.h"
#include "StoreAccess/Transport/HTTPResponse.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <variant>

namespace tallisk {

class HTTPTransport;

// The program's only road to the maker's alert mail relay, a JSON service: it asks for a
// confirmation code for an address (`start`), hands the typed code back (`verify`), sends one
// alert mail (`send`) and makes the relay forget this computer's address (`remove`). Each is one
// POST under kPath with a bearer token, and ends in its answer or an AlertEmailError: the client
// never throws, never waits and repeats a call only once, after renewing a refused token. It never
// follows a redirect, and a call whose answer was lost after sending ends as `unanswered`, never
// sent again. Answers go through the bounded JSON reader: a success nested past its depth is
// `unreadable`. Times the relay gives are moved onto the local clock by the difference between
// its clock and ours, and kept within kLongestRelayWait of the answer, so no number from the
// relay can overflow a clock value.
//
// The relay's address is a setting of the build (`configuredAddress`): a build without one sends
// no mail at all, and every call fails as `network` before any traffic. Only https addresses are
// taken (plain http for 127.0.0.1 alone, where the tests run their relay), so the token never
// travels in clear. A value; any thread may use it; the transport must outlive it.
class AlertEmailClient {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Seconds = std::chrono::duration<double>;
    using Clock = std::function<TimePoint()>;
    // The bearer token of the maker's services; none or empty when there is none (the call ends
    // as `notConnected`). A keyring failure it throws ends the call as `keychain`.
    using TokenProvider = std::function<std::optional<std::string>()>;
    // Asks for a fresh token after the relay refused one; may be empty.
    using Renew = std::function<void()>;

    struct CodeSent {
        TimePoint expiresAt; // on the local clock
        std::int64_t tries = kDefaultTries;
        bool operator==(const CodeSent&) const = default;
    };
    struct Sent {
        bool duplicate = false; // the relay had this mail already and did not send it again
        std::int64_t sendsLeft = 0;
        bool operator==(const Sent&) const = default;
    };
    template <typename Value> using Result = std::variant<Value, AlertEmailError>;

    static constexpr std::string_view kPath = "/v1/alert-email/";
    static constexpr std::int64_t kDefaultTries = 5;
    // The live transport's limits: idle and whole exchange.
    static constexpr std::chrono::seconds requestTimeout{15};
    static constexpr std::chrono::seconds resourceTimeout{20};
    // The furthest from the answer's arrival that a relay time may lie, either way.
    static constexpr std::chrono::hours kLongestRelayWait{24 * 7};
    // The longest wait a Retry-After header may ask for.
    static constexpr std::chrono::seconds kLongestRetryAfter{3600};

    // The address this build was configured with, when it is one the client takes and the build
    // names the backup service too; none otherwise.
    static std::optional<std::string> configuredAddress();
    // `relay` when the client takes it and `backupNamed`: the relay takes only the token that the
    // backup service proves, and a build without that service has no way to take a token, so it
    // sends no mail at all.
    static std::optional<std::string> usableAddress(std::string_view relay, bool backupNamed);
    // "Ranquill/<version> (release)".
    static std::string productUserAgent(std::string_view version);

    // `address`: the relay's scheme, host and port, as the backup client takes them; one it does
    // not take counts as none. `machine`: MachineIdentity's identifier.
    AlertEmailClient(TokenProvider token, Renew renew, std::optional<std::string> machine,
                     HTTPTransport& transport, std::string version, std::string userAgent,
                     Clock now, std::optional<std::string> address);

    // The client of this build: its version and user agent, the system clock and the configured
    // address. Production passes a curl transport with requestTimeout and resourceTimeout.
    static AlertEmailClient live(TokenProvider token, Renew renew,
                                 std::optional<std::string> machine, HTTPTransport& transport);
    // The same with the relay at `address` instead of the configured one.
    static AlertEmailClient live(TokenProvider token, Renew renew,
                                 std::optional<std::string> machine, HTTPTransport& transport,
                                 std::optional<std::string> address);

    // Whether this client has a relay to speak to at all.
    bool configured() const noexcept { return m_base.has_value(); }

    // The address is sent as given (the confirmation flow trims it), the code too.
    Result<CodeSent> start(std::string_view address, std::stop_token stop = {}) const;
    std::optional<AlertEmailError> verify(std::string_view code, std::stop_token stop = {}) const;
    Result<Sent> send(const AlertEmail& mail, std::string_view address,
                      std::stop_token stop = {}) const;
    std::optional<AlertEmailError> remove(std::stop_token stop = {}) const;

    // The start of the UTC day after the one `after` falls in; a time at midnight gives the next.
    static TimePoint nextUTCMidnight(TimePoint after);
    // The failure an answer other than 200 stands for; `object` is its JSON object (empty when the
    // body is none) and `localNow` the local time of its arrival. A 401 gives `server` 401: the
    // renewal is the call's business.
    static AlertEmailError failure(const HTTPResponse& response, const nlohmann::json& object,
                                   TimePoint localNow);
    // The wait a Retry-After header asks for: seconds, or an HTTP date less the answer's Date;
    // none when it says nothing usable, at most kLongestRetryAfter.
    static std::optional<Seconds> retryAfterDelay(const HTTPResponse& response);

private:
    struct Answer {
        nlohmann::json object;
        std::optional<double> serverNow;
        TimePoint localNow;
    };
    using BodyBuilder = std::function<nlohmann::json(const std::string& machine)>;

    Result<Answer> post(std::string_view operation, const BodyBuilder& body,
                        std::stop_token stop) const;

    TokenProvider m_token;
    Renew m_renew;
    std::optional<std::string> m_machine;
    HTTPTransport* m_transport;
    std::string m_version;
    std::string m_userAgent;
    Clock m_now;
    std::optional<std::string> m_base; // the address followed by kPath
};

} // namespace tallisk
