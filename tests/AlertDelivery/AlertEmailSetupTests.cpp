/*
 * Runs the whole address setup, from sending a code through verifying it to removing the address,
 * over real HTTP to relays on the local machine. A test scripts the relay's answers, plants a
 * starting state in the marks, makes a flow and calls its steps; then it checks the returned
 * error, the requests that arrived, the stored state and the phase. The state lives in the marks,
 * so flows made one after another from the same world continue from each other. Time moves only
 * when a test changes the world's clock. SetupWorld serves ordinary answers, and RawSetupWorld the
 * broken ones.
 */
#include "AlertDelivery/AlertEmailSetup.h"

#include "Platform/HealthMarks.h"
#include "StoreAccess/Transport/CurlTransport.h"
#include "Strings/AlertEmail.h"
#include "Strings/Language.h"

#include "AlertDelivery/AlertMailPrinters.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackSocket.h"
#include "Support/UnansweringServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackServer;
using SetupAnswer = LoopbackServer::Answer;
using SetupTime = AlertEmailSetup::TimePoint;

constexpr std::string_view kSetupMachine =
    "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210";
// 2026-03-02 09:00:00 UTC, 1772442000 s after 1970.
const SetupTime kSetupNow{std::chrono::sys_days{std::chrono::year{2026} / 3 / 2} + 9h};
// The same moment as kSetupNow, in the form the relay's "expires_at" uses. The two must be changed
// together, or the expected expiry times no longer match the scripted answers.
constexpr std::int64_t kSetupNowSeconds = 1772442000;

SetupAnswer setupAnswer(std::string body, int status = 200)
{
    auto answer = SetupAnswer::text(std::move(body), status);
    answer.contentType = "application/json";
    return answer;
}

// The flow over a relay of our own on 127.0.0.1, marks in memory and a clock the test moves.
struct SetupWorld {
    // The limit is ten seconds unless a test gives less. Tests that stage a stalled answer pass a
    // fraction of a second, so that they end quickly.
    explicit SetupWorld(CurlTransport::Seconds idleLimit = CurlTransport::Seconds(10.0))
        : transport(idleLimit)
    {
    }

    LoopbackServer server;
    CurlTransport transport;
    MemoryHealthMarks marks;
    SetupTime now = kSetupNow;

    // The client and the flow read the time through this world, so moving `now` reaches a flow
    // already made. The world must therefore stay in place and outlive each flow it makes.
    AlertEmailSetup setup()
    {
        AlertEmailClient client([] { return std::optional<std::string>("token-9"); }, {},
                                std::string(kSetupMachine), transport, "0.1.19",
                                AlertEmailClient::productUserAgent("0.1.19"),
                                [this] { return now; }, server.baseURL());
        return AlertEmailSetup(std::move(client), AlertEmailSettings(marks),
                               [this] { return now; });
    }

    // Answers are given out in the order of the script, one for each request to that operation.
    // The script has to be set before the step that asks.
    void answer(std::string_view operation, std::vector<SetupAnswer> script)
    {
        server.on("POST", "*", "/v1/alert-email/" + std::string(operation), std::move(script));
    }

    // Keeps the order of arrival and leaves out the other operations, so a test can count the
    // requests of one step alone.
    std::vector<LoopbackServer::Request> callsTo(std::string_view operation) const
    {
        std::vector<LoopbackServer::Request> found;
        for (auto& request : server.requests())
            if (request.path == "/v1/alert-email/" + std::string(operation))
                found.push_back(request);
        return found;
    }

    AlertEmailState state() { return AlertEmailSettings(marks).state(); }

    // A code to "me@example.com" in flight, expiring in ten minutes with `tries` left.
    void pendingCode(std::int64_t tries = 5)
    {
        // Planted straight into the marks, so no request to "start" shows up in the counts. The
        // other fields of the state stay as they were.
        AlertEmailSettings(marks).changeState([&](AlertEmailState& state) {
            state.pending = AlertEmailState::Pending{"me@example.com", kSetupNow + 10min, tries};
        });
    }
};

TEST(AlertEmailSetup, sendCodeTrimsTheAddressAndStoresTheCodeWithFiveTries)
{
    SetupWorld world;
    // The answer names an expiry 900 s ahead but no number of tries, so the stored code gets the
    // default of five.
    world.answer("start", {setupAnswer(R"({"status":"code_sent","expires_at":)" +
                                       std::to_string(kSetupNowSeconds + 900) + "}")});
    auto setup = world.setup();

    EXPECT_EQ(setup.sendCode(" me@example.com "), std::nullopt);

    const auto calls = world.callsTo("start");
    ASSERT_EQ(calls.size(), 1u);
    // The body is compared as text: the address arrives without the typed spaces, and the keys are
    // in alphabetical order.
    EXPECT_EQ(calls[0].body, R"({"address":"me@example.com","machine":")" +
                                 std::string(kSetupMachine) + R"(","version":"0.1.19"})");
    EXPECT_EQ(calls[0].headers.at("user-agent"), "Ranquill/0.1.19 (release)");
    // The parentheses keep the commas inside the braces from being taken as separate arguments of
    // the macro.
    EXPECT_EQ(world.state().pending,
              (AlertEmailState::Pending{"me@example.com", kSetupNow + 900s, 5}));
    EXPECT_EQ(setup.phase(), AlertEmailSetup::Phase(
                                 AlertEmailSetup::CodeSent{"me@example.com", kSetupNow + 900s, 5}));
}

TEST(AlertEmailSetup, anImplausibleAddressAsksNothingAndStoresNothing)
{
    SetupWorld world;
    // The domain has no dot, so the address is refused before any request.
    EXPECT_EQ(world.setup().sendCode("me@example"), AlertEmailError::badEmail());
    EXPECT_TRUE(world.server.requests().empty());
    // The key is absent altogether: a refused address does not even write a default state.
    EXPECT_EQ(world.marks.string(AlertEmailSettings::stateKey), std::nullopt);
}

TEST(AlertEmailSetup, aConfirmedCodeStoresTheAddressTheTimeAndMailsOn)
{
    SetupWorld world;
    world.answer("verify", {setupAnswer(R"({"status":"verified"})")});
    world.pendingCode();
    auto settings = AlertEmailSettings(world.marks);
    // Mails are turned off and an old problem is recorded first, so the test can show that
    // confirming the address turns mails on and clears the problem.
    settings.changeState([](AlertEmailState& state) { state.on = false; });
    settings.changeStatus([](AlertEmailStatus& status) {
        status.problem = AlertEmailError::notVerified();
        status.problemAt = kSetupNow - 1h;
        status.sendsLeft = 7;
    });
    // The clock is moved so that the stored time can be told from the moment the code was planted.
    world.now = kSetupNow + 2min;

    EXPECT_EQ(world.setup().verify("12 34-56"), std::nullopt);

    const auto calls = world.callsTo("verify");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].body,
              R"({"code":"123456","machine":")" + std::string(kSetupMachine) + "\"}");
    // What is not set here is expected at its default: mails on, no code in flight and no removal
    // pending.
    AlertEmailState expected;
    expected.address = "me@example.com";
    expected.verifiedAt = kSetupNow + 2min;
    EXPECT_EQ(world.state(), expected);
    // The problem and its time are gone, but the 7 sends left stay, so the status is changed and
    // not reset.
    AlertEmailStatus status;
    status.sendsLeft = 7;
    EXPECT_EQ(settings.status(), status);
}

TEST(AlertEmailSetup, aWrongCodeStoresTheRelaysTriesAndAnswersIt)
{
    SetupWorld world;
    // Five tries are stored and the relay says two are left. The relay's number wins: counting
    // down locally would give four.
    world.answer("verify", {setupAnswer(R"({"error":"wrong_code","tries_left":2})", 422)});
    world.pendingCode();
    EXPECT_EQ(world.setup().verify("654321"), AlertEmailError::wrongCode(2));
    EXPECT_EQ(world.state().pending->triesLeft, 2);
}

// `after` is how far the clock has moved since the code was planted, and `asked` is how many
// requests the relay should have seen.
struct SetupSpentCase {
    const char* name;
    std::chrono::seconds after;
    std::int64_t tries;
    std::vector<SetupAnswer> relay;
    std::size_t asked;
    AlertEmailError expected;
};

class AlertEmailSetupSpent : public ::testing::TestWithParam<SetupSpentCase> {};

// A spent code keeps its address and expiry, and its tries become 0. The phase stays CodeSent, so
// the address can still be shown, whichever side found the code to be spent.
TEST_P(AlertEmailSetupSpent, aCodePastItsUseIsSpentAndStaysShown)
{
    SetupWorld world;
    world.answer("verify", GetParam().relay);
    world.pendingCode(GetParam().tries);
    world.now = kSetupNow + GetParam().after;
    auto setup = world.setup();

    EXPECT_EQ(setup.verify("123456"), GetParam().expected);
    EXPECT_EQ(world.callsTo("verify").size(), GetParam().asked);
    EXPECT_EQ(setup.phase(), AlertEmailSetup::Phase(AlertEmailSetup::CodeSent{
                                 "me@example.com", kSetupNow + 10min, 0}));
}

// The planted code expires after ten minutes, so 600 s is the very moment of expiry and already
// counts as too late. The first two cases are settled from the stored code without a request, and
// their scripted "{}" goes unused. In the other two the relay is asked once and its answer
// decides.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlertEmailSetupSpent,
    ::testing::Values(
        SetupSpentCase{
            "exactlyAtItsExpiry", 600s, 5, {setupAnswer("{}")}, 0, AlertEmailError::codeExpired()},
        SetupSpentCase{"outOfTries", 0s, 0, {setupAnswer("{}")}, 0, AlertEmailError::codeExpired()},
        SetupSpentCase{"relayHasNoCode",
                       0s,
                       5,
                       {setupAnswer(R"({"error":"no_code"})", 404)},
                       1,
                       AlertEmailError::noCode()},
        SetupSpentCase{"relaySaysExpired",
                       0s,
                       5,
                       {setupAnswer(R"({"error":"code_expired"})", 410)},
                       1,
                       AlertEmailError::codeExpired()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AlertEmailSetup, anIncompleteCodeOrNoneInFlightAsksNothing)
{
    SetupWorld world;
    // With no code in flight, even six good digits give noCode.
    EXPECT_EQ(world.setup().verify("123456"), AlertEmailError::noCode());
    world.pendingCode(3);
    // Five digits are refused before the relay is asked, and the three tries are left as they
    // were.
    EXPECT_EQ(world.setup().verify("12345"), AlertEmailError::codeIncomplete());
    EXPECT_EQ(world.state().pending->triesLeft, 3);
    EXPECT_TRUE(world.server.requests().empty());
}

// Another failure (the relay busy) answers as it is and touches nothing.
TEST(AlertEmailSetup, aRelayFailureLeavesTheTriesAlone)
{
    SetupWorld world;
    // A 503 becomes unavailable. It says nothing about the code, so the four tries must not be
    // reduced.
    world.answer("verify", {setupAnswer(R"({"error":"down"})", 503)});
    world.pendingCode(4);
    EXPECT_EQ(world.setup().verify("123456"), AlertEmailError::unavailable());
    EXPECT_EQ(world.state().pending->triesLeft, 4);
}

// The relay took the request whole and its answer began, then stalled or broke off: the code may
// have gone out, or the address been confirmed. Nothing is sent again and the step says the
// server's answer couldn't be read, as when no status line comes at all. A verify leaves the code
// in flight, marked as one the relay may have taken; a start leaves the address waiting for the
// code it may have mailed.
TEST(AlertEmailSetup, anAnswerThatBeganThenStalledOrBrokeIsAskedOnceAndUnanswered)
{
    for (const bool broke : {false, true}) {
        for (const std::string operation : {"start", "verify"}) {
            SCOPED_TRACE(operation + (broke ? " broke" : " stalled"));
            // The limit of 0.3 s is well below the pause of 3 s, so the stalled answer is given up
            // long before it would go on.
            SetupWorld world(CurlTransport::Seconds(0.3));
            auto lost = setupAnswer(R"({"status":"verified"})");
            lost.pauseAfter = 0;
            lost.pause = broke ? 0s : 3s;
            lost.closeAtPause = broke;
            world.answer(operation, {lost});
            // Planted for both operations. Four tries make the outcomes differ: an unanswered
            // start replaces this code with a fresh one of five tries, while an unanswered verify
            // keeps the four and sets the mark.
            world.pendingCode(4);
            auto setup = world.setup();

            const auto error =
                operation == "start" ? setup.sendCode("me@example.com") : setup.verify("123456");

            // An assertion, because the error is dereferenced below to get its message.
            ASSERT_EQ(error, AlertEmailError::unanswered());
            // Asking again could mail a second code or use up another try, so one request is all
            // that may arrive.
            EXPECT_EQ(world.callsTo(operation).size(), 1u);
            // The real expiry of a code from an unanswered start is unknown, so it waits for 24
            // hours with five tries. A verify keeps the expiry it knew.
            EXPECT_EQ(
                world.state().pending,
                operation == "start"
                    ? (AlertEmailState::Pending{"me@example.com", kSetupNow + 24h, 5})
                    : (AlertEmailState::Pending{"me@example.com", kSetupNow + 10min, 4, true}));
            // Sets the language for this scope, so the sentence compared below does not depend on
            // the machine's own.
            const Strings::ScopedLanguage english(UILanguage::en);
            EXPECT_EQ(Strings::AlertEmail::problem(*error, kSetupNow, Calendar::utc()),
                      "The server’s answer couldn’t be read: try again in a moment.");
        }
    }
}

// The code that an unanswered start mailed can be typed: the relay judges it, and a code that
// never came reads as the relay's own answer. A start that never reached the relay stores nothing.
TEST(AlertEmailSetup, aCodeMailedByAnUnansweredStartCanBeVerified)
{
    SetupWorld world;
    auto broken = setupAnswer(R"({"status":"code_sent","expires_at":)" +
                              std::to_string(kSetupNowSeconds + 900) + "}");
    // The answer breaks off inside its JSON, so the expiry it carries cannot be learned.
    broken.pauseAfter = 5;
    broken.closeAtPause = true;
    world.answer("start", {broken});
    world.answer("verify", {setupAnswer(R"({"error":"wrong_code","tries_left":4})", 422),
                            setupAnswer(R"({"status":"verified"})")});
    auto setup = world.setup();

    ASSERT_EQ(setup.sendCode("me@example.com"), AlertEmailError::unanswered());
    // Twenty minutes is past the 900 s in the lost answer but well within the 24 hours the address
    // waits. The flow must still ask the relay and not call the code expired by itself.
    world.now += 20min;
    // The wrong code is the relay's own verdict, and the four tries left allow the second attempt
    // below.
    EXPECT_EQ(setup.verify("000000"), AlertEmailError::wrongCode(4));
    EXPECT_EQ(setup.verify("123456"), std::nullopt);

    EXPECT_EQ(world.callsTo("start").size(), 1u);
    EXPECT_EQ(world.callsTo("verify").size(), 2u);
    EXPECT_EQ(setup.phase(), AlertEmailSetup::Phase(
                                 AlertEmailSetup::Verified{"me@example.com", kSetupNow + 20min}));

    // Nothing accepts connections on this port, so the request cannot have been taken. That is a
    // network error and not an unanswered one.
    const testing::ClosedPort closed;
    AlertEmailClient unreachable(
        [] { return std::optional<std::string>("token-9"); }, {}, std::string(kSetupMachine),
        world.transport, "0.1.19", AlertEmailClient::productUserAgent("0.1.19"),
        [&world] { return world.now; }, "http://127.0.0.1:" + std::to_string(closed.port()));
    // Separate marks, so that the address verified above cannot hide a write by the failed start.
    MemoryHealthMarks untouched;
    AlertEmailSetup never(std::move(unreachable), AlertEmailSettings(untouched),
                          [&world] { return world.now; });
    EXPECT_EQ(never.sendCode("me@example.com"), AlertEmailError::network());
    EXPECT_EQ(untouched.string(AlertEmailSettings::stateKey), std::nullopt);
}

TEST(AlertEmailSetup, aFailedRemovalStaysPendingAndComesBeforeTheNextCode)
{
    SetupWorld world;
    // The three answers belong to three steps: remove() itself, the first sendCode, which tries
    // the removal again and fails, and the second sendCode, where it succeeds.
    world.answer("remove", {setupAnswer("", 503), setupAnswer("", 503),
                            setupAnswer(R"({"status":"removed"})")});
    world.answer("start", {setupAnswer(R"({"status":"code_sent","tries":4,"expires_at":)" +
                                       std::to_string(kSetupNowSeconds + 600) + "}")});
    AlertEmailSettings(world.marks).changeState([](AlertEmailState& state) {
        state.address = "old@example.com";
        state.verifiedAt = kSetupNow - 24h;
        state.on = false;
    });
    auto setup = world.setup();

    EXPECT_EQ(setup.remove(), AlertEmailError::unavailable());
    // The address and its time are forgotten at once, though the relay has not agreed. The pending
    // flag is what remembers that the relay must still be told.
    AlertEmailState forgotten;
    forgotten.on = false;
    forgotten.removalPending = true;
    EXPECT_EQ(world.state(), forgotten);
    EXPECT_EQ(setup.phase(), AlertEmailSetup::Phase(AlertEmailSetup::NoAddress{}));

    // The removal comes first and its failure is the result of the step. No code is asked for, and
    // the flag stays for the next attempt.
    EXPECT_EQ(setup.sendCode("new@example.com"), AlertEmailError::unavailable());
    EXPECT_TRUE(world.callsTo("start").empty());
    EXPECT_TRUE(world.state().removalPending);

    EXPECT_EQ(setup.sendCode("new@example.com"), std::nullopt);
    EXPECT_FALSE(world.state().removalPending);
    // Here the relay does name the tries, and its 4 is stored in place of the default five.
    EXPECT_EQ(world.state().pending->triesLeft, 4);
}

TEST(AlertEmailSetup, aNewCodeKeepsTheConfirmedAddressUntilItIsConfirmed)
{
    SetupWorld world;
    world.answer("start", {setupAnswer(R"({"status":"code_sent","expires_at":)" +
                                       std::to_string(kSetupNowSeconds + 600) + "}")});
    AlertEmailSettings(world.marks).changeState([](AlertEmailState& state) {
        state.address = "old@example.com";
        state.verifiedAt = kSetupNow - 24h;
    });
    auto setup = world.setup();
    EXPECT_EQ(setup.sendCode("new@example.com"), std::nullopt);
    // The confirmed address is untouched while the code is in flight, but the phase shows the
    // code: a pending code goes before a confirmed address.
    EXPECT_EQ(world.state().address, "old@example.com");
    EXPECT_TRUE(std::holds_alternative<AlertEmailSetup::CodeSent>(setup.phase()));

    // Dropping the code brings back the old address with its original time of confirmation, since
    // neither was overwritten.
    setup.cancelCode();
    EXPECT_EQ(setup.phase(), AlertEmailSetup::Phase(
                                 AlertEmailSetup::Verified{"old@example.com", kSetupNow - 24h}));
    setup.setOn(false);
    EXPECT_FALSE(world.state().on);
}

// The flow over a relay that answers with the raw bytes a test gives, for the answers an ordinary
// server cannot stage.
struct RawSetupWorld {
    explicit RawSetupWorld(CurlTransport::Seconds idleLimit = CurlTransport::Seconds(10.0))
        : transport(idleLimit)
    {
    }

    testing::UnansweringServer relay;
    CurlTransport transport;
    MemoryHealthMarks marks;
    SetupTime now = kSetupNow;

    // Wired as in SetupWorld, except that the base URL points at the port of the raw relay. The
    // world must outlive the flow here too.
    AlertEmailSetup setup()
    {
        AlertEmailClient client(
            [] { return std::optional<std::string>("token-9"); }, {}, std::string(kSetupMachine),
            transport, "0.1.19", AlertEmailClient::productUserAgent("0.1.19"),
            [this] { return now; }, "http://127.0.0.1:" + std::to_string(relay.port()));
        return AlertEmailSetup(std::move(client), AlertEmailSettings(marks),
                               [this] { return now; });
    }

    AlertEmailState state() { return AlertEmailSettings(marks).state(); }
    // Counts the requests that reached the relay, including those it left without a usable answer.
    std::size_t calls(const std::string& operation) const
    {
        return relay.count("POST", "/v1/alert-email/" + operation);
    }
};

// `reply` is what the first verify gets. The limit matters for a reply that stalls, which would
// otherwise hold the test for the full ten seconds.
struct LostVerifyCase {
    const char* name;
    testing::UnansweringServer::Reply reply;
    double idleLimit = 10;
};

class AlertEmailSetupLostVerify : public ::testing::TestWithParam<LostVerifyCase> {};

// The relay confirmed the new address and used the code up, and its answer never came whole. The
// code stays in flight, marked; typed again, the relay's "no code is waiting" says the lost verify
// used it, so the new address is the confirmed one, as it is at the relay, and nothing else is
// asked.
TEST_P(AlertEmailSetupLostVerify, endsWithTheAddressTheRelayConfirmed)
{
    using Reply = testing::UnansweringServer::Reply;
    RawSetupWorld world(CurlTransport::Seconds(GetParam().idleLimit));
    // The first request gets the broken reply, the second a plain "no_code". For a code without
    // the mark, that same 404 is reported as noCode; here the mark turns it into a success.
    world.relay.on("POST", "/v1/alert-email/verify",
                   {GetParam().reply, Reply::answering(404, R"({"error":"no_code"})")});
    AlertEmailSettings(world.marks).changeState([](AlertEmailState& state) {
        state.address = "old@example.com";
        state.verifiedAt = kSetupNow - 48h;
        // An old address is confirmed while the new one waits, so the test can tell which of the
        // two ends up verified.
        state.pending = AlertEmailState::Pending{"new@example.com", kSetupNow + 10min, 5};
    });
    auto setup = world.setup();

    EXPECT_EQ(setup.verify("123456"), AlertEmailError::unanswered());
    EXPECT_EQ(world.state().pending,
              (AlertEmailState::Pending{"new@example.com", kSetupNow + 10min, 5, true}));
    // A lost answer proves nothing yet, so the old address stays the confirmed one until the relay
    // has spoken again.
    EXPECT_EQ(world.state().address, "old@example.com");
    // The minute shows which time is stored: that of the second verify, when the result became
    // known, not that of the lost one.
    world.now += 1min;
    EXPECT_EQ(setup.verify("123456"), std::nullopt);

    EXPECT_EQ(setup.phase(), AlertEmailSetup::Phase(
                                 AlertEmailSetup::Verified{"new@example.com", kSetupNow + 1min}));
    EXPECT_EQ(world.calls("verify"), 2u);
    // No start is sent: the confirmation is concluded from the verify answers alone, without
    // mailing another code.
    EXPECT_EQ(world.calls("start"), 0u);
    // Stored and read back, the mark of a lost verify stays; a code without one reads as before.
    AlertEmailState marked;
    // The mark has to survive encoding, because between the two attempts the state is held only as
    // stored text.
    marked.pending = AlertEmailState::Pending{"new@example.com", kSetupNow, 2, true};
    EXPECT_EQ(AlertEmailSettings::decodeState(AlertEmailSettings::encode(marked)), marked);
}

// Four ways to lose an answer: a reset before any of the body, a body that stops after four bytes,
// an interim 100 followed by a reset with no final status, and a close before any status. The
// second has a limit of 0.3 s, since a stall ends only when the client gives up. All of them must
// read as unanswered.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlertEmailSetupLostVerify,
    ::testing::Values(
        LostVerifyCase{"resetAfterTheHead", testing::UnansweringServer::Reply::breaking(
                                                200, R"({"status":"verified"})",
                                                testing::UnansweringServer::Ending::reset, 0)},
        LostVerifyCase{
            "trickleThatStops",
            testing::UnansweringServer::Reply::breaking(
                200, R"({"status":"verified"})", testing::UnansweringServer::Ending::stall, 4),
            0.3},
        LostVerifyCase{
            "continueThenReset",
            testing::UnansweringServer::Reply::verbatim("HTTP/1.1 100 Continue\r\n\r\n",
                                                        testing::UnansweringServer::Ending::reset)},
        LostVerifyCase{"closedBeforeAnyStatus", testing::UnansweringServer::Reply::closing()}),
    [](const auto& info) { return std::string(info.param.name); });

// A 200 to a start is a code mailed, whatever its body: half a JSON object, a page that is no
// JSON, a gzip body that does not decode. The address waits for the code, which can then be typed.
TEST(AlertEmailSetup, aStartAnswered200InAFormThatCannotBeReadKeepsTheAddressWaiting)
{
    using Reply = testing::UnansweringServer::Reply;
    using Ending = testing::UnansweringServer::Ending;
    // The gzip body has the four bytes its length promises, so it arrives whole and fails only in
    // decoding. The first two arrive whole as well and fail as JSON.
    for (const auto& [name, reply] :
         {std::pair{"half the JSON", Reply::answering(200, R"({"status":"code_sent","expi)")},
          std::pair{"no JSON", Reply::answering(200, "<html>oops</html>")},
          std::pair{"corrupt gzip", Reply::verbatim("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\n"
                                                    "Content-Length: 4\r\n\r\nnope",
                                                    Ending::whole)}}) {
        SCOPED_TRACE(name);
        RawSetupWorld world;
        world.relay.on("POST", "/v1/alert-email/start", {reply});
        world.relay.on("POST", "/v1/alert-email/verify",
                       {Reply::answering(200, R"({"status":"verified"})")});
        auto setup = world.setup();

        // The step still returns an error, since the answer could not be read. The code is stored
        // all the same, so an error from sendCode does not mean that nothing is in flight.
        EXPECT_TRUE(setup.sendCode("me@example.com"));
        // With no readable expiry or tries, the same 24 hours and five tries are used as for an
        // unanswered start.
        EXPECT_EQ(world.state().pending,
                  (AlertEmailState::Pending{"me@example.com", kSetupNow + 24h, 5}));
        EXPECT_EQ(setup.verify("123456"), std::nullopt);
        // The clock has not moved in this test, so the confirmation carries the starting moment.
        EXPECT_EQ(setup.phase(),
                  AlertEmailSetup::Phase(AlertEmailSetup::Verified{"me@example.com", kSetupNow}));
        // The unreadable answer did not lead to a second start, which would have mailed another
        // code.
        EXPECT_EQ(world.calls("start"), 1u);
    }
}

} // namespace
} // namespace tallisk
