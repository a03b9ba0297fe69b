/*
 * Drives the backup client against a loopback HTTP server, or against a stub transport, and checks
 * the exact requests it sends and how it handles what comes back. Most tests register answers on
 * the kit's server first, then call the client and inspect the requests the server recorded.
 * Writes go out as a plan, a measured day and a contribution; reads follow a cursor from page to
 * page. Refused statuses and missing credentials surface as BackupFailure, badly shaped pages as
 * DecodingError, and secret store errors pass through to the caller.
 */
#include "BackupService/BackupClient.h"

#include "BackupService/BackupKit.h"
#include "Platform/Keychain.h"
#include "Records/DecodingError.h"
#include "StoreAccess/Transport/HTTPTransport.h"
#include "Support/MemorySecretStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using testing::BackupKit;
using testing::LoopbackServer;

const Day kClientDay{2025, 3, 14};
// 09:07:12 UTC on the same date as kClientDay. It holds whole seconds, so a test that needs a
// fraction adds 250ms itself.
const auto kClientMoment =
    std::chrono::sys_days{std::chrono::year{2025} / 3 / 14} + 9h + 7min + 12s;
const std::string kClientMachine(testing::kBackupKitMachine);

// Sample, total, corrected and origin keep their defaults here; the contribution test relies on
// that to see sample 0 and the null fields go out.
BackupResult backupClientResult(std::string term, std::vector<std::string> ids)
{
    BackupResult result;
    result.store = "appStore";
    result.term = std::move(term);
    result.country = "us";
    result.language = "en";
    // The quarter second is there to be dropped: 09:07:12.250 has to be sent as 09:07:12Z.
    result.measuredAt = kClientMoment + 250ms;
    result.ids = std::move(ids);
    return result;
}

// The token and version must match what the kit gives its client. at() throws on a missing header,
// so an absent header also fails the test.
void expectBackupHeaders(const LoopbackServer::Request& request)
{
    EXPECT_EQ(request.headers.at("content-type"), "application/json");
    EXPECT_EQ(request.headers.at("authorization"), "Bearer token-4711");
    EXPECT_EQ(request.headers.at("user-agent"), "Ranquill/0.1.19");
}

// The tail lands after the closing bracket of the array, so it has to bring its own leading comma,
// as in ,"next":"c2". Empty results text gives a valid page with an empty array.
std::string backupPageWith(std::string_view resultsJSON, std::string_view tail = "")
{
    return "{\"results\":[" + std::string(resultsJSON) + "]" + std::string(tail) + "}";
}

// Holds the required keys and none of the optional ones. Paging tests repeat it unchanged on
// several pages, so their counts also show that equal results are not merged.
constexpr std::string_view kClientResultJSON =
    R"({"store":"googlePlay","term":"notes","country":"fr","language":"fr",)"
    R"("measuredAt":"2025-03-14T09:07:12Z","sample":1,"ids":["com.a","com.b"]})";

// Bodies are compared as whole strings, which pins the alphabetical key order and the escaping of
// slashes as well as the values. A change of JSON writer settings would show up here.
TEST(BackupClient, sendsThePlanTheMeasuredDayAndContributionsByteForByte)
{
    BackupKit kit;
    // The three answers differ on purpose: no body, a JSON object and plain text. All must count
    // as success, so a write is judged by its status and not by its body.
    kit.server.on("PUT", "*", "/v1/backup/plan", LoopbackServer::Answer::withStatus(204));
    kit.server.on("POST", "*", "/v1/backup/measured", LoopbackServer::Answer::text("{}"));
    kit.server.on("POST", "*", "/v1/backup/contribute", LoopbackServer::Answer::text("ok"));
    const auto client = kit.client();

    client.sendPlan({BackupSearch{"appStore", "photo/video", "fr", "fr"},
                     BackupSearch{"googlePlay", "c++ notes", "us", "en-US"}},
                    "America/New_York");
    client.markMeasured(kClientDay);
    // This result fills the optional fields, while the second one below leaves them unset and has
    // no ids. Together they show that an empty list goes as [] and a missing value as null, with
    // no key left out.
    auto full = backupClientResult("a+b", {"1", "22"});
    full.total = 1200;
    full.corrected = "ab";
    full.origin = "network";
    client.contribute({full, backupClientResult("x", {})});

    const auto plan = kit.requestsTo("plan");
    // ASSERT stops the test here, because indexing an empty vector on the next lines would be
    // undefined behaviour.
    ASSERT_EQ(plan.size(), 1u);
    expectBackupHeaders(plan[0]);
    EXPECT_EQ(plan[0].body,
              R"({"machine":")" + kClientMachine +
                  R"(","searches":[{"country":"fr","language":"fr","store":"appStore",)"
                  R"("term":"photo\/video"},{"country":"us","language":"en-US",)"
                  R"("store":"googlePlay","term":"c++ notes"}],"timezone":"America\/New_York",)"
                  R"("version":"0.1.19"})");

    const auto measured = kit.requestsTo("measured");
    ASSERT_EQ(measured.size(), 1u);
    expectBackupHeaders(measured[0]);
    // Unlike the plan and the contribution, this body carries no version key; the version still
    // travels in the user-agent header.
    EXPECT_EQ(measured[0].body, R"({"day":"2025-03-14","machine":")" + kClientMachine + R"("})");

    const auto contribute = kit.requestsTo("contribute");
    ASSERT_EQ(contribute.size(), 1u);
    expectBackupHeaders(contribute[0]);
    // Whole seconds in UTC; the origin is never sent; absent total and correction go as null.
    EXPECT_EQ(contribute[0].body,
              R"({"machine":")" + kClientMachine +
                  R"(","results":[{"corrected":"ab","country":"us","ids":["1","22"],)"
                  R"("language":"en","measuredAt":"2025-03-14T09:07:12Z","sample":0,)"
                  R"("store":"appStore","term":"a+b","total":1200},{"corrected":null,)"
                  R"("country":"us","ids":[],"language":"en","measuredAt":"2025-03-14T09:07:12Z",)"
                  R"("sample":0,"store":"appStore","term":"x","total":null}],"version":"0.1.19"})");
}

TEST(BackupClient, resultsQueryEscapesPlusSignsAndKeepsTheTermLast)
{
    BackupKit kit;
    // The page names no next cursor, so a single request must end the read.
    kit.server.on("GET", "*", "/v1/backup/results",
                  LoopbackServer::Answer::text(backupPageWith("")));
    // The range runs from 14 - 2 = 12 March to 14 March, and both ends appear in the query as
    // given.
    const auto read = kit.client().read(kClientDay.adding(-2), kClientDay,
                                        {BackupSearch{"appStore", "c++ a|b", "us", "en"},
                                         BackupSearch{"googlePlay", "z", "fr", "fr"}});
    EXPECT_TRUE(read.complete);
    EXPECT_TRUE(read.results.empty());

    const auto requests = kit.requestsTo("results");
    ASSERT_EQ(requests.size(), 1u);
    expectBackupHeaders(requests[0]);
    // The term may contain the separator itself: the first search joins to appStore|us|en|c++ a|b,
    // and with the term last a reader can split at the first three bars and keep the rest. A plus
    // must go as %2B, since form decoding would turn a bare one into a space.
    EXPECT_EQ(requests[0].target, "/v1/backup/results?machine=" + kClientMachine +
                                      "&from=2025-03-12&to=2025-03-14"
                                      "&search=appStore%7Cus%7Cen%7Cc%2B%2B%20a%7Cb"
                                      "&search=googlePlay%7Cfr%7Cfr%7Cz");
    EXPECT_TRUE(requests[0].body.empty());
}

TEST(BackupClient, pagesWithAfterAndCombinesCompleteness)
{
    BackupKit kit;
    // The answers are served in turn, one per request. The first page leaves out complete, the
    // second says false and the third says true.
    kit.server.on(
        "GET", "*", "/v1/backup/results",
        {LoopbackServer::Answer::text(backupPageWith(kClientResultJSON, R"(,"next":"c/1")")),
         LoopbackServer::Answer::text(
             backupPageWith(kClientResultJSON, R"(,"next":"c2","complete":false)")),
         LoopbackServer::Answer::text(backupPageWith("", R"(,"next":"","complete":true)"))});
    const auto read = kit.client().read(kClientDay, kClientDay, {});

    // The same result came on two pages and is counted twice, so pages are appended without
    // removing duplicates.
    EXPECT_EQ(read.results.size(), 2u);
    // One incomplete page marks the whole read incomplete; the true on the last page must not
    // overwrite the earlier false.
    EXPECT_FALSE(read.complete);
    const auto requests = kit.requestsTo("results");
    // The empty next on the third page ends the loop just as a missing one does. Treating it as a
    // cursor would ask for a fourth page.
    ASSERT_EQ(requests.size(), 3u);
    const std::string query =
        "/v1/backup/results?machine=" + kClientMachine + "&from=2025-03-14&to=2025-03-14";
    // The first request has no cursor. Each later one repeats the same query and adds the next
    // value of the page before it, escaped, so c/1 becomes c%2F1.
    EXPECT_EQ(requests[0].target, query);
    EXPECT_EQ(requests[1].target, query + "&after=c%2F1");
    EXPECT_EQ(requests[2].target, query + "&after=c2");
}

TEST(BackupClient, stopsAtTheTwoHundredthPageIncomplete)
{
    BackupKit kit;
    std::vector<LoopbackServer::Answer> pages;
    // Every page names a further one, so the server gives no reason to stop, and the extra page
    // beyond 200 would be fetched if the limit were off by one.
    for (int i = 1; i <= 201; ++i)
        pages.push_back(LoopbackServer::Answer::text(
            backupPageWith(kClientResultJSON, ",\"next\":\"p" + std::to_string(i) + "\"")));
    kit.server.on("GET", "*", "/v1/backup/results", pages);

    const auto read = kit.client().read(kClientDay, kClientDay, {});

    EXPECT_EQ(read.results.size(), 200u);
    // No page carries a complete key, which by itself counts as complete, so false can come only
    // from reaching the limit.
    EXPECT_FALSE(read.complete);
    const auto requests = kit.requestsTo("results");
    ASSERT_EQ(requests.size(), 200u);
    // Page 1 names p1, which request 2 sends; in the same way request 200 sends p199, and the p200
    // it receives is not followed.
    EXPECT_TRUE(requests.back().target.ends_with("&after=p199"));
}

TEST(BackupClient, aFailingPageFailsTheWholeRead)
{
    BackupKit kit;
    // The first page is good and the second answers 503. Its result must not be handed back as a
    // partial read, because the caller could take it for the full list.
    kit.server.on(
        "GET", "*", "/v1/backup/results",
        {LoopbackServer::Answer::text(backupPageWith(kClientResultJSON, R"(,"next":"n")")),
         LoopbackServer::Answer::text("busy", 503)});
    try {
        kit.client().read(kClientDay, kClientDay, {});
        FAIL() << "read succeeded";
    } catch (const BackupFailure& failure) {
        EXPECT_EQ(failure.errorCase(), BackupFailure::Case::refused);
        EXPECT_EQ(failure.status(), 503);
    }
}

// The parameter is the HTTP status the server answers with.
class BackupClientStatus : public ::testing::TestWithParam<int> {};

TEST_P(BackupClientStatus, aStatusOutsideTwoHundredsIsRefusedWithIt)
{
    BackupKit kit;
    kit.server.on("PUT", "*", "/v1/backup/plan", LoopbackServer::Answer::withStatus(GetParam()));
    kit.server.on("GET", "*", "/v1/backup/results", LoopbackServer::Answer::withStatus(GetParam()));
    const auto client = kit.client();
    // A write and a paged read are both tried, since each has to turn the status into a failure.
    // Wrapping the lambdas in std::function gives them one type, which the braced list needs.
    for (const auto& exchange :
         {std::function<void()>([&] { client.sendPlan({}, "UTC"); }),
          std::function<void()>([&] { client.read(kClientDay, kClientDay, {}); })}) {
        try {
            exchange();
            // ADD_FAILURE records the problem and carries on, so the second exchange is still
            // tried; FAIL would leave the test at once.
            ADD_FAILURE() << "no refusal";
        } catch (const BackupFailure& failure) {
            EXPECT_EQ(failure.errorCase(), BackupFailure::Case::refused);
            EXPECT_EQ(failure.status(), GetParam());
        }
    }
}

// 300 is the first value above the accepted range, so it catches a check that compares with the
// wrong bound.
INSTANTIATE_TEST_SUITE_P(Statuses, BackupClientStatus, ::testing::Values(300, 401, 500));

// An informational status never ends an exchange over HTTP itself, so a transport stands in.
class BackupInformationalTransport final : public HTTPTransport {
public:
    HTTPResponse send(const HTTPRequest&, std::stop_token) override
    {
        // 199 is the last value below the accepted range, the counterpart of 300 above it.
        return HTTPResponse(199, {});
    }
};

// A redirect is never followed: the token, the machine and the tracked terms go nowhere else.
TEST(BackupClient, refusesARedirectToAnotherHostOrToPlainHttp)
{
    // This second server would accept the contribution, so a client that followed the redirect
    // would succeed and leave a request here.
    testing::LoopbackServer elsewhere;
    elsewhere.on("POST", "*", "/v1/backup/contribute", testing::LoopbackServer::Answer::text("{}"));
    const std::string port = std::to_string(elsewhere.port());
    // One target names the host localhost and the other uses the server's own base URL, so neither
    // form of the address may be followed.
    for (const std::string& target : {"http://localhost:" + port + "/v1/backup/contribute",
                                      elsewhere.baseURL() + "/v1/backup/contribute"}) {
        SCOPED_TRACE(target);
        BackupKit kit;
        // A 307 keeps the method and body, so following it would resend the whole contribution,
        // not just a bare GET.
        auto redirect = testing::LoopbackServer::Answer::withStatus(307);
        redirect.headers = {{"Location", target}};
        kit.server.on("POST", "*", "/v1/backup/contribute", redirect);
        try {
            kit.client().contribute({});
            ADD_FAILURE() << "the contribution did not fail";
        } catch (const BackupFailure& failure) {
            EXPECT_EQ(failure.errorCase(), BackupFailure::Case::refused);
            EXPECT_EQ(failure.status(), 307);
        }
    }
    // Checked after both targets: the 307 has to be reported without any request having reached
    // the second server.
    EXPECT_TRUE(elsewhere.requests().empty());
}

TEST(BackupClient, anInformationalStatusIsRefusedToo)
{
    BackupInformationalTransport transport;
    // Built by hand because the kit's client talks to its server. Token, machine and address are
    // all valid here, so the request is built and the status alone causes the failure.
    const BackupClient client([] { return std::optional<std::string>("t"); }, kClientMachine,
                              transport, "0.1.19", "https://backup.example");
    try {
        client.markMeasured(kClientDay);
        FAIL() << "no refusal";
    } catch (const BackupFailure& failure) {
        EXPECT_EQ(failure.status(), 199);
    }
}

// An empty optional stands for a credential that is not there; a present one may still be badly
// formed.
struct BackupCredentialsCase {
    const char* name;
    std::optional<std::string> token;
    std::optional<std::string> machine;
};

class BackupClientCredentials : public ::testing::TestWithParam<BackupCredentialsCase> {};

TEST_P(BackupClientCredentials, withoutThemNothingIsBuiltOrSent)
{
    BackupKit kit;
    const auto client = kit.client(GetParam().token, GetParam().machine);
    // The builders report missing credentials with an empty optional, while the exchanges below
    // throw for the same state. Callers of the two kinds therefore need different checks.
    EXPECT_FALSE(client.planRequest({}, "UTC"));
    EXPECT_FALSE(client.measuredRequest(kClientDay));
    EXPECT_FALSE(client.contributeRequest({}));
    EXPECT_FALSE(client.resultsRequest(kClientDay, kClientDay, std::nullopt, {}));
    for (const auto& exchange :
         {std::function<void()>([&] { client.sendPlan({}, "UTC"); }),
          std::function<void()>([&] { client.markMeasured(kClientDay); }),
          std::function<void()>([&] { client.contribute({}); }),
          std::function<void()>([&] { client.read(kClientDay, kClientDay, {}); })}) {
        try {
            exchange();
            ADD_FAILURE() << "sent";
        } catch (const BackupFailure& failure) {
            // The same case covers a missing or badly formed machine, so noToken does not prove
            // that the token is what is absent.
            EXPECT_EQ(failure.errorCase(), BackupFailure::Case::noToken);
        }
    }
    // Shows that the failure came before any traffic, not from a server reply.
    EXPECT_TRUE(kit.server.requests().empty());
}

// The short machine loses its first character; the upper-case one swaps it for A, so its length is
// right and only the letter case is wrong. Each name becomes part of the test name, so it must be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackupClientCredentials,
    ::testing::Values(BackupCredentialsCase{"noToken", std::nullopt, kClientMachine},
                      BackupCredentialsCase{"noMachine", "t", std::nullopt},
                      BackupCredentialsCase{"shortMachine", "t", kClientMachine.substr(1)},
                      BackupCredentialsCase{"upperCaseMachine", "t",
                                            "A" + kClientMachine.substr(1)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackupClient, withoutAnAddressTheExchangeIsOff)
{
    BackupInformationalTransport transport;
    // A missing address and an empty one must behave alike. Token and machine are valid, so the
    // address is the sole reason no request is built.
    for (const auto& address : {std::optional<std::string>{}, std::optional<std::string>("")}) {
        const BackupClient client([] { return std::optional<std::string>("t"); }, kClientMachine,
                                  transport, "0.1.19", address);
        EXPECT_FALSE(client.configured());
        EXPECT_FALSE(client.planRequest({}, "UTC"));
    }
}

TEST(BackupClient, readsTheTokenFromTheSecretStoreAtEachRequest)
{
    BackupInformationalTransport transport;
    testing::MemorySecretStore secrets;
    // One client is kept for the whole test while the store changes under it. A token cached at
    // construction would fail the later steps.
    const BackupClient client(BackupClient::tokenFrom(secrets), kClientMachine, transport, "0.1.19",
                              "https://backup.example");
    EXPECT_FALSE(client.measuredRequest(kClientDay));
    // An empty stored token counts as none; otherwise a bare Bearer header would be built.
    secrets.items[std::string(Keychain::serviceTokenAccount)] = "";
    EXPECT_FALSE(client.measuredRequest(kClientDay));

    secrets.items[std::string(Keychain::serviceTokenAccount)] = "abc";
    const auto request = client.measuredRequest(kClientDay);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->url, "https://backup.example/v1/backup/measured");
    EXPECT_EQ(request->headers.at("authorization"), "Bearer abc");

    // A locked store throws its own error instead of looking like a missing token, so a caller can
    // tell a token that cannot be read now from one that was never stored.
    secrets.refusing.emplace(Keychain::serviceTokenAccount, Keychain::Failure::locked());
    EXPECT_THROW(client.measuredRequest(kClientDay), Keychain::Failure);
}

struct BackupAddressCase {
    const char* name;
    std::string_view address;
    bool accepted;
};

class BackupClientAddress : public ::testing::TestWithParam<BackupAddressCase> {};

TEST_P(BackupClientAddress, takesHTTPSAndLoopbackHTTPOnly)
{
    EXPECT_EQ(BackupClient::acceptsAddress(GetParam().address), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackupClientAddress,
    ::testing::Values(BackupAddressCase{"https", "https://backup.example", true},
                      BackupAddressCase{"httpsPort", "https://backup.example:8443", true},
                      BackupAddressCase{"loopback", "http://127.0.0.1:4711", true},
                      BackupAddressCase{"plainHTTP", "http://backup.example", false},
                      BackupAddressCase{"loopbackLookalike", "http://127.0.0.1.example", false},
                      BackupAddressCase{"withPath", "https://backup.example/v1", false},
                      BackupAddressCase{"withUser", "https://user@backup.example", false},
                      BackupAddressCase{"empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackupClient, thisBuildHasNoServiceUnlessConfigured)
{
    // The test build names no service, and no exchange may leave a developer's machine.
    EXPECT_EQ(BackupClient::configuredAddress(), std::nullopt);
}

TEST(BackupClient, decodesPagesWithOptionalKeysAndBothDateForms)
{
    // The first result has the optional keys plus an unknown one, the second lacks total and
    // corrected and has a fractional second. Unknown keys, in a result or on the page, are
    // ignored.
    const auto page = BackupClient::decodePage(
        R"({"results":[{"store":"appStore","term":"t","country":"us","language":"en",)"
        R"("measuredAt":"2025-03-14T09:07:12Z","sample":0,"ids":["1"],"source":"network",)"
        R"("total":5,"corrected":"u","extra":1},{"store":"appStore","term":"t","country":"us",)"
        R"("language":"en","measuredAt":"2025-03-14T09:07:12.250Z","sample":2,"ids":[],)"
        R"("origin":"network"}],"other":true})");
    ASSERT_EQ(page.results.size(), 2u);
    // With neither key on the page, next is empty and complete defaults to true, so a plain page
    // ends a read as complete.
    EXPECT_EQ(page.next, std::nullopt);
    EXPECT_TRUE(page.complete);
    // The origin is read from the JSON key source, so the field and the key have different names.
    EXPECT_EQ(page.results[0].origin, "network");
    EXPECT_EQ(page.results[0].total, 5);
    EXPECT_EQ(page.results[0].corrected, "u");
    EXPECT_EQ(page.results[0].measuredAt, kClientMoment);
    EXPECT_EQ(page.results[1].origin, std::nullopt); // "origin" is not the key
    EXPECT_EQ(page.results[1].measuredAt, kClientMoment + 250ms);
}

TEST(BackupClient, aDateWithASpaceMakesThePageUnreadable)
{
    try {
        // The date has a space where the T belongs. It is reported as a BackupFailure, unlike the
        // missing keys in the next test, which give a DecodingError.
        BackupClient::decodePage(
            R"({"results":[{"store":"appStore","term":"t","country":"us","language":"en",)"
            R"("measuredAt":"2025-03-14 09:07","sample":0,"ids":[]}]})");
        FAIL() << "read";
    } catch (const BackupFailure& failure) {
        EXPECT_EQ(failure.errorCase(), BackupFailure::Case::unreadable);
    }
}

TEST(BackupClient, aPageWithoutResultsOrWithAMissingKeyCannotBeRead)
{
    EXPECT_THROW(BackupClient::decodePage(R"({"next":"x"})"), DecodingError);
    // The sample key is missing. It has no default on reading, although a freshly built result
    // starts at 0.
    EXPECT_THROW(BackupClient::decodePage(
                     R"({"results":[{"store":"appStore","term":"t","country":"us",)"
                     R"("language":"en","measuredAt":"2025-03-14T09:07:12Z","ids":[]}]})"),
                 DecodingError);
    // Next holds 5000 nested arrays with balanced brackets. The decoder must answer with an error
    // it can throw, not recurse until the stack runs out.
    EXPECT_THROW(BackupClient::decodePage(R"({"results":[],"next":)" + std::string(5000, '[') +
                                          std::string(5000, ']') + "}"),
                 DecodingError);
}

} // namespace
} // namespace tallisk
