#include "Support/FakeConsole.h"

#include "Consoles/AppStoreReviewsClient.h"
#include "Records/ReviewsFailure.h"
#include "Support/JSONText.h"

#include <gtest/gtest.h>

#include <date/date.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

using StoreAnswer = testing::LoopbackServer::Answer;
using testing::FakeConsole;
using testing::jsonString;

constexpr const char* kStoreReviewsPath = "/v1/apps/1460391725/customerReviews";
constexpr const char* kStoreFirstTarget =
    "/v1/apps/1460391725/customerReviews?include=response&limit=200&sort=-createdDate";
constexpr const char* kStoreResponses = "/v1/customerReviewResponses";

std::string storeReviewJSON(const std::string& id, const std::string& created,
                            const std::string& territory = "FRA",
                            std::optional<std::string> response = std::nullopt)
{
    std::string relationships;
    if (response)
        relationships = R"(,"relationships":{"response":{"data":{"type":"customerReviewResponses",)"
                        R"("id":")" +
                        *response + R"("}}})";
    return R"({"type":"customerReviews","id":")" + id +
           R"(","attributes":{"rating":4,"title":"Great","body":"Loved it",)"
           R"("reviewerNickname":"ana_s","createdDate":)" +
           jsonString(created) + R"(,"territory":")" + territory + R"("})" + relationships + "}";
}

std::string storeResponseJSON(const std::string& id, const std::string& reviewID,
                              const std::string& state)
{
    return R"({"type":"customerReviewResponses","id":")" + id +
           R"(","attributes":{"responseBody":"Merci !","lastModifiedDate":"2026-03-02T10:00:00Z",)"
           R"("state":")" +
           state + R"("},"relationships":{"review":{"data":{"type":"customerReviews","id":")" +
           reviewID + R"("}}}})";
}

StoreAnswer storePage(const std::vector<std::string>& reviews,
                      const std::vector<std::string>& included = {},
                      std::optional<std::string> next = std::nullopt)
{
    return FakeConsole::json(
        FakeConsole::reviewsPage(reviews, included, kStoreFirstTarget, std::move(next)));
}

std::string storeNext(int page)
{
    return std::string("https://api.appstoreconnect.apple.com") + kStoreReviewsPath +
           "?include=response&limit=200&sort=-createdDate&cursor=Q" + std::to_string(page);
}

class StoreReviewsReading : public ::testing::Test {
protected:
    AppStoreReviewsClient client()
    {
        return AppStoreReviewsClient(key, console.transport, console.sleeper);
    }

    std::vector<std::string> targets() const
    {
        std::vector<std::string> sent;
        for (const auto& logged : console.log())
            sent.push_back(logged.request.target);
        return sent;
    }

    template <typename Call> std::optional<ReviewsFailure> failureOf(Call call)
    {
        try {
            call();
        } catch (const ReviewsFailure& failure) {
            return failure;
        }
        return std::nullopt;
    }

    FakeConsole console;
    ASCCredentials key = console.newKey("2X9R4HXF34");
};

TEST_F(StoreReviewsReading, readsReviewsWithTheirResponsesNewestFirst)
{
    console.on("GET", kStoreReviewsPath,
               {storePage({storeReviewJSON("r3", "2026-03-01T09:30:00Z", "FRA", "resp-3"),
                           storeReviewJSON("r2", "2026-02-28T10:00:00.123-07:00", "usa"),
                           storeReviewJSON("r1", "yesterday"),
                           storeReviewJSON("r0", "2026-02-01T00:00:00Z", "XKX")},
                          {storeResponseJSON("resp-3", "r3", "PUBLISHED"),
                           storeResponseJSON("resp-2", "r2", "PENDING_PUBLISH")})});

    const auto reviews = client().reviews("1460391725");

    ASSERT_EQ(reviews.size(), 3u); // r1's date cannot be read
    EXPECT_EQ(targets(), std::vector<std::string>{kStoreFirstTarget});
    EXPECT_EQ(reviews[0].country, "fr");
    EXPECT_EQ(reviews[0].language, std::nullopt);
    EXPECT_EQ(reviews[0].author, "ana_s");
    EXPECT_EQ(reviews[0].date, date::sys_days{date::year{2026} / 3 / 1} + std::chrono::hours(9) +
                                   std::chrono::minutes(30));
    EXPECT_EQ(
        reviews[0].reply,
        (ReviewReply{"resp-3", "Merci !",
                     date::sys_days{date::year{2026} / 3 / 2} + std::chrono::hours(10), false}));
    EXPECT_EQ(reviews[1].country, "us");
    EXPECT_EQ(reviews[1].date, date::sys_days{date::year{2026} / 2 / 28} + std::chrono::hours(17) +
                                   std::chrono::milliseconds(123));
    ASSERT_TRUE(reviews[1].reply.has_value()); // named by the response only
    EXPECT_TRUE(reviews[1].reply->pending);
    EXPECT_EQ(reviews[2].country, "xkx");
}

TEST_F(StoreReviewsReading, readsAtMostFivePagesAndStopsAtAKnownReview)
{
    std::vector<StoreAnswer> pages;
    for (int i = 0; i < 7; ++i)
        pages.push_back(storePage({storeReviewJSON("p" + std::to_string(i), "2026-03-01T09:30:00Z"),
                                   storeReviewJSON("p0", "2026-03-01T09:30:00Z")},
                                  {}, storeNext(i + 1)));
    console.on("GET", kStoreReviewsPath, pages);
    const auto all = client().reviews("1460391725");
    EXPECT_EQ(all.size(), 5u); // p0 once, at its first place
    EXPECT_EQ(console.log().size(), 5u);

    FakeConsole known;
    const auto knownKey = known.newKey("KNOWN");
    known.on("GET", kStoreReviewsPath,
             {storePage({storeReviewJSON("new", "2026-03-02T09:30:00Z"),
                         storeReviewJSON("old", "2026-03-01T09:30:00Z")},
                        {}, storeNext(1))});
    const auto fresh = AppStoreReviewsClient(knownKey, known.transport, known.sleeper)
                           .reviews("1460391725", {"old"});
    EXPECT_EQ(fresh.size(), 2u);
    EXPECT_EQ(known.log().size(), 1u);
}

TEST_F(StoreReviewsReading, aNextAddressSeenBeforeOrElsewhereIsUnreadable)
{
    const std::string self =
        std::string("https://api.appstoreconnect.apple.com") + kStoreFirstTarget;
    console.on("GET", kStoreReviewsPath, {storePage({}, {}, self)});
    EXPECT_EQ(failureOf([&] { client().reviews("1460391725"); }), ReviewsFailure::unreadable());

    for (const std::string& next :
         {std::string("https://evil.example") + kStoreReviewsPath,
          std::string("http://api.appstoreconnect.apple.com") + kStoreReviewsPath + "?cursor=Q"}) {
        FakeConsole other;
        const auto otherKey = other.newKey("OTHER");
        other.on("GET", kStoreReviewsPath, {storePage({}, {}, next)});
        const auto failure = failureOf([&] {
            AppStoreReviewsClient(otherKey, other.transport, other.sleeper).reviews("1460391725");
        });
        EXPECT_EQ(failure, ReviewsFailure::unreadable()) << next;
        EXPECT_EQ(other.server.requests().size(), 1u) << next;
    }
}

struct StoreStatusCase {
    const char* name;
    const char* method;
    StoreAnswer answer;
    std::optional<ReviewsFailure> expected;
};

class StoreReviewsStatus : public StoreReviewsReading,
                           public ::testing::WithParamInterface<StoreStatusCase> {};

TEST_P(StoreReviewsStatus, becomesItsFailure)
{
    const std::string method = GetParam().method;
    const std::string path = method == "GET"    ? std::string(kStoreReviewsPath)
                             : method == "POST" ? std::string(kStoreResponses)
                                                : std::string(kStoreResponses) + "/resp-3";
    console.on(method, path, {GetParam().answer});
    const auto failure = failureOf([&] {
        if (method == "GET") client().reviews("1460391725");
        if (method == "POST") client().reply("Thanks", "r3");
        if (method == "DELETE") client().deleteReply("resp-3");
    });
    EXPECT_EQ(failure, GetParam().expected);
    EXPECT_EQ(console.log().size(), 1u); // none of these is tried again
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreReviewsStatus,
    ::testing::Values(
        StoreStatusCase{"notFoundOnRead", "GET", StoreAnswer::withStatus(404),
                        ReviewsFailure::notAllowed()},
        StoreStatusCase{"notFoundOnPost", "POST",
                        FakeConsole::json(FakeConsole::errors(404, "NOT_FOUND", "Not found.",
                                                              "The review is gone."),
                                          404),
                        ReviewsFailure::refused("The review is gone.")},
        StoreStatusCase{"notFoundOnDelete", "DELETE", StoreAnswer::withStatus(404), std::nullopt},
        StoreStatusCase{
            "invalidWithTitleOnly", "POST",
            FakeConsole::json(FakeConsole::errors(422, "ENTITY_ERROR", "The reply is invalid.",
                                                  std::nullopt),
                              422),
            ReviewsFailure::refused("The reply is invalid.")},
        StoreStatusCase{"serverOnPost", "POST", StoreAnswer::withStatus(503),
                        ReviewsFailure::server(503)},
        StoreStatusCase{"serverOnDelete", "DELETE", StoreAnswer::withStatus(503),
                        ReviewsFailure::server(503)},
        StoreStatusCase{"forbidden", "GET", StoreAnswer::withStatus(403),
                        ReviewsFailure::notAllowed()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreReviewsReading, aReadIsRetriedAfterTwoThenFiveSeconds)
{
    console.on("GET", kStoreReviewsPath, {StoreAnswer::withStatus(503)});
    EXPECT_EQ(failureOf([&] { client().reviews("1460391725"); }), ReviewsFailure::server(503));
    std::vector<double> waits;
    for (const auto wait : console.sleeper.sleeps())
        waits.push_back(wait.count());
    EXPECT_EQ(waits, (std::vector<double>{2.0, 5.0}));
    EXPECT_EQ(console.log().size(), 3u);
}

TEST_F(StoreReviewsReading, aPostedReplyIsReadBackOrKeptPending)
{
    console.on("POST", kStoreResponses,
               {FakeConsole::json(
                    R"({"data":)" + storeResponseJSON("resp-9", "r3", "PUBLISHED") + "}", 201),
                StoreAnswer::text("", 201)});

    EXPECT_EQ(client().reply("Merci !", "r3").id, "resp-9");
    EXPECT_EQ(
        console.log()[0].request.body,
        R"({"data":{"attributes":{"responseBody":"Merci !"},"relationships":{"review":)"
        R"({"data":{"id":"r3","type":"customerReviews"}}},"type":"customerReviewResponses"}})");
    EXPECT_EQ(client().reply("See https://snapfix.example/help", "r3"),
              (ReviewReply{std::nullopt, "See https://snapfix.example/help", console.sleeper.now(),
                           true}));
    EXPECT_NE(console.log()[1].request.body.find("https://snapfix.example/help"),
              std::string::npos);
}

TEST(AppStoreReviewsClient, allowsOnlyTheThreeReviewRequests)
{
    EXPECT_TRUE(AppStoreReviewsClient::allowed("GET", kStoreReviewsPath));
    EXPECT_TRUE(AppStoreReviewsClient::allowed("POST", kStoreResponses));
    EXPECT_TRUE(AppStoreReviewsClient::allowed("DELETE", "/v1/customerReviewResponses/a1-B2"));
    EXPECT_FALSE(AppStoreReviewsClient::allowed("get", kStoreReviewsPath));
    EXPECT_FALSE(AppStoreReviewsClient::allowed("PATCH", kStoreResponses));
    EXPECT_FALSE(AppStoreReviewsClient::allowed("GET", "/v1/apps/14a/customerReviews"));
    EXPECT_FALSE(AppStoreReviewsClient::allowed("DELETE", "/v1/customerReviewResponses/"));
}

TEST(AppStoreReviewsClient, pagesLeaveOutReviewsWithoutStarsOrATimeToHold)
{
    const auto review = [](const std::string& id, const std::string& rating,
                           const std::string& created) {
        return R"({"type":"customerReviews","id":")" + id + R"(","attributes":{"rating":)" +
               rating + R"(,"createdDate":")" + created + R"("}})";
    };
    const auto read =
        AppStoreReviewsClient::page(R"({"data":[)" + review("zero", "0", "2026-03-01T09:00:00Z") +
                                    "," + review("six", "6", "2026-03-01T09:00:00Z") + "," +
                                    review("far", "5", "2300-01-01T00:00:00Z") + "," +
                                    review("kept", "5", "2026-03-01T09:00:00-07:00") + "]}");
    ASSERT_EQ(read.reviews.size(), 1u);
    EXPECT_EQ(read.reviews[0].id, "kept");
    EXPECT_EQ(read.reviews[0].rating, 5);
}

} // namespace
} // namespace tallisk
