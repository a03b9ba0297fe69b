/*
 * Runs AIServiceClient against small local servers and checks both sides of each exchange: what
 * went over the wire, and the reply or AIError that came back. ServiceKit joins a scripted server,
 * a virtual clock, a database for the quota and records of the client's hooks; a test scripts the
 * answers first, then sends. The recurring question is whether a failed request may have used up a
 * proposal, because that decides whether the remembered quota is kept or forgotten. Later tests
 * point the client at servers that redirect, hang up or never finish a TLS handshake, and the last
 * one goes through ProposalAIs.
 */
#include "AI/AIQuotaMemory.h"
#include "AI/AIServiceClient.h"
#include "AI/ProposalAIs.h"

#include "Base/CancellationError.h"
#include "Platform/FilePreferences.h"

#include "Records/AIQuota.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Transport/CurlTransport.h"
#include "Strings/AIService.h"

#include "Support/FakeSleeper.h"
#include "Support/LogCapture.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackSocket.h"
#include "Support/UnansweringServer.h"
#include "Support/CompressedBodies.h"
#include "Support/WrongNameServer.h"
#include "Support/MemorySecretStore.h"
#include "Support/TemporaryFolder.h"

#include "AI/AIKit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using testing::FakeSleeper;
using testing::LoopbackServer;
using ServiceAnswer = LoopbackServer::Answer;

// Has 64 hexadecimal digits. The client checks the form of this value before sending, as the
// "not-a-machine" case shows, so a replacement has to keep it.
constexpr std::string_view kMachine =
    "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
constexpr std::string_view kToken = "secret-token-42";
using testing::kJulyFirst;

// The content type and headers are set after text() has built the answer, which gives a test a
// JSON body with any status and any extra headers.
ServiceAnswer json(std::string body, int status = 200,
                   std::vector<std::pair<std::string, std::string>> headers = {})
{
    auto answer = ServiceAnswer::text(std::move(body), status);
    answer.contentType = "application/json";
    answer.headers = std::move(headers);
    return answer;
}

// The reply's "text" is itself JSON, escaped as a string inside the outer object. The client must
// hand it back unescaped but unparsed, as {"name":"Photo"}.
const ServiceAnswer kProposal = json(R"({"text":"{\"name\":\"Photo\"}","remaining":4,)"
                                     R"("resets_at":"2026-07-01T00:00:00Z",)"
                                     R"("usage":{"input":1200,"output":340}})");
// One second is the shortest wait the client accepts, so the value reaches the sleeper unchanged.
const ServiceAnswer kWarmingUp = json(R"({"error":"warming_up","retry_after":1})", 429);

// The contents serve the exact body comparison: a "/" and an accented letter that must not be
// escaped, schema keys out of alphabetical order, and the highest token count the client accepts.
AIRequest proposalRequest()
{
    return AIRequest{"Tu es un expert.", "Propose une fiche pour photo/vidéo.",
                     R"({"type":"object","properties":{"name":{"type":"string"}}})", 16'000};
}

// A service of our own on 127.0.0.1, a virtual clock, and a client of them that remembers every
// count in a database of its own.
struct ServiceKit {
    LoopbackServer server;
    CurlTransport transport{CurlTransport::Seconds(10.0)};
    FakeSleeper sleeper;
    TalliskDatabase db = TalliskDatabase::inMemory();
    // Read through a callback at the time of a send, so a test can change or remove the token
    // between two sends.
    std::optional<std::string> token = std::string(kToken);
    int renewals = 0;
    std::vector<double> waits;

    ServiceKit()
    {
        // The server stamps requests with the virtual clock. The time between two requests is then
        // the time the client asked to sleep, and a warm-up wait costs no real time.
        server.setClock([this] { return sleeper.now(); });
    }

    // The callbacks and references in the client point into this kit, so the kit must stay where
    // it is and outlive the client. Leaving out the address means the kit's own server; a client
    // with no address at all can't be made here and has to be built by hand.
    AIServiceClient client(std::optional<std::string> address = std::nullopt,
                           std::optional<std::string> machine = std::string(kMachine))
    {
        return AIServiceClient([this] { return token; }, [this] { ++renewals; }, std::move(machine),
                               transport, sleeper, "0.1.19", "Ranquill/0.1.19 (release)",
                               [this](const AIQuota& quota) { AIQuotaMemory::remember(db, quota); },
                               [this](double seconds) { waits.push_back(seconds); },
                               address ? address : std::optional(server.baseURL()));
    }

    // The answers are given in order and the last one repeats for further requests. A script of a
    // single kWarmingUp therefore answers all three posts of one send.
    void answer(std::vector<ServiceAnswer> script)
    {
        server.on("POST", "*", std::string(AIServiceClient::kPath), std::move(script));
    }

    // Returns the AIError so that tests can compare it. A send that succeeds marks the test as
    // failed, and the returned value is then only a filler. Other exceptions, such as
    // CancellationError, pass through.
    AIError failedSend(AIRequest request = proposalRequest())
    {
        try {
            client().send(request);
        } catch (const AIError& error) {
            return error;
        }
        ADD_FAILURE() << "the send did not fail";
        return AIError::unavailable();
    }

    // Counts requests since the kit was made, not since the last send.
    std::size_t posts() const { return server.requests().size(); }
};

TEST(AIServiceClient, postsTheRequestWithSortedKeysAndRemembersTheQuotaItReports)
{
    ServiceKit kit;
    kit.answer({kProposal});

    const auto reply = kit.client().send(proposalRequest());

    EXPECT_EQ(reply, (AIReply{R"({"name":"Photo"})", AIUsage{1200, 340, 0, 0},
                              AIQuota{4, AIQuota::Period::month, kJulyFirst}, false}));
    const auto requests = kit.server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/v1/ai/proposal");
    // Keys in order at every level, the schema embedded as an object, "/" as it is.
    EXPECT_EQ(requests[0].body,
              R"({"machine":")" + std::string(kMachine) +
                  R"(","max_tokens":16000,"schema":{"properties":{"name":{"type":"string"}},)"
                  R"("type":"object"},"system":"Tu es un expert.",)"
                  R"("user":"Propose une fiche pour photo/vidéo.","version":"0.1.19"})");
    EXPECT_EQ(requests[0].headers.at("authorization"), "Bearer " + std::string(kToken));
    EXPECT_EQ(requests[0].headers.at("user-agent"), "Ranquill/0.1.19 (release)");
    EXPECT_EQ(requests[0].headers.at("content-type"), "application/json");

    // The hook ran before the send returned: the count is in the setting.
    const auto stored = nlohmann::json::parse(kit.db.setting("ai.quota").value_or("null"));
    // Looks at the setting's raw JSON as well as at AIQuotaMemory's view of it, so the stored
    // field names are pinned too.
    EXPECT_EQ(stored["remaining"], 4);
    EXPECT_EQ(stored["period"], "month");
    // Asked one second before the reset, since a quota read at its reset moment is already stale.
    EXPECT_EQ(AIQuotaMemory::remembered(kit.db, kJulyFirst - 1s),
              (AIQuota{4, AIQuota::Period::month, kJulyFirst}));
}

TEST(AIServiceClient, waitsForAWarmingUpServiceTwiceAtMost)
{
    ServiceKit kit;
    kit.answer({kWarmingUp, kWarmingUp, kProposal});

    EXPECT_EQ(kit.client().send(proposalRequest()).text, R"({"name":"Photo"})");

    const auto requests = kit.server.requests();
    ASSERT_EQ(requests.size(), 3u);
    // Measured on the virtual clock, which shows that the sleeps lie between the posts and not
    // after them.
    EXPECT_GE(requests[1].clockTime - requests[0].clockTime, 1s);
    EXPECT_GE(requests[2].clockTime - requests[1].clockTime, 1s);
    // The wait hook is told the seconds once for each wait, which here is twice.
    EXPECT_EQ(kit.waits, (std::vector<double>{1, 1}));

    // A third warming-up answer is reported, after the two waits.
    ServiceKit still;
    still.answer({kWarmingUp});
    EXPECT_EQ(still.failedSend(), AIError::service(AIServiceError::warmingUp()));
    // The first post plus one after each of the two waits; the third warming-up answer ends the
    // send without a further wait.
    EXPECT_EQ(still.posts(), 3u);
    EXPECT_EQ(still.waits.size(), 2u);
}

TEST(AIServiceClient, keepsAWarmUpWaitWithinItsLimits)
{
    ServiceKit kit;
    // The service asks for 500 seconds and the client caps that at 130, in the sleep as well as in
    // what the wait hook is told.
    kit.answer({json(R"({"error":"warming_up","retry_after":500})", 429), kProposal});

    kit.client().send(proposalRequest());

    ASSERT_EQ(kit.sleeper.sleeps().size(), 1u);
    EXPECT_EQ(kit.sleeper.sleeps()[0].count(), 130.0);
    EXPECT_EQ(kit.waits, (std::vector<double>{130}));
}

TEST(AIServiceClient, aWaitStoppedMidwayEndsTheSend)
{
    ServiceKit kit;
    kit.answer({kWarmingUp, kProposal});
    std::stop_source stop;
    // The stop is requested from inside the sleep, so it arrives after the first answer and before
    // the second post. The scripted proposal must then stay unused.
    kit.sleeper.setOnSleep([&](FakeSleeper::Seconds) { stop.request_stop(); });

    EXPECT_THROW(kit.client().send(proposalRequest(), stop.get_token()), CancellationError);
    EXPECT_EQ(kit.posts(), 1u);
}

TEST(AIServiceClient, renewsARefusedTokenOnceThenReportsTheRefusal)
{
    ServiceKit kit;
    const auto refused = json(R"({"error":"token"})", 401);
    kit.answer({refused, kProposal});
    // Installed before either kit sends, so it covers the renewed send as well as the refused one.
    testing::LogCapture log;

    EXPECT_EQ(kit.client().send(proposalRequest()).text, R"({"name":"Photo"})");
    // The hook only counts calls and leaves the token as it is. The second post succeeds because
    // the script moves on to kProposal, which isolates the rule being tested: one renewal, then
    // one more try.
    EXPECT_EQ(kit.renewals, 1);
    EXPECT_EQ(kit.posts(), 2u);

    ServiceKit again;
    again.answer({refused});
    EXPECT_EQ(again.failedSend(), AIError::service(AIServiceError::server(401)));
    EXPECT_EQ(again.renewals, 1);
    // Two posts and one renewal: a second 401 is reported as it is, otherwise a token that stays
    // refused would make the client loop.
    EXPECT_EQ(again.posts(), 2u);

    // Neither the token nor a body reaches the log.
    EXPECT_EQ(log.lines().find(kToken), std::string::npos);
    EXPECT_EQ(log.lines().find("Photo"), std::string::npos);
}

TEST(AIServiceClient, remembersASpentQuotaBeforeReportingIt)
{
    ServiceKit kit;
    kit.answer(
        {json(R"({"error":"quota","remaining":0,"resets_at":"2026-07-01T00:00:00Z"})", 429)});

    const auto spent = AIQuota{0, AIQuota::Period::month, kJulyFirst};
    const auto error = kit.failedSend();
    EXPECT_EQ(error, AIError::service(AIServiceError::quotaSpent(spent)));
    // A refusal for lack of quota has used nothing up, so the count of 0 it brought stays valid
    // and is worth remembering.
    EXPECT_FALSE(error.mayHaveCounted());
    EXPECT_EQ(AIQuotaMemory::remembered(kit.db, kJulyFirst - 1s), spent);
}

TEST(AIServiceClient, aFailureThatMayHaveCountedForgetsTheRememberedQuota)
{
    ServiceKit kit;
    // The first send stores a quota and the second fails with an answer that may have used up a
    // proposal, which makes the stored count doubtful.
    kit.answer({kProposal, json(R"({"error":"truncated"})", 502)});
    kit.client().send(proposalRequest());
    // Without this check the final nullopt would also be seen if no quota had ever been stored.
    ASSERT_TRUE(AIQuotaMemory::remembered(kit.db, kJulyFirst - 1s));

    const auto error = kit.failedSend();
    EXPECT_EQ(error, AIError::service(AIServiceError::truncated()));
    // The call does two things: it adds the warning to the error's own message, and it drops the
    // remembered quota that the next line looks for.
    EXPECT_EQ(AIQuotaMemory::afterFailure(kit.db, error),
              error.message() + " " + std::string(Strings::AIService::mayHaveCounted()));
    EXPECT_EQ(AIQuotaMemory::remembered(kit.db, kJulyFirst - 1s), std::nullopt);
}

TEST(AIServiceClient, refusesOversizedRequestsBeforeSendingAnything)
{
    // Each "é" takes two bytes in UTF-8, so these 40,000 letters are 80,000 bytes; a limit counted
    // in bytes would refuse them.
    std::string system;
    for (int i = 0; i < 40'000; ++i)
        system += "é";
    struct Case {
        const char* name;
        AIRequest request;
        bool sent;
    };
    const auto base = proposalRequest();
    const std::string objectSchema = R"({"type":"object"})";
    // Each limit is tried at its last accepted value and one above: 40,000 for system, 200,000 for
    // user, 50,000 for the schema; for max tokens, 16,000 passes in the other rows and 16,001
    // fails. The schema is padded with trailing spaces, which keeps it valid JSON, and its raw
    // text is what gets measured: 17 characters plus 49,983 spaces pass, and one more space is
    // refused.
    const std::vector<Case> cases{
        // Scalars are counted, not bytes: 40,000 two-byte letters pass.
        {"systemAtLimit", {system, base.user, base.schema, 16'000}, true},
        {"systemOver", {system + "a", base.user, base.schema, 16'000}, false},
        {"userAtLimit", {base.system, std::string(200'000, 'a'), base.schema, 16'000}, true},
        {"userOver", {base.system, std::string(200'001, 'a'), base.schema, 16'000}, false},
        {"schemaAtLimit",
         {base.system, base.user, objectSchema + std::string(50'000 - objectSchema.size(), ' '),
          16'000},
         true},
        {"schemaOver",
         {base.system, base.user, objectSchema + std::string(50'001 - objectSchema.size(), ' '),
          16'000},
         false},
        {"maxTokensOver", {base.system, base.user, base.schema, 16'001}, false},
    };
    ServiceKit kit;
    kit.answer({kProposal});
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // All the cases share one kit, so the number of posts is compared with the count just
        // before each case.
        const auto before = kit.posts();
        if (testCase.sent) {
            EXPECT_NO_THROW(kit.client().send(testCase.request));
            EXPECT_EQ(kit.posts(), before + 1);
        } else {
            EXPECT_EQ(kit.failedSend(testCase.request), AIError::tooLarge());
            EXPECT_EQ(kit.posts(), before);
        }
    }
}

TEST(AIServiceClient, sendsNothingWithoutAServiceATokenOrAMachine)
{
    ServiceKit kit;
    kit.answer({kProposal});
    // Takes the client by value, so a temporary can be passed directly and a named client has to
    // be moved in.
    const auto expectUnavailable = [&](AIServiceClient client) {
        try {
            client.send(proposalRequest());
            ADD_FAILURE() << "the send did not fail";
        } catch (const AIError& error) {
            EXPECT_EQ(error, AIError::unavailable());
            EXPECT_FALSE(error.mayHaveCounted());
        }
    };
    // Only https is taken, and plain http for 127.0.0.1 alone.
    EXPECT_FALSE(kit.client("http://localhost:8080").configured());
    expectUnavailable(kit.client("http://example.com"));
    // Without a service the secret store is not even asked (it may be locked).
    AIServiceClient unconfigured(
        []() -> std::optional<std::string> { throw std::runtime_error("locked keyring"); }, {},
        std::string(kMachine), kit.transport, kit.sleeper, "0.1.19", "Ranquill/0.1.19", {}, {},
        std::nullopt);
    // The token callback throws a runtime_error, which expectUnavailable doesn't catch. If the
    // client asked for the token before checking its address, the exception would escape and fail
    // the test.
    expectUnavailable(std::move(unconfigured));
    expectUnavailable(kit.client(std::nullopt, "not-a-machine"));
    // Without a token the service is there but this computer is not connected to it.
    for (const auto& token : {std::optional<std::string>(""), std::optional<std::string>()}) {
        // An empty token is treated like a missing one; neither may go out as an empty "Bearer"
        // header.
        kit.token = token;
        try {
            kit.client().send(proposalRequest());
            ADD_FAILURE() << "the send did not fail";
        } catch (const AIError& error) {
            EXPECT_EQ(error, AIError::notConnected());
            EXPECT_EQ(error.message(), "Ranquill’s services aren’t connected on this computer: add "
                                       "your service token in Settings.");
            EXPECT_FALSE(error.mayHaveCounted());
        }
    }
    // Covers all the sends above at once, since they share this kit's server.
    EXPECT_EQ(kit.posts(), 0u);

    // A schema that is no JSON object is refused before the token is used.
    kit.token = std::string(kToken);
    // The array is valid JSON but not an object, and the next schema, "{", doesn't parse at all;
    // both give the same error. The token was put back first so that the missing-token error can't
    // hide this one.
    EXPECT_EQ(kit.failedSend({"s", "u", R"([{"type":"object"}])", 100}),
              AIError::invalidRequest("unreadable JSON schema"));
    EXPECT_EQ(kit.failedSend({"s", "u", "{", 100}),
              AIError::invalidRequest("unreadable JSON schema"));
    EXPECT_EQ(kit.posts(), 0u);
}

TEST(AIServiceClient, tellsAMachineWithoutNetworkFromAServerItCannotReach)
{
    // A port that was just free and is closed again.
    const auto address = [] { return LoopbackServer().baseURL(); }();
    FakeSleeper sleeper;
    // A send that unexpectedly succeeds returns unavailable, which matches neither expectation
    // below, so it can't go unnoticed.
    const auto sendThrough = [&](CurlTransport& transport) {
        AIServiceClient client([] { return std::string(kToken); }, {}, std::string(kMachine),
                               transport, sleeper, "0.1.19", "Ranquill/0.1.19 (release)", {}, {},
                               address);
        try {
            client.send(proposalRequest());
        } catch (const AIError& error) {
            return error;
        }
        return AIError::unavailable();
    };

    // Both transports fail to connect to the same closed port. Only the answer of networkAvailable
    // differs, and it alone turns the failure into "offline" or into an unreachable server.
    CurlTransport::Options offline;
    offline.networkAvailable = [](std::string_view) { return false; };
    CurlTransport noNetwork(offline);
    EXPECT_EQ(sendThrough(noNetwork), AIError::offline());

    CurlTransport::Options online;
    online.networkAvailable = [](std::string_view) { return true; };
    CurlTransport unreachable(online);
    const auto error = sendThrough(unreachable);
    EXPECT_EQ(error.errorCase(), AIError::Case::network);
    EXPECT_EQ(error.detail(), "the server couldn’t be reached");
}

// A redirect is never followed: the prompts and the token go nowhere but the service's address.
TEST(AIServiceClient, refusesARedirectToAnotherHostOrToPlainHttp)
{
    // This server would answer with a good proposal, so a client that followed the redirect would
    // succeed instead of failing quietly.
    LoopbackServer elsewhere;
    elsewhere.on("POST", "*", std::string(AIServiceClient::kPath), kProposal);
    const std::string port = std::to_string(elsewhere.port());
    for (const std::string& target :
         {"http://localhost:" + port + std::string(AIServiceClient::kPath),
          elsewhere.baseURL() + std::string(AIServiceClient::kPath)}) {
        SCOPED_TRACE(target);
        ServiceKit kit;
        // A 307 tells a client to repeat the same method and body at the new place, so following
        // it would hand over the whole prompt.
        ServiceAnswer redirect = ServiceAnswer::withStatus(307);
        redirect.headers = {{"Location", target}};
        kit.answer({redirect});
        EXPECT_EQ(kit.failedSend(), AIError::service(AIServiceError::server(307)));
        EXPECT_EQ(kit.posts(), 1u);
    }
    EXPECT_TRUE(elsewhere.requests().empty());
}

// The service took the request and closed without a word, or answered a compressed body cut
// inside its stream under a whole framing: it is sent once, and the failure says the server's
// answer couldn't be read and may have counted, never that what decoded was unreadable.
TEST(AIServiceClient, anAnswerLostAfterSendingIsNotSentAgainAndMayHaveCounted)
{
    std::vector<std::pair<std::string, testing::UnansweringServer::Reply>> endings{
        {"closed", testing::UnansweringServer::Reply::closing()}};
    // The replies are moved out of the temporary list, which is why the loop takes each cut by
    // non-const reference.
    for (auto& cut : testing::cutBodies())
        endings.emplace_back(cut.name, std::move(cut.reply));
    for (const auto& [name, reply] : endings) {
        SCOPED_TRACE(name);
        testing::UnansweringServer server;
        server.on("POST", std::string(AIServiceClient::kPath), {reply});
        ServiceKit kit;
        try {
            // Only the address differs from the kit's usual client; the kit's own server gets
            // nothing in this test.
            kit.client("http://127.0.0.1:" + std::to_string(server.port())).send(proposalRequest());
            ADD_FAILURE() << "the send did not fail";
        } catch (const AIError& error) {
            EXPECT_EQ(error.errorCase(), AIError::Case::network);
            EXPECT_EQ(error.detail(), "the server’s answer couldn’t be read");
            EXPECT_TRUE(error.mayHaveCounted());
        }
        // Exactly one POST: the service may have worked on the first, and sending it again could
        // use up a second proposal.
        EXPECT_EQ(server.count("POST", std::string(AIServiceClient::kPath)), 1u);
    }
}

// Describes one way for a TLS connection to fail before any HTTP request is written, and the
// detail the error must then carry.
struct UnsentCase {
    const char* name;
    bool wrongName; // a certificate for another host; otherwise a handshake that never ends
    std::string detail;
};

class AIServiceClientUnsent : public ::testing::TestWithParam<UnsentCase> {};

// A request that cannot have reached the service counted for nothing: the remembered count stays
// and the message is the failure's alone.
TEST_P(AIServiceClientUnsent, aSecureConnectionThatNeverOpenedCountsForNothing)
{
    // Both endpoints are set up in either case, and the parameter picks the one the transport
    // connects to.
    testing::WrongNameServer wrongName;
    // The test never reads from or writes to this socket, so the client's handshake gets no reply
    // and only the timeout ends it.
    const auto silent = testing::LoopbackSocket::bound(true);
    const std::string target =
        GetParam().wrongName ? wrongName.connectTo() : "127.0.0.1:" + std::to_string(silent.port);
    CurlTransport transport(
        CurlTransport::Options{.timeout = CurlTransport::Seconds(0.3),
                               .resourceTimeout = std::nullopt,
                               .maxBodyBytes = CurlTransport::kDefaultMaxBodyBytes,
                               .connectTo = target,
                               .networkAvailable = {}});
    ServiceKit kit;
    // Stored by hand, because the client below is built without a quota hook.
    AIQuotaMemory::remember(kit.db, AIQuota{4, AIQuota::Period::month, kJulyFirst});
    AIServiceClient client([] { return std::string(kToken); }, {}, std::string(kMachine), transport,
                           kit.sleeper, "0.1.19", "Ranquill/0.1.19 (release)", {}, {},
                           "https://ai.example");
    try {
        client.send(proposalRequest());
        ADD_FAILURE() << "the send did not fail";
    } catch (const AIError& error) {
        EXPECT_EQ(error.errorCase(), AIError::Case::network);
        EXPECT_EQ(error.detail(), GetParam().detail);
        EXPECT_FALSE(error.mayHaveCounted());
        // The message comes back without the "may have counted" sentence, and the quota must still
        // be there afterwards.
        EXPECT_EQ(AIQuotaMemory::afterFailure(kit.db, error), error.message());
    }
    EXPECT_TRUE(AIQuotaMemory::remembered(kit.db, kJulyFirst - 1s));
    // The server for the wrong name saw no request in either case: in one the client gave up
    // during the handshake, in the other it never connected there.
    EXPECT_EQ(wrongName.requests(), 0u);
    ::close(silent.socket);
}

// GoogleTest accepts only letters, digits and underscores in these names, so the case names are
// single words without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, AIServiceClientUnsent,
                         ::testing::Values(UnsentCase{"certificateForAnotherHost", true,
                                                      "the secure connection failed"},
                                           UnsentCase{"handshakeNeverFinished", false,
                                                      "the server took too long to answer"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The test build names no service: the live AI answers that it is not available.
TEST(ProposalAIs, aBuildWithoutAServiceHasNoAI)
{
    // A precondition for the rest: with an address built in, the send below would go to a real
    // service. ASSERT stops the test before that.
    ASSERT_EQ(AIServiceClient::configuredAddress(), std::nullopt);
    const testing::TemporaryFolder folder;
    FilePreferences preferences(folder / "preferences.json");
    testing::MemorySecretStore secrets;
    auto db = TalliskDatabase::inMemory();

    const auto ai = ProposalAIs::live(db, secrets, preferences, {});

    EXPECT_EQ(ai->source(), "service");
    // The inner catch checks which AIError it is and rethrows it, so that EXPECT_THROW can also
    // notice a send that doesn't throw at all.
    EXPECT_THROW(
        {
            try {
                ai->send(proposalRequest());
            } catch (const AIError& error) {
                EXPECT_EQ(error, AIError::unavailable());
                throw;
            }
        },
        AIError);
}

} // namespace
} // namespace tallisk
