/*
 * Turns a failed transfer's curl code into the error case that URLError carries, in one switch
 * without state. The network flag matters only for failures that being offline can also cause:
 * looking up or reaching the host, and an exchange that broke.
 */
#include "StoreAccess/Transport/Detail/CurlErrors.h"

namespace tallisk::detail {

URLError::Case urlErrorCase(CURLcode code, bool networkAvailable)
{
    using Case = URLError::Case;
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return networkAvailable ? Case::cannotFindHost : Case::notConnectedToInternet;
    case CURLE_COULDNT_CONNECT:
        return networkAvailable ? Case::cannotConnectToHost : Case::notConnectedToInternet;
    // The flag is not consulted here, so a proxy name that does not resolve gives this case even
    // when offline.
    case CURLE_COULDNT_RESOLVE_PROXY:
        return Case::dnsLookupFailed;
    case CURLE_OPERATION_TIMEDOUT:
        return Case::timedOut;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_HTTP3:
        return networkAvailable ? Case::networkConnectionLost : Case::notConnectedToInternet;
    case CURLE_WEIRD_SERVER_REPLY:
        return Case::badServerResponse;
    case CURLE_BAD_CONTENT_ENCODING:
        return Case::cannotDecodeContentData;
    case CURLE_FILESIZE_EXCEEDED:
        return Case::dataLengthExceedsMaximum;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return Case::unsupportedURL;
    case CURLE_URL_MALFORMAT:
        return Case::badURL;
    case CURLE_TOO_MANY_REDIRECTS:
        return Case::httpTooManyRedirects;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return Case::serverCertificateUntrusted;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
        return Case::secureConnectionFailed;
    // curl reports this when one of the transfer's callbacks asked it to stop.
    case CURLE_ABORTED_BY_CALLBACK:
        return Case::cancelled;
    // Codes not listed above land here, CURLE_OK included, so only a failed transfer's code
    // belongs in this function.
    default:
        return Case::unknown;
    }
}

} // namespace tallisk::detail
