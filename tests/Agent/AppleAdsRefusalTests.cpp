#include "Agent/AppleAdsRefusal.h"

#include "Consoles/AppleAdsClient.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Transport/CurlTransport.h"
#include "Strings/Errors.h"
#include "Strings/Language.h"

#include "Support/FakeSleeper.h"
#include "Support/FetchRoad.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackSocket.h"
#include "Support/TestKeys.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using Answer = testing::LoopbackServer::Answer;

// Asks for a week's popularity and hands back the ads failure that ends it, of the case expected.
std::exception_ptr weekFailure(const AppleAdsClient& client, AppleAdsAuth::Failure::Case expected)
{
    try {
        client.popularity({"budget"}, std::vector<std::string>{"us"},
                          AppleAdsPopularity::lastCompleteWeek(Day{2025, 3, 9}));
    } catch (const AppleAdsAuth::Failure& thrown) {
        EXPECT_EQ(thrown.errorCase(), expected) << thrown.what();
        return std::current_exception();
    }
    return nullptr;
}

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

    const std::exception_ptr failure = weekFailure(client, AppleAdsAuth::Failure::Case::noToken);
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

struct AccountAnswerCase {
    const char* name;
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    bool refusal = false;
    std::string sentence; // what the agent's log line says after "Apple Ads: "
};

class AppleAdsAccountStep : public ::testing::TestWithParam<AccountAnswerCase> {};

// Right after the token was given, only an answer about the keys may leave the mark: the token
// refused, or a list of access rights read without an account. A proxy's page, a cut answer or a
// missing page is an outage, and the log line names what happened.
TEST_P(AppleAdsAccountStep, onlyAnAnswerAboutTheKeysLeavesTheRefusalMark)
{
    const auto& given = GetParam();
    testing::LoopbackServer server;
    Answer token = Answer::text(R"({"access_token":"tok-1","token_type":"Bearer"})");
    token.contentType = "application/json";
    server.on("POST", "*", "/auth/oauth2/token", token);
    Answer account = Answer::text(given.body, given.status);
    account.contentType = given.contentType;
    server.on("GET", "*", std::string(AppleAdsPopularity::aclsPath), account);

    CurlTransport transport(5s);
    testing::FakeSleeper sleeper;
    testing::FetchRoad road(transport, sleeper);
    const AppleAdsCredentials keys{"client", "team", "key-1", testing::newP256PEM()};
    const AppleAdsClient client(road.fetcher, keys, [&] { return sleeper.now(); },
                                {server.baseURL(), server.baseURL()});
    auto db = TalliskDatabase::inMemory();

    const std::exception_ptr failure =
        weekFailure(client, AppleAdsAuth::Failure::Case::noAdAccount);
    ASSERT_TRUE(failure);
    AppleAdsRefusal::note(db, failure, sleeper.now());

    EXPECT_EQ(AppleAdsRefusal::read(db).has_value(), given.refusal);
    std::vector<std::string> sent;
    for (const auto& request : server.requests())
        sent.push_back(request.method + " " + request.path);
    EXPECT_EQ(sent, (std::vector<std::string>{"POST /auth/oauth2/token", "GET /v1/acls"}));
    const Strings::ScopedLanguage english(UILanguage::en);
    EXPECT_EQ(Strings::Errors::plain(failure), given.sentence);
}

const std::string kUnreadableAnswer = "the store answered in a form Ranquill couldn’t read";

INSTANTIATE_TEST_SUITE_P(
    Cases, AppleAdsAccountStep,
    ::testing::Values(
        AccountAnswerCase{"maintenancePage", 200, "<html><body>Back soon</body></html>",
                          "text/html", false, kUnreadableAnswer},
        AccountAnswerCase{"cutJSON", 200, R"({"result":{"acls":[{"adAccount":{"id":42)",
                          "application/json", false, kUnreadableAnswer},
        AccountAnswerCase{"notFound", 404, R"({"error":"not found"})", "application/json", false,
                          kUnreadableAnswer},
        AccountAnswerCase{"tokenRefused", 401, R"({"error":"unauthorized"})", "application/json",
                          true, "Apple Ads has no ad account for these keys"},
        AccountAnswerCase{"noAccount", 200, R"({"result":{"acls":[]}})", "application/json", true,
                          "Apple Ads has no ad account for these keys"}),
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
