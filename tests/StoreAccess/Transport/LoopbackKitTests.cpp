#include "Support/FakeSleeper.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::FakeSleeper;
using testing::LoopbackServer;
using testing::LoopbackTransport;
using Answer = LoopbackServer::Answer;

TEST(LoopbackKit, storeAddressesReachTheServerUnderTheirOwnHost)
{
    LoopbackServer server;
    // A route is chosen by method, host and path together, so the same path can exist under one
    // store and be unknown under another.
    server.on("GET", "apps.apple.com", "/us/app/id1", Answer::fixture("StoreAccess/success.html"));
    server.on("GET", "play.google.com", "/store/apps/details", Answer::text("play"));
    LoopbackTransport transport(server);

    HTTPRequest appStore("https://apps.apple.com/us/app/id1");
    HTTPResponse page = transport.send(appStore);
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("Success"), std::string::npos);
    EXPECT_EQ(page.headers.at("content-type"), "text/html; charset=utf-8");
    // The route was registered without a query, yet it answers this address, and the recorded
    // target below still carries the full query.
    EXPECT_EQ(
        transport.send(HTTPRequest("https://play.google.com/store/apps/details?id=a&hl=en")).body,
        "play");
    // This path is scripted for the other host only, so a match that ignored the host would return
    // 200 here.
    EXPECT_EQ(transport.send(HTTPRequest("https://apps.apple.com/store/apps/details")).status, 404);

    auto requests = server.requests();
    // The request answered with 404 is recorded too, which makes three. The assertion stops the
    // test before the indexing below could run past the end.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].host, "apps.apple.com");
    EXPECT_EQ(requests[1].host, "play.google.com");
    EXPECT_EQ(requests[1].target, "/store/apps/details?id=a&hl=en");
    EXPECT_EQ(transport.sent().front(), appStore);
    EXPECT_EQ(appStore.host(), "apps.apple.com");
}

TEST(LoopbackKit, scriptsRunInOrderAndTheirLastAnswerRepeats)
{
    LoopbackServer server;
    // Each request takes the next answer and the last one stays in force: four requests read 503,
    // 429, 200 and 200.
    server.on("GET", "*", "/search",
              {Answer::withStatus(503), Answer::withStatus(429), Answer::text("ok")});
    // A route that includes a query answers only that query and wins over the bare path, whose
    // script would give 200 by now.
    server.on("GET", "*", "/search?term=b", Answer::withStatus(403));
    LoopbackTransport transport(server);

    std::vector<int> statuses;
    for (int i = 0; i < 4; ++i)
        statuses.push_back(transport.send(HTTPRequest("https://x.example/search?term=a")).status);
    statuses.push_back(transport.send(HTTPRequest("https://x.example/search?term=b")).status);
    EXPECT_EQ(statuses, (std::vector<int>{503, 429, 200, 200, 403}));
}

TEST(LoopbackKit, redirectsToAnotherStoreHostStayOnThisMachine)
{
    LoopbackServer server;
    Answer moved = Answer::withStatus(301);
    // The target is an absolute address on a different host, so following it without the detour
    // would leave the machine. The second recorded request shows that the server received it
    // instead.
    moved.headers = {{"Location", "http://itunes.apple.com/lookup?id=1"}};
    server.on("GET", "apps.apple.com", "/old", moved);
    server.on("GET", "itunes.apple.com", "/lookup", Answer::text("{}"));
    LoopbackTransport transport(server);

    EXPECT_EQ(transport.send(HTTPRequest("https://apps.apple.com/old")).body, "{}");
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].host, "itunes.apple.com");
}

TEST(LoopbackKit, requestsAreStampedWithTheTestClock)
{
    LoopbackServer server;
    FakeSleeper sleeper;
    // The clock is asked again for later requests, so moving the sleeper between two sends changes
    // the second stamp.
    server.setClock([&] { return sleeper.now(); });
    server.on("GET", "*", "/a", Answer::text("a"));
    LoopbackTransport transport(server);

    transport.send(HTTPRequest("https://x.example/a"));
    sleeper.sleep(std::chrono::hours(26), {});
    transport.send(HTTPRequest("https://x.example/a"));

    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].clockTime, FakeSleeper::defaultStart());
    // The scripted clock must advance by exactly 26 hours, whereas arrival is a separate stamp
    // that is checked for order only.
    EXPECT_EQ(requests[1].clockTime - requests[0].clockTime, std::chrono::hours(26));
    EXPECT_LE(requests[0].arrival, requests[1].arrival);
}

} // namespace
} // namespace tallisk
