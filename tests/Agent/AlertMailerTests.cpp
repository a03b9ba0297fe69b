/*
 * Runs the mailer against a loopback HTTP server that plays the relay, and checks what a pass
 * posts, which outcomes it records in the database and what state and status it leaves in the
 * marks. MailerWorld holds all of these together with the clock; a test first fills in the mail
 * contents and the relay's scripted answers, then builds the mailer, starts a pass and waits on
 * the future it returns before reading anything back. A later pass on the same world meets the
 * outcomes and waits the earlier one stored, which is how repeats and retries are tested. The
 * closing tests cover the week arithmetic, the wait chosen for a relay failure and the queue of
 * passes, and need no server.
 */
#include "Agent/AlertMailer.h"

#include "AlertDelivery/AlertChoices.h"
#include "Platform/HealthMarks.h"
#include "Records/EmailOutcome.h"
#include "Records/TrackedApp.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Transport/CurlTransport.h"

#include "ReadModels/ReadModelSeeds.h"
#include "Records/RunReport.h"
#include "Support/JSONValue.h"
#include "Support/LogCapture.h"
#include "Support/LoopbackServer.h"
#include "Records/JSONCoding.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using MailerAnswer = testing::LoopbackServer::Answer;
using MailerTime = AlertMailer::TimePoint;

constexpr std::string_view kMailerMachine =
    "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
constexpr Day kMailerDay{2026, 3, 2};
// 2026-03-02 21:00:00 UTC: late enough that no partial day holds the daily pass back.
const MailerTime kMailerNow{std::chrono::sys_days{std::chrono::year{2026} / 3 / 2} + 21h};
// The midnight three hours after kMailerNow: the end of the UTC day, where a wait for fresh sends
// lands.
const MailerTime kMailerMidnight{std::chrono::sys_days{std::chrono::year{2026} / 3 / 3}};

// Sets the content type after building the answer, so that the body goes out labelled as JSON
// whatever the text helper chose. The status defaults to 200; refusals pass their own, such as
// 403.
MailerAnswer relayReply(std::string body, int status = 200)
{
    auto answer = MailerAnswer::text(std::move(body), status);
    answer.contentType = "application/json";
    return answer;
}

// relaySent(4) gives the body {"status":"sent","sends_left":4}. The count matters to the mailer: a
// zero makes it wait for midnight.
MailerAnswer relaySent(std::int64_t sendsLeft)
{
    return relayReply(R"({"status":"sent","sends_left":)" + std::to_string(sendsLeft) + "}");
}

// The key is built from the number, so item 1 is looked up later as "alert:1" in the recorded
// outcomes. Two items in one test need different numbers, or they would share one outcome.
AlertMailer::Item intruderItem(std::int64_t alertID, std::string intruder)
{
    return AlertMailer::Item{
        {"alert:" + std::to_string(alertID)},
        kMailerDay,
        AlertEmail{AlertEmail::NameIntruder{std::move(intruder), "Focus Timer", "us", 2, 5}}};
}

// The mailer over a relay of our own on 127.0.0.1, marks in memory, a database in memory and a
// clock the test moves.
struct MailerWorld {
    // Keeps the passes' lines out of the test output.
    testing::LogCapture quiet;
    // The server's request log runs through the whole life of the world, so counts taken after a
    // second pass include the first pass's requests.
    testing::LoopbackServer server;
    CurlTransport transport;
    AlertMailer::Seconds timeout;
    MemoryHealthMarks marks;
    testing::ReadModelSeeds seeds;
    // A reference into `seeds`, so `seeds` has to stay declared above it: members are initialised
    // in declaration order.
    TalliskDatabase& db = seeds.database;
    // The client and the mailer read this through lambdas that capture `this`, so a change reaches
    // a mailer that already exists. It has no lock; the tests change it between passes, once
    // wait() has returned.
    MailerTime now = kMailerNow;
    AlertMailer::Contents contents;

    // `idle`: the transport's idle limit; `timeout`: the mailer's limit on one relay call.
    explicit MailerWorld(CurlTransport::Seconds idle = CurlTransport::Seconds(10.0),
                         AlertMailer::Seconds callLimit = AlertMailer::Seconds(10.0))
        : transport(idle), timeout(callLimit)
    {
        // Starts from an address confirmed a day ago, so that mail may go by default and a test
        // changes just the condition it is about.
        AlertEmailSettings(marks).changeState([](AlertEmailState& state) {
            state.address = "me@example.com";
            state.verifiedAt = kMailerNow - 24h;
        });
    }

    // The mailer works on this world's database, marks and clock, so the world must outlive it.
    // The tests get this by declaring the world first. Fill in `contents` before calling, since it
    // is handed over here.
    std::unique_ptr<AlertMailer> mailer()
    {
        AlertEmailClient client([] { return std::optional<std::string>("token-9"); }, {},
                                std::string(kMailerMachine), transport, "0.1.19",
                                AlertEmailClient::productUserAgent("0.1.19"),
                                [this] { return now; }, server.baseURL());
        return std::make_unique<AlertMailer>(db, std::move(client), marks, Calendar::utc(),
                                             contents, AlertMailer::StillDue{}, timeout,
                                             [this] { return now; });
    }

    // The answers are used up in order, one for each request to that operation. Calling this again
    // between two passes sets the script for the next one.
    void answer(std::string_view operation, std::vector<MailerAnswer> script)
    {
        server.on("POST", "*", "/v1/alert-email/" + std::string(operation), std::move(script));
    }

    // Returns what was posted, not what was accepted: a mail answered with 400 or 503 counts here
    // too. Use the recorded outcomes to learn what became of it.
    std::vector<nlohmann::json> sentAlerts() const
    {
        std::vector<nlohmann::json> alerts;
        // The log also holds other operations, such as "remove", whose bodies need not carry an
        // alert, so the path is checked before the body is read.
        for (const auto& request : server.requests())
            if (request.path == "/v1/alert-email/send")
                alerts.push_back(parseJSON(request.body).at("alert"));
        return alerts;
    }

    // Reads the marks afresh on each call, so a test sees what the mailer stored and not a copy
    // from before the pass.
    AlertEmailState state() { return AlertEmailSettings(marks).state(); }
    AlertEmailStatus status() { return AlertEmailSettings(marks).status(); }

    // Hands out the same list on every pass, whatever the day. If a later pass leaves an item out,
    // that is the mailer's doing, from the outcome it recorded.
    void intruders(std::vector<AlertMailer::Item> items)
    {
        contents.nameIntruders = [items](const TalliskDatabase&, Day) { return items; };
    }
};

TEST(AlertMailer, mailsElevenMovesAsOneSummaryAndWaitsForMidnightWhenNoSendsAreLeft)
{
    MailerWorld world;
    // Eleven moves: one without an earlier rank, then ten that each climb ten places, from 11 to 1
    // up to 20 to 10. The mail has room for ten lines, so "more" must be 11 - 10 = 1.
    std::vector<AlertEmail::Move> moves;
    moves.push_back(AlertEmail::Move{"Focus Timer", "pomodoro", "us", std::nullopt, 4});
    for (std::int64_t rank = 1; rank <= 10; ++rank)
        moves.push_back(AlertEmail::Move{"Focus Timer", "timer " + std::to_string(rank), "us",
                                         rank + 10, rank});
    // Captures `moves` by reference, so the list must live until the last pass has ended.
    world.contents.summary = [&](const TalliskDatabase&, Day day) {
        return std::optional<AlertMailer::Item>(
            AlertMailer::Item{{"summary:" + day.string()}, day, *AlertEmail::summary(moves)});
    };
    world.answer("send", {relaySent(0)});
    const testing::LogCapture log;
    auto mailer = world.mailer();

    mailer->daily(kMailerDay, world.now).wait();

    const auto sent = world.sentAlerts();
    // Stops the test here if the count is wrong, because the lines below index into the list.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].at("kind"), "daily_summary");
    EXPECT_EQ(sent[0].at("lines").size(), 10u);
    EXPECT_EQ(sent[0].at("more"), 1);
    EXPECT_TRUE(sent[0].at("lines").at(0).at("from").is_null());
    EXPECT_EQ(world.db.emailOutcome("summary:2026-03-02"), EmailOutcome::sent);
    const auto status = world.status();
    EXPECT_EQ(status.waitUntil, kMailerMidnight);
    EXPECT_EQ(status.sentAt, kMailerNow);
    EXPECT_EQ(status.sendsLeft, 0);
    // The count of sends left is stored with the day it belongs to, here the UTC day of the pass.
    EXPECT_EQ(status.sendsDay, "2026-03-02");
    EXPECT_NE(log.lines().find("E-mail alerts: 1 sent"), std::string::npos);

    // Before midnight the wait holds every pass; after it the recorded key does.
    mailer->daily(kMailerDay, world.now).wait();
    // One in the morning on 3 March, past the stored wait. The pass is still asked for 2 March, so
    // the summary has the same key, "summary:2026-03-02", and must not go twice.
    world.now = kMailerMidnight + 1h;
    mailer->daily(kMailerDay, world.now).wait();
    EXPECT_EQ(world.sentAlerts().size(), 1u);
}

TEST(AlertMailer, notVerifiedForgetsTheAddressButKeepsMailsOn)
{
    MailerWorld world;
    // Two items but a single scripted answer: the pass has to stop at the refusal, without trying
    // the second item.
    world.intruders({intruderItem(1, "Other"), intruderItem(2, "Another")});
    world.answer("send", {relayReply(R"({"error":"not_verified"})", 403)});
    const testing::LogCapture log;

    world.mailer()->daily(kMailerDay, world.now).wait();

    EXPECT_EQ(world.sentAlerts().size(), 1u);
    const auto state = world.state();
    EXPECT_EQ(state.address, std::nullopt);
    EXPECT_EQ(state.verifiedAt, std::nullopt);
    EXPECT_TRUE(state.on);
    const auto status = world.status();
    EXPECT_EQ(status.problem, AlertEmailError::notVerified());
    EXPECT_EQ(status.problemAt, kMailerNow);
    EXPECT_EQ(status.waitUntil, std::nullopt);
    // Neither key has an outcome, not even the one that was posted, so both mails can still go
    // once an address is confirmed again.
    EXPECT_TRUE(world.db.emailed({"alert:1", "alert:2"}).empty());
    EXPECT_NE(log.lines().find("E-mail alerts: 0 sent, then stopped: This address isn’t confirmed "
                               "any more"),
              std::string::npos);
}

// The user was changing the confirmed address and the verify's answer was lost: the relay holds the
// new address and refuses the old. The mail goes to the new one, which is then the confirmed
// address here too; a relay that refuses it as well leaves a spent code, so the next step is a new
// one.
TEST(AlertMailer, theAddressOfAVerifyWhoseAnswerWasLostGetsTheMailTheOldOneIsRefused)
{
    for (const bool relayHasIt : {true, false}) {
        SCOPED_TRACE(relayHasIt ? "the relay confirmed it" : "the relay did not");
        MailerWorld world;
        AlertEmailSettings(world.marks).changeState([](AlertEmailState& state) {
            state.pending =
                AlertEmailState::Pending{"new@example.com", kMailerNow + 10min, 5, true};
        });
        world.intruders({intruderItem(1, "Other")});
        const auto refusal = relayReply(R"({"error":"address_mismatch"})", 403);
        // The first answer meets the old address and the second the retry with the new one. When
        // the relay has neither, the same refusal serves twice.
        world.answer("send", {refusal, relayHasIt ? relaySent(4) : refusal});

        world.mailer()->daily(kMailerDay, world.now).wait();

        // Both requests carry the same alert, so the addresses are compared, and their order shows
        // that the confirmed one is tried first.
        std::vector<std::string> addresses;
        for (const auto& request : world.server.requests())
            if (request.path == "/v1/alert-email/send")
                addresses.push_back(parseJSON(request.body).at("address"));
        EXPECT_EQ(addresses, (std::vector<std::string>{"me@example.com", "new@example.com"}));
        const auto state = world.state();
        if (relayHasIt) {
            EXPECT_EQ(state.address, "new@example.com");
            EXPECT_EQ(state.verifiedAt, kMailerNow);
            EXPECT_EQ(state.pending, std::nullopt);
            EXPECT_EQ(world.status().problem, std::nullopt);
            EXPECT_EQ(world.db.emailOutcome("alert:1"), EmailOutcome::sent);
        } else {
            EXPECT_EQ(state.address, std::nullopt);
            // The pending entry stays with its address and end time, but its 5 has become 0 and
            // its last field is back at the default. That is the spent code: the user sees which
            // address was meant and has to ask for a new code.
            EXPECT_EQ(state.pending,
                      (AlertEmailState::Pending{"new@example.com", kMailerNow + 10min, 0}));
            EXPECT_EQ(world.status().problem, AlertEmailError::addressMismatch());
        }
    }
}

// A first address whose verify's answer was lost: the mail goes to it, and confirms it here.
TEST(AlertMailer, aFirstAddressWhoseVerifyWentUnansweredGetsTheMailAndIsConfirmed)
{
    MailerWorld world;
    AlertEmailSettings(world.marks).changeState([](AlertEmailState& state) {
        // Takes away the confirmed address the world starts with, which leaves the pending one as
        // the sole candidate. One answer is therefore enough: no refused attempt comes first.
        state.address.reset();
        state.verifiedAt.reset();
        state.pending = AlertEmailState::Pending{"new@example.com", kMailerNow + 10min, 5, true};
    });
    world.intruders({intruderItem(1, "Other")});
    world.answer("send", {relaySent(4)});

    world.mailer()->daily(kMailerDay, world.now).wait();

    ASSERT_EQ(world.sentAlerts().size(), 1u);
    EXPECT_EQ(world.state().address, "new@example.com");
    EXPECT_EQ(world.state().pending, std::nullopt);
    EXPECT_EQ(world.db.emailOutcome("alert:1"), EmailOutcome::sent);
}

TEST(AlertMailer, unavailableRelayWaitsAnHourAndKeepsTheRestForLater)
{
    MailerWorld world;
    world.intruders({intruderItem(1, "Other"), intruderItem(2, "Another")});
    world.answer("send", {relaySent(4), MailerAnswer::withStatus(503)});
    auto mailer = world.mailer();

    mailer->daily(kMailerDay, world.now).wait();

    EXPECT_EQ(world.sentAlerts().size(), 2u);
    // The first mail keeps its outcome although the pass failed after it, and the second gets
    // none. This is what lets the next pass pick up at the right place.
    EXPECT_EQ(world.db.emailed({"alert:1", "alert:2"}), (std::set<std::string>{"alert:1"}));
    const auto status = world.status();
    EXPECT_EQ(status.problem, AlertEmailError::unavailable());
    EXPECT_EQ(status.waitUntil, kMailerNow + 1h);
    // The earlier success's count stays; the failure adds none.
    EXPECT_EQ(status.sendsLeft, 4);

    // Moves the clock exactly to the end of the wait, which no longer holds a pass back.
    world.now += 1h;
    world.answer("send", {relaySent(3)});
    mailer->daily(kMailerDay, world.now).wait();
    const auto sent = world.sentAlerts();
    ASSERT_EQ(sent.size(), 3u);
    // Index 2 is the second pass's one request, after two from the first pass. It carries the item
    // that met the 503, and "alert:1" isn't sent again.
    EXPECT_EQ(sent[2].at("intruder"), "Another");
    EXPECT_EQ(world.status().problem, std::nullopt);
}

TEST(AlertMailer, refusedMailIsRecordedAndLoggedAndTheNextOneGoes)
{
    MailerWorld world;
    world.intruders(
        {intruderItem(1, "First"), intruderItem(2, "Second"), intruderItem(3, "Third")});
    // Unlike a 403 or a 503, this 400 is about one mail and not about the address or the relay, so
    // the pass goes on and the third item uses the third answer.
    world.answer("send", {relaySent(4), relayReply(R"({"error":"bad_alert"})", 400), relaySent(3)});
    const testing::LogCapture log;

    world.mailer()->daily(kMailerDay, world.now).wait();

    EXPECT_EQ(world.sentAlerts().size(), 3u);
    EXPECT_EQ(world.db.emailOutcome("alert:1"), EmailOutcome::sent);
    // The refusal is an outcome of its own, so the item counts as dealt with and the log's total
    // is 2 of 3.
    EXPECT_EQ(world.db.emailOutcome("alert:2"), EmailOutcome::refused);
    EXPECT_EQ(world.db.emailOutcome("alert:3"), EmailOutcome::sent);
    EXPECT_NE(log.lines().find("E-mail alerts: the server refused a name_intruder e-mail; it stays "
                               "in the window"),
              std::string::npos);
    EXPECT_NE(log.lines().find("E-mail alerts: 2 sent"), std::string::npos);
    EXPECT_EQ(world.status().problem, std::nullopt);
}

TEST(AlertMailer, duplicateIsRecordedWithoutCountingAsSent)
{
    MailerWorld world;
    world.intruders({intruderItem(1, "First")});
    world.answer("send", {relayReply(R"({"status":"duplicate","sends_left":4})")});

    world.mailer()->daily(kMailerDay, world.now).wait();

    // A duplicate settles the key like a sent mail, but sentAt stays empty because nothing went
    // out now. The sends left are still taken from the answer.
    EXPECT_EQ(world.db.emailOutcome("alert:1"), EmailOutcome::duplicate);
    EXPECT_EQ(world.status().sentAt, std::nullopt);
    EXPECT_EQ(world.status().sendsLeft, 4);
}

struct LateRelayCase {
    const char* name;
    double idle;      // the transport's idle limit
    double callLimit; // the mailer's limit on one call
};

class LateRelay : public ::testing::TestWithParam<LateRelayCase> {};

// The relay took the mail and its answer never came in time, whether the transport or the
// mailer's own limit gave up first: the mail may be out, so the pass says the server didn't
// answer, and the next pass sends that very mail again for the relay to know it.
TEST_P(LateRelay, saysTheServerDidNotAnswerAndTheNextPassSendsTheSameMail)
{
    MailerWorld world(CurlTransport::Seconds(GetParam().idle),
                      AlertMailer::Seconds(GetParam().callLimit));
    world.intruders({intruderItem(1, "First")});
    auto late = relaySent(4);
    // The stall must lie between the two limits of a case, 0.3 s and 10 s: longer than the short
    // one so that it runs out, shorter than the long one so that the other limit can't be what
    // ended the call.
    late.stall = 3s;
    world.answer("send", {late, relayReply(R"({"status":"duplicate","sends_left":4})")});
    const testing::LogCapture log;
    auto mailer = world.mailer();

    mailer->daily(kMailerDay, world.now).wait();

    EXPECT_EQ(log.lines(),
              "E-mail alerts: 0 sent, then stopped: The server’s answer couldn’t be read: try "
              "again in a moment.\n");
    EXPECT_EQ(world.status().problem, AlertEmailError::unanswered());
    // No wait is stored, so the second pass may send at once although the clock hasn't moved.
    EXPECT_EQ(world.status().waitUntil, std::nullopt);
    EXPECT_EQ(world.db.emailOutcome("alert:1"), std::nullopt);

    mailer->daily(kMailerDay, world.now).wait();

    std::vector<std::string> bodies;
    for (const auto& request : world.server.requests())
        if (request.path == "/v1/alert-email/send") bodies.push_back(request.body);
    ASSERT_EQ(bodies.size(), 2u);
    // Compares the raw text, not parsed fields: the relay has to recognise the repeat as the mail
    // it already took.
    EXPECT_EQ(bodies[1], bodies[0]);
    EXPECT_EQ(world.db.emailOutcome("alert:1"), EmailOutcome::duplicate);
    EXPECT_EQ(world.status().problem, std::nullopt);
    EXPECT_EQ(world.status().sentAt, std::nullopt);
}

// Each case makes one limit short and leaves the other long. The names come from the cases and
// must be unique and made of letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Cases, LateRelay,
                         ::testing::Values(LateRelayCase{"transportTimesOut", 0.3, 10.0},
                                           LateRelayCase{"callRunsOutOfTime", 10.0, 0.3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AlertMailer, sendsNothingUnlessMailMayGoNow)
{
    // One condition per case, changed in a world that would otherwise send. "waitEndsNow" is the
    // counterpart that expects a mail: a wait ending at this very moment is over, one ending a
    // second later is not.
    struct Case {
        const char* name;
        std::function<void(MailerWorld&)> arrange;
        std::size_t sends;
    };
    const std::vector<Case> cases{
        {"mailsOff",
         [](MailerWorld& world) {
             AlertEmailSettings(world.marks).changeState([](AlertEmailState& s) { s.on = false; });
         },
         0},
        {"unconfirmed",
         [](MailerWorld& world) {
             AlertEmailSettings(world.marks).changeState([](AlertEmailState& s) {
                 s.verifiedAt.reset();
             });
         },
         0},
        {"waitingOneSecondMore",
         [](MailerWorld& world) {
             AlertEmailSettings(world.marks).changeStatus([](AlertEmailStatus& s) {
                 s.waitUntil = kMailerNow + 1s;
             });
         },
         0},
        {"waitEndsNow",
         [](MailerWorld& world) {
             AlertEmailSettings(world.marks).changeStatus([](AlertEmailStatus& s) {
                 s.waitUntil = kMailerNow;
             });
         },
         1},
        {"topicsOff",
         [](MailerWorld& world) {
             // The choices are saved in the same marks the mailer reads. Other tests save none and
             // still get their mail, so this topic is on by default.
             AlertChoices choices;
             choices.set(AlertTopic::nameIntruders, false);
             choices.save(world.marks);
         },
         0},
    };
    for (const auto& check : cases) {
        // A new world for each case, so that no recorded outcome or stored wait carries over.
        MailerWorld world;
        world.intruders({intruderItem(1, "First")});
        world.answer("send", {relaySent(4)});
        check.arrange(world);
        world.mailer()->daily(kMailerDay, world.now).wait();
        EXPECT_EQ(world.sentAlerts().size(), check.sends) << check.name;
    }
}

TEST(AlertMailer, pendingRemovalIsTriedAndNothingIsSentInThatPass)
{
    MailerWorld world;
    AlertEmailSettings(world.marks).changeState([](AlertEmailState& state) {
        state.removalPending = true;
    });
    world.intruders({intruderItem(1, "First")});
    // The first attempt fails and leaves the removal pending; the second succeeds and clears it.
    // The clock stands still, so the failed removal doesn't put the next attempt off. Mail goes
    // again from the third pass on.
    world.answer("remove", {MailerAnswer::withStatus(503), relayReply(R"({"status":"removed"})")});
    world.answer("send", {relaySent(4)});
    auto mailer = world.mailer();

    mailer->daily(kMailerDay, world.now).wait();
    EXPECT_TRUE(world.state().removalPending);
    mailer->daily(kMailerDay, world.now).wait();
    EXPECT_FALSE(world.state().removalPending);
    EXPECT_TRUE(world.sentAlerts().empty());
    // The stored address is left to the confirmation flow.
    mailer->daily(kMailerDay, world.now).wait();
    EXPECT_EQ(world.sentAlerts().size(), 1u);
}

TEST(AlertMailer, urgentPassIsSkippedWhileStoreProblemsAreOff)
{
    MailerWorld world;
    // Set by the builder, to show that the topic is checked before any content is built and not
    // merely before sending.
    bool built = false;
    world.contents.storeProblems = [&](const TalliskDatabase&, Day today) {
        built = true;
        return std::vector<AlertMailer::Item>{AlertMailer::Item{
            {"alert:7", "alert:9"},
            today,
            AlertEmail{AlertEmail::StoreProblem{Store::googlePlay, AlertEmail::Problem::blocked}}}};
    };
    world.answer("send", {relaySent(4)});
    AlertChoices choices;
    choices.set(AlertTopic::storeProblems, false);
    choices.save(world.marks);
    auto mailer = world.mailer();

    mailer->urgent(kMailerDay).wait();
    EXPECT_FALSE(built);

    AlertChoices{}.save(world.marks);
    mailer->urgent(kMailerDay).wait();
    ASSERT_EQ(world.sentAlerts().size(), 1u);
    EXPECT_EQ(world.sentAlerts()[0].at("kind"), "store_problem");
    EXPECT_EQ(world.db.emailed({"alert:7", "alert:9"}).size(), 2u);
}

TEST(AlertMailer, ownAppWithoutRunHoldsTheDailyPassBack)
{
    MailerWorld world;
    // An app with no run for the day is what holds the pass back. The other intruder tests send
    // because their world has no app to wait for, apart from the partial day below.
    world.seeds.addApp("123");
    world.intruders({intruderItem(1, "First")});
    world.answer("send", {relaySent(4)});

    world.mailer()->daily(kMailerDay, world.now).wait();

    EXPECT_TRUE(world.sentAlerts().empty());
}

TEST(AlertMailer, partialDayWithSamplesStillDueWaitsUntilEightInTheEvening)
{
    MailerWorld world;
    const auto app = world.seeds.addApp("123");
    const auto notes = world.seeds.track(app, "notes", "us", kMailerDay.adding(-30));
    const auto journal = world.seeds.track(app, "journal", "us", kMailerDay.adding(-30));
    // 19:00 UTC. The run ends at 19:10, with "notes" measured as final and "journal" not, so a
    // sample is still due and the day counts as partial.
    const auto evening = kMailerDay.startDate(Calendar::utc()) + 19h;
    const auto runID = world.db.beginRun(kMailerDay, "schedule", evening);
    world.db.finishRun(runID, evening + 10min, RunReport(kMailerDay));
    world.seeds.observe(app, notes, kMailerDay, RankObservation::final,
                        ObservationStatus::measured(4), 19);
    world.seeds.observe(app, journal, kMailerDay, 0, ObservationStatus::measured(7), 19);
    world.intruders({intruderItem(1, "First")});
    world.answer("send", {relaySent(4)});
    auto mailer = world.mailer();

    // 19:59 is held back and 20:00 goes. The time that decides is the one passed to daily(): the
    // world's clock reads 21:00 throughout and would have let both through.
    mailer->daily(kMailerDay, evening + 59min).wait();
    EXPECT_TRUE(world.sentAlerts().empty());
    mailer->daily(kMailerDay, evening + 60min).wait();
    EXPECT_EQ(world.sentAlerts().size(), 1u);
}

TEST(AlertMailer, weekWithNothingNewIsSettledForGood)
{
    MailerWorld world;
    // Thursday 2026-03-05: the last complete week began on Sunday 2026-02-22.
    const Day thursday{2026, 3, 5};
    // Says that the keyword scan has covered that week, without which the weekly pass wouldn't
    // build anything.
    world.db.setSetting(AlertMailer::scanWeekSetting, "2026-02-22");
    int builds = 0;
    std::optional<std::string> dismissedSeen;
    world.contents.betterKeywords = [&](const TalliskDatabase&, Day,
                                        const std::optional<std::string>& dismissed) {
        ++builds;
        dismissedSeen = dismissed;
        return std::vector<AlertMailer::Item>{};
    };
    // The stored text reaches the builder unchanged, as the dismissed value checked below.
    world.marks.set(R"({"step":"2026-03-01"})", AlertMailer::dismissedKey);
    auto mailer = world.mailer();

    mailer->weekly(thursday).wait();
    // An empty result is recorded too, under the week's key. That outcome keeps the second call
    // from building again, so the count stays at 1.
    EXPECT_EQ(world.db.emailOutcome("better:2026-02-22"), EmailOutcome::nothing);
    EXPECT_EQ(dismissedSeen, R"({"step":"2026-03-01"})");
    mailer->weekly(thursday).wait();
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(world.sentAlerts().empty());
}

TEST(AlertMailer, weekWaitsForItsKeywordScan)
{
    MailerWorld world;
    // The scan is one week behind the week that would be mailed. The pass neither builds nor
    // records an outcome, so the week stays open for a later pass.
    world.db.setSetting(AlertMailer::scanWeekSetting, "2026-02-15");
    bool built = false;
    world.contents.betterKeywords = [&](const TalliskDatabase&, Day,
                                        const std::optional<std::string>&) {
        built = true;
        return std::vector<AlertMailer::Item>{};
    };
    world.mailer()->weekly(Day{2026, 3, 5}).wait();
    EXPECT_FALSE(built);
    EXPECT_EQ(world.db.emailOutcome("better:2026-02-22"), std::nullopt);
}

TEST(AlertMailer, lastCompleteWeekEndsBeforeTheWeekOfTheDay)
{
    // Weeks run from Sunday to Saturday. 1 March starts a new week and 7 March ends the same one,
    // so both give the week of 22 February. Friday 2 January 2026 lies in the week of 28 December,
    // so the answer is 21 December, across the year's end.
    EXPECT_EQ(AlertMailer::lastCompleteWeek(Day{2026, 3, 1}), (Day{2026, 2, 22})); // a Sunday
    EXPECT_EQ(AlertMailer::lastCompleteWeek(Day{2026, 3, 7}), (Day{2026, 2, 22})); // a Saturday
    EXPECT_EQ(AlertMailer::lastCompleteWeek(Day{2026, 1, 2}), (Day{2025, 12, 21}));
}

struct RelayWaitCase {
    const char* name;
    AlertEmailError error;
    // No value means that the failure sets no wait and the next pass may try at once.
    std::optional<MailerTime> expected;
};

class RelayWait : public ::testing::TestWithParam<RelayWaitCase> {};

TEST_P(RelayWait, followsTheFailure)
{
    EXPECT_EQ(AlertMailer::wait(GetParam().error, kMailerNow), GetParam().expected);
}

// A time that comes with the error is used as it is, even when it is shorter than the default:
// rate limited until two minutes from now waits two minutes, not fifteen. Without one, the kind of
// failure sets the length, from ten minutes to six hours.
INSTANTIATE_TEST_SUITE_P(
    Cases, RelayWait,
    ::testing::Values(
        RelayWaitCase{"updateRequired", AlertEmailError::updateRequired("0.2"), kMailerNow + 6h},
        RelayWaitCase{"badEmail", AlertEmailError::badEmail(), kMailerNow + 6h},
        RelayWaitCase{"busyUntil", AlertEmailError::busy(kMailerMidnight), kMailerMidnight},
        RelayWaitCase{"sendLimit", AlertEmailError::sendLimit(kMailerMidnight), kMailerMidnight},
        RelayWaitCase{"rateLimitedWithout", AlertEmailError::rateLimited(std::nullopt),
                      kMailerNow + 15min},
        RelayWaitCase{"rateLimitedUntil", AlertEmailError::rateLimited(kMailerNow + 2min),
                      kMailerNow + 2min},
        RelayWaitCase{"server", AlertEmailError::server(500), kMailerNow + 10min},
        RelayWaitCase{"unreadable", AlertEmailError::unreadable(), kMailerNow + 10min},
        RelayWaitCase{"unavailable", AlertEmailError::unavailable(), kMailerNow + 1h},
        RelayWaitCase{"networkClears", AlertEmailError::network(), std::nullopt},
        RelayWaitCase{"notVerified", AlertEmailError::notVerified(), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AlertMailerPasses, runOneAtATimeInTheOrderGiven)
{
    AlertMailer::Passes passes;
    // Holds the first pass open until the second is queued, so that passes running side by side
    // could show up as a wrong order.
    std::promise<void> release;
    auto released = release.get_future().share();
    std::vector<std::string> order;
    // The work may run on other threads than the test's, so the list is guarded while it is
    // written.
    std::mutex orderLock;
    const auto mark = [&](std::string what) {
        std::lock_guard guard(orderLock);
        order.push_back(std::move(what));
    };

    // after() must return before the work is done. Run on the calling thread, this would wait
    // forever, as the release comes further down.
    auto first = passes.after([&] {
        mark("first starts");
        released.wait();
        mark("first ends");
    });
    auto second = passes.after([&] { mark("second"); });
    release.set_value();
    second.wait();
    // Read without the lock, because the second pass has ended and the first ended before it.
    EXPECT_EQ(order, (std::vector<std::string>{"first starts", "first ends", "second"}));
    // A wait of zero just asks for the state: the first future must be ready already, with no wait
    // of its own.
    EXPECT_EQ(first.wait_for(0s), std::future_status::ready);
}

} // namespace
} // namespace tallisk
