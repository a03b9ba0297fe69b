#include "Agent/AppleAdsRefusal.h"

#include "Consoles/AppleAdsClient.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Transport/CurlTransport.h"

#include "Support/FakeSleeper.h"
#include "Support/FetchRoad.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackSocket.h"
#include "Support/TestKeys.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using Answer = testing::LoopbackServer::Answer;

struct TokenEndpointCase {
    const char* name;
    int status = 0;                     // 0: the server is not there at all
    std::chrono::milliseconds stall{0}; // longer than the transport waits: a timeout
    bool refusal = false;
};

class AppleAdsTokenEndpoint : public ::testing::TestWithParam<TokenEndpointCase> {};

// The agent's store-ads step notes every failure it meets; only the token endpoint's refusal
// of the keys may leave the mark that tells the user to save them again.
TEST_P(AppleAdsTokenEndpoint, onlyARefusalOfTheKeysLeavesTheRefusalMark)
{
    const auto& given = GetParam();
    testing::LoopbackServer server;
    testing::ClosedPort closed;
    Answer answer = Answer::text(R"({"error":"invalid_client"})", given.status);
    answer.stall = given.stall;
    server.on("POST", "*", "/auth/oauth2/token", answer);
    const std::string identity =
        given.status == 0 ? "http://127.0.0.1:" + std::to_string(closed.port()) : server.baseURL();

    CurlTransport transport(300ms);
    testing::FakeSleeper sleeper;
    testing::FetchRoad road(transport, sleeper);
    const AppleAdsCredentials keys{"client", "team", "key-1", testing::newP256PEM()};
    const AppleAdsClient client(road.fetcher, keys, [&] { return sleeper.now(); },
                                {identity, server.baseURL()});
    auto db = TalliskDatabase::inMemory();

    std::exception_ptr failure;
    try {
        client.popularity({"budget"}, std::vector<std::string>{"us"},
                          AppleAdsPopularity::lastCompleteWeek(Day{2025, 3, 9}));
    } catch (const AppleAdsAuth::Failure& thrown) {
        EXPECT_EQ(thrown.errorCase(), AppleAdsAuth::Failure::Case::noToken) << thrown.what();
        failure = std::current_exception();
    }
    ASSERT_TRUE(failure);
    AppleAdsRefusal::note(db, failure, sleeper.now());

    EXPECT_EQ(AppleAdsRefusal::read(db).has_value(), given.refusal);
    for (const auto& request : server.requests())
        EXPECT_NE(request.path, AppleAdsPopularity::aclsPath)
            << "no account is asked without a token";
}

INSTANTIATE_TEST_SUITE_P(Cases, AppleAdsTokenEndpoint,
                         ::testing::Values(TokenEndpointCase{"unavailable", 503, 0ms, false},
                                           TokenEndpointCase{"timeout", 200, 3s, false},
                                           TokenEndpointCase{"noConnection", 0, 0ms, false},
                                           TokenEndpointCase{"notFound", 404, 0ms, false},
                                           TokenEndpointCase{"invalidClient", 400, 0ms, true},
                                           TokenEndpointCase{"unauthorized", 401, 0ms, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A mark left by an earlier refusal stays until the keys are saved again or a session opens:
// a later outage neither clears nor moves it.
TEST(AppleAdsRefusal, anOutageLeavesAnEarlierMarkAsItWas)
{
    auto db = TalliskDatabase::inMemory();
    const auto refusedAt = testing::FakeSleeper::defaultStart();
    AppleAdsRefusal::note(db, std::make_exception_ptr(AppleAdsAuth::Failure::noToken()), refusedAt);
    AppleAdsRefusal::note(db, std::make_exception_ptr(AppleAdsAuth::Failure::noToken("transient")),
                          refusedAt + 24h);
    AppleAdsRefusal::note(db,
                          std::make_exception_ptr(AppleAdsAuth::Failure::noAdAccount("offline")),
                          refusedAt + 48h);
    EXPECT_EQ(AppleAdsRefusal::read(db), refusedAt);
}

} // namespace
} // namespace tallisk
