/*
 * Follows a webhook note from the saved address to the recorded result. WebhookSettings keeps the
 * address in the secret store, and what may be shown, together with the last success and failure,
 * in the health marks. WebhookSender reads the address, posts the note once through a transport
 * and writes the outcome back with the time of its clock. RelaySink joins that sender with a local
 * sink. The tests swap in transports that throw or hang and local servers that answer, break off
 * or show a wrong certificate, then compare the outcome with the recorded status.
 */
#include "AlertDelivery/WebhookSender.h"

#include "AlertDelivery/WebhookSettings.h"
#include "Platform/HealthMarks.h"
#include "Platform/Keychain.h"
#include "StoreAccess/Transport/URLError.h"
#include "Strings/Webhook.h"

#include "Support/LogCapture.h"
#include "Support/LoopbackTransport.h"
#include "Support/MemorySecretStore.h"
#include "Support/UnansweringServer.h"
#include "Support/WrongNameServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using WebhookTime = WebhookSender::TimePoint;
using FailureCase = WebhookFailure::Case;

// 2026-03-01 18:05:09 UTC.
const WebhookTime kWebhookNow{std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + 18h + 5min +
                              9s};
// Holds no &, < or >, so Slack's body differs from this text only by the bold marks and the line
// break.
const Note kWebhookTestNote{"Ranquill", "The App Store blocked the searches."};

// Only parses; the caller still has to pass the result to save(). A text that is no address makes
// std::get throw, which fails the test at once.
WebhookAddress savedWebhook(std::string_view text)
{
    return std::get<WebhookAddress>(WebhookAddress::parse(text));
}

// Answers every request by throwing the given error, or, with none, waits until asked to stop.
class FailingWebhookTransport final : public HTTPTransport {
public:
    explicit FailingWebhookTransport(std::optional<URLError> failure) : m_failure(failure) {}
    explicit FailingWebhookTransport(URLError::Case failure) : m_failure(URLError(failure)) {}

    // With no error set, this stands for a server that never answers. The call blocks its thread
    // until the caller requests a stop, so a sender that forgot to do so would hang the test.
    HTTPResponse send(const HTTPRequest&, std::stop_token stop) override
    {
        if (m_failure) throw *m_failure;
        std::mutex lock;
        // This kind of condition variable is needed because its wait accepts a stop token;
        // std::condition_variable has no such overload.
        std::condition_variable_any never;
        std::unique_lock guard(lock);
        // Nothing notifies and the condition is never true, so a stop request is the one way out
        // of the wait.
        never.wait(guard, stop, [] { return false; });
        throw URLError(URLError::Case::cancelled);
    }

private:
    // Empty means hang until stopped, not succeed.
    std::optional<URLError> m_failure;
};

// The stores and the clock that a test shares with its senders. Members are built in the order
// written, so the store and the marks must stay above the settings that are built from them.
struct WebhookWorld {
    testing::LogCapture quiet;
    testing::MemorySecretStore store;
    MemoryHealthMarks marks;
    WebhookSettings settings{store, marks};
    WebhookTime now = kWebhookNow;

    // The clock reads the world's "now" at each call, so a test can move the time after making the
    // sender. The lambda holds a pointer to this world, which must therefore outlive the sender
    // and stay in place.
    WebhookSender sender(HTTPTransport& transport, WebhookSender::Seconds timeout = 15s)
    {
        return WebhookSender(settings, transport, timeout, [this] { return now; });
    }
};

TEST(WebhookSettings, savingKeepsTheAddressAsSecretAndStartsAFreshRecord)
{
    WebhookWorld world;
    // A failure is recorded first, so that the missing status after save() shows it was cleared
    // and not merely never written.
    world.settings.recordFailure(WebhookFailure::refused(404), kWebhookNow);
    ASSERT_TRUE(world.settings.status().failing());

    world.settings.save(savedWebhook(" https://Hooks.Slack.com/services/T/B/x "));

    // The full address, whose path works as a password, is found only in the secret store. The
    // mark holds just the kind and the lower-case host, so the row can be shown without opening
    // the keyring.
    EXPECT_EQ(world.store.items.at("alerts.webhook"), "https://Hooks.Slack.com/services/T/B/x");
    EXPECT_EQ(world.marks.string("webhook.shown"), R"({"host":"hooks.slack.com","kind":"slack"})");
    EXPECT_EQ(world.settings.shown(), (WebhookShown{"slack", "hooks.slack.com"}));
    EXPECT_FALSE(world.marks.string("webhook.status"));
    ASSERT_TRUE(world.settings.address());
    EXPECT_EQ(world.settings.address()->service(),
              WebhookAddress::Service(WebhookAddress::Slack{}));
    EXPECT_EQ(world.settings.address()->url(), "https://Hooks.Slack.com/services/T/B/x");
}

TEST(WebhookSettings, aStoreFailureChangesNothingElse)
{
    WebhookWorld world;
    world.settings.save(savedWebhook("https://ntfy.sh/topic"));
    world.settings.recordSent(kWebhookNow);
    const auto shownBefore = world.marks.string("webhook.shown");
    const auto statusBefore = world.marks.string("webhook.status");
    // From here on both calls throw at the secret store. The marks must still match their old
    // values, so a failed save cannot leave the new host on show beside the old secret, nor a
    // failed removal hide an address that is still stored.
    world.store.failWrites = Keychain::Failure::locked();

    EXPECT_THROW(world.settings.save(savedWebhook("https://example.com/x")), Keychain::Failure);
    EXPECT_THROW(world.settings.remove(), Keychain::Failure);
    EXPECT_EQ(world.marks.string("webhook.shown"), shownBefore);
    EXPECT_EQ(world.marks.string("webhook.status"), statusBefore);
}

TEST(WebhookSettings, removingForgetsEverythingAlsoWithoutASecret)
{
    WebhookWorld world;
    // The marks are set by hand with no secret behind them, as if the keyring entry had been lost.
    // remove() must not throw on the missing entry, or the stale marks could never be cleared.
    world.marks.set(R"({"kind":"json","host":"example.com"})", "webhook.shown");
    world.marks.set(R"({"sentAt":"2026-03-01T18:05:09Z"})", "webhook.status");

    world.settings.remove();

    EXPECT_FALSE(world.marks.string("webhook.shown"));
    EXPECT_FALSE(world.marks.string("webhook.status"));
    EXPECT_FALSE(world.settings.address());
}

TEST(WebhookSettings, statusMarkHoldsOneKeyPerFailureAndUnreadableMarksCountAsAbsent)
{
    WebhookWorld world;
    world.settings.recordFailure(WebhookFailure::refused(404), kWebhookNow);
    // The failure is an object with one key, its case. A refusal carries the HTTP status under
    // "_0", while a case without a value holds an empty object. Times are written in UTC to the
    // second.
    EXPECT_EQ(world.marks.string("webhook.status"),
              R"({"failedAt":"2026-03-01T18:05:09Z","failure":{"refused":{"_0":404}}})");
    world.settings.recordSent(kWebhookNow + 1h);
    // A failure keeps the time of the last success: sent at 18:05:09 plus one hour, failed at plus
    // two, and both stand in the mark.
    world.settings.recordFailure(WebhookFailure::of(FailureCase::noAnswer), kWebhookNow + 2h);
    EXPECT_EQ(world.marks.string("webhook.status"),
              R"({"failedAt":"2026-03-01T20:05:09Z","failure":{"noAnswer":{}},)"
              R"("sentAt":"2026-03-01T19:05:09Z"})");

    // In turn: two cases at once, no case, an unknown case, a time that is no time, a list instead
    // of an object, and text that is no JSON. One bad field drops the whole status rather than
    // leaving half of it.
    for (const auto* damaged :
         {R"({"failure":{"noAnswer":{},"offline":{}}})", R"({"failure":{}})",
          R"({"failure":{"lost":{}}})", R"({"sentAt":"yesterday"})", "[]", "not json"}) {
        EXPECT_FALSE(WebhookSettings::decodeStatus(std::string_view(damaged))) << damaged;
        world.marks.set(std::string(damaged), "webhook.status");
        EXPECT_EQ(world.settings.status(), WebhookStatus{}) << damaged;
    }
    world.marks.set("{", "webhook.shown");
    EXPECT_FALSE(world.settings.shown());
}

TEST(WebhookStatus, failingOnlyUntilALaterSuccess)
{
    const auto failure = WebhookFailure::of(FailureCase::offline);
    EXPECT_TRUE((WebhookStatus{std::nullopt, kWebhookNow, failure}.failing()));
    EXPECT_TRUE((WebhookStatus{kWebhookNow - 1s, kWebhookNow, failure}.failing()));
    // At equal times the success wins, so failing() needs a failure strictly later than the last
    // success. A failure time without a failure, as in the last check, does not count either.
    EXPECT_FALSE((WebhookStatus{kWebhookNow, kWebhookNow, failure}.failing()));
    EXPECT_FALSE((WebhookStatus{kWebhookNow + 1s, kWebhookNow, failure}.failing()));
    EXPECT_FALSE((WebhookStatus{std::nullopt, kWebhookNow, std::nullopt}.failing()));
}

TEST(WebhookSender, postsTheServicesRequestAndRecordsWhatTheServiceAnswered)
{
    WebhookWorld world;
    testing::LoopbackServer server;
    testing::LoopbackTransport transport(server);
    // A 308 asks for the same POST at the new place, so a client that followed it would resend the
    // whole note. "/elsewhere" has no answer set up on the server.
    auto redirect = testing::LoopbackServer::Answer::withStatus(308);
    redirect.headers = {{"Location", "/elsewhere"}};
    // The answers are used up in this order, one for each request: the 204 for the first note, the
    // other four for the loop below.
    server.on("POST", "hooks.slack.com", "/services/T/B/x",
              {testing::LoopbackServer::Answer::withStatus(204), redirect,
               testing::LoopbackServer::Answer::withStatus(404),
               testing::LoopbackServer::Answer::withStatus(429),
               testing::LoopbackServer::Answer::withStatus(500)});
    world.settings.save(savedWebhook("https://hooks.slack.com/services/T/B/x"));
    auto sender = world.sender(transport);

    EXPECT_EQ(sender.send(kWebhookTestNote), WebhookSender::Outcome(WebhookSender::Sent{}));
    EXPECT_EQ(world.settings.status(), (WebhookStatus{kWebhookNow, std::nullopt, std::nullopt}));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].headers.at("content-type"), "application/json");
    EXPECT_EQ(server.requests()[0].body,
              R"({"text":"*Ranquill*\nThe App Store blocked the searches."})");

    // A redirect is not followed: the note goes to the saved address or nowhere.
    for (const int status : {308, 404, 429, 500}) {
        world.now += 1h;
        EXPECT_EQ(sender.send(kWebhookTestNote),
                  WebhookSender::Outcome(WebhookFailure::refused(status)));
        // Each refusal moves the failure time to the current hour, while the success time stays at
        // the first note.
        EXPECT_EQ(world.settings.status(),
                  (WebhookStatus{kWebhookNow, world.now, WebhookFailure::refused(status)}));
    }
    // One success and four refusals make five. A retry or a followed redirect would raise the
    // count.
    EXPECT_EQ(server.requests().size(), 5u);
}

struct WebhookFailureCase {
    const char* name;
    // Also decides what the transport does, since it is handed over unchanged.
    std::optional<URLError> error; // none: never answers
    FailureCase expected;
};

class WebhookTransportFailure : public ::testing::TestWithParam<WebhookFailureCase> {};

TEST_P(WebhookTransportFailure, isSortedIntoItsKindAndRecorded)
{
    WebhookWorld world;
    world.settings.save(savedWebhook("https://example.com/hook"));
    // An earlier success is recorded so that the check below also shows a failure leaving it in
    // place.
    world.settings.recordSent(kWebhookNow - 24h);
    FailingWebhookTransport transport(GetParam().error);
    // The short limit matters to the case that never answers: the sender has to give up by itself
    // after 200 ms. The other cases throw at once.
    auto sender = world.sender(transport, 200ms);

    const auto outcome = sender.send(kWebhookTestNote);

    EXPECT_EQ(outcome, WebhookSender::Outcome(WebhookFailure::of(GetParam().expected)));
    EXPECT_EQ(world.settings.status(), (WebhookStatus{kWebhookNow - 24h, kWebhookNow,
                                                      WebhookFailure::of(GetParam().expected)}));
}

// The same timeout sorts in two ways. Before the note was taken it is noAnswer; wrapped as
// unanswered, meaning the service may already have the note, it stays unanswered. Missing data
// permission counts as offline, like having no internet, and both certificate and handshake errors
// count as insecure.
INSTANTIATE_TEST_SUITE_P(
    Cases, WebhookTransportFailure,
    ::testing::Values(
        WebhookFailureCase{"neverAnswers", std::nullopt, FailureCase::noAnswer},
        WebhookFailureCase{"timedOut", URLError(URLError::Case::timedOut), FailureCase::noAnswer},
        WebhookFailureCase{"timedOutAfterTaking",
                           URLError::unanswered({}, URLError::Case::timedOut),
                           FailureCase::unanswered},
        WebhookFailureCase{"noInternet", URLError(URLError::Case::notConnectedToInternet),
                           FailureCase::offline},
        WebhookFailureCase{"noData", URLError(URLError::Case::dataNotAllowed),
                           FailureCase::offline},
        WebhookFailureCase{"hostUnknown", URLError(URLError::Case::cannotFindHost),
                           FailureCase::unreachable},
        WebhookFailureCase{"closedAfterTaking", URLError::unanswered(), FailureCase::unanswered},
        WebhookFailureCase{"badCertificate", URLError(URLError::Case::serverCertificateUntrusted),
                           FailureCase::insecure},
        WebhookFailureCase{"badHandshake", URLError(URLError::Case::secureConnectionFailed),
                           FailureCase::insecure}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WebhookSender, withoutAReadableAddressNothingIsSent)
{
    // Throws if it is ever used, which would show up as a failure and not as the outcomes expected
    // below.
    FailingWebhookTransport transport(URLError::Case::unknown);

    // Never saved: the secret store is not even asked.
    WebhookWorld never;
    // The refusal acts as a tripwire: had the store been read, the outcome would be locked instead
    // of NoAddress.
    never.store.refusing.emplace("alerts.webhook", Keychain::Failure::locked());
    EXPECT_EQ(never.sender(transport).send(kWebhookTestNote),
              WebhookSender::Outcome(WebhookSender::NoAddress{}));
    EXPECT_FALSE(never.marks.string("webhook.status"));

    WebhookWorld damaged;
    damaged.settings.save(savedWebhook("https://example.com/x"));
    // Changes the secret behind the settings' back to an http address, which no longer parses.
    // That counts as having no address, and no failure is recorded.
    damaged.store.items.insert_or_assign("alerts.webhook", "http://damaged.example.com/x");
    EXPECT_EQ(damaged.sender(transport).send(kWebhookTestNote),
              WebhookSender::Outcome(WebhookSender::NoAddress{}));
    EXPECT_FALSE(damaged.marks.string("webhook.status"));

    // A keyring that is locked says so; any other refusal asks for the address again.
    for (const auto& [failure, expected] :
         {std::pair{Keychain::Failure::locked(), FailureCase::locked},
          std::pair{Keychain::Failure::refused(-5), FailureCase::unreadable}}) {
        WebhookWorld refused;
        refused.settings.save(savedWebhook("https://example.com/x"));
        refused.store.refusing.emplace("alerts.webhook", failure);
        EXPECT_EQ(refused.sender(transport).send(kWebhookTestNote),
                  WebhookSender::Outcome(WebhookFailure::of(expected)));
        EXPECT_EQ(refused.settings.status(),
                  (WebhookStatus{std::nullopt, kWebhookNow, WebhookFailure::of(expected)}));
    }
    EXPECT_EQ(Strings::Webhook::failure(WebhookFailure::of(FailureCase::locked)),
              "the keyring is locked: unlock it, then try again");
}

// What the webhook row says after a real exchange: a certificate for another name stops the note
// before a byte of it goes out, and a server that took it and closed did not answer.
TEST(WebhookSender, saysWhatTheServerDidWithTheNote)
{
    WebhookWorld world;
    world.settings.save(savedWebhook("https://hooks.slack.com/services/T/B/x"));

    testing::WrongNameServer wrongName;
    // The address still names hooks.slack.com while the connection goes to the local server, so
    // the certificate check compares that name with a certificate made out for another one.
    CurlTransport toWrongName(CurlTransport::Options{CurlTransport::Seconds(5.0),
                                                     std::nullopt,
                                                     CurlTransport::kDefaultMaxBodyBytes,
                                                     wrongName.connectTo(),
                                                     {}});
    EXPECT_EQ(world.sender(toWrongName).send(kWebhookTestNote),
              WebhookSender::Outcome(WebhookFailure::of(FailureCase::insecure)));
    EXPECT_EQ(wrongName.connections(), 1u);
    // One connection but no request: the exchange ended in the handshake, before the note and the
    // secret path could be read.
    EXPECT_EQ(wrongName.requests(), 0u);
    // The text is taken from the stored status and not from the outcome, so this also covers the
    // way through the marks.
    EXPECT_EQ(Strings::Webhook::failure(*world.settings.status().failure),
              "the secure connection failed");

    using Reply = testing::UnansweringServer::Reply;
    testing::UnansweringServer closing;
    closing.on("POST", "/services/T/B/x", {Reply::closing()});
    LocalTransport toClosing(closing.port());
    EXPECT_EQ(world.sender(toClosing).send(kWebhookTestNote),
              WebhookSender::Outcome(WebhookFailure::of(FailureCase::unanswered)));
    // The server saw the POST once. After an unclear ending the note is not sent again, since the
    // service may have delivered it already and a second try would show it twice.
    EXPECT_EQ(closing.count("POST", "/services/T/B/x"), 1u);
    EXPECT_EQ(Strings::Webhook::failure(*world.settings.status().failure),
              "the server’s answer couldn’t be read");
}

// The answer's body is never read: a service that took the note and answered at length has it,
// and one that refused at length refused. Either way the note went once.
TEST(WebhookSender, anAnswerTooLongToTakeStillCountsByItsStatus)
{
    WebhookWorld world;
    testing::LoopbackServer server;
    CurlTransport::Options capped;
    // Both bodies hold 5000 bytes, five times the cap of 1000, so the transport gives up on each
    // of them. The status has arrived by then: 200 counts as sent and 500 as refused.
    capped.maxBodyBytes = 1000;
    testing::LoopbackTransport transport(server, capped);
    server.on("POST", "hooks.slack.com", "/services/T/B/x",
              {testing::LoopbackServer::Answer::text(std::string(5000, 'o'), 200),
               testing::LoopbackServer::Answer::text(std::string(5000, 'e'), 500)});
    world.settings.save(savedWebhook("https://hooks.slack.com/services/T/B/x"));
    auto sender = world.sender(transport);

    EXPECT_EQ(sender.send(kWebhookTestNote), WebhookSender::Outcome(WebhookSender::Sent{}));
    EXPECT_EQ(world.settings.status(), (WebhookStatus{kWebhookNow, std::nullopt, std::nullopt}));
    world.now += 1h;
    EXPECT_EQ(sender.send(kWebhookTestNote), WebhookSender::Outcome(WebhookFailure::refused(500)));
    // One request for each note. Taking the overlong answer for a failure to connect and trying
    // again would deliver the first note twice.
    EXPECT_EQ(server.requests().size(), 2u);
}

// The service took the note and its answer broke off after the status line: the status alone
// tells what it did, as with an answer too long to take. The note went once each time.
TEST(WebhookSender, anAnswerThatBrokeOffAfterItsStatusCountsByItsStatus)
{
    using Reply = testing::UnansweringServer::Reply;
    using Ending = testing::UnansweringServer::Ending;
    WebhookWorld world;
    testing::UnansweringServer server;
    // Two ways to lose the connection, closed and reset, with different amounts of the body gone
    // out before. The first two carry a success status and count as sent; the last carries 500 and
    // counts as refused.
    server.on("POST", "/services/T/B/x",
              {Reply::breaking(200, std::string(100, 'o'), Ending::close, 10),
               Reply::breaking(204, std::string(100, 'o'), Ending::reset, 0),
               Reply::breaking(500, std::string(100, 'e'), Ending::close, 0)});
    LocalTransport transport(server.port());
    world.settings.save(savedWebhook("https://hooks.slack.com/services/T/B/x"));
    auto sender = world.sender(transport);

    EXPECT_EQ(sender.send(kWebhookTestNote), WebhookSender::Outcome(WebhookSender::Sent{}));
    world.now += 1h;
    EXPECT_EQ(sender.send(kWebhookTestNote), WebhookSender::Outcome(WebhookSender::Sent{}));
    // The success time has moved on to the second note, so a broken answer with a good status is
    // recorded as a full success.
    EXPECT_EQ(world.settings.status(),
              (WebhookStatus{kWebhookNow + 1h, std::nullopt, std::nullopt}));
    world.now += 1h;
    EXPECT_EQ(sender.send(kWebhookTestNote), WebhookSender::Outcome(WebhookFailure::refused(500)));
    EXPECT_EQ(server.count("POST", "/services/T/B/x"), 3u);
}

// Answers as told and counts the notes.
class CountingWebhookSink final : public NotificationSink {
public:
    explicit CountingWebhookSink(bool answer) : m_answer(answer) {}
    // Counts the note before answering, so a refused note is counted as well.
    bool post(const Note&) override
    {
        ++posted;
        return m_answer;
    }
    int posted = 0;

private:
    bool m_answer;
};

TEST(RelaySink, deliversWhenEitherTheComputerOrTheWebhookTookTheNote)
{
    WebhookWorld world;
    testing::LoopbackServer server;
    testing::LoopbackTransport transport(server);
    // The answers pair up by order with the rows of the loop below: two rows get 200, then two get
    // 503.
    server.on("POST", "example.com", "/hook",
              {testing::LoopbackServer::Answer::withStatus(200),
               testing::LoopbackServer::Answer::withStatus(200),
               testing::LoopbackServer::Answer::withStatus(503),
               testing::LoopbackServer::Answer::withStatus(503)});
    world.settings.save(savedWebhook("https://example.com/hook"));

    // What the local sink answers, and what the relay should report once the webhook has answered
    // too.
    struct Expectation {
        bool shown;
        bool delivered;
    };
    // The four rows cover each pairing of the two answers. Only the last, where the local sink
    // says no and the webhook gets a 503, counts as not delivered.
    for (const auto& [shown, delivered] : {Expectation{false, true}, Expectation{true, true},
                                           Expectation{true, true}, Expectation{false, false}}) {
        CountingWebhookSink computer(shown);
        // The relay and its sender are made anew for each row, while the settings and the server
        // stay the same, so the records and the request count run on.
        RelaySink relay(computer, world.sender(transport));
        EXPECT_EQ(relay.post(kWebhookTestNote), delivered);
        EXPECT_EQ(computer.posted, 1);
    }
    // Four posts made four requests, so the webhook is tried even when the local sink already took
    // the note. Stopping at the first success would leave two of them out.
    EXPECT_EQ(server.requests().size(), 4u);
    EXPECT_EQ(world.settings.status().failure, WebhookFailure::refused(503));
}

} // namespace
} // namespace tallisk
