/*
 * Runs the libcurl transport against loopback servers and checks what goes out, what comes back
 * and which URLError a failed exchange turns into. LoopbackServer gives scripted answers with
 * delays and cuts, while UnansweringServer and GarbageServer close early or send malformed bytes.
 * Many tests turn on whether a request that changes something went out whole, because such a
 * failure must read as unanswered and must not be sent again. The last table checks the mapping
 * from curl codes to error cases without any network.
 */
#include "StoreAccess/Transport/CurlTransport.h"

#include "StoreAccess/Transport/Detail/CurlErrors.h"
#include "StoreAccess/Transport/LocalTransport.h"
#include "StoreAccess/Transport/URLError.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackSocket.h"
#include "Support/Printers.h"
#include "Support/BrokenAnswers.h"
#include "Support/CompressedBodies.h"
#include "Support/UnansweringServer.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <future>
#include <set>
#include <thread>
#include <tuple>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackServer;
using Answer = LoopbackServer::Answer;

// Runs an exchange that is expected to fail and returns only the error case. Tests that also need
// the status, the sentence or the unanswered flag catch the URLError themselves. Any other
// exception passes through and fails the test.
URLError::Case failureOf(CurlTransport& transport, const HTTPRequest& request,
                         std::stop_token stop = {})
{
    try {
        transport.send(request, stop);
    } catch (const URLError& error) {
        return error.errorCase();
    }
    // ADD_FAILURE records the failure without leaving the function, so a value must still be
    // returned; a caller expecting another case then reports a mismatch as well.
    ADD_FAILURE() << "the exchange did not fail";
    return URLError::Case::unknown;
}

// Answers one connection with bytes that are no HTTP answer, then closes it.
class GarbageServer {
public:
    GarbageServer()
    {
        const auto listening = testing::LoopbackSocket::bound(true, 1);
        m_socket = listening.socket;
        m_port = listening.port;
        // The thread starts last because it reads m_socket through this, so the socket has to be
        // set before it runs.
        m_thread = std::thread([this] {
            int client = ::accept(m_socket, nullptr, nullptr);
            // The accept also returns with an error when the destructor shuts the socket before a
            // client has connected.
            if (client < 0) return;
            char buffer[4096];
            // The request is read before closing, since closing a socket with unread bytes can
            // reset the connection and lose the reply on its way. What it says does not matter.
            [[maybe_unused]] auto received = ::recv(client, buffer, sizeof buffer, 0);
            std::string_view reply = "SSH-2.0-nothing to see\r\n\r\n";
            // MSG_NOSIGNAL turns a write to a connection the client already closed into an error
            // code; a SIGPIPE would end the whole test program.
            [[maybe_unused]] auto sent = ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(client);
        });
    }
    ~GarbageServer()
    {
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
        // The shutdown wakes an accept that is still waiting, so this join can finish. Destroying
        // a thread that was not joined would call std::terminate.
        m_thread.join();
    }
    int port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
    std::thread m_thread;
};

struct TimeoutCase {
    const char* name;
    double timeout;
    // Empty leaves the choice of the overall limit to the transport.
    std::optional<double> resourceTimeout;
    double expected;
};
void PrintTo(const TimeoutCase& c, std::ostream* os)
{
    *os << c.name;
}

class ResourceTimeout : public ::testing::TestWithParam<TimeoutCase> {};

TEST_P(ResourceTimeout, defaultsToFourTimesTheIdleLimitButAtLeastTwoMinutes)
{
    const auto& c = GetParam();
    std::optional<CurlTransport::Seconds> resource;
    // The optional stays empty for a row without an overall limit, which is how the constructor is
    // asked for its default.
    if (c.resourceTimeout) resource = CurlTransport::Seconds(*c.resourceTimeout);
    CurlTransport transport(CurlTransport::Seconds(c.timeout), resource);
    EXPECT_DOUBLE_EQ(transport.resourceTimeout().count(), c.expected);
    EXPECT_DOUBLE_EQ(transport.timeout().count(), c.timeout);
}

// An idle limit of 10 s gives 4 × 10 = 40, below the floor, so 120 holds; 45 s gives 180, which is
// above it. An explicit 20 is taken as it is, although it lies under the floor.
INSTANTIATE_TEST_SUITE_P(Cases, ResourceTimeout,
                         ::testing::Values(TimeoutCase{"short", 10, std::nullopt, 120},
                                           TimeoutCase{"long", 45, std::nullopt, 180},
                                           TimeoutCase{"explicit", 10, 20, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// GoogleTest builds a new fixture for each test, so the request log starts empty and no connection
// carries over. Members are destroyed in reverse order, which ends the transport before the server
// it talks to.
class CurlTransportExchange : public ::testing::Test {
protected:
    std::string url(std::string_view path) const { return server.baseURL() + std::string(path); }

    LoopbackServer server;
    CurlTransport transport{5s};
};

// A 404 or 503 is an answer, not a failure: send returns it with its body and headers, and throws
// only when the exchange itself goes wrong. Header names are looked up in lower case however the
// server wrote them.
TEST_F(CurlTransportExchange, errorStatusesComeBackAsAnswersWithLowerCasedHeaderNames)
{
    server.on("GET", "*", "/missing", Answer::text("gone", 404));
    Answer unavailable = Answer::text("later", 503);
    unavailable.headers = {{"Retry-After", "120"}, {"X-Trace", "a"}};
    server.on("GET", "*", "/busy", unavailable);

    HTTPResponse missing = transport.send(HTTPRequest(url("/missing")));
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "gone");
    EXPECT_EQ(missing.headers.at("content-type"), "text/plain; charset=utf-8");

    HTTPResponse busy = transport.send(HTTPRequest(url("/busy")));
    EXPECT_EQ(busy.status, 503);
    EXPECT_EQ(busy.headers.at("retry-after"), "120");
    EXPECT_EQ(busy.headers.at("x-trace"), "a");
}

TEST_F(CurlTransportExchange, sendsMethodHeadersAndBodyAsGiven)
{
    server.on("POST", "*", "/token", Answer::text("{}"));
    server.on("PATCH", "*", "/apps/1", Answer::text("{}"));
    // The scripted answer has a body, but an answer to HEAD carries none, so the response below
    // must be empty and the exchange must not wait for those bytes.
    server.on("HEAD", "*", "/probe", Answer::text("ignored"));

    transport.send(HTTPRequest(
        url("/token?x=1"), "POST",
        {{"Content-Type", "application/x-www-form-urlencoded"}, {"Authorization", "Bearer secret"}},
        "grant_type=a&assertion=b"));
    transport.send(
        HTTPRequest(url("/apps/1"), "PATCH", {{"Content-Type", "application/json"}}, R"({"a":1})"));
    HTTPResponse head = transport.send(HTTPRequest(url("/probe"), "HEAD"));

    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/token?x=1");
    EXPECT_EQ(requests[0].body, "grant_type=a&assertion=b");
    EXPECT_EQ(requests[0].headers.at("authorization"), "Bearer secret");
    // libcurl can add an Expect header to a request with a body on its own, and then wait for the
    // server's go-ahead; none may reach the server.
    EXPECT_EQ(requests[0].headers.count("expect"), 0u);
    EXPECT_EQ(requests[1].method, "PATCH");
    EXPECT_EQ(requests[1].body, R"({"a":1})");
    EXPECT_EQ(requests[2].method, "HEAD");
    EXPECT_EQ(head.status, 200);
    EXPECT_TRUE(head.body.empty());
}

// The two paths answer with different bodies, so the body shows which path was asked for. By
// default libcurl shortens /apps/x/../edits to /apps/edits before sending; with pathAsIs the
// server sees the path as written.
TEST_F(CurlTransportExchange, dotSegmentsAreRemovedUnlessThePathGoesAsIs)
{
    server.on("GET", "*", "/apps/edits", Answer::text("climbed"));
    server.on("GET", "*", "/apps/x/../edits", Answer::text("as written"));

    EXPECT_EQ(transport.send(HTTPRequest(url("/apps/x/../edits"))).body, "climbed");
    HTTPRequest asIs(url("/apps/x/../edits"));
    asIs.pathAsIs = true;
    EXPECT_EQ(transport.send(asIs).body, "as written");
    EXPECT_EQ(server.requests().back().target, "/apps/x/../edits");
}

TEST_F(CurlTransportExchange, keepsNoCookieAndServesNothingFromACache)
{
    Answer answer = Answer::text("page");
    answer.headers = {{"Set-Cookie", "session=abc; Path=/"}, {"Cache-Control", "max-age=3600"}};
    server.on("GET", "*", "/page", answer);

    transport.send(HTTPRequest(url("/page")));
    transport.send(HTTPRequest(url("/page")));

    auto requests = server.requests();
    // Two logged requests prove that the second page came from the server, although the first
    // answer allowed an hour of caching. The missing cookie header shows that the session cookie
    // was dropped.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].headers.count("cookie"), 0u);
}

// A relative Location is resolved against the first address and followed. A redirect to a file
// address is refused like a file or ftp address asked for directly, so a server cannot steer the
// transport to local files.
TEST_F(CurlTransportExchange, followsRedirectsWithinHttpOnly)
{
    Answer moved = Answer::withStatus(302);
    moved.headers = {{"Location", "/final"}};
    server.on("GET", "*", "/start", moved);
    server.on("GET", "*", "/final", Answer::text("arrived"));
    Answer elsewhere = Answer::withStatus(301);
    elsewhere.headers = {{"Location", "file:///etc/hostname"}};
    server.on("GET", "*", "/escape", elsewhere);

    HTTPResponse followed = transport.send(HTTPRequest(url("/start")));
    EXPECT_EQ(followed.status, 200);
    EXPECT_EQ(followed.body, "arrived");

    EXPECT_EQ(failureOf(transport, HTTPRequest(url("/escape"))), URLError::Case::unsupportedURL);
    EXPECT_EQ(failureOf(transport, HTTPRequest("file:///etc/hostname")),
              URLError::Case::unsupportedURL);
    EXPECT_EQ(failureOf(transport, HTTPRequest("ftp://127.0.0.1/x")),
              URLError::Case::unsupportedURL);
}

// Sent as it stands, the value would end its own line and start a second header, X-Other. The
// empty request log shows that nothing reached the server before the refusal.
TEST_F(CurlTransportExchange, aHeaderValueWithALineBreakIsRefusedBeforeSending)
{
    HTTPRequest smuggling(url("/x"), "GET", {{"X-Note", "a\r\nX-Other: b"}});
    EXPECT_EQ(failureOf(transport, smuggling), URLError::Case::badURL);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(CurlTransportExchange, aClosedPortCannotBeConnectedUnlessTheMachineIsOffline)
{
    const testing::ClosedPort closed;
    HTTPRequest request("http://127.0.0.1:" + std::to_string(closed.port()) + "/");
    EXPECT_EQ(failureOf(transport, request), URLError::Case::cannotConnectToHost);

    // The same refused connection is read differently once the callback reports no network: the
    // blame moves from the host to the machine's own connection.
    CurlTransport offline(
        CurlTransport::Options{.timeout = 5s,
                               .resourceTimeout = std::nullopt,
                               .maxBodyBytes = 1 << 20,
                               .connectTo = std::nullopt,
                               .networkAvailable = [](std::string_view) { return false; }});
    EXPECT_EQ(failureOf(offline, request), URLError::Case::notConnectedToInternet);
}

TEST_F(CurlTransportExchange, anAnswerThatIsNotHTTPIsABadServerResponse)
{
    GarbageServer garbage;
    HTTPRequest request("http://127.0.0.1:" + std::to_string(garbage.port()) + "/");
    // The reply does not begin with an HTTP status line, so it must not pass for an answer with an
    // odd body.
    EXPECT_EQ(failureOf(transport, request), URLError::Case::badServerResponse);
}

// Only 1,000 of the 4,000 bytes arrive before the server closes. The part that came must not be
// returned as if it were the whole body.
TEST_F(CurlTransportExchange, aConnectionClosedMidBodyIsLost)
{
    Answer cut = Answer::text(std::string(4000, 'x'));
    cut.pauseAfter = 1000;
    cut.closeAtPause = true;
    server.on("GET", "*", "/cut", cut);
    EXPECT_EQ(failureOf(transport, HTTPRequest(url("/cut"))),
              URLError::Case::networkConnectionLost);
}

// The cap applies to decoded bytes. The 200,000 zeros shrink to a tiny fraction of the 10,000
// allowed, so a check on the bytes received would let them through.
TEST_F(CurlTransportExchange, anAnswerBeyondTheCapFailsEvenWhenItArrivesCompressed)
{
    CurlTransport capped(CurlTransport::Options{.timeout = 5s,
                                                .resourceTimeout = std::nullopt,
                                                .maxBodyBytes = 10'000,
                                                .connectTo = std::nullopt,
                                                .networkAvailable = {}});
    server.on("GET", "*", "/big", Answer::text(std::string(20'000, 'x')));
    std::string plain(200'000, '\0');
    // compressBound gives the largest size the result can have. compress2 reads that as the room
    // available and overwrites it with the length used, hence the resize afterwards.
    uLongf packedLength = compressBound(plain.size());
    std::string packed(packedLength, '\0');
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(packed.data()), &packedLength,
                        reinterpret_cast<const Bytef*>(plain.data()), plain.size(), 9),
              Z_OK);
    packed.resize(packedLength);
    Answer bomb = Answer::text(packed);
    bomb.headers = {{"Content-Encoding", "deflate"}};
    server.on("GET", "*", "/bomb", bomb);
    // Exactly 10,000 bytes must still pass, which fixes the cap as inclusive.
    server.on("GET", "*", "/small", Answer::text(std::string(10'000, 'y')));

    EXPECT_EQ(failureOf(capped, HTTPRequest(url("/big"))),
              URLError::Case::dataLengthExceedsMaximum);
    EXPECT_EQ(failureOf(capped, HTTPRequest(url("/bomb"))),
              URLError::Case::dataLengthExceedsMaximum);
    EXPECT_EQ(capped.send(HTTPRequest(url("/small"))).body.size(), 10'000u);

    // The status line came before the body ran over: a caller that reads no body still has it.
    server.on("GET", "*", "/bigError", Answer::text(std::string(20'000, 'x'), 503));
    for (const auto& [path, status] : {std::pair{"/big", 200}, std::pair{"/bigError", 503}}) {
        try {
            capped.send(HTTPRequest(url(path)));
            ADD_FAILURE() << path << " did not fail";
        } catch (const URLError& error) {
            EXPECT_EQ(error.answerStatus(), status) << path;
            // This failure has its own sentence, apart from the one for an answer that couldn't be
            // read.
            EXPECT_EQ(error.sentence(), "the server’s answer was too large");
        }
    }
}

// Each of the two limits is tested with the other set too long to matter. The first answer sends
// nothing for 5 s; the second sends 10 bytes and then pauses.
TEST_F(CurlTransportExchange, silenceBeyondTheIdleLimitOrALongExchangeTimesOut)
{
    Answer silent = Answer::text("late");
    silent.stall = 5s;
    server.on("GET", "*", "/silent", silent);
    Answer dribble = Answer::text(std::string(100, 'd'));
    dribble.pauseAfter = 10;
    dribble.pause = 5s;
    server.on("GET", "*", "/dribble", dribble);

    // Only the idle limit of 0.3 s can end this exchange, as the overall limit is 10 s.
    CurlTransport impatient(CurlTransport::Seconds(0.3), CurlTransport::Seconds(10));
    EXPECT_EQ(failureOf(impatient, HTTPRequest(url("/silent"))), URLError::Case::timedOut);

    // Now the overall limit of 0.3 s ends it, long before 5 s of silence have passed.
    CurlTransport shortLived(CurlTransport::Seconds(5), CurlTransport::Seconds(0.3));
    EXPECT_EQ(failureOf(shortLived, HTTPRequest(url("/dribble"))), URLError::Case::timedOut);
}

// A POST the server took whole and never answered in time may have done its work: it fails as
// unanswered, so that no caller takes it for a request that never arrived. So does one whose
// status line came and whose body then stalled. A read stays a plain timeout.
TEST_F(CurlTransportExchange, aPostWhoseAnswerTimesOutIsUnanswered)
{
    Answer silent = Answer::text("late");
    silent.stall = 5s;
    Answer begun = Answer::text(R"({"late":true})");
    // With a pause after 0 bytes the status line and headers go out and the body stalls at once.
    begun.pauseAfter = 0;
    begun.pause = 5s;
    for (const char* method : {"POST", "GET"}) {
        server.on(method, "*", "/silent", silent);
        server.on(method, "*", "/begun", begun);
    }

    for (const char* path : {"/silent", "/begun"}) {
        // Both limits must lead to the same error: in the first pair the idle limit runs out, in
        // the second the overall one.
        for (const auto& [name, limits] :
             {std::pair{"idle", std::pair{0.3, 10.0}}, std::pair{"whole", std::pair{5.0, 0.3}}}) {
            SCOPED_TRACE(std::string(path) + " " + name);
            CurlTransport impatient(CurlTransport::Seconds(limits.first),
                                    CurlTransport::Seconds(limits.second));
            // The log grows over the four rounds, so the check below compares with the count
            // before this call.
            const auto before = server.requests().size();
            try {
                impatient.send(HTTPRequest(url(path), "POST", {}, std::string(4000, 'p')));
                ADD_FAILURE() << "the exchange did not fail";
            } catch (const URLError& error) {
                EXPECT_EQ(error.errorCase(), URLError::Case::timedOut);
                EXPECT_TRUE(error.isUnanswered());
                EXPECT_EQ(error.sentence(), "the server’s answer couldn’t be read");
            }
            // Exactly one more request shows that the timed-out POST was not sent a second time.
            EXPECT_EQ(server.requests().size(), before + 1);
            try {
                impatient.send(HTTPRequest(url(path)));
                ADD_FAILURE() << "the read did not fail";
            } catch (const URLError& error) {
                EXPECT_EQ(error.errorCase(), URLError::Case::timedOut);
                EXPECT_FALSE(error.isUnanswered());
            }
        }
    }
}

// Covers a stop during the wait for an answer and a stop requested before the call. Both read as
// cancelled, but only the first one reaches the server.
TEST_F(CurlTransportExchange, stoppingTheCallerCancelsTheExchange)
{
    Answer silent = Answer::text("late");
    silent.stall = 10s;
    server.on("GET", "*", "/silent", silent);

    std::stop_source stop;
    auto outcome = std::async(std::launch::async, [&] {
        return failureOf(transport, HTTPRequest(url("/silent")), stop.get_token());
    });
    // Waiting until the server has the request makes sure that the stop hits a running exchange
    // and not one that has yet to begin.
    ASSERT_TRUE(server.waitForRequests(1, 5s));
    stop.request_stop();
    EXPECT_EQ(outcome.get(), URLError::Case::cancelled);

    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_EQ(failureOf(transport, HTTPRequest(url("/silent")), stopped.get_token()),
              URLError::Case::cancelled);
    // The count is still 1: a token already stopped keeps the request from going out.
    EXPECT_EQ(server.requests().size(), 1u);
}

// A POST that went out whole may have done its work however the caller stops it (the program's
// quit): the stop reads as unanswered, still a cancellation. One stopped before it went out whole
// is a plain cancellation.
TEST_F(CurlTransportExchange, aPostStoppedAfterItWentOutWholeIsUnanswered)
{
    Answer silent = Answer::text("late");
    silent.stall = 10s;
    server.on("POST", "*", "/silent", silent);

    std::stop_source stop;
    // The whole error is returned because failureOf keeps only its case, and the unanswered flag
    // is needed here.
    auto outcome = std::async(std::launch::async, [&]() -> std::optional<URLError> {
        try {
            transport.send(HTTPRequest(url("/silent"), "POST", {}, std::string(2000, 'p')),
                           stop.get_token());
        } catch (const URLError& error) {
            return error;
        }
        return std::nullopt;
    });
    ASSERT_TRUE(server.waitForRequests(1, 5s));
    const auto stoppedAt = std::chrono::steady_clock::now();
    stop.request_stop();
    const auto error = outcome.get();
    // The server would stay silent for 10 s, so an end within 5 s must come from the stop and not
    // from the answer.
    EXPECT_LT(std::chrono::steady_clock::now() - stoppedAt, 5s) << "the stop ends the wait";
    // The assertion comes first because reading an empty optional below would be undefined.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorCase(), URLError::Case::cancelled);
    EXPECT_TRUE(error->isUnanswered());

    std::stop_source stopped;
    stopped.request_stop();
    try {
        transport.send(HTTPRequest(url("/silent"), "POST", {}, "{}"), stopped.get_token());
        ADD_FAILURE() << "a stopped POST went out";
    } catch (const URLError& refused) {
        EXPECT_EQ(refused.errorCase(), URLError::Case::cancelled);
        // Nothing went out, so the caller may take this POST as not done, unlike the one above.
        EXPECT_FALSE(refused.isUnanswered());
    }
    EXPECT_EQ(server.requests().size(), 1u);
}

// A day of store requests costs one handshake per host, not one per request; a connection that
// failed is never handed to the next request.
TEST(CurlTransportConnections, areKeptPerHostAndClosedAfterAFailure)
{
    LoopbackServer server;
    server.on("GET", "*", "/page", Answer::text("page"));
    Answer cut = Answer::text(std::string(100, 'x'));
    cut.pauseAfter = 10;
    cut.closeAtPause = true;
    server.on("GET", "*", "/cut", cut);
    // The addresses below name store hosts, but the transport takes the loopback server's port and
    // the requests end up in its log, so no store is contacted.
    LocalTransport transport(server.port());
    const std::vector<std::string> hosts{"itunes.apple.com", "play.google.com"};

    // The hosts take turns, so each connection has to survive requests to the other host in
    // between.
    for (int i = 0; i < 10; ++i)
        for (const auto& host : hosts)
            EXPECT_EQ(transport.send(HTTPRequest("https://" + host + "/page")).body, "page");
    // The client's port identifies a connection: requests that share one came over the same
    // socket. Ten requests to a host must therefore leave a single port in the set.
    const auto connections = [&](const std::string& host) {
        std::set<int> ports;
        for (const auto& request : server.requests())
            if (request.host == host) ports.insert(request.remotePort);
        return ports;
    };
    EXPECT_EQ(connections(hosts[0]).size(), 1u);
    EXPECT_EQ(connections(hosts[1]).size(), 1u);
    EXPECT_NE(connections(hosts[0]), connections(hosts[1]));

    EXPECT_THROW(transport.send(HTTPRequest("https://itunes.apple.com/cut")), URLError);
    // The cut answer left its connection unusable, so this request has to open a new one. The
    // first logged request used the old connection to this same host, which is why the ports of
    // the last and the first are compared.
    EXPECT_EQ(transport.send(HTTPRequest("https://itunes.apple.com/page")).body, "page");
    EXPECT_NE(server.requests().back().remotePort, server.requests().front().remotePort);
}

// The server did the work of a request and closed the connection without answering: a request
// that a replay could do twice (POST, PATCH) arrives once and fails as unanswered, the machine
// being online; a read may go again.
TEST(CurlTransportConnections, sendsAPostOnceWhenTheServerClosesWithoutAnswering)
{
    using Reply = testing::UnansweringServer::Reply;
    testing::UnansweringServer server;
    server.on("GET", "/warm", {Reply::answering(200, "{}")});
    server.on("POST", "/work", {Reply::closing()});
    server.on("PATCH", "/work", {Reply::closing()});
    LocalTransport transport(server.port());

    for (const char* method : {"POST", "PATCH"}) {
        SCOPED_TRACE(method);
        // The warm-up leaves an open connection that the next call would reuse.
        EXPECT_EQ(transport.send(HTTPRequest("https://service.example/warm")).status, 200);
        try {
            transport.send(HTTPRequest("https://service.example/work", method, {}, "{\"a\":1}"));
            ADD_FAILURE() << "the exchange did not fail";
        } catch (const URLError& error) {
            // The server closed without sending a byte, yet the machine is online, so this is a
            // lost connection and not a missing network.
            EXPECT_EQ(error.errorCase(), URLError::Case::networkConnectionLost);
            EXPECT_TRUE(error.isUnanswered());
            EXPECT_EQ(error.sentence(), "the server’s answer couldn’t be read");
        }
        // libcurl by itself repeats a request when a reused connection dies before any answer. The
        // count is taken per method and must stay at 1, which shows that this repeat does not
        // happen here.
        EXPECT_EQ(server.count(method, "/work"), 1u);
    }
}

// Pairs a method with one broken answer, which carries the scripted reply, the expected error case
// and the status expected to survive.
class BrokenAnswer
    : public ::testing::TestWithParam<std::tuple<const char*, testing::BrokenAnswer>> {};

// Once a POST or PATCH went out whole the service may have done its work, however its answer then
// fails to come whole and well-formed: the call is unanswered, goes once, keeps the status that
// came and says the answer couldn't be read.
TEST_P(BrokenAnswer, ofARequestThatWentOutWholeIsUnansweredWithTheStatusThatCame)
{
    const auto& [method, c] = GetParam();
    testing::UnansweringServer server;
    server.on(method, "/work", {c.reply});
    // The case supplies its own transport settings, since some failures may depend on them.
    CurlTransport transport(testing::transportFor(c));
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/work";
    try {
        const auto answer = transport.send(HTTPRequest(url, method, {}, std::string(3000, 'p')));
        ADD_FAILURE() << "the exchange did not fail: " << answer.status;
    } catch (const URLError& error) {
        EXPECT_EQ(error.errorCase(), c.expected);
        EXPECT_TRUE(error.isUnanswered());
        // The status that came before the failure must travel with the error, as the caller
        // receives no response object to read it from.
        EXPECT_EQ(error.answerStatus(), c.status);
        EXPECT_EQ(error.sentence(), "the server’s answer couldn’t be read");
    }
    EXPECT_EQ(server.count(method, "/work"), 1u);
}

// Combine makes a row for every pair of method and broken answer, so a case added to the list is
// tested with POST and PATCH alike.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenAnswer,
                         ::testing::Combine(::testing::Values("POST", "PATCH"),
                                            ::testing::ValuesIn(testing::brokenAnswers())),
                         [](const auto& info) {
                             // Test names must be unique within the suite, and the case name alone
                             // would appear once for each method.
                             return std::string(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param).name;
                         });

// For any method, a connection that closes inside the head brings no answer, not an empty one.
TEST(CurlTransportConnections, aHeadThatNeverEndsIsNoAnswerForARead)
{
    using Reply = testing::UnansweringServer::Reply;
    using Ending = testing::UnansweringServer::Ending;
    testing::UnansweringServer server;
    // The status line is complete, but the blank line that ends the head never comes. A 200 has
    // been seen, and still the call must fail.
    server.on("GET", "/cut", {Reply::verbatim("HTTP/1.1 200 OK\r\n", Ending::close)});
    // The length of 4 matches the four bytes of nope, so the framing is in order and only the gzip
    // decoding can fail.
    server.on("GET", "/garbled",
              {Reply::verbatim("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: "
                               "4\r\n\r\nnope",
                               Ending::whole)});
    CurlTransport transport(CurlTransport::Seconds(5.0));
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
    try {
        transport.send(HTTPRequest(base + "/cut"));
        ADD_FAILURE() << "an empty answer came back whole";
    } catch (const URLError& error) {
        EXPECT_EQ(error.errorCase(), URLError::Case::networkConnectionLost);
        // A read changes nothing on the server, so it may be repeated and is not marked as
        // unanswered.
        EXPECT_FALSE(error.isUnanswered());
    }
    try {
        transport.send(HTTPRequest(base + "/garbled"));
        ADD_FAILURE() << "a body that does not decode came back";
    } catch (const URLError& error) {
        EXPECT_EQ(error.errorCase(), URLError::Case::cannotDecodeContentData);
        EXPECT_EQ(error.sentence(), "the server’s answer couldn’t be read");
    }
}

// Every encoding asked for comes back decoded, one over another too, and a bare deflate stream
// sent as deflate as well as the zlib one.
TEST_F(CurlTransportExchange, decodesEachEncodingItAsksFor)
{
    const std::string json = testing::cutBodyJSON();
    // Content-Encoding lists encodings in the order they were applied. For zstd, gzip the text is
    // packed with zstd first and gzip second, so decoding has to undo gzip first.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"gzip", testing::compressedAs(json, "gzip")},
        {"deflate", testing::compressedAs(json, "deflate")},
        {"deflate", testing::compressedAs(json, "rawDeflate")},
        {"br", testing::compressedAs(json, "br")},
        {"zstd", testing::compressedAs(json, "zstd")},
        {"zstd, gzip", testing::compressedAs(testing::compressedAs(json, "zstd"), "gzip")},
        {"identity", json},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& [encoding, body] = cases[i];
        SCOPED_TRACE(encoding);
        Answer packed = Answer::text(body);
        packed.headers = {{"Content-Encoding", encoding}};
        // The path carries the index because deflate occurs twice, and a path built from the
        // encoding would clash.
        const std::string path = "/packed" + std::to_string(i);
        server.on("GET", "*", path, packed);
        EXPECT_EQ(transport.send(HTTPRequest(url(path))).body, json);
    }
    // The transport must offer exactly the encodings it can undo; the server would otherwise be
    // free to choose one that cannot be read.
    EXPECT_EQ(server.requests().front().headers.at("accept-encoding"), "gzip, deflate, br, zstd");
}

// Pairs a method with one cut body, so the same damage is seen once on a read and once on a
// request that may have changed something.
class CutCompressedBody
    : public ::testing::TestWithParam<std::tuple<const char*, testing::CutBody>> {};

// The framing is whole but the compressed stream inside it stops short: no whole answer came. A
// POST that went out whole may have done its work, so it is unanswered, with the status that came.
TEST_P(CutCompressedBody, failsTheCallRatherThanAnsweringWhatDecoded)
{
    const auto& [method, cut] = GetParam();
    testing::UnansweringServer server;
    server.on(method, "/work", {cut.reply});
    CurlTransport transport(CurlTransport::Seconds(5.0));
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/work";
    const bool posting = std::string_view(method) == "POST";
    try {
        // The GET goes without a body, while the POST carries a small one that is sent in full.
        const auto answer = transport.send(HTTPRequest(
            url, method, {}, posting ? std::optional<std::string>("{}") : std::nullopt));
        ADD_FAILURE() << "a cut body came back as an answer of " << answer.body.size() << " bytes";
    } catch (const URLError& error) {
        EXPECT_EQ(error.errorCase(), URLError::Case::cannotDecodeContentData);
        EXPECT_EQ(error.isUnanswered(), posting);
        // Only the unanswered POST is expected to keep the 200; a failed read reports no status
        // here.
        EXPECT_EQ(error.answerStatus(), posting ? std::optional<int>(200) : std::nullopt);
        EXPECT_EQ(error.sentence(), "the server’s answer couldn’t be read");
    }
    EXPECT_EQ(server.count(method, "/work"), 1u);
}

// The product of methods and cut bodies gives each case a GET row and a POST row, and the method
// is put first in the name to keep the two apart.
INSTANTIATE_TEST_SUITE_P(Cases, CutCompressedBody,
                         ::testing::Combine(::testing::Values("GET", "POST"),
                                            ::testing::ValuesIn(testing::cutBodies())),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param).name;
                         });

// One curl result together with the state of the machine's network, and the case both lead to.
struct CurlTransportErrorCase {
    const char* name;
    CURLcode code;
    bool networkAvailable;
    URLError::Case expected;
};
void PrintTo(const CurlTransportErrorCase& c, std::ostream* os)
{
    *os << c.name;
}

class CurlErrorCase : public ::testing::TestWithParam<CurlTransportErrorCase> {};

// Calls the mapping directly, so codes that are hard to provoke over loopback, such as a bad
// certificate, are covered without a server.
TEST_P(CurlErrorCase, mapsOntoTheURLErrorTheRetryPolicyReads)
{
    EXPECT_EQ(detail::urlErrorCase(GetParam().code, GetParam().networkAvailable),
              GetParam().expected);
}

// Offline turns a failed lookup, a refused connection, a reset and a cut transfer into
// notConnectedToInternet. A timeout stays timedOut even then: the row has the network down and
// still expects it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurlErrorCase,
    ::testing::Values(CurlTransportErrorCase{"unresolved", CURLE_COULDNT_RESOLVE_HOST, true,
                                             URLError::Case::cannotFindHost},
                      CurlTransportErrorCase{"unresolvedOffline", CURLE_COULDNT_RESOLVE_HOST, false,
                                             URLError::Case::notConnectedToInternet},
                      CurlTransportErrorCase{"refused", CURLE_COULDNT_CONNECT, true,
                                             URLError::Case::cannotConnectToHost},
                      CurlTransportErrorCase{"refusedOffline", CURLE_COULDNT_CONNECT, false,
                                             URLError::Case::notConnectedToInternet},
                      CurlTransportErrorCase{"timeout", CURLE_OPERATION_TIMEDOUT, false,
                                             URLError::Case::timedOut},
                      CurlTransportErrorCase{"nothing", CURLE_GOT_NOTHING, true,
                                             URLError::Case::networkConnectionLost},
                      CurlTransportErrorCase{"reset", CURLE_RECV_ERROR, true,
                                             URLError::Case::networkConnectionLost},
                      CurlTransportErrorCase{"resetOffline", CURLE_RECV_ERROR, false,
                                             URLError::Case::notConnectedToInternet},
                      CurlTransportErrorCase{"cutOffline", CURLE_PARTIAL_FILE, false,
                                             URLError::Case::notConnectedToInternet},
                      CurlTransportErrorCase{"certificate", CURLE_PEER_FAILED_VERIFICATION, true,
                                             URLError::Case::serverCertificateUntrusted},
                      CurlTransportErrorCase{"handshake", CURLE_SSL_CONNECT_ERROR, true,
                                             URLError::Case::secureConnectionFailed},
                      CurlTransportErrorCase{"loop", CURLE_TOO_MANY_REDIRECTS, true,
                                             URLError::Case::httpTooManyRedirects}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tallisk
