#include "AI/AIError.h"
#include "AI/AIServiceClient.h"
#include "AlertDelivery/AlertEmailClient.h"
#include "AlertDelivery/WebhookSender.h"
#include "AlertDelivery/WebhookSettings.h"
#include "BackupService/BackupSync.h"
#include "Consoles/GooglePlayPublisher.h"
#include "Platform/HealthMarks.h"
#include "Platform/Notifications.h"
#include "StoreAccess/Transport/LocalTransport.h"
#include "StoreAccess/Transport/URLError.h"
#include "Strings/AlertEmail.h"
#include "Strings/Errors.h"
#include "Strings/Webhook.h"
#include "Support/BrokenAnswers.h"
#include "Support/FakePlay.h"
#include "Support/FakeSleeper.h"
#include "Support/LogCapture.h"
#include "Support/MemorySecretStore.h"
#include "Support/UnansweringServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using Reply = testing::UnansweringServer::Reply;

constexpr std::string_view kTakenMachine =
    "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
constexpr const char* kNotRead = "the server’s answer couldn’t be read";

// What one client made of an answer that broke after its POST or PATCH went out whole: the
// requests that reached the server on the path that does the work, and the sentence the user
// reads (empty when the client took the answer's status as done).
struct Taken {
    std::size_t requests = 0;
    std::string sentence;
};

std::string local(const testing::UnansweringServer& server)
{
    return "http://127.0.0.1:" + std::to_string(server.port());
}

// A batch of backup results is shared, then shared again by the same process.
Taken backupShare(const testing::BrokenAnswer& broken)
{
    testing::UnansweringServer service;
    service.on("POST", "/v1/backup/contribute", {broken.reply, Reply::answering(200, "{}")});
    CurlTransport transport(testing::transportFor(broken));
    const BackupSync sync(BackupClient([] { return std::string("token-4711"); },
                                       std::string(kTakenMachine), transport, "0.1.19",
                                       local(service)),
                          "UTC", [] { return true; });
    BackupResult result;
    result.store = "appStore";
    result.term = "photo editor";
    result.country = "us";
    result.language = "en";
    result.measuredAt = std::chrono::sys_days{std::chrono::year{2026} / 3 / 9} + 8h;
    sync.contributions().putBack({result});
    Taken taken;
    try {
        sync.share();
    } catch (const URLError& error) {
        taken.sentence = Strings::Errors::plain(error);
    }
    sync.share();
    taken.requests = service.count("POST", "/v1/backup/contribute");
    return taken;
}

// A note to a chat webhook: a status that came says what the service did with it.
Taken webhook(const testing::BrokenAnswer& broken)
{
    testing::UnansweringServer service;
    service.on("POST", "/services/T/B/x", {broken.reply});
    LocalTransport transport(service.port(), testing::transportFor(broken));
    testing::MemorySecretStore store;
    MemoryHealthMarks marks;
    WebhookSettings settings{store, marks};
    settings.save(
        std::get<WebhookAddress>(WebhookAddress::parse("https://hooks.slack.com/services/T/B/x")));
    WebhookSender sender(settings, transport, 15s);
    const auto outcome = sender.send(Note{"Ranquill", "A test note"});
    Taken taken{service.count("POST", "/services/T/B/x"), {}};
    if (const auto* failure = std::get_if<WebhookFailure>(&outcome)) {
        taken.sentence = Strings::Webhook::failure(*failure);
        if (broken.status) {
            EXPECT_EQ(*failure, WebhookFailure::refused(*broken.status));
        }
    } else {
        EXPECT_TRUE(broken.status && *broken.status < 300) << "sent without a 2xx";
    }
    return taken;
}

// An alert mail through the relay.
Taken relaySend(const testing::BrokenAnswer& broken)
{
    testing::UnansweringServer relay;
    relay.on("POST", "/v1/alert-email/send", {broken.reply});
    CurlTransport transport(testing::transportFor(broken));
    const auto now = std::chrono::system_clock::time_point(1'772'442'000s);
    const AlertEmailClient client([] { return std::optional<std::string>("token-42"); }, {},
                                  std::string(kTakenMachine), transport, "0.1.19",
                                  AlertEmailClient::productUserAgent("0.1.19"),
                                  [now] { return now; }, local(relay));
    const AlertEmail mail{
        AlertEmail::StoreProblem{Store::appStore, AlertEmail::Problem::notAnswering}};
    const auto answer = client.send(mail, "me@example.com");
    Taken taken{relay.count("POST", "/v1/alert-email/send"), {}};
    if (const auto* error = std::get_if<AlertEmailError>(&answer)) {
        EXPECT_EQ(*error, AlertEmailError::unanswered());
        taken.sentence = Strings::AlertEmail::problem(*error, now, Calendar::utc());
    } else {
        ADD_FAILURE() << "the relay's broken answer read as a mail sent";
    }
    return taken;
}

// A request of the AI service: it may have counted as one of the user's proposals.
Taken aiRequest(const testing::BrokenAnswer& broken)
{
    testing::UnansweringServer service;
    service.on("POST", std::string(AIServiceClient::kPath), {broken.reply});
    CurlTransport transport(testing::transportFor(broken));
    testing::FakeSleeper sleeper;
    AIServiceClient client([] { return std::optional<std::string>("secret-token-42"); }, {},
                           std::string(kTakenMachine), transport, sleeper, "0.1.19",
                           "Ranquill/0.1.19 (release)", {}, {}, local(service));
    Taken taken;
    try {
        client.send(AIRequest{"system", "user", R"({"type":"object"})", 1000});
        ADD_FAILURE() << "the AI's broken answer read as a reply";
    } catch (const AIError& error) {
        EXPECT_EQ(error.errorCase(), AIError::Case::network);
        EXPECT_TRUE(error.mayHaveCounted());
        taken.sentence = error.detail();
    }
    taken.requests = service.count("POST", std::string(AIServiceClient::kPath));
    return taken;
}

// The Play listing's changes, PATCHed into an edit that is then given up.
Taken playListing(const testing::BrokenAnswer& broken)
{
    constexpr const char* kEdits = "/androidpublisher/v3/applications/com.snapfix.photo/edits";
    constexpr const char* kEdit = "/androidpublisher/v3/applications/com.snapfix.photo/edits/17";
    const std::string listing = std::string(kEdit) + "/listings/en-US";
    testing::UnansweringServer google;
    google.on("POST", "/token",
              {Reply::answering(200, R"({"access_token":"ya29.t","expires_in":3600})")});
    google.on("POST", kEdits, {Reply::answering(200, R"({"id":"17"})")});
    google.on("PATCH", listing, {broken.reply});
    google.on("DELETE", kEdit, {Reply::answering(204, "")});
    LocalTransport transport(google.port(), testing::transportFor(broken));
    testing::FakeSleeper sleeper;
    const GooglePlayPublisher publisher(testing::FakePlay::account(), transport, sleeper);
    Taken taken;
    try {
        publisher.apply({"en-US",
                         {ListingChange{ListingSlot::title, "SnapFix", "SnapFix: Photo Repair"}},
                         "com.snapfix.photo"});
        ADD_FAILURE() << "the listing's broken answer read as written";
    } catch (const std::exception& error) {
        taken.sentence = Strings::Errors::plain(error);
    }
    taken.requests = google.count("PATCH", listing);
    EXPECT_EQ(google.count("POST", "/androidpublisher/v3/applications/com.snapfix.photo/edits/"
                                   "17:commit"),
              0u);
    return taken;
}

struct TakenClient {
    const char* name;
    Taken (*send)(const testing::BrokenAnswer&);
    // The client's sentence for a request the service may have taken.
    const char* sentence;
    // Whether a status that came stands as the service's word on what it did.
    bool statusTells = false;
};

class TakenRequest
    : public ::testing::TestWithParam<std::tuple<TakenClient, testing::BrokenAnswer>> {};

// Once a POST or PATCH went out whole, an answer that does not come whole and well-formed means
// the service may have taken it: the request went once, it is not sent again, it is never shown as
// unreachable or offline, and every client says the answer couldn't be read.
TEST_P(TakenRequest, goesOnceAndSaysTheAnswerCouldNotBeRead)
{
    const auto& [client, broken] = GetParam();
    testing::LogCapture quiet;
    const Taken taken = client.send(broken);
    EXPECT_EQ(taken.requests, 1u);
    if (client.statusTells && broken.status) return;
    EXPECT_EQ(taken.sentence, client.sentence);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TakenRequest,
    ::testing::Combine(
        ::testing::Values(TakenClient{"backup", &backupShare, kNotRead},
                          TakenClient{"webhook", &webhook, kNotRead, true},
                          TakenClient{
                              "relay", &relaySend,
                              "The server’s answer couldn’t be read: try again in a moment."},
                          TakenClient{"ai", &aiRequest, kNotRead},
                          TakenClient{"playListing", &playListing, kNotRead}),
        ::testing::ValuesIn(testing::brokenAnswers())),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

} // namespace
} // namespace tallisk
