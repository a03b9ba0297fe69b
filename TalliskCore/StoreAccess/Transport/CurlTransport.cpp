#include "StoreAccess/Transport/CurlTransport.h"

#include "StoreAccess/Transport/Detail/ContentDecoder.h"
#include "StoreAccess/Transport/Detail/CurlErrors.h"
#include "StoreAccess/Transport/URLError.h"
#include "Text/ASCIIText.h"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <utility>
#include <vector>

namespace tallisk {

namespace {

using SteadyClock = std::chrono::steady_clock;

// More hops than any store or service answer needs; beyond it the exchange fails as a loop.
constexpr long kMaxRedirects = 16;

struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

// More idle connections than a host's concurrent lines ever need; beyond them a finished
// exchange's connection is closed.
constexpr std::size_t kIdleSessionsPerOrigin = 4;

// "scheme://authority" of an address, lower-cased: the line that connections are kept for.
std::string originOf(std::string_view url)
{
    const auto scheme = url.find("://");
    if (scheme == std::string_view::npos) return lowercasedASCII(url);
    const auto end = url.find_first_of("/?#", scheme + 3);
    return lowercasedASCII(url.substr(0, end));
}

// Ties the easy handle to the multi handle for one exchange and parts them in the order curl asks.
class Attachment {
public:
    Attachment(CURLM* multi, CURL* easy) : m_multi(multi), m_easy(easy)
    {
        if (curl_multi_add_handle(multi, easy) != CURLM_OK)
            throw URLError(URLError::Case::unknown, "could not start the exchange");
    }
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;
    ~Attachment() { curl_multi_remove_handle(m_multi, m_easy); }

private:
    CURLM* m_multi;
    CURL* m_easy;
};

std::string_view trimmed(std::string_view text)
{
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// What one exchange gathers while curl runs it, on the calling thread.
struct Exchange {
    std::size_t maxBodyBytes = 0;
    bool bodyTooLarge = false;
    SteadyClock::time_point lastActivity = SteadyClock::now();
    curl_off_t downloaded = 0;
    curl_off_t uploaded = 0;
    // Whether the latest answer's head came to its blank line: a connection that closes inside the
    // head leaves curl content with what it has.
    bool headEnded = false;
    std::vector<std::pair<std::string, std::string>> headers; // of the latest answer only
    // Undoes the latest answer's Content-Encoding once its head ended; the client library passes
    // the bytes as they came, so that a compressed stream cut short is seen to be.
    std::unique_ptr<detail::ContentDecoder> decoder;
    bool undecodable = false;
    std::string body;
};

const std::string* headerValue(const Exchange& exchange, std::string_view name)
{
    for (const auto& [field, value] : exchange.headers)
        if (field == name) return &value;
    return nullptr;
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* context)
{
    auto& exchange = *static_cast<Exchange*>(context);
    std::size_t length = size * count;
    exchange.lastActivity = SteadyClock::now();
    // Returning short stops curl with a write error; nothing may throw through it.
    try {
        if (!exchange.decoder) exchange.decoder = std::make_unique<detail::ContentDecoder>("");
        if (!exchange.decoder->feed(std::string_view(data, length), exchange.body,
                                    exchange.maxBodyBytes)) {
            exchange.bodyTooLarge = true;
            return 0;
        }
    } catch (const URLError&) {
        exchange.undecodable = true;
        return 0;
    } catch (const std::exception&) {
        return 0;
    }
    return length;
}

std::size_t onHeaderLine(char* data, std::size_t size, std::size_t count, void* context)
{
    auto& exchange = *static_cast<Exchange*>(context);
    std::size_t length = size * count;
    exchange.lastActivity = SteadyClock::now();
    std::string_view line(data, length);
    if (line.starts_with("HTTP/")) {
        // A new answer begins (after a redirect or an interim 1xx): only the last one counts.
        exchange.headers.clear();
        exchange.body.clear();
        exchange.decoder.reset();
        exchange.headEnded = false;
        return length;
    }
    if (trimmed(line).empty()) {
        exchange.headEnded = true;
        const std::string* encoding = headerValue(exchange, "content-encoding");
        try {
            exchange.decoder = std::make_unique<detail::ContentDecoder>(encoding ? *encoding : "");
        } catch (const URLError&) {
            exchange.undecodable = true;
            return 0;
        } catch (const std::exception&) {
            return 0;
        }
        return length;
    }
    if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        if (!exchange.headers.empty()) {
            auto folded = trimmed(line);
            if (!folded.empty()) {
                auto& value = exchange.headers.back().second;
                value += ' ';
                value += folded;
            }
        }
        return length;
    }
    auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return length; // blank line or junk
    std::string name = lowercasedASCII(trimmed(line.substr(0, colon)));
    std::string value(trimmed(line.substr(colon + 1)));
    // A field sent more than once reads as one value, its values joined by ", ".
    auto same = std::find_if(exchange.headers.begin(), exchange.headers.end(),
                             [&](const auto& field) { return field.first == name; });
    if (same == exchange.headers.end())
        exchange.headers.emplace_back(std::move(name), std::move(value));
    else
        same->second += ", " + value;
    return length;
}

int onProgress(void* context, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded)
{
    auto& exchange = *static_cast<Exchange*>(context);
    if (downloaded != exchange.downloaded || uploaded != exchange.uploaded) {
        exchange.downloaded = downloaded;
        exchange.uploaded = uploaded;
        exchange.lastActivity = SteadyClock::now();
    }
    return 0;
}

bool holdsLineBreak(std::string_view text)
{
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

HeaderList headerList(const HTTPHeaders& headers)
{
    HeaderList list;
    bool expectGiven = false;
    auto append = [&](const std::string& line) {
        curl_slist* grown = curl_slist_append(list.get(), line.c_str());
        if (grown == nullptr) throw std::bad_alloc();
        if (list.get() == nullptr) list.reset(grown);
    };
    for (const auto& [name, value] : headers) {
        // A line break would let a value smuggle further fields or a second request.
        if (name.empty() || holdsLineBreak(name) || holdsLineBreak(value) ||
            name.find(':') != std::string::npos)
            throw URLError(URLError::Case::badURL, "a header field cannot be sent as given");
        if (lowercasedASCII(name) == "expect") expectGiven = true;
        // curl's way of sending a field with an empty value is "Name;".
        append(value.empty() ? name + ";" : name + ": " + value);
    }
    // curl would otherwise hold back large bodies waiting for a "100 Continue".
    if (!expectGiven) append("Expect:");
    return list;
}

template <typename Value> void setOption(CURL* easy, CURLoption option, Value value)
{
    if (curl_easy_setopt(easy, option, value) != CURLE_OK)
        throw URLError(URLError::Case::unknown, "the client library refused a setting");
}

long milliseconds(std::chrono::duration<double> seconds)
{
    double ms = std::clamp(seconds.count() * 1000.0, 1.0, 1e12);
    return static_cast<long>(ms);
}

bool hasDefaultRoute()
{
    std::ifstream ipv4("/proc/net/route");
    std::string line;
    std::getline(ipv4, line); // column titles
    while (std::getline(ipv4, line)) {
        std::istringstream fields(line);
        std::string interface, destination, gateway, flags, refCount, use, metric, mask;
        fields >> interface >> destination >> gateway >> flags >> refCount >> use >> metric >> mask;
        if (interface != "lo" && destination == "00000000" && mask == "00000000") return true;
    }
    std::ifstream ipv6("/proc/net/ipv6_route");
    while (std::getline(ipv6, line)) {
        std::istringstream fields(line);
        std::string destination, prefixLength, source, sourceLength, nextHop, metric, refCount, use,
            flags, interface;
        fields >> destination >> prefixLength >> source >> sourceLength >> nextHop >> metric >>
            refCount >> use >> flags >> interface;
        // The kernel lists an "unreachable" default on lo; only a real interface's counts.
        if (interface != "lo" && prefixLength == "00" && destination == std::string(32, '0'))
            return true;
    }
    return false;
}

bool hasOutsideAddress()
{
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return true; // cannot tell: do not claim the machine is offline
    std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> list(first, freeifaddrs);
    for (ifaddrs* entry = first; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr || !(entry->ifa_flags & IFF_UP) ||
            (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        if (entry->ifa_addr->sa_family == AF_INET) return true;
        if (entry->ifa_addr->sa_family == AF_INET6) {
            const auto* address = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
            if (!IN6_IS_ADDR_LINKLOCAL(&address->sin6_addr)) return true;
        }
    }
    return false;
}

bool isWebAddress(std::string_view url)
{
    std::string start = lowercasedASCII(url.substr(0, 8));
    return start.starts_with("http://") || start.starts_with("https://");
}

bool isLoopbackHost(std::string_view host)
{
    std::string name = lowercasedASCII(host);
    return name == "localhost" || name.ends_with(".localhost") || name.starts_with("127.") ||
           name == "::1";
}

void initialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The rule that sends every connection to "host:port" instead of the address's own.
HeaderList connectToRule(const std::string& hostAndPort)
{
    HeaderList rule(curl_slist_append(nullptr, ("::" + hostAndPort).c_str()));
    if (!rule) throw std::bad_alloc();
    return rule;
}

// Everything but the method: where to, which protocols, TLS, limits, and the exchange that
// gathers the answer. `headers` and `connectTo` (may be null) must outlive the exchange.
void setTransferOptions(CURL* handle, const HTTPRequest& request, Exchange& exchange,
                        std::chrono::duration<double> resourceTimeout, curl_slist* headers,
                        curl_slist* connectTo)
{
    setOption(handle, CURLOPT_URL, request.url.c_str());
    setOption(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    setOption(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    setOption(handle, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    setOption(handle, CURLOPT_PATH_AS_IS, request.pathAsIs ? 1L : 0L);
    setOption(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    setOption(handle, CURLOPT_NOSIGNAL, 1L);
    setOption(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    setOption(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // Every encoding the decoder knows is asked for, and undone by it rather than by curl, which
    // takes a compressed stream that stops short for a whole body.
    setOption(handle, CURLOPT_ACCEPT_ENCODING, detail::ContentDecoder::kAccepted);
    setOption(handle, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    setOption(handle, CURLOPT_TIMEOUT_MS, milliseconds(resourceTimeout));
    setOption(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(exchange.maxBodyBytes));
    setOption(handle, CURLOPT_HTTPHEADER, headers);
    setOption(handle, CURLOPT_WRITEFUNCTION, &onBody);
    setOption(handle, CURLOPT_WRITEDATA, static_cast<void*>(&exchange));
    setOption(handle, CURLOPT_HEADERFUNCTION, &onHeaderLine);
    setOption(handle, CURLOPT_HEADERDATA, static_cast<void*>(&exchange));
    setOption(handle, CURLOPT_NOPROGRESS, 0L);
    setOption(handle, CURLOPT_XFERINFOFUNCTION, &onProgress);
    setOption(handle, CURLOPT_XFERINFODATA, static_cast<void*>(&exchange));
    if (connectTo != nullptr) setOption(handle, CURLOPT_CONNECT_TO, connectTo);
}

// A request whose replay could do its work twice (a second reply, a second mail).
bool isNonIdempotent(std::string_view method)
{
    return method == "POST" || method == "PATCH";
}

// The method, and the body when there is one (a POST without one sends an empty body).
void setMethodAndBody(CURL* handle, const HTTPRequest& request)
{
    // curl sends a request again on a new connection, unasked, when a reused one closes before
    // any answer; the server may well have done the work by then. A fresh connection is never
    // retried that way, so such a request goes out once per call.
    if (isNonIdempotent(request.method)) setOption(handle, CURLOPT_FRESH_CONNECT, 1L);
    if (request.method == "HEAD") {
        setOption(handle, CURLOPT_NOBODY, 1L);
    } else if (request.method != "GET" && request.method != "POST") {
        setOption(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    } else if (request.method == "GET" && request.body) {
        setOption(handle, CURLOPT_CUSTOMREQUEST, "GET");
    }
    if (request.body) {
        setOption(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                  static_cast<curl_off_t>(request.body->size()));
        setOption(handle, CURLOPT_POSTFIELDS, request.body->data());
    } else if (request.method == "POST") {
        setOption(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t{0});
        setOption(handle, CURLOPT_POSTFIELDS, "");
    }
}

// Runs the exchange to its end on this thread and answers curl's result. Throws URLError
// `cancelled` when the caller stops, and `timedOut` once nothing moved for `idleLimit`.
CURLcode perform(CURLM* multi, CURL* easy, Exchange& exchange,
                 std::chrono::duration<double> idleLimit, const std::stop_token& stop)
{
    using Case = URLError::Case;
    Attachment attachment(multi, easy);
    // Wakes the wait below at once when the caller stops; curl_multi_wakeup may be called from
    // any thread.
    std::stop_callback wakeOnStop(stop, [multi] { curl_multi_wakeup(multi); });
    exchange.lastActivity = SteadyClock::now();
    while (true) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK)
            throw URLError(Case::unknown, "the exchange could not go on");
        if (running == 0) break;
        if (stop.stop_requested()) throw URLError(Case::cancelled);
        auto idle = SteadyClock::now() - exchange.lastActivity;
        if (idle >= idleLimit) throw URLError(Case::timedOut, "no data within the idle limit");
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(idleLimit - idle);
        int waitMs = static_cast<int>(std::clamp<std::int64_t>(left.count() + 1, 1, 250));
        curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
    }

    CURLcode result = CURLE_OK;
    int remaining = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &remaining))
        if (message->msg == CURLMSG_DONE) result = message->data.result;
    return result;
}

long responseCode(CURL* easy)
{
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

// Whether a POST or PATCH went out whole: from then on the server may have done its work, however
// its answer then fails to come whole.
bool wentOutWhole(CURL* easy, const HTTPRequest& request, const Exchange& exchange)
{
    if (!isNonIdempotent(request.method)) return false;
    curl_off_t pretransfer = 0;
    curl_easy_getinfo(easy, CURLINFO_PRETRANSFER_TIME_T, &pretransfer);
    // The progress meter may not have seen the last bytes go out before the connection broke.
    curl_off_t uploaded = 0;
    curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &uploaded);
    const auto bodySize = static_cast<curl_off_t>(request.body ? request.body->size() : 0);
    return pretransfer > 0 && std::max(uploaded, exchange.uploaded) >= bodySize;
}

// The final status that came before the answer broke off; none before one came (an interim 1xx
// is no answer).
std::optional<int> statusBeforeBreak(CURL* easy)
{
    const long status = responseCode(easy);
    if (status < 200 || status > 999) return std::nullopt;
    return static_cast<int>(status);
}

// The caller stopped the exchange. Once a POST or PATCH went out whole the server may have done its
// work all the same, so the stop reads as an unanswered call, whose callers keep what may have
// been done (a code that may be on its way, a reply that may be posted) for the next start.
URLError cancellation(CURL* easy, const HTTPRequest& request, const Exchange& exchange)
{
    using Case = URLError::Case;
    if (wentOutWhole(easy, request, exchange))
        return URLError::unanswered("stopped after the request went out", Case::cancelled,
                                    statusBeforeBreak(easy));
    return URLError(Case::cancelled);
}

// Why an exchange that curl ended with `result` gave no answer. `target` is the host connected to;
// `networkAvailable` tells, for a host that could not be resolved or reached or a connection that
// broke, whether the machine was offline.
URLError failure(CURLcode result, CURL* easy, const HTTPRequest& request, const Exchange& exchange,
                 const std::stop_token& stop, std::string_view target,
                 const std::function<bool(std::string_view)>& networkAvailable)
{
    using Case = URLError::Case;
    const long status = responseCode(easy);
    const auto answered = status > 0 ? std::optional<int>(static_cast<int>(status)) : std::nullopt;
    const bool tooLarge = exchange.bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED;
    if (stop.stop_requested() && !tooLarge) return cancellation(easy, request, exchange);
    // With a redirect in hand, an unsupported protocol is where it pointed; without any answer,
    // it is curl refusing a reply that is not HTTP.
    const bool notHTTP = result == CURLE_UNSUPPORTED_PROTOCOL && (status < 300 || status > 399);
    // Once a POST or PATCH went out whole the server may have done its work, however its answer
    // then fails: cut, reset, late, too large, a head curl refuses or a body it cannot decode.
    if (wentOutWhole(easy, request, exchange)) {
        Case errorCase = detail::urlErrorCase(result, true);
        if (tooLarge) errorCase = Case::dataLengthExceedsMaximum;
        if (notHTTP) errorCase = Case::badServerResponse;
        if (exchange.undecodable) errorCase = Case::cannotDecodeContentData;
        return URLError::unanswered(curl_easy_strerror(result), errorCase, statusBeforeBreak(easy));
    }
    if (tooLarge)
        return URLError::tooLarge("more than " + std::to_string(exchange.maxBodyBytes) + " bytes",
                                  answered);
    if (notHTTP) return URLError(Case::badServerResponse, curl_easy_strerror(result));
    if (exchange.undecodable)
        return URLError(Case::cannotDecodeContentData, "a body that cannot be decoded");
    // A connection that closed, reset or broke under the answer.
    const bool lost = detail::urlErrorCase(result, true) == Case::networkConnectionLost;
    bool online = true;
    if (result == CURLE_COULDNT_RESOLVE_HOST || result == CURLE_COULDNT_CONNECT || lost)
        online = networkAvailable(target);
    // The request went out and the connection ended before a status line: on an online machine
    // the server closed without answering, which is no loss of the network.
    if ((result == CURLE_GOT_NOTHING || result == CURLE_RECV_ERROR) && status == 0 && online)
        return URLError::unanswered(curl_easy_strerror(result));
    return URLError(detail::urlErrorCase(result, online), curl_easy_strerror(result));
}

} // namespace

// The idle sessions, per origin; any thread takes and gives back.
class CurlTransport::Sessions {
public:
    // The pair one exchange runs on. The multi handle owns the connection cache, so a session
    // keeps its connections open between exchanges as long as it lives.
    struct Session {
        Session() : easy(curl_easy_init()), multi(curl_multi_init()) {}
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;
        ~Session()
        {
            if (multi != nullptr) curl_multi_cleanup(multi);
            if (easy != nullptr) curl_easy_cleanup(easy);
        }
        CURL* easy;
        CURLM* multi;
    };

    std::unique_ptr<Session> take(const std::string& origin)
    {
        {
            std::lock_guard lock(m_lock);
            auto& idle = m_idle[origin];
            if (!idle.empty()) {
                auto session = std::move(idle.back());
                idle.pop_back();
                return session;
            }
        }
        auto session = std::make_unique<Session>();
        if (session->easy == nullptr || session->multi == nullptr)
            throw URLError(URLError::Case::unknown, "could not start the exchange");
        return session;
    }

    // Only after a sound exchange: the options it set point at memory of the finished call.
    void giveBack(const std::string& origin, std::unique_ptr<Session> session)
    {
        curl_easy_reset(session->easy);
        std::lock_guard lock(m_lock);
        auto& idle = m_idle[origin];
        if (idle.size() < kIdleSessionsPerOrigin) idle.push_back(std::move(session));
    }

private:
    std::mutex m_lock;
    std::map<std::string, std::vector<std::unique_ptr<Session>>> m_idle;
};

CurlTransport::CurlTransport(Seconds timeout, std::optional<Seconds> resourceTimeout)
    : CurlTransport(Options{.timeout = timeout,
                            .resourceTimeout = resourceTimeout,
                            .maxBodyBytes = kDefaultMaxBodyBytes,
                            .connectTo = std::nullopt,
                            .networkAvailable = {}})
{
}

CurlTransport::CurlTransport(Options options)
    : m_timeout(options.timeout), m_resourceTimeout(options.resourceTimeout.value_or(std::max(
                                      Seconds(4 * options.timeout.count()), Seconds(120.0)))),
      m_maxBodyBytes(options.maxBodyBytes), m_connectTo(std::move(options.connectTo)),
      m_networkAvailable(std::move(options.networkAvailable)),
      m_sessions(std::make_unique<Sessions>())
{
    if (!m_networkAvailable) m_networkAvailable = &CurlTransport::machineLooksOnline;
    initialiseCurlOnce();
}

CurlTransport::~CurlTransport() = default;

bool CurlTransport::machineLooksOnline(std::string_view host)
{
    return isLoopbackHost(host) || (hasDefaultRoute() && hasOutsideAddress());
}

HTTPResponse CurlTransport::send(const HTTPRequest& request, std::stop_token stop)
{
    using Case = URLError::Case;
    if (stop.stop_requested()) throw URLError(Case::cancelled);
    // Only the web is spoken here: no file, mail or other address ever reaches the client library.
    if (!isWebAddress(request.url)) throw URLError(Case::unsupportedURL, "not an http(s) address");

    // A throw below drops the session, and with it any connection the failure may have spoilt.
    const std::string origin = originOf(request.url);
    auto session = m_sessions->take(origin);
    CURL* easy = session->easy;
    const HeaderList headers = headerList(request.headers);
    const HeaderList connectTo = m_connectTo ? connectToRule(*m_connectTo) : HeaderList();
    Exchange exchange;
    exchange.maxBodyBytes = std::min(m_maxBodyBytes, request.maxBodyBytes.value_or(m_maxBodyBytes));
    setTransferOptions(easy, request, exchange, m_resourceTimeout, headers.get(), connectTo.get());
    setMethodAndBody(easy, request);

    CURLcode result = CURLE_OK;
    try {
        result = perform(session->multi, easy, exchange, m_timeout, stop);
    } catch (const URLError& error) {
        if (error.errorCase() == Case::timedOut && wentOutWhole(easy, request, exchange))
            throw URLError::unanswered(error.detail(), Case::timedOut, statusBeforeBreak(easy));
        if (error.errorCase() == Case::cancelled) throw cancellation(easy, request, exchange);
        throw;
    }
    const std::string target =
        m_connectTo ? m_connectTo->substr(0, m_connectTo->rfind(':')) : request.host();
    if (result != CURLE_OK)
        throw failure(result, easy, request, exchange, stop, target, m_networkAvailable);
    const long status = responseCode(easy);
    if (status < 100 || status > 999) {
        if (wentOutWhole(easy, request, exchange))
            throw URLError::unanswered("no HTTP status in the answer", Case::badServerResponse);
        throw URLError(Case::badServerResponse, "no HTTP status in the answer");
    }
    // curl takes a close inside the head as the answer's end: what came is no whole answer.
    if (!exchange.headEnded)
        throw failure(CURLE_PARTIAL_FILE, easy, request, exchange, stop, target,
                      m_networkAvailable);
    // The framing may be whole (a Content-Length that matches, a whole chunked body, a close)
    // while the compressed stream inside it stops short: what decoded is no whole answer.
    if (exchange.decoder && !exchange.decoder->complete()) {
        const std::string detail = "the compressed body stops before its end";
        if (wentOutWhole(easy, request, exchange))
            throw URLError::unanswered(detail, Case::cannotDecodeContentData,
                                       statusBeforeBreak(easy));
        throw URLError(Case::cannotDecodeContentData, detail);
    }
    m_sessions->giveBack(origin, std::move(session));
    return HTTPResponse(static_cast<int>(status), exchange.headers, std::move(exchange.body));
}

} // namespace tallisk
