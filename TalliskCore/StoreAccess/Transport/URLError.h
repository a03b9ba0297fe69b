#pragma once

#include "Base/TalliskError.h"

#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

// Why an HTTP exchange brought no answer. The retry policy and the fetcher decide on the case:
// `cannotFindHost`, `dnsLookupFailed`, `cannotConnectToHost`, `networkConnectionLost` and
// `timedOut` mean the host is unreachable; `notConnectedToInternet`, `dataNotAllowed` and
// `internationalRoamingOff` mean the machine itself has no usable network.
class URLError final : public TalliskError {
public:
    enum class Case {
        unknown,
        cancelled,
        badURL,
        timedOut,
        unsupportedURL,
        cannotFindHost,
        cannotConnectToHost,
        networkConnectionLost,
        dnsLookupFailed,
        httpTooManyRedirects,
        notConnectedToInternet,
        badServerResponse,
        cannotDecodeContentData,
        dataLengthExceedsMaximum,
        secureConnectionFailed,
        serverCertificateUntrusted,
        dataNotAllowed,
        internationalRoamingOff,
    };

    // `detail` says more for logs (the client library's own words); it never holds a header value
    // or a full address, which may carry secrets.
    explicit URLError(Case errorCase, std::string detail = {});

    // A request the server took whole and whose answer never came whole and well-formed: it may
    // have done the request's work. `networkConnectionLost` when the connection closed or broke
    // before the answer's end, `timedOut` when the answer did not come in time,
    // `badServerResponse` or `cannotDecodeContentData` for a head or a body that could not be
    // read, `dataLengthExceedsMaximum` for one too long to take. `status` is the answer's
    // status line's code, when one came before the answer broke off. Such a request is never sent
    // again by the transport; whether to ask again is the caller's call.
    static URLError unanswered(std::string detail = {},
                               Case errorCase = Case::networkConnectionLost,
                               std::optional<int> status = std::nullopt);
    // An answer whose body was longer than the exchange takes (`dataLengthExceedsMaximum`);
    // `status` is its status line's code, when one came.
    static URLError tooLarge(std::string detail = {}, std::optional<int> status = std::nullopt);

    Case errorCase() const noexcept { return m_case; }
    const std::string& detail() const noexcept { return m_detail; }
    bool isUnanswered() const noexcept { return m_unanswered; }
    // The status of the answer that a `tooLarge` or an unanswered error cut off, when its status
    // line came; none for every other error.
    const std::optional<int>& answerStatus() const noexcept { return m_answerStatus; }

    // "no connection", "the server took too long to answer", "the server’s answer couldn’t be
    // read" (an unanswered request, or an answer that is no HTTP or cannot be decoded), "the
    // server’s answer was too large", ... by case; the cases without a sentence of their own read
    // "the network failed", never with a raw code.
    std::optional<std::string> sentence() const override;

private:
    Case m_case;
    std::string m_detail;
    bool m_unanswered = false;
    std::optional<int> m_answerStatus;
};

// The case's name as written above ("timedOut", "cannotFindHost", ...).
std::string_view caseName(URLError::Case errorCase);
// The URL loading system's number for the case (-1001 for `timedOut`, ...), shown in the
// sentence of the cases that have no sentence of their own.
int rawCode(URLError::Case errorCase);

} // namespace tallisk
