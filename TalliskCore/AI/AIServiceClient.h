#pragma once

#include "AI/AIError.h"
#include "AI/ProposalAI.h"
#include "StoreAccess/Transport/HTTPRequest.h"
#include "StoreAccess/Transport/HTTPResponse.h"

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace tallisk {

class HTTPTransport;
class Sleeper;

// The client of the maker's AI proposal service: one POST under kPath with a bearer token and a
// JSON body per attempt. It turns a 200 into an AIReply and every refusal into an AIServiceError
// inside AIError::service; it waits and asks again (at most twice) while the service warms up,
// and asks for a fresh token once when the service refuses the one it sent. So one send makes at
// most four requests and waits at most twice, kLongestWarmUp each. Every count of proposals the
// service reports goes to `onQuota`, a used-up one before the refusal is thrown.
//
// The service's address is a setting of the build (`configuredAddress`), taken as the backup
// client takes its own: https only, plain http for 127.0.0.1 alone. A client without one, without
// a token or without a valid machine identifier sends nothing and fails as `unavailable`. Neither
// the token nor a body is ever logged. The client keeps no state between sends; the transport and
// the sleeper must outlive it. The hooks run on the sending thread.
class AIServiceClient final : public ProposalAI {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    // The bearer token of the maker's services, read afresh at each attempt; none or empty when
    // there is none. What it throws (a locked keyring) goes on up unchanged.
    using TokenProvider = std::function<std::optional<std::string>()>;
    // Asks for a fresh token after the service refused one; may be empty.
    using Renew = std::function<void()>;
    using OnQuota = std::function<void(const AIQuota&)>;
    // Called with the length in seconds just before each warm-up wait; may be empty.
    using OnWait = std::function<void(double seconds)>;

    static constexpr std::string_view kPath = "/v1/ai/proposal";
    static constexpr std::string_view kSource = "service";
    static constexpr double kLongestWarmUp = 130;
    // The live transport's limits: without progress, and for the whole exchange.
    static constexpr std::chrono::seconds requestTimeout{600};
    static constexpr std::chrono::seconds resourceTimeout{2400};
    // Refused before anything is sent: Unicode scalar values of the prompts, bytes of the schema,
    // tokens of the answer.
    static constexpr std::size_t kMaxSystem = 40'000;
    static constexpr std::size_t kMaxUser = 200'000;
    static constexpr std::size_t kMaxSchemaBytes = 50'000;
    static constexpr std::int64_t kMaxTokens = 16'000;

    // The address this build was configured with, when it is one the client takes; none otherwise.
    static std::optional<std::string> configuredAddress();

    // `machine`: MachineIdentity's identifier. `address`: the service's scheme, host and port; one
    // the client does not take counts as none.
    AIServiceClient(TokenProvider token, Renew renew, std::optional<std::string> machine,
                    HTTPTransport& transport, Sleeper& sleeper, std::string version,
                    std::string userAgent, OnQuota onQuota, OnWait onWait,
                    std::optional<std::string> address);

    // Whether this client has a service to speak to at all.
    bool configured() const noexcept { return m_endpoint.has_value(); }

    std::string_view source() const override { return kSource; }
    AIReply send(const AIRequest& request, std::stop_token stop = {}) override;

    // One attempt's request: the body's keys sorted at every level (the schema's own too), "/"
    // written as it is. Throws `invalidRequest` when the schema is not a JSON object, and
    // `unavailable` without an address or a valid machine identifier.
    HTTPRequest request(const AIRequest& request, std::string_view token) const;

    // The reply of a 200: `unreadable` when the body is not a JSON object, `noText` without a
    // non-empty "text". Counts are whole numbers within [0, 10^15]; a quota only with a numeric
    // "remaining".
    static AIReply parse(std::string_view body, AIQuota::Period period);
    // The refusal an answer other than 200 stands for. A refused token (401 "token") reads as
    // `server` 401 here: renewing it is the send's business.
    static AIServiceError failure(const HTTPResponse& response, AIQuota::Period period);
    // A reset time: a number of seconds since 1970 (kept between 1970 and 2200), or an internet
    // date-time with or without fractional seconds; none for anything else.
    static std::optional<TimePoint> date(const nlohmann::json* value);
    // The next warm-up wait in seconds: the body's "retry_after", else the "retry-after" header,
    // else 30; always within [1, kLongestWarmUp].
    static double warmUp(const HTTPResponse& response);

private:
    TokenProvider m_token;
    Renew m_renew;
    std::optional<std::string> m_machine;
    HTTPTransport* m_transport;
    Sleeper* m_sleeper;
    std::string m_version;
    std::string m_userAgent;
    OnQuota m_onQuota;
    OnWait m_onWait;
    std::optional<std::string> m_endpoint; // the address followed by kPath
};

} // namespace tallisk
