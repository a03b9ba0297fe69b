#pragma once

#include "Base/TalliskError.h"
#include "Consoles/AppleAdsCredentials.h"
#include "StoreAccess/Transport/HTTPRequest.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

// Where the store-ads road goes: the identity provider that issues tokens, and the API that
// answers with them. Each is a scheme, host and optional port, no path: "https://host[:port]",
// or "http://127.0.0.1[:port]" for a server of this computer.
struct AppleAdsHosts {
    std::string identity = "https://appleid.apple.com";
    std::string api = "https://api.searchads.apple.com";

    // Whether an address is one the client may send credentials to (see above).
    static bool accepts(std::string_view address);
    bool valid() const { return accepts(identity) && accepts(api); }

    bool operator==(const AppleAdsHosts&) const = default;
};

// The identity side of the store-ads road: the signed client secret, the token request and the
// token read from its answer. Nothing here touches the network or caches anything.
namespace AppleAdsAuth {

// Seconds a client secret stays valid: 179 days, under the provider's limit of 180.
inline constexpr double lifetime = 15'465'600.0;
inline constexpr std::string_view scope = "searchadsorg";
inline constexpr std::string_view tokenPath = "/auth/oauth2/token";

// The one error of the store-ads road. `queryFailed` carries the raw name of the failure reason
// of the fetch that went wrong ("invalidResponse", "blocked", …), or "offline". `noToken` and
// `noAdAccount` carry one too when their step got no answer that speaks of the keys (the server
// was down or busy, the network gone, a status that refuses nothing); without one, the service
// refused the keys.
class Failure final : public TalliskError {
public:
    enum class Case { queryFailed, badPrivateKey, noToken, noAdAccount };

    static Failure queryFailed(std::string reason);
    static Failure badPrivateKey();
    static Failure noToken(std::string reason = {});
    static Failure noAdAccount(std::string reason = {});

    Case errorCase() const noexcept { return m_case; }
    const std::string& reason() const noexcept { return m_reason; }

    // The sentence of the reason when the step carries one (why the service could not be asked
    // or read); otherwise the refusal's own: the keys refused, no ad account for them, a private
    // key that cannot be read.
    std::optional<std::string> sentence() const override;

    // The same case, and for `queryFailed` the same reason: how the step failed is not part of
    // which failure it is.
    bool operator==(const Failure& other) const
    {
        return m_case == other.m_case &&
               (m_case != Case::queryFailed || m_reason == other.m_reason);
    }

private:
    Failure(Case errorCase, std::string reason, std::string text);

    Case m_case;
    std::string m_reason;
};

// The audience of the client secret: the identity provider's origin with the secure scheme, the
// same host and port, no path and no trailing slash.
std::string audience(std::string_view identity);

// A JSON Web Token signed with ES256 by the credentials' key: header {"alg","kid"}, claims
// {"aud","exp","iat","iss","sub"}, both compact with sorted members and "/" unescaped; iat is
// `now` in whole seconds (cut toward zero), exp iat plus `seconds` cut likewise. Throws
// badPrivateKey when the key is no P-256 private key or cannot sign.
std::string clientSecret(const AppleAdsCredentials& credentials,
                         std::chrono::system_clock::time_point now, double seconds,
                         std::string_view identity = AppleAdsHosts{}.identity);

// The client-credentials request for a token, both values percent-encoded (all but ASCII letters,
// digits and "-._~").
HTTPRequest tokenRequest(std::string_view clientID, std::string_view clientSecret,
                         std::string_view identity = AppleAdsHosts{}.identity);

// The status with which the token endpoint refuses the keys themselves.
bool refusesKeys(int status);

// The "access_token" string of the answer, unchanged; noToken for anything else.
std::string parseToken(std::string_view body);

} // namespace AppleAdsAuth
} // namespace tallisk
