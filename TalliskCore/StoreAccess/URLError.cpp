/*
 * Turns a failure case into English words. A new error gets its message from `textOf`, which
 * starts from the case's fixed phrase and adds the detail when there is one. The base class
 * receives that message, while the case and the detail stay in fields of their own. `caseName`
 * stands apart from this path: it maps a case to its identifier and needs no error object.
 */
#include "StoreAccess/URLError.h"

namespace tallisk {

namespace {

// The views point at string literals, which live as long as the program. The switch has no
// default, so a compiler that checks enum switches can point out a case added without a phrase.
std::string_view summary(URLError::Case errorCase)
{
    using Case = URLError::Case;
    switch (errorCase) {
    case Case::unknown:
        return "the exchange failed";
    case Case::cancelled:
        return "the request was cancelled";
    case Case::badURL:
        return "the address is not valid";
    case Case::timedOut:
        return "the request timed out";
    case Case::unsupportedURL:
        return "the address uses an unsupported scheme";
    case Case::cannotFindHost:
        return "the server could not be found";
    case Case::cannotConnectToHost:
        return "could not connect to the server";
    case Case::networkConnectionLost:
        return "the network connection was lost";
    case Case::dnsLookupFailed:
        return "the name lookup failed";
    case Case::httpTooManyRedirects:
        return "too many redirects";
    case Case::notConnectedToInternet:
        return "not connected to the internet";
    case Case::badServerResponse:
        return "the server's answer is not valid HTTP";
    case Case::cannotDecodeContentData:
        return "the answer's content could not be decoded";
    case Case::dataLengthExceedsMaximum:
        return "the answer is larger than allowed";
    case Case::secureConnectionFailed:
        return "the secure connection failed";
    case Case::serverCertificateUntrusted:
        return "the server's certificate is not trusted";
    case Case::dataNotAllowed:
        return "data is not allowed on this network";
    case Case::internationalRoamingOff:
        return "international roaming is off";
    }
    // Reached only by a value outside the enumerators, which then reads like `unknown`.
    return "the exchange failed";
}

std::string textOf(URLError::Case errorCase, const std::string& detail)
{
    std::string text(summary(errorCase));
    // `timedOut` with the detail "read" gives "the request timed out (read)"; an empty detail
    // drops the brackets as well.
    if (!detail.empty()) text += " (" + detail + ")";
    return text;
}

} // namespace

// The base is initialised before the members, so `textOf` reads `detail` while it is still whole
// and only then is it moved into `m_detail`.
URLError::URLError(Case errorCase, std::string detail)
    : TalliskError(textOf(errorCase, detail)), m_case(errorCase), m_detail(std::move(detail))
{
}

// Each string repeats its enumerator's spelling, so renaming a case means changing it here too.
std::string_view caseName(URLError::Case errorCase)
{
    using Case = URLError::Case;
    switch (errorCase) {
    case Case::unknown:
        return "unknown";
    case Case::cancelled:
        return "cancelled";
    case Case::badURL:
        return "badURL";
    case Case::timedOut:
        return "timedOut";
    case Case::unsupportedURL:
        return "unsupportedURL";
    case Case::cannotFindHost:
        return "cannotFindHost";
    case Case::cannotConnectToHost:
        return "cannotConnectToHost";
    case Case::networkConnectionLost:
        return "networkConnectionLost";
    case Case::dnsLookupFailed:
        return "dnsLookupFailed";
    case Case::httpTooManyRedirects:
        return "httpTooManyRedirects";
    case Case::notConnectedToInternet:
        return "notConnectedToInternet";
    case Case::badServerResponse:
        return "badServerResponse";
    case Case::cannotDecodeContentData:
        return "cannotDecodeContentData";
    case Case::dataLengthExceedsMaximum:
        return "dataLengthExceedsMaximum";
    case Case::secureConnectionFailed:
        return "secureConnectionFailed";
    case Case::serverCertificateUntrusted:
        return "serverCertificateUntrusted";
    case Case::dataNotAllowed:
        return "dataNotAllowed";
    case Case::internationalRoamingOff:
        return "internationalRoamingOff";
    }
    return "unknown";
}

} // namespace tallisk
