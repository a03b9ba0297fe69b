/*
 * Checks the client that asks a mail relay to register an address, confirm it with a code, send
 * alerts and remove the address. Calls go through curl to servers on this computer, or to a
 * transport that only fails, and the tests compare the requests that arrived with the value or
 * AlertEmailError that came back. Token, renewal, machine, clock and relay address are all handed
 * to the client, so times can be checked to the second. A 401 is tried again once after a renewal,
 * while a redirect or a lost answer is not.
 */
#include "AlertDelivery/AlertEmailClient.h"

#include "Platform/Keychain.h"
#include "StoreAccess/Transport/CurlTransport.h"
#include "StoreAccess/Transport/URLError.h"
#include "Strings/AlertEmail.h"

#include "AlertDelivery/AlertMailPrinters.h"
#include "Support/LoopbackServer.h"
#include "Support/UnansweringServer.h"
#include "Support/WrongNameServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackServer;
using RelayAnswer = LoopbackServer::Answer;
using RelayTimePoint = AlertEmailClient::TimePoint;

// 64 lowercase hexadecimal digits. The form matters: the silent cases below show that capitals or
// a missing digit keep the client from sending at all.
constexpr std::string_view kRelayMachine =
    "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
// The local clock when answers arrive: 2026-03-02 09:00:00 UTC, 1772442000 s after 1970.
const RelayTimePoint kRelayNow{std::chrono::sys_days{std::chrono::year{2026} / 3 / 2} + 9h};
// Must stay the same instant as kRelayNow, since the bodies are built from this number and the
// results compared with that one: 20514 days of 86400 s, plus 32400 s for nine hours.
constexpr std::int64_t kRelayNowSeconds = 1772442000;

RelayAnswer relayAnswer(std::string body, int status = 200,
                        std::vector<std::pair<std::string, std::string>> headers = {})
{
    auto answer = RelayAnswer::text(std::move(body), status);
    // Set even for the HTML and empty bodies, so that those cases turn on the body itself and not
    // on its label.
    answer.contentType = "application/json";
    answer.headers = std::move(headers);
    return answer;
}

// A relay of our own on 127.0.0.1 and a client of it on a fixed clock.
struct RelayKit {
    LoopbackServer server;
    CurlTransport transport{CurlTransport::Seconds(10.0)};
    // Read through the client's token function when the client asks for it, so a test can change
    // it after the kit is made.
    std::optional<std::string> token = "token-42";
    // Counts how often the client asks for a new token. The token itself stays as it is, so the
    // second try of a call carries the same one.
    std::atomic<int> renewals = 0;

    AlertEmailClient client(std::optional<std::string> machine = std::string(kRelayMachine),
                            std::optional<std::string> address = std::nullopt)
    {
        // The functions reach back into the kit through this, so the kit must outlive the client.
        // An empty address still counts as given and isn't replaced by the server's own, which is
        // how the noRelay case gets a client without a relay.
        return AlertEmailClient(
            [this] { return token; }, [this] { ++renewals; }, std::move(machine), transport,
            "0.1.19", AlertEmailClient::productUserAgent("0.1.19"), [] { return kRelayNow; },
            address ? address : std::optional(server.baseURL()));
    }

    void answer(std::string_view operation, std::vector<RelayAnswer> script)
    {
        // The answers are given in the order of the script, one for each request to this
        // operation.
        server.on("POST", "*", "/v1/alert-email/" + std::string(operation), std::move(script));
    }

    std::vector<LoopbackServer::Request> calls() const { return server.requests(); }
};

TEST(AlertEmailClient, startPostsTheAddressAndMovesTheExpiryOntoTheLocalClock)
{
    RelayKit kit;
    // The relay's clock runs an hour ahead of ours: the code still lasts 900 s from now.
    const auto relayNow = kRelayNowSeconds + 3600;
    // Only the gap between the relay's two times counts: expires_at less now is 900 s, which is
    // then added to the local clock.
    kit.answer("start", {relayAnswer(R"({"status":"code_sent","now":)" + std::to_string(relayNow) +
                                     R"(,"expires_at":)" + std::to_string(relayNow + 900) + "}")});

    const auto result = kit.client().start("me@example.com");

    ASSERT_TRUE(std::holds_alternative<AlertEmailClient::CodeSent>(result));
    // The answer names no number of tries, so the result falls back to 5.
    EXPECT_EQ(std::get<AlertEmailClient::CodeSent>(result),
              (AlertEmailClient::CodeSent{kRelayNow + 900s, 5}));
    const auto calls = kit.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "POST");
    // The body is compared as a whole, so a new field or another order of keys shows here. The
    // token stands in the authorization header and not in the body.
    EXPECT_EQ(calls[0].body, R"({"address":"me@example.com","machine":")" +
                                 std::string(kRelayMachine) + R"(","version":"0.1.19"})");
    EXPECT_EQ(calls[0].headers.at("user-agent"), "Ranquill/0.1.19 (release)");
    EXPECT_EQ(calls[0].headers.at("authorization"), "Bearer token-42");
    EXPECT_EQ(calls[0].headers.at("content-type"), "application/json");
    EXPECT_EQ(calls[0].headers.at("accept"), "application/json");
}

TEST(AlertEmailClient, startWithoutTheRelaysClockReadsTheExpiryAsItStands)
{
    RelayKit kit;
    // Without "now" there is nothing to measure the relay's clock against, so 1772442600 is taken
    // as local time, 600 s after kRelayNow. The tries come from the answer this time.
    kit.answer("start", {relayAnswer(R"({"status":"code_sent","tries":3,"expires_at":)" +
                                     std::to_string(kRelayNowSeconds + 600) + "}")});
    EXPECT_EQ(std::get<AlertEmailClient::CodeSent>(kit.client().start("a@b.cd")),
              (AlertEmailClient::CodeSent{kRelayNow + 600s, 3}));
}

// No number from the relay may overflow the clock: times are kept within a week of the answer.
TEST(AlertEmailClient, relayTimesFarOffAreKeptWithinAWeek)
{
    RelayKit kit;
    // The gap from now to expires_at is 2e300 s, more than a 64-bit clock can hold in any unit, so
    // it has to be cut while it is still a floating-point number.
    kit.answer("start", {relayAnswer(R"({"status":"code_sent","expires_at":1e300,"now":-1e300})")});
    // 1e308 still fits a double and so reads as a plain number, but turning it into milliseconds
    // before the cut would make it infinite.
    kit.answer("send", {relayAnswer(R"({"error":"rate","retry_after":1e308})", 429)});
    kit.answer("remove", {relayAnswer(R"({"error":"start_limit","resets_at":-1e300})", 429)});
    const auto client = kit.client();

    EXPECT_EQ(std::get<AlertEmailClient::CodeSent>(client.start("a@b.cd")).expiresAt,
              kRelayNow + AlertEmailClient::kLongestRelayWait);
    const AlertEmail mail{AlertEmail::StoreProblem{Store::appStore, AlertEmail::Problem::blocked}};
    EXPECT_EQ(std::get<AlertEmailError>(client.send(mail, "a@b.cd")),
              AlertEmailError::rateLimited(kRelayNow + AlertEmailClient::kLongestRelayWait));
    // The bound holds backwards too: a time far in the past is brought up to a week before the
    // answer instead of being dropped.
    EXPECT_EQ(client.remove(),
              AlertEmailError::startLimit(kRelayNow - AlertEmailClient::kLongestRelayWait));
}

TEST(AlertEmailClient, verifySendAndRemoveReadTheirAnswers)
{
    RelayKit kit;
    kit.answer("verify", {relayAnswer(R"({"status":"verified"})")});
    // One answer for each of the two sends below: the first with a count of sends left, the second
    // without.
    kit.answer("send", {relayAnswer(R"({"status":"duplicate","sends_left":17})"),
                        relayAnswer(R"({"status":"sent"})")});
    kit.answer("remove", {relayAnswer(R"({"status":"gone"})")});
    const auto client = kit.client();
    // The country goes out in lowercase, and the empty last field leaves no key in the body.
    const AlertEmail mail{AlertEmail::NameIntruder{"Copy/cat", "Notes", "US", 1, std::nullopt}};

    EXPECT_EQ(client.verify("123456"), std::nullopt);
    // A duplicate is a success and not an error: the first field is true for "duplicate" and false
    // for "sent". A missing sends_left reads as 0, as the second send shows.
    EXPECT_EQ(std::get<AlertEmailClient::Sent>(client.send(mail, "me@example.com")),
              (AlertEmailClient::Sent{true, 17}));
    EXPECT_EQ(std::get<AlertEmailClient::Sent>(client.send(mail, "me@example.com")),
              (AlertEmailClient::Sent{false, 0}));
    // Status 200 alone isn't enough: remove doesn't take "gone" for a success, so the call ends as
    // unreadable.
    EXPECT_EQ(client.remove(), AlertEmailError::unreadable());

    const auto calls = kit.calls();
    ASSERT_EQ(calls.size(), 4u);
    // Unlike the bodies of start, send and remove, this one carries no version.
    EXPECT_EQ(calls[0].body,
              R"({"code":"123456","machine":")" + std::string(kRelayMachine) + "\"}");
    // Keys sorted at every level, "/" left as it is.
    EXPECT_EQ(calls[1].body,
              R"({"address":"me@example.com","alert":{"app":"Notes","country":"us",)"
              R"("intruder":"Copy/cat","intruder_rank":1,"kind":"name_intruder"},"machine":")" +
                  std::string(kRelayMachine) + R"(","version":"0.1.19"})");
    EXPECT_EQ(calls[3].body,
              R"({"machine":")" + std::string(kRelayMachine) + R"(","version":"0.1.19"})");
}

// An answer with status 200 whose body the named operation can't use.
struct RelayUnreadableCase {
    const char* name;
    std::string operation;
    RelayAnswer answer;
};

class AlertEmailClientUnreadable : public ::testing::TestWithParam<RelayUnreadableCase> {};

TEST_P(AlertEmailClientUnreadable, aSuccessWithoutWhatTheCallNeedsIsUnreadable)
{
    RelayKit kit;
    kit.answer(GetParam().operation, {GetParam().answer});
    const auto client = kit.client();
    const auto& operation = GetParam().operation;
    const AlertEmail mail{AlertEmail::BetterKeywords{"Notes", {}}};
    // Stays empty for an operation not named below, so a mistyped row fails instead of passing
    // unseen.
    std::optional<AlertEmailError> error;
    // std::get throws if the call succeeded after all, which fails the test as well.
    if (operation == "start") error = std::get<AlertEmailError>(client.start("a@b.cd"));
    if (operation == "verify") error = client.verify("123456");
    if (operation == "send") error = std::get<AlertEmailError>(client.send(mail, "a@b.cd"));
    EXPECT_EQ(error, AlertEmailError::unreadable());
}

// statusOfAnotherCall shows that a status good for send is no success for verify. noExpiry and
// textExpiry have the right status, but without a number there is no time to report for the code.
// deepValue does hold a status and a numeric expiry: only the 100000 nested arrays in a field the
// client has no use for make it unreadable.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlertEmailClientUnreadable,
    ::testing::Values(
        RelayUnreadableCase{"notJSON", "verify", relayAnswer("<html>ok</html>")},
        RelayUnreadableCase{"anArray", "verify", relayAnswer(R"(["verified"])")},
        RelayUnreadableCase{"statusOfAnotherCall", "verify", relayAnswer(R"({"status":"sent"})")},
        RelayUnreadableCase{"noExpiry", "start", relayAnswer(R"({"status":"code_sent"})")},
        RelayUnreadableCase{"textExpiry", "start",
                            relayAnswer(R"({"status":"code_sent","expires_at":"soon"})")},
        RelayUnreadableCase{"statusNotText", "send", relayAnswer(R"({"status":1})")},
        // Nested deeper than any reader here follows: copying it whole would overflow the stack.
        RelayUnreadableCase{"deepValue", "start",
                            relayAnswer(R"({"status":"code_sent","expires_at":1,"x":)" +
                                        std::string(100'000, '[') + std::string(100'000, ']') +
                                        "}")}),
    [](const auto& info) { return std::string(info.param.name); });

// Status and error text choose the case together: "no_code" has its own case with 404 but is a
// plain server(403) with 403. An error text that doesn't belong to its status, or is written in
// another case, falls back to the general error of that status.
struct RelayFailureCase {
    const char* name;
    int status;
    std::string body;
    // Numbers in the body are brought into range first: -1 tries left becomes 0, as does a missing
    // count, and a minimum version that isn't text is left out.
    AlertEmailError expected;
    // Used for Retry-After. A date there is measured against the Date header and not the local
    // clock: 09:02:00 less 09:00:00 gives 120 s, and without Date there is no time. The date must
    // exist, match its weekday and be in GMT or UTC. The year 9999 lies past a 64-bit clock
    // counting nanoseconds, which ends in 2262; the years 1678 and 2261 both fit it, but the gap
    // between them doesn't, and it still has to come out as the one-hour cut.
    std::vector<std::pair<std::string, std::string>> headers = {};
};

class AlertEmailClientFailure : public ::testing::TestWithParam<RelayFailureCase> {};

// Success means exactly 200: a 201 with a body that would do for send still ends as server(201).
TEST_P(AlertEmailClientFailure, anAnswerOtherThanTwoHundredIsItsCase)
{
    RelayKit kit;
    // The table goes through send alone, even for errors such as wrong_code that answer a verify:
    // the case is read from status, body and headers.
    kit.answer("send", {relayAnswer(GetParam().body, GetParam().status, GetParam().headers)});
    const AlertEmail mail{AlertEmail::StoreProblem{Store::mac, AlertEmail::Problem::notAnswering}};
    const auto result = kit.client().send(mail, "me@example.com");
    ASSERT_TRUE(std::holds_alternative<AlertEmailError>(result));
    EXPECT_EQ(std::get<AlertEmailError>(result), GetParam().expected);
}

// 2026-03-03 00:00:00 UTC, the midnight after kRelayNow.
const RelayTimePoint kRelayMidnight{std::chrono::sys_days{std::chrono::year{2026} / 3 / 3}};

// A limit takes its time from the body when it is there: resets_at less now is 3650 - 50 = 3600 s
// from kRelayNow. Without one, each error has its own fallback: send_limit and email_busy last
// until the next UTC midnight, mailbox_limit a day from now, and a plain 429 has no time. The
// place matters too: 7200 s in the body stands as two hours, while the same number in the
// Retry-After header is cut to one hour. A header of 0 gives no time at all.
INSTANTIATE_TEST_SUITE_P(
    Table, AlertEmailClientFailure,
    ::testing::Values(
        RelayFailureCase{"badEmail", 400, R"({"error":"bad_email"})", AlertEmailError::badEmail()},
        RelayFailureCase{"badAlert", 400, R"({"error":"bad_alert"})", AlertEmailError::badAlert()},
        RelayFailureCase{"badRequestByCase", 400, R"({"error":"Bad_Email"})",
                         AlertEmailError::badRequest()},
        RelayFailureCase{"badRequestWithoutBody", 400, "", AlertEmailError::badRequest()},
        RelayFailureCase{"notVerified", 403, R"({"error":"not_verified"})",
                         AlertEmailError::notVerified()},
        RelayFailureCase{"addressMismatch", 403, R"({"error":"address_mismatch"})",
                         AlertEmailError::addressMismatch()},
        RelayFailureCase{"forbiddenOtherwise", 403, R"({"error":"no_code"})",
                         AlertEmailError::server(403)},
        RelayFailureCase{"noCode", 404, R"({"error":"no_code"})", AlertEmailError::noCode()},
        RelayFailureCase{"notFoundWithoutBody", 404, "", AlertEmailError::server(404)},
        RelayFailureCase{"codeExpired", 410, R"({"error":"code_expired"})",
                         AlertEmailError::codeExpired()},
        RelayFailureCase{"goneOtherwise", 410, "{}", AlertEmailError::server(410)},
        RelayFailureCase{"wrongCode", 422, R"({"error":"wrong_code","tries_left":2})",
                         AlertEmailError::wrongCode(2)},
        RelayFailureCase{"wrongCodeNegative", 422, R"({"error":"wrong_code","tries_left":-1})",
                         AlertEmailError::wrongCode(0)},
        RelayFailureCase{"wrongCodeWithoutCount", 422, R"({"error":"wrong_code"})",
                         AlertEmailError::wrongCode(0)},
        RelayFailureCase{"unprocessableOtherwise", 422, R"({"error":"code"})",
                         AlertEmailError::server(422)},
        RelayFailureCase{"updateRequired", 426, R"({"minimum":"0.2.0"})",
                         AlertEmailError::updateRequired("0.2.0")},
        RelayFailureCase{"updateRequiredWithoutMinimum", 426, R"({"minimum":2})",
                         AlertEmailError::updateRequired(std::nullopt)},
        RelayFailureCase{"startLimitResetsOnTheRelaysClock", 429,
                         R"({"error":"start_limit","now":)" +
                             std::to_string(kRelayNowSeconds + 50) + R"(,"resets_at":)" +
                             std::to_string(kRelayNowSeconds + 3650) + "}",
                         AlertEmailError::startLimit(kRelayNow + 3600s)},
        RelayFailureCase{"sendLimitUntilMidnight", 429, R"({"error":"send_limit"})",
                         AlertEmailError::sendLimit(kRelayMidnight)},
        RelayFailureCase{"mailboxLimitADayOn", 429, R"({"error":"mailbox_limit"})",
                         AlertEmailError::mailboxLimit(kRelayNow + 24h)},
        RelayFailureCase{"mailboxLimitRetry", 429, R"({"error":"mailbox_limit","retry_after":90})",
                         AlertEmailError::mailboxLimit(kRelayNow + 90s)},
        RelayFailureCase{"rateLimitedWithoutTime", 429, "",
                         AlertEmailError::rateLimited(std::nullopt)},
        RelayFailureCase{"rateLimitedBodyRetry", 429, R"({"retry_after":7200})",
                         AlertEmailError::rateLimited(kRelayNow + 2h)},
        RelayFailureCase{"rateLimitedHeaderCutToAnHour",
                         429,
                         "",
                         AlertEmailError::rateLimited(kRelayNow + 1h),
                         {{"Retry-After", " 7200 "}}},
        RelayFailureCase{"rateLimitedHeaderDate",
                         429,
                         "",
                         AlertEmailError::rateLimited(kRelayNow + 120s),
                         {{"Retry-After", "Mon, 02 Mar 2026 09:02:00 GMT"},
                          {"Date", "Mon, 02 Mar 2026 09:00:00 GMT"}}},
        RelayFailureCase{"rateLimitedHeaderDateInUTC",
                         429,
                         "",
                         AlertEmailError::rateLimited(kRelayNow + 61s),
                         {{"Retry-After", "Mon, 2 Mar 2026 09:01:01 UTC"},
                          {"Date", "Mon, 02 Mar 2026 09:00:00 GMT"}}},
        RelayFailureCase{"rateLimitedHeaderDateOfAnotherWeekday",
                         429,
                         "",
                         AlertEmailError::rateLimited(std::nullopt),
                         {{"Retry-After", "Tue, 02 Mar 2026 09:02:00 GMT"},
                          {"Date", "Mon, 02 Mar 2026 09:00:00 GMT"}}},
        RelayFailureCase{"rateLimitedHeaderDateInAnotherZone",
                         429,
                         "",
                         AlertEmailError::rateLimited(std::nullopt),
                         {{"Retry-After", "Mon, 02 Mar 2026 10:02:00 CET"},
                          {"Date", "Mon, 02 Mar 2026 09:00:00 GMT"}}},
        RelayFailureCase{"rateLimitedHeaderDateNotInTheCalendar",
                         429,
                         "",
                         AlertEmailError::rateLimited(std::nullopt),
                         {{"Retry-After", "Tue, 31 Feb 2026 09:02:00 GMT"},
                          {"Date", "Mon, 02 Mar 2026 09:00:00 GMT"}}},
        RelayFailureCase{"rateLimitedHeaderDatePastTheClock",
                         429,
                         "",
                         AlertEmailError::rateLimited(std::nullopt),
                         {{"Retry-After", "Fri, 31 Dec 9999 23:59:59 GMT"},
                          {"Date", "Mon, 02 Mar 2026 09:00:00 GMT"}}},
        RelayFailureCase{"rateLimitedHeaderDatesFarApart",
                         429,
                         "",
                         AlertEmailError::rateLimited(kRelayNow + 1h),
                         {{"Retry-After", "Tue, 31 Dec 2261 00:00:00 GMT"},
                          {"Date", "Sat, 01 Jan 1678 00:00:00 GMT"}}},
        RelayFailureCase{"rateLimitedHeaderDateWithoutDate",
                         429,
                         "",
                         AlertEmailError::rateLimited(std::nullopt),
                         {{"Retry-After", "Mon, 02 Mar 2026 09:02:00 GMT"}}},
        RelayFailureCase{"rateLimitedHeaderInThePast",
                         429,
                         "",
                         AlertEmailError::rateLimited(std::nullopt),
                         {{"Retry-After", "0"}}},
        RelayFailureCase{"busyUntilMidnight", 503, R"({"error":"email_busy"})",
                         AlertEmailError::busy(kRelayMidnight)},
        RelayFailureCase{"unavailable", 503, R"({"error":"down"})", AlertEmailError::unavailable()},
        RelayFailureCase{"serverWithAPage", 500, "<html>oops</html>", AlertEmailError::server(500)},
        RelayFailureCase{"createdIsNoSuccess", 201, R"({"status":"sent"})",
                         AlertEmailError::server(201)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AlertEmailClient, aRefusedTokenIsRenewedOnceAndTheCallRepeated)
{
    RelayKit kit;
    // The script gives the refusal first and the success second, so the call can only succeed on
    // its second try.
    kit.answer("verify", {relayAnswer("", 401), relayAnswer(R"({"status":"verified"})")});
    EXPECT_EQ(kit.client().verify("123456"), std::nullopt);
    EXPECT_EQ(kit.renewals.load(), 1);
    EXPECT_EQ(kit.calls().size(), 2u);

    // Refused again: the token kept here is the trouble, and the sentence sends the user to it.
    RelayKit refused;
    // One scripted answer serves both tries: the server gives it again once the script has run
    // out.
    refused.answer("verify", {relayAnswer("", 401)});
    const auto error = refused.client().verify("123456");
    EXPECT_EQ(error, AlertEmailError::server(401));
    // Still a single renewal after the second 401. Without that bound, a token that stays refused
    // would keep the client renewing and asking for ever.
    EXPECT_EQ(refused.renewals.load(), 1);
    EXPECT_EQ(refused.calls().size(), 2u);
    ASSERT_TRUE(error);
    EXPECT_EQ(Strings::AlertEmail::problem(*error, kRelayNow, Calendar::utc()),
              "Ranquill’s services refused the service token kept on this computer: check it in "
              "Settings, then paste it again.");
}

struct RelaySilentCase {
    const char* name;
    std::optional<std::string> machine;
    std::optional<std::string> token;
    std::optional<std::string> address;
    // A malformed machine and an unusable relay address both end as network, the default here. A
    // missing or empty token has its own case, notConnected, which the rows name themselves.
    AlertEmailError expected = AlertEmailError::network();
};

class AlertEmailClientSilent : public ::testing::TestWithParam<RelaySilentCase> {};

TEST_P(AlertEmailClientSilent, sendsNothingWithoutAMachineATokenOrARelay)
{
    RelayKit kit;
    // The relay stands ready to answer, so for the rows that keep the kit's address a request that
    // slipped out would show in the calls.
    kit.answer("remove", {relayAnswer(R"({"status":"removed"})")});
    kit.token = GetParam().token;
    const auto client = kit.client(GetParam().machine, GetParam().address);
    EXPECT_EQ(client.remove(), GetParam().expected);
    EXPECT_TRUE(kit.calls().empty());
}

const std::string kRelayMachineText(kRelayMachine);

// capitalInMachine puts capitals in the first 16 places and keeps the length of 64, while
// shortMachine drops one digit and leaves 63, so each breaks one rule only. Plain http is refused
// for another host, although the other tests use it on 127.0.0.1. The empty address of noRelay
// means no relay, not the kit's own server.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlertEmailClientSilent,
    ::testing::Values(
        RelaySilentCase{"capitalInMachine", "0123456789ABCDEF" + kRelayMachineText.substr(16), "t",
                        std::nullopt},
        RelaySilentCase{"shortMachine", kRelayMachineText.substr(1), "t", std::nullopt},
        RelaySilentCase{"noMachine", std::nullopt, "t", std::nullopt},
        RelaySilentCase{"emptyToken", kRelayMachineText, "", std::nullopt,
                        AlertEmailError::notConnected()},
        RelaySilentCase{"noToken", kRelayMachineText, std::nullopt, std::nullopt,
                        AlertEmailError::notConnected()},
        RelaySilentCase{"plainHTTPElsewhere", kRelayMachineText, "t", "http://relay.example"},
        RelaySilentCase{"noRelay", kRelayMachineText, "t", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The keyring that holds the token is locked: the call says so, in the keyring's own words.
TEST(AlertEmailClient, aLockedKeyringIsTheKeyringsFailureNotTheNetworks)
{
    RelayKit kit;
    // The token function throws instead of returning, and the client has to catch that: verify
    // reports its failures as a value, so the exception must not reach the caller.
    const AlertEmailClient client(
        []() -> std::optional<std::string> { throw Keychain::Failure::locked(); }, {},
        std::string(kRelayMachine), kit.transport, "0.1.19", "ua", [] { return kRelayNow; },
        kit.server.baseURL());
    const auto error = client.verify("123456");
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, AlertEmailError::keychain(-2));
    // The error must survive being stored and read back with its number, not just its case.
    EXPECT_EQ(alertEmailErrorFrom(storedForm(*error)), *error);
    EXPECT_TRUE(kit.calls().empty());
}

// A redirect is never followed: the token and the address go nowhere but the relay.
TEST(AlertEmailClient, refusesARedirectToAnotherHostOrToPlainHttp)
{
    LoopbackServer elsewhere;
    // Answers with a success, so a client that followed the redirect would report no error instead
    // of server(307).
    elsewhere.on("POST", "*", "/v1/alert-email/verify", relayAnswer(R"({"status":"verified"})"));
    const std::string port = std::to_string(elsewhere.port());
    for (const std::string& target : {"http://localhost:" + port + "/v1/alert-email/verify",
                                      elsewhere.baseURL() + "/v1/alert-email/verify"}) {
        SCOPED_TRACE(target);
        RelayKit kit;
        // 307 asks for the same method and body again, so following it would hand the code and the
        // machine to the other server.
        kit.answer("verify", {relayAnswer("", 307, {{"Location", target}})});
        EXPECT_EQ(kit.client().verify("123456"), AlertEmailError::server(307));
        EXPECT_EQ(kit.calls().size(), 1u);
    }
    // Checked after both rounds, because the two targets lead to this one server.
    EXPECT_TRUE(elsewhere.requests().empty());
}

// The relay took the mail and closed without answering: it is not sent again, and the failure
// says the server didn't answer rather than that this computer is offline.
TEST(AlertEmailClient, aMailWhoseAnswerWasLostIsSentOnceAndUnanswered)
{
    testing::UnansweringServer relay;
    relay.on("POST", "/v1/alert-email/verify",
             {testing::UnansweringServer::Reply::answering(200, R"({"status":"verified"})")});
    relay.on("POST", "/v1/alert-email/send", {testing::UnansweringServer::Reply::closing()});
    RelayKit kit;
    const auto client =
        kit.client(std::string(kRelayMachine), "http://127.0.0.1:" + std::to_string(relay.port()));
    // This call shows that the relay can be reached. It also goes first because curl may repeat a
    // request by itself when a connection kept from an earlier call closes before a byte of
    // answer, and the mail must go out once even then.
    EXPECT_EQ(client.verify("123456"), std::nullopt);
    const AlertEmail mail{
        AlertEmail::StoreProblem{Store::appStore, AlertEmail::Problem::notAnswering}};
    EXPECT_EQ(std::get<AlertEmailError>(client.send(mail, "me@example.com")),
              AlertEmailError::unanswered());
    // A second request could put the same mail in the mailbox twice, as the client can't know what
    // the relay did with the first.
    EXPECT_EQ(relay.count("POST", "/v1/alert-email/send"), 1u);
}

// The relay did the work and its answer broke off after the status line, or before: every call
// goes once and is unanswered, never offline, on this online computer.
TEST(AlertEmailClient, everyCallWhoseAnswerBrokeOffIsSentOnceAndUnanswered)
{
    using Reply = testing::UnansweringServer::Reply;
    using Ending = testing::UnansweringServer::Ending;
    const AlertEmail mail{
        AlertEmail::StoreProblem{Store::appStore, AlertEmail::Problem::notAnswering}};
    // Brings the different results to one form, the error or nothing, so that the loop can compare
    // all four calls alike. The success values of start and send are dropped, and a call that
    // wrongly succeeds shows as an empty result.
    const auto ask = [&](const AlertEmailClient& client,
                         const std::string& operation) -> std::optional<AlertEmailError> {
        if (operation == "start") {
            const auto answer = client.start("me@example.com");
            if (const auto* error = std::get_if<AlertEmailError>(&answer)) return *error;
            return std::nullopt;
        }
        if (operation == "send") {
            const auto answer = client.send(mail, "me@example.com");
            if (const auto* error = std::get_if<AlertEmailError>(&answer)) return *error;
            return std::nullopt;
        }
        // verify and remove already return an optional error and need no unpacking.
        return operation == "verify" ? client.verify("123456") : client.remove();
    };
    // A full answer would be 32 characters. Of these 8 arrive, {"status, or none at all, so there
    // is a status of 200 but no JSON to read. The client must not take that for a success, nor for
    // an unreadable answer.
    const std::string body = R"({"status":"sent","sends_left":9})";
    for (const auto& [way, reply] :
         {std::pair{"closed mid-body", Reply::breaking(200, body, Ending::close, 8)},
          std::pair{"reset mid-body", Reply::breaking(200, body, Ending::reset, 8)},
          std::pair{"reset after the headers", Reply::breaking(200, body, Ending::reset, 0)}}) {
        for (const std::string operation : {"start", "verify", "send", "remove"}) {
            SCOPED_TRACE(operation + " " + way);
            // A new relay and a new kit each round: the count starts from zero, and no connection
            // is carried over from the round before.
            testing::UnansweringServer relay;
            relay.on("POST", "/v1/alert-email/" + operation, {reply});
            RelayKit kit;
            const auto client = kit.client(std::string(kRelayMachine),
                                           "http://127.0.0.1:" + std::to_string(relay.port()));
            EXPECT_EQ(ask(client, operation), AlertEmailError::unanswered());
            EXPECT_EQ(relay.count("POST", "/v1/alert-email/" + operation), 1u);
        }
    }
}

// A relay whose certificate names another host gets nothing, not even the token, and the mail
// row says the secure connection failed rather than that the server couldn't be reached.
TEST(AlertEmailClient, aCertificateForAnotherNameSendsNothingAndSaysTheSecureConnectionFailed)
{
    testing::WrongNameServer relay;
    // The options lead relay.example to the server on this computer. The client therefore checks
    // the certificate against relay.example, the name in its address, and finds another one.
    CurlTransport transport(CurlTransport::Options{CurlTransport::Seconds(5.0),
                                                   std::nullopt,
                                                   CurlTransport::kDefaultMaxBodyBytes,
                                                   relay.connectTo(),
                                                   {}});
    const AlertEmailClient client([] { return std::optional<std::string>("token-42"); }, {},
                                  std::string(kRelayMachine), transport, "0.1.19", "ua",
                                  [] { return kRelayNow; }, "https://relay.example");
    const AlertEmail mail{
        AlertEmail::StoreProblem{Store::appStore, AlertEmail::Problem::notAnswering}};

    const auto result = client.send(mail, "me@example.com");

    ASSERT_TRUE(std::holds_alternative<AlertEmailError>(result));
    const auto error = std::get<AlertEmailError>(result);
    EXPECT_EQ(error, AlertEmailError::insecure());
    // The stored form has to keep this case apart as well, or the reason would change once the
    // error is read back.
    EXPECT_EQ(alertEmailErrorFrom(storedForm(error)), error);
    // One connection shows that the server was reached, so the failure isn't one of connecting,
    // and that the client didn't try again. No request shows that the handshake ended before any
    // HTTP, and with it the token, was sent.
    EXPECT_EQ(relay.connections(), 1u);
    EXPECT_EQ(relay.requests(), 0u);
    EXPECT_EQ(Strings::AlertEmail::notSent(
                  Strings::AlertEmail::problem(error, kRelayNow, Calendar::utc())),
              Strings::AlertEmail::notSent("The secure connection failed."));
}

TEST(AlertEmailClient, thisBuildSendsNoMailUnlessARelayIsConfigured)
{
    EXPECT_EQ(AlertEmailClient::configuredAddress(), std::nullopt);
}

// A relay is used only beside the backup service, which proves the token the relay takes: a build
// naming the relay alone sends no mail, as one naming none.
TEST(AlertEmailClient, aRelayIsUsedOnlyWhenTheBackupServiceIsNamedToo)
{
    struct Case {
        std::string_view relay;
        bool backupNamed;
        std::optional<std::string> used;
    };
    // The first row is the only one with an address to use. The others fail for one reason each:
    // no backup service, an empty relay, and plain http.
    for (const auto& [relay, backupNamed, used] :
         {Case{"https://mail.example.com", true, "https://mail.example.com"},
          Case{"https://mail.example.com", false, std::nullopt}, Case{"", true, std::nullopt},
          Case{"http://mail.example.com", true, std::nullopt}}) {
        SCOPED_TRACE(std::string(relay) + (backupNamed ? " with the backup service" : " alone"));
        EXPECT_EQ(AlertEmailClient::usableAddress(relay, backupNamed), used);
    }
}

// A transport that fails every exchange with one case.
class FailingRelayTransport final : public HTTPTransport {
public:
    explicit FailingRelayTransport(URLError::Case failure) : m_failure(failure) {}
    // Throws instead of returning, so the client has no status or body to go by and must choose
    // its error from the URLError alone.
    HTTPResponse send(const HTTPRequest&, std::stop_token) override { throw URLError(m_failure); }

private:
    URLError::Case m_failure;
};

TEST(AlertEmailClient, aMissingNetworkIsOfflineABadSecureConnectionInsecureAndTheRestNetwork)
{
    // Only notConnectedToInternet becomes offline, since the other failures don't show that the
    // computer has no network. networkConnectionLost gives network here, whereas the answers lost
    // above gave unanswered: the two stay apart, because after a lost answer the relay may already
    // have done the work.
    for (const auto& [failure, expected] :
         {std::pair{URLError::Case::notConnectedToInternet, AlertEmailError::offline()},
          std::pair{URLError::Case::networkConnectionLost, AlertEmailError::network()},
          std::pair{URLError::Case::timedOut, AlertEmailError::network()},
          std::pair{URLError::Case::cannotConnectToHost, AlertEmailError::network()},
          std::pair{URLError::Case::serverCertificateUntrusted, AlertEmailError::insecure()},
          std::pair{URLError::Case::secureConnectionFailed, AlertEmailError::insecure()}}) {
        SCOPED_TRACE(std::string(caseName(failure)));
        FailingRelayTransport transport(failure);
        const AlertEmailClient client([] { return std::optional<std::string>("t"); }, {},
                                      std::string(kRelayMachine), transport, "0.1.19", "ua",
                                      [] { return kRelayNow; }, "https://relay.example");
        EXPECT_EQ(client.verify("123456"), expected);
    }
}

// Names from the stores are data: whatever their bytes, the body stays one well-formed object.
TEST(AlertEmailClient, illFormedTextInAMailGoesOutAsAReplacementCharacter)
{
    RelayKit kit;
    kit.answer("send", {relayAnswer(R"({"status":"sent","sends_left":3})")});
    // The name holds 0xff, a byte that can't occur in UTF-8, and then "},{, which would close the
    // object early if the quote went out as it is.
    const AlertEmail mail{AlertEmail::BetterKeywords{"Notes\xff\"},{", {}}};
    EXPECT_EQ(std::get<AlertEmailClient::Sent>(kit.client().send(mail, "a@b.cd")).sendsLeft, 3);
    const auto calls = kit.calls();
    ASSERT_EQ(calls.size(), 1u);
    // The byte has become U+FFFD and the quote has its backslash, so the whole name stays inside
    // one JSON string.
    EXPECT_NE(calls[0].body.find("\"app\":\"Notes\uFFFD\\\"},{\","), std::string::npos)
        << calls[0].body;
}

TEST(AlertEmailClient, nextUTCMidnightIsTheStartOfTheFollowingDay)
{
    EXPECT_EQ(AlertEmailClient::nextUTCMidnight(kRelayMidnight - 1s), kRelayMidnight);
    // Midnight itself already belongs to the new day, so the next one is 24 h on. If it returned
    // the same instant, a limit met at exactly 00:00:00 would be over at once.
    EXPECT_EQ(AlertEmailClient::nextUTCMidnight(kRelayMidnight), kRelayMidnight + 24h);
}

} // namespace
} // namespace tallisk
