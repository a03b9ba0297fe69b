/*
 * Gives each error case its texts and its number: a message for the exception, a name, a numeric
 * code and a sentence from Strings::Errors. The message is composed once, when the error is built,
 * while sentence is worked out on each call from the case and the m_unanswered mark. The factories
 * unanswered and tooLarge build an ordinary error first and then add what the constructor does not
 * take. A new case needs an entry in summary, caseName and rawCode, and a choice in sentence.
 */
#include "StoreAccess/Transport/URLError.h"

#include "Strings/Errors.h"

namespace tallisk {

namespace {

// The views point at string literals, so they stay valid for the whole run.
std::string_view summary(URLError::Case errorCase)
{
    using Case = URLError::Case;
    // There is no default, so a compiler that warns about unhandled enumerators can point out a
    // case left out here. The return after the switch serves values that match no enumerator.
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
    return "the exchange failed";
}

std::string textOf(URLError::Case errorCase, const std::string& detail)
{
    std::string text(summary(errorCase));
    // timedOut with the detail "30 s" reads "the request timed out (30 s)"; without a detail the
    // brackets are left out.
    if (!detail.empty()) text += " (" + detail + ")";
    return text;
}

} // namespace

// The base class is built before the members, so textOf still reads detail whole, and only then is
// it moved into m_detail.
URLError::URLError(Case errorCase, std::string detail)
    : TalliskError(textOf(errorCase, detail)), m_case(errorCase), m_detail(std::move(detail))
{
}

// m_unanswered overrides the case in sentence, while the message and m_case still say what went
// wrong. The status stays empty when the caller has none to give.
URLError URLError::unanswered(std::string detail, Case errorCase, std::optional<int> status)
{
    URLError error(errorCase, std::move(detail));
    error.m_unanswered = true;
    error.m_answerStatus = status;
    return error;
}

// Unlike unanswered, this does not set m_unanswered, which would make sentence give answerNotRead
// instead of answerTooLarge.
URLError URLError::tooLarge(std::string detail, std::optional<int> status)
{
    URLError error(Case::dataLengthExceedsMaximum, std::move(detail));
    error.m_answerStatus = status;
    return error;
}

// Each name is spelled as its enumerator, so renaming one means changing the text too.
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

// The codes have gaps, -1007 being followed by -1009, and so are written out one by one. -1 stands
// for unknown and for a value outside the enum alike.
int rawCode(URLError::Case errorCase)
{
    using Case = URLError::Case;
    switch (errorCase) {
    case Case::unknown:
        return -1;
    case Case::cancelled:
        return -999;
    case Case::badURL:
        return -1000;
    case Case::timedOut:
        return -1001;
    case Case::unsupportedURL:
        return -1002;
    case Case::cannotFindHost:
        return -1003;
    case Case::cannotConnectToHost:
        return -1004;
    case Case::networkConnectionLost:
        return -1005;
    case Case::dnsLookupFailed:
        return -1006;
    case Case::httpTooManyRedirects:
        return -1007;
    case Case::notConnectedToInternet:
        return -1009;
    case Case::badServerResponse:
        return -1011;
    case Case::cannotDecodeContentData:
        return -1016;
    case Case::internationalRoamingOff:
        return -1018;
    case Case::dataNotAllowed:
        return -1020;
    case Case::dataLengthExceedsMaximum:
        return -1103;
    case Case::secureConnectionFailed:
        return -1200;
    case Case::serverCertificateUntrusted:
        return -1202;
    }
    return -1;
}

std::optional<std::string> URLError::sentence() const
{
    namespace Errors = Strings::Errors;
    // Checked before the case, so an unanswered error with timedOut says that the answer was not
    // read, not that it took too long.
    if (m_unanswered) return std::string(Errors::answerNotRead());
    switch (m_case) {
    case Case::notConnectedToInternet:
    case Case::networkConnectionLost:
    case Case::dataNotAllowed:
    case Case::internationalRoamingOff:
        return std::string(Errors::noConnection());
    case Case::timedOut:
        return std::string(Errors::tookTooLong());
    case Case::cannotFindHost:
    case Case::cannotConnectToHost:
    case Case::dnsLookupFailed:
        return std::string(Errors::unreachable());
    case Case::secureConnectionFailed:
    case Case::serverCertificateUntrusted:
        return std::string(Errors::secureConnectionFailed());
    case Case::dataLengthExceedsMaximum:
        return std::string(Errors::answerTooLarge());
    case Case::badServerResponse:
    case Case::cannotDecodeContentData:
        return std::string(Errors::answerNotRead());
    // Reached by unknown, cancelled, badURL, unsupportedURL and httpTooManyRedirects. Because of
    // this default, a new case gets the general sentence with no compiler warning, and the result
    // holds a text on every path.
    default:
        return std::string(Errors::networkFailed());
    }
}

} // namespace tallisk
