/*
 * Prepares the exchange of an Apple Ads key for an access token, without sending anything itself.
 * clientSecret() signs a short JWT, tokenRequest() puts it into the form to post, and once the
 * caller has sent that, refusesKeys() judges the status and parseToken() takes the token from the
 * body. The same identity address should go into the first two, because the signed audience is
 * derived from it. Each Failure carries a fixed case, a raw reason and a text, from which
 * sentence() picks what a user can be shown.
 */
#include "Consoles/AppleAdsAuth.h"

#include "Consoles/Detail/JWT.h"
#include "Consoles/SigningKey.h"
#include "Records/FailureReason.h"
#include "Records/JSONCoding.h"
#include "StoreAccess/Transport/QueryItems.h"
#include "Strings/Errors.h"
#include "Text/Base64.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace tallisk {

namespace {

constexpr std::string_view kHTTPS = "https://";
constexpr std::string_view kLoopbackHTTP = "http://127.0.0.1";

// Tests only length and digits: "8080" passes, "" and "123456" do not.
bool isPort(std::string_view port)
{
    return !port.empty() && port.size() <= 5 &&
           std::ranges::all_of(port, [](char c) { return c >= '0' && c <= '9'; });
}

// Refuses whatever could end the host or change its meaning, such as a path, a query or a user
// name before "@", along with spaces, control characters and non-ASCII bytes. A trailing slash is
// refused too.
bool isPlainAuthority(std::string_view authority)
{
    return !authority.empty() && std::ranges::none_of(authority, [](char c) {
        return c == '/' || c == '?' || c == '#' || c == '@' || c == '\\' ||
               static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F;
    });
}

// The host and port of an accepted address.
std::string_view authority(std::string_view address)
{
    if (address.starts_with(kHTTPS)) return address.substr(kHTTPS.size());
    if (address.starts_with("http://")) return address.substr(7);
    return address;
}

} // namespace

bool AppleAdsHosts::accepts(std::string_view address)
{
    if (address.starts_with(kHTTPS)) return isPlainAuthority(address.substr(kHTTPS.size()));
    if (!address.starts_with(kLoopbackHTTP)) return false;
    // What follows the loopback address must be nothing or a port: ":8080" is accepted, but ".net"
    // is not, as it would make the whole a different host name.
    const auto rest = address.substr(kLoopbackHTTP.size());
    return rest.empty() || (rest.front() == ':' && isPort(rest.substr(1)));
}

namespace AppleAdsAuth {

Failure::Failure(Case errorCase, std::string reason, std::string text)
    : TalliskError(std::move(text)), m_case(errorCase), m_reason(std::move(reason))
{
}

Failure Failure::queryFailed(std::string reason)
{
    // The text is built first because the reason is moved into the failure on the next line.
    std::string text = "Apple Ads: the popularity query failed (" + reason + ")";
    return Failure(Case::queryFailed, std::move(reason), std::move(text));
}

Failure Failure::badPrivateKey()
{
    return Failure(Case::badPrivateKey, {}, "Apple Ads: the private key cannot be read");
}

Failure Failure::noToken(std::string reason)
{
    std::string text = "Apple Ads: no access token";
    if (!reason.empty()) text += " (" + reason + ")";
    return Failure(Case::noToken, std::move(reason), std::move(text));
}

Failure Failure::noAdAccount(std::string reason)
{
    std::string text = "Apple Ads: no ad account";
    if (!reason.empty()) text += " (" + reason + ")";
    return Failure(Case::noAdAccount, std::move(reason), std::move(text));
}

std::optional<std::string> Failure::sentence() const
{
    namespace Errors = Strings::Errors;
    // A reason, when present, decides alone: one that failureReasonFromRaw does not know gives no
    // sentence, and the case's general wording is not used in its place.
    if (!m_reason.empty()) {
        if (const auto reason = failureReasonFromRaw(m_reason)) return Errors::failure(*reason);
        return std::nullopt;
    }
    switch (m_case) {
    case Case::badPrivateKey:
        return std::string(Errors::adsKeyUnreadable());
    case Case::noToken:
        return std::string(Errors::adsKeysRefused());
    case Case::noAdAccount:
        return std::string(Errors::adsNoAccount());
    // A failed query has no general sentence, so without a reason the result is empty.
    case Case::queryFailed:
        break;
    }
    return std::nullopt;
}

std::string audience(std::string_view identity)
{
    return std::string(kHTTPS) + std::string(authority(identity));
}

std::string clientSecret(const AppleAdsCredentials& credentials,
                         std::chrono::system_clock::time_point now, double seconds,
                         std::string_view identity)
{
    const auto key = SigningKey::p256(credentials.privateKeyPEM);
    if (!key) throw Failure::badPrivateKey();
    const std::int64_t issued = jwt::issuedAt(now);
    // Fractions of a second are cut off: issued at 1000 with 3600.9 seconds, the secret expires at
    // 4600. Both claims come from the same issued value, so the lifetime doesn't depend on a
    // second look at the clock.
    const auto expiry = issued + static_cast<std::int64_t>(std::trunc(seconds));
    const std::string input = jwt::signingInput({{"alg", "ES256"}, {"kid", credentials.keyID}},
                                                {{"aud", audience(identity)},
                                                 {"exp", expiry},
                                                 {"iat", issued},
                                                 {"iss", credentials.teamID},
                                                 {"sub", credentials.clientID}});
    const auto signature = key->signES256(input);
    if (!signature) throw Failure::badPrivateKey();
    // The signature covers exactly the input before the last dot, so input must not be altered
    // once it is signed.
    return input + "." + base64URLEncode(*signature);
}

HTTPRequest tokenRequest(std::string_view clientID, std::string_view clientSecret,
                         std::string_view identity)
{
    // The id and the secret are percent-encoded because a "&", "=" or "+" in them would change how
    // the form is split or decoded.
    std::string body = "grant_type=client_credentials&client_id=" + percentEncoded(clientID) +
                       "&client_secret=" + percentEncoded(clientSecret) +
                       "&scope=" + std::string(scope);
    // The path is appended directly, so identity needs its scheme and no trailing slash, the form
    // that AppleAdsHosts::accepts() takes.
    HTTPRequest request(std::string(identity) + std::string(tokenPath), "POST",
                        {{"Content-Type", "application/x-www-form-urlencoded"}}, std::move(body));
    // The client reads a refusal of the keys from the status: it must not come back as a failed
    // fetch like any other.
    request.clientErrorsAsAnswers = true;
    return request;
}

bool refusesKeys(int status)
{
    // OAuth's answers to a client or a grant it does not take.
    return status == 400 || status == 401;
}

std::string parseToken(std::string_view body)
{
    // Unreadable JSON, a body that is no object and a missing or non-text token all end as noToken
    // without a reason, for which sentence() gives the wording for refused keys.
    const auto value = parseShallowJSON(body).value_or(nlohmann::json::value_t::discarded);
    if (value.is_discarded() || !value.is_object()) throw Failure::noToken();
    const auto found = value.find("access_token");
    if (found == value.end() || !found->is_string()) throw Failure::noToken();
    return found->get<std::string>();
}

} // namespace AppleAdsAuth
} // namespace tallisk
