/*
 * Checks that the probe judges the connection by whether an answer arrives, not by what the answer
 * says. A loopback server stands in for the test page, and a transport that throws or runs out of
 * time plays the broken network.
 */
#include "StoreAccess/Transport/ConnectivityProbe.h"

#include "StoreAccess/Transport/URLError.h"
#include "Support/LoopbackTransport.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackServer;
using testing::LoopbackTransport;

class FailingTransport final : public HTTPTransport {
public:
    HTTPResponse send(const HTTPRequest&, std::stop_token = {}) override
    {
        // The probe has to turn this exception into false; one that escaped would fail the test.
        throw URLError(URLError::Case::cannotFindHost);
    }
};

TEST(ConnectivityProbe, anyAnswerFromTheTestPageMeansOnline)
{
    LoopbackServer server;
    LoopbackTransport transport(server);
    // Error statuses count as online too, since a 503 still proves that a server was reached.
    for (int status : {200, 404, 503}) {
        server.on("HEAD", "captive.apple.com", "/library/test/success.html",
                  LoopbackServer::Answer::withStatus(status));
        EXPECT_TRUE(ConnectivityProbe::online(transport)) << status;
    }
    auto requests = server.requests();
    // The assertion ends the test on a wrong count, so the indexing below stays in range.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, "HEAD");
    EXPECT_EQ(requests[0].host, "captive.apple.com");
    EXPECT_EQ(requests[0].target, "/library/test/success.html");
}

TEST(ConnectivityProbe, noAnswerOrATimeOutMeansOffline)
{
    FailingTransport unreachable;
    EXPECT_FALSE(ConnectivityProbe::online(unreachable));

    LoopbackServer server;
    LoopbackServer::Answer silent = LoopbackServer::Answer::withStatus(200);
    silent.stall = 5s;
    server.on("HEAD", "*", "/library/test/success.html", silent);
    // The server stays silent for 5 s, far beyond both limits here, so the probe gives up after a
    // fraction of a second.
    LoopbackTransport impatient(server, CurlTransport::Options{.timeout = 0.2s,
                                                               .resourceTimeout = 0.4s,
                                                               .maxBodyBytes = 1 << 20,
                                                               .connectTo = std::nullopt,
                                                               .networkAvailable = {}});
    EXPECT_FALSE(ConnectivityProbe::online(impatient));
}

} // namespace
} // namespace tallisk
