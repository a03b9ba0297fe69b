#include "Support/FakeConsole.h"

#include "Consoles/ASCError.h"
#include "Consoles/AppStoreConnectClient.h"
#include "StoreAccess/Transport/URLError.h"
#include "Support/JSONText.h"
#include "Support/MemorySecretStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using Answer = testing::LoopbackServer::Answer;
using testing::FakeConsole;

// Every request the fake console saw would have passed the allow-list.
void expectClientLogInsideAllowList(const FakeConsole& console)
{
    for (const auto& entry : console.log()) {
        EXPECT_TRUE(AppStoreConnectClient::allowed(entry.request.method, entry.request.path))
            << entry.request.method << " " << entry.request.path;
    }
}

class ClientConsole : public ::testing::Test {
protected:
    void TearDown() override { expectClientLogInsideAllowList(console); }

    AppStoreConnectClient client(const ASCCredentials& key)
    {
        return AppStoreConnectClient(key, console.transport, console.sleeper);
    }

    std::string app(const std::string& id, std::optional<std::string> name)
    {
        if (!name) return FakeConsole::resource("apps", id, {{"bundleId", "\"app.x\""}});
        return FakeConsole::resource(
            "apps", id, {{"name", testing::jsonString(*name)}, {"bundleId", "\"app.x\""}});
    }

    FakeConsole console;
    ASCCredentials key = console.newKey("2X9R4HXF34");
};

struct ClientAllowCase {
    const char* name;
    const char* method;
    const char* path;
    bool allowed;
};

class ClientAllowList : public ::testing::TestWithParam<ClientAllowCase> {};

TEST_P(ClientAllowList, letsOnlyListingReadsAndLocalisationWritesThrough)
{
    EXPECT_EQ(AppStoreConnectClient::allowed(GetParam().method, GetParam().path),
              GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClientAllowList,
    ::testing::Values(
        ClientAllowCase{"appsList", "GET", "/v1/apps", true},
        ClientAllowCase{"oneApp", "GET", "/v1/apps/123", true},
        ClientAllowCase{"appIDMustBeDigits", "GET", "/v1/apps/abc", false},
        ClientAllowCase{"nestedIDsMayHoldLetters", "GET", "/v1/apps/abc/appInfos", true},
        ClientAllowCase{"searchKeywords", "GET",
                        "/v1/appCustomProductPageLocalizations/a-1/searchKeywords", true},
        ClientAllowCase{"reviewsAreNotListings", "GET", "/v1/apps/123/customerReviews", false},
        ClientAllowCase{"lowerCaseMethod", "get", "/v1/apps", false},
        ClientAllowCase{"delete", "DELETE", "/v1/appStoreVersionLocalizations/L1", false},
        ClientAllowCase{"post", "POST", "/v1/appStoreVersionSubmissions", false},
        ClientAllowCase{"patchOfAnApp", "PATCH", "/v1/apps/123", false},
        ClientAllowCase{"patchOfAVersionLocalization", "PATCH",
                        "/v1/appStoreVersionLocalizations/L-1", true},
        ClientAllowCase{"patchOfAnInfoLocalization", "PATCH", "/v1/appInfoLocalizations/I1", true},
        ClientAllowCase{"trailingLineBreak", "GET", "/v1/apps\n", false},
        ClientAllowCase{"dotSegments", "GET", "/v1/apps/1/../../v1/apps", false},
        ClientAllowCase{"encodedSlash", "GET", "/v1/apps/1%2Fx/appInfos", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClientConsole, refusedRequestsAreNeitherSignedNorSent)
{
    ASCCredentials broken = key;
    broken.privateKeyPEM = "not a key"; // signing would fail first if it were tried
    try {
        client(broken).send("POST", "/v1/appStoreVersionSubmissions", {}, "{}");
        FAIL() << "sent";
    } catch (const ASCError& error) {
        EXPECT_EQ(error, ASCError::refusedByTallisk("POST /v1/appStoreVersionSubmissions"));
    }
    EXPECT_THROW(client(key).send("GET", "/v1/apps/123/customerReviews"), ASCError);
    EXPECT_TRUE(console.log().empty());
}

TEST_F(ClientConsole, appsAsksOnePageOfNamesAndSortsThemAsAFileBrowserDoes)
{
    console.on("GET", "/v1/apps",
               {FakeConsole::json(FakeConsole::page(
                   {app("1", "App 10"), app("2", "App 2"), app("3", "app 3"), app("4", {})}))});

    const auto apps = client(key).apps();

    EXPECT_EQ(apps,
              (std::vector<SeenApp>{{"4", "4"}, {"2", "App 2"}, {"3", "app 3"}, {"1", "App 10"}}));
    const auto log = console.log();
    ASSERT_EQ(log.size(), 1u);
    const auto& request = log[0].request;
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/v1/apps");
    EXPECT_EQ(FakeConsole::queryOf(request),
              (std::vector<std::pair<std::string, std::string>>{
                  {"limit", "200"}, {"fields[apps]", "name,bundleId"}}));
    EXPECT_EQ(request.headers.count("content-type"), 0u);
    EXPECT_EQ(request.headers.at("accept"), "application/json");
    EXPECT_TRUE(log[0].issued.has_value()) << "the console refused the token";
}

TEST_F(ClientConsole, serverErrorsAreTriedAgainWithFreshTokensAfterTwoThenFiveSeconds)
{
    console.on("GET", "/v1/apps",
               {Answer::withStatus(503), Answer::withStatus(503),
                FakeConsole::json(FakeConsole::page({app("1", "Only")}))});
    const auto start =
        std::chrono::duration_cast<std::chrono::seconds>(console.sleeper.now().time_since_epoch())
            .count();

    EXPECT_EQ(client(key).apps(), (std::vector<SeenApp>{{"1", "Only"}}));

    EXPECT_EQ(console.sleeper.sleeps(),
              (std::vector<testing::FakeSleeper::Seconds>{testing::FakeSleeper::Seconds{2.0},
                                                          testing::FakeSleeper::Seconds{5.0}}));
    const auto log = console.log();
    ASSERT_EQ(log.size(), 3u);
    std::vector<std::int64_t> issued;
    for (const auto& entry : log) {
        ASSERT_TRUE(entry.issued.has_value());
        issued.push_back(*entry.issued - start);
    }
    EXPECT_EQ(issued, (std::vector<std::int64_t>{0, 2, 7}));
    EXPECT_NE(log[0].token, log[1].token);
}

TEST_F(ClientConsole, tooManyRequestsThreeTimesIsAServerErrorWithoutAFourthTry)
{
    console.on("GET", "/v1/apps", {Answer::withStatus(429)});
    try {
        client(key).apps();
        FAIL() << "no error";
    } catch (const ASCError& error) {
        EXPECT_EQ(error, ASCError::server(429));
        EXPECT_EQ(error.message(), "App Store Connect answered with error 429: try again later.");
    }
    EXPECT_EQ(console.log().size(), 3u);
    EXPECT_EQ(console.sleeper.sleeps().size(), 2u);
}

struct ClientStatusCase {
    const char* name;
    int status;
    std::string body;
    ASCError expected;
};

class ClientStatus : public ::testing::TestWithParam<ClientStatusCase> {};

TEST_P(ClientStatus, becomesTheErrorOfItsCaseWithTheConsolesDetail)
{
    FakeConsole console;
    const ASCCredentials key = console.newKey("K1");
    console.on("GET", "/v1/apps/42", {FakeConsole::json(GetParam().body, GetParam().status)});
    try {
        AppStoreConnectClient(key, console.transport, console.sleeper).send("GET", "/v1/apps/42");
        FAIL() << "no error";
    } catch (const ASCError& error) {
        EXPECT_EQ(error, GetParam().expected) << error.message();
    }
    EXPECT_EQ(console.log().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClientStatus,
    ::testing::Values(
        ClientStatusCase{"forbidden", 403,
                         FakeConsole::errors(403, "FORBIDDEN_ERROR", "This request is forbidden.",
                                             "The API key in use does not allow this request"),
                         ASCError::forbidden("The API key in use does not allow this request")},
        ClientStatusCase{
            "notFoundWithDetail", 404,
            FakeConsole::errors(404, "NOT_FOUND", "The specified resource does not exist",
                                "There is no resource of type 'apps' with id '42'"),
            ASCError::unreadable("404 : There is no resource of type 'apps' with id '42'")},
        ClientStatusCase{"notFoundWithoutErrors", 404, "{\"errors\":[]}",
                         ASCError::unreadable("404 : no detail")},
        ClientStatusCase{"conflictWithTitleOnly", 409,
                         FakeConsole::errors(409, "STATE_ERROR", "The request cannot be fulfilled.",
                                             std::nullopt),
                         ASCError::conflict("The request cannot be fulfilled.")},
        ClientStatusCase{"invalid", 422,
                         FakeConsole::errors(422, "ENTITY_ERROR.ATTRIBUTE.INVALID",
                                             "An attribute value is invalid.",
                                             "keywords is longer than 100 characters"),
                         ASCError::invalid("keywords is longer than 100 characters")},
        ClientStatusCase{"htmlBody", 400, "<html>Bad Request</html>",
                         ASCError::unreadable("400 : no detail")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClientConsole, aRevokedKeyIsRefused)
{
    const ASCCredentials revoked = console.newKey("REVOKED1", true);
    console.on("GET", "/v1/apps", {FakeConsole::json(FakeConsole::page({}))});
    EXPECT_NO_THROW(client(key).apps());
    try {
        client(revoked).apps();
        FAIL() << "no error";
    } catch (const ASCError& error) {
        EXPECT_EQ(error, ASCError::badCredentials());
    }
}

// A transport that fails every exchange the same way, counting them.
class ClientFailingTransport final : public HTTPTransport {
public:
    explicit ClientFailingTransport(URLError::Case failure) : m_failure(failure) {}
    HTTPResponse send(const HTTPRequest&, std::stop_token) override
    {
        ++calls;
        throw URLError(m_failure);
    }
    std::atomic<int> calls = 0;

private:
    URLError::Case m_failure;
};

TEST_F(ClientConsole, transportFailuresAreNeverTriedAgain)
{
    ClientFailingTransport offline(URLError::Case::notConnectedToInternet);
    try {
        AppStoreConnectClient(key, offline, console.sleeper).apps();
        FAIL() << "no error";
    } catch (const ASCError& error) {
        EXPECT_EQ(error, ASCError::offline());
    }
    ClientFailingTransport slow(URLError::Case::timedOut);
    try {
        AppStoreConnectClient(key, slow, console.sleeper).apps();
        FAIL() << "no error";
    } catch (const URLError& error) {
        EXPECT_EQ(error.errorCase(), URLError::Case::timedOut);
    }
    EXPECT_EQ(offline.calls, 1);
    EXPECT_EQ(slow.calls, 1);
    EXPECT_TRUE(console.sleeper.sleeps().empty());
}

TEST_F(ClientConsole, listKeepsTextAttributesAndSkipsElementsWithoutATextID)
{
    console.on(
        "GET", "/v1/apps/1/appInfos",
        {FakeConsole::json("{\"data\":[{\"type\":\"appInfos\",\"id\":7,\"attributes\":{}},"
                           "{\"type\":\"appInfos\",\"id\":\"i-1\",\"attributes\":{\"state\":"
                           "\"READY_FOR_DISTRIBUTION\",\"kidsAgeBand\":null,\"count\":3}}]}")});
    EXPECT_EQ(client(key).list("/v1/apps/1/appInfos"),
              (std::vector<AppStoreConnectClient::Resource>{
                  {"i-1", {{"state", "READY_FOR_DISTRIBUTION"}}}}));
}

TEST_F(ClientConsole, anAnswerThatIsNoListNamesThePath)
{
    console.on("GET", "/v1/apps/1/appInfos",
               {FakeConsole::json("{\"errors\":[]}"), FakeConsole::json("{\"data\":{}}")});
    for (int round = 0; round < 2; ++round) {
        try {
            client(key).list("/v1/apps/1/appInfos");
            FAIL() << "no error";
        } catch (const ASCError& error) {
            EXPECT_EQ(error, ASCError::unreadable("a list was expected for /v1/apps/1/appInfos"));
        }
    }
}

TEST_F(ClientConsole, listAllFollowsTheCursorOfTheConsolesOwnNextLinks)
{
    const std::string apiNext =
        "https://api.appstoreconnect.apple.com/v1/apps?cursor=Mg.AOQ&limit=200";
    console.on("GET", "/v1/apps",
               {FakeConsole::json(FakeConsole::page({app("1", "One")}, "/v1/apps", apiNext)),
                FakeConsole::json(
                    FakeConsole::page({app("2", "Two")}, "/v1/apps",
                                      "https://api.appstoreconnect.apple.com/v1/apps?limit=200"))});

    EXPECT_EQ(client(key).allApps(), (std::vector<SeenApp>{{"1", "One"}, {"2", "Two"}}));

    const auto log = console.log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(FakeConsole::queryOf(log[1].request),
              (std::vector<std::pair<std::string, std::string>>{
                  {"limit", "200"}, {"fields[apps]", "name,bundleId"}, {"cursor", "Mg.AOQ"}}));
}

TEST_F(ClientConsole, listAllStopsAtANextLinkToAnyOtherOrigin)
{
    for (const std::string next : {"http://api.appstoreconnect.apple.com/v1/apps?cursor=Mg",
                                   "https://api.appstoreconnect.apple.com:8443/v1/apps?cursor=Mg",
                                   "https://elsewhere.example/v1/apps?cursor=Mg"}) {
        FakeConsole console;
        const ASCCredentials key = console.newKey("K1");
        console.on("GET", "/v1/apps",
                   {FakeConsole::json(FakeConsole::page({app("1", "One")}, "/v1/apps", next))});
        EXPECT_EQ(AppStoreConnectClient(key, console.transport, console.sleeper).allApps().size(),
                  1u);
        EXPECT_EQ(console.log().size(), 1u) << next;
    }
}

TEST_F(ClientConsole, listAllReadsTwentyFivePagesAtMost)
{
    console.on("GET", "/v1/apps",
               {FakeConsole::json(FakeConsole::page(
                   {app("1", "One")}, "/v1/apps",
                   "https://api.appstoreconnect.apple.com/v1/apps?cursor=next"))});
    EXPECT_EQ(client(key).listAll("/v1/apps").size(), 25u);
    EXPECT_EQ(console.log().size(), 25u);
}

TEST_F(ClientConsole, redirectsAreFollowedOnlyToTheAPIsOwnHTTPSOrigin)
{
    Answer moved = Answer::withStatus(307);
    moved.headers = {{"Location", "https://api.appstoreconnect.apple.com/v1/apps/77"}};
    console.on("GET", "/v1/apps/76", {moved});
    console.on("GET", "/v1/apps/77", {FakeConsole::json("{\"data\":{}}")});
    EXPECT_NO_THROW(client(key).send("GET", "/v1/apps/76"));
    ASSERT_EQ(console.log().size(), 2u);
    EXPECT_EQ(console.log()[1].request.path, "/v1/apps/77");
    EXPECT_TRUE(console.log()[1].issued.has_value());

    for (const char* location : {"http://api.appstoreconnect.apple.com/v1/apps/77",
                                 "https://api.appstoreconnect.apple.com/v1/apps/77/customerReviews",
                                 "https://elsewhere.example/v1/apps/77"}) {
        FakeConsole console;
        const ASCCredentials key = console.newKey("K1");
        Answer away = Answer::withStatus(302);
        away.headers = {{"Location", location}};
        console.on("GET", "/v1/apps/76", {away});
        try {
            AppStoreConnectClient(key, console.transport, console.sleeper)
                .send("GET", "/v1/apps/76");
            FAIL() << "followed " << location;
        } catch (const ASCError& error) {
            EXPECT_EQ(error, ASCError::unreadable("302 : no detail"));
        }
        EXPECT_EQ(console.log().size(), 1u) << location;
    }
}

TEST_F(ClientConsole, seesTellsUnansweredFromNotSeen)
{
    console.on("GET", "/v1/apps/1", {Answer::withStatus(503)});
    console.on(
        "GET", "/v1/apps/2",
        {FakeConsole::json(FakeConsole::errors(404, "NOT_FOUND", "Not found", "no app"), 404)});
    console.on("GET", "/v1/apps/3", {FakeConsole::json("{\"data\":{\"id\":\"3\"}}")});
    EXPECT_EQ(client(key).sees("1"), ASCAccounts::Sight::unanswered("server(503)"));
    EXPECT_EQ(client(key).sees("2"), ASCAccounts::Sight::doesNotSee());
    EXPECT_EQ(client(key).sees("3"), ASCAccounts::Sight::sees());
    EXPECT_EQ(FakeConsole::queryOf(console.log().back().request),
              (std::vector<std::pair<std::string, std::string>>{{"fields[apps]", "name"}}));
}

TEST_F(ClientConsole, severalKeysAllRefusedSayTheKeysWereRefusedNotThatOneIsMissing)
{
    testing::MemorySecretStore secrets;
    ASCAccounts accounts(secrets);
    accounts.save(console.newKey("OLDKEY1", true));
    accounts.save(console.newKey("OLDKEY2", true));
    console.on("GET", "/v1/apps/42", {FakeConsole::json("{\"data\":{\"id\":\"42\"}}")});
    try {
        AppStoreConnectClient::credentials(accounts, "42", nullptr, console.transport,
                                           console.sleeper);
        FAIL() << "no error";
    } catch (const ASCError& error) {
        EXPECT_EQ(error, ASCError::badCredentials());
    }
    EXPECT_EQ(console.log().size(), 2u);
}

TEST_F(ClientConsole, theKeyThatSeesTheAppIsChosenAndAnIdentifierOfLettersByNone)
{
    testing::MemorySecretStore secrets;
    ASCAccounts accounts(secrets);
    accounts.save(console.newKey("AKEY"));
    const ASCCredentials seeing = console.newKey("BKEY");
    accounts.save(seeing);
    // The console answers every key alike; only BKEY's team holds app 42.
    console.on(
        "GET", "/v1/apps/42",
        {FakeConsole::json(FakeConsole::errors(404, "NOT_FOUND", "Not found", "no app"), 404),
         FakeConsole::json("{\"data\":{\"id\":\"42\"}}")});
    EXPECT_EQ(AppStoreConnectClient::credentials(accounts, "42", nullptr, console.transport,
                                                 console.sleeper),
              seeing);
    EXPECT_EQ(AppStoreConnectClient::credentials(accounts, "4x2", nullptr, console.transport,
                                                 console.sleeper),
              std::nullopt);
    EXPECT_EQ(console.log().size(), 2u);
}

} // namespace
} // namespace tallisk
