#include "Support/FakePlay.h"

#include "Consoles/PlayReviewsClient.h"
#include "Records/ReviewsFailure.h"
#include "Support/JSONText.h"
#include "Support/JSONValue.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using ReviewsAnswer = testing::LoopbackServer::Answer;
using testing::FakePlay;

constexpr const char* kReviewsPackage = "com.snapfix.photo";
constexpr const char* kReviewsPath = "/androidpublisher/v3/applications/com.snapfix.photo/reviews";
constexpr const char* kReplyPath =
    "/androidpublisher/v3/applications/com.snapfix.photo/reviews/gp:AOqpTOH1:reply";

// One review as reviews.list gives it: the user's comment, and the developer's when given.
std::string playReviewJSON(const std::string& id, const std::string& text,
                           const std::string& seconds,
                           std::optional<std::string> developer = std::nullopt)
{
    std::string comments = R"({"userComment":{"text":)" + testing::jsonString(text) +
                           R"(,"lastModified":{"seconds":)" + seconds +
                           R"(,"nanos":500000000},"starRating":4,"reviewerLanguage":"pt_BR",)"
                           R"("device":"a03s","androidOsVersion":33,"appVersionCode":412}})";
    if (developer) comments += "," + *developer;
    return R"({"reviewId":")" + id + R"(","authorName":"Ana Souza","comments":[)" + comments + "]}";
}

ReviewsAnswer playReviewsPage(const std::vector<std::string>& reviews,
                              std::optional<std::string> next = std::nullopt)
{
    std::string list;
    for (const auto& review : reviews)
        list += (list.empty() ? "" : ",") + review;
    std::string body = R"({"reviews":[)" + list + "]";
    if (next) body += R"(,"tokenPagination":{"nextPageToken":)" + testing::jsonString(*next) + "}";
    return FakePlay::json(body + "}");
}

class PlayReviewsReading : public ::testing::Test, protected FakePlay {
protected:
    PlayReviewsClient client()
    {
        return PlayReviewsClient(FakePlay::account(), transport, sleeper);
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
};

TEST_F(PlayReviewsReading, readsReviewsWithTheirRepliesPageByPage)
{
    const std::string reply =
        R"({"developerComment":{"text":"Obrigado!","lastModified":{"seconds":"1765000100"}}})";
    on("GET", kReviewsPath,
       {playReviewsPage({playReviewJSON("gp:1", "Great\tLoved it", "\"1765000000\"", reply),
                         R"({"reviewId":"gp:only-developer","comments":[)" + reply + "]}"},
                        "a+b/c"),
        playReviewsPage({playReviewJSON("gp:2", "  Just a body \n", "1765000000")}, "")});

    const auto reviews = client().reviews(kReviewsPackage);

    ASSERT_EQ(reviews.size(), 2u);
    EXPECT_EQ(reviews[0].title, "Great");
    EXPECT_EQ(reviews[0].body, "Loved it");
    EXPECT_EQ(reviews[0].author, "Ana Souza");
    EXPECT_EQ(reviews[0].rating, 4);
    EXPECT_EQ(reviews[0].language, "pt_BR");
    EXPECT_EQ(reviews[0].country, std::nullopt);
    const auto epoch = std::chrono::system_clock::time_point{};
    EXPECT_EQ(reviews[0].date,
              epoch + std::chrono::seconds(1765000000) + std::chrono::milliseconds(500));
    EXPECT_EQ(reviews[1].date, reviews[0].date); // seconds as a number read the same
    ASSERT_TRUE(reviews[0].reply.has_value());
    EXPECT_EQ(*reviews[0].reply, (ReviewReply{std::nullopt, "Obrigado!",
                                              epoch + std::chrono::seconds(1765000100), false}));
    EXPECT_EQ(reviews[1].title, "");
    EXPECT_EQ(reviews[1].body, "Just a body");
    EXPECT_EQ(apiCalls(),
              (std::vector<std::string>{std::string("GET ") + kReviewsPath + "?maxResults=100",
                                        std::string("GET ") + kReviewsPath +
                                            "?maxResults=100&token=a%2Bb%2Fc"}));
}

TEST_F(PlayReviewsReading, stopsAfterTenPagesAndFailsOnATokenSeenTwice)
{
    std::vector<ReviewsAnswer> endless;
    for (int i = 0; i < 12; ++i)
        endless.push_back(playReviewsPage({playReviewJSON("gp:" + std::to_string(i), "x", "1")},
                                          "page" + std::to_string(i)));
    on("GET", kReviewsPath, endless);
    EXPECT_EQ(client().reviews(kReviewsPackage).size(), 10u);
    EXPECT_EQ(apiRequests().size(), 10u);

    on("GET", kReviewsPath, {playReviewsPage({}, "same"), playReviewsPage({}, "same")});
    EXPECT_EQ(failureOf([&] { client().reviews(kReviewsPackage); }), ReviewsFailure::unreadable());
}

TEST_F(PlayReviewsReading, aReadIsRetriedAfterTwoThenFiveSeconds)
{
    on("GET", kReviewsPath,
       {ReviewsAnswer::withStatus(429), ReviewsAnswer::withStatus(429), playReviewsPage({})});
    EXPECT_TRUE(client().reviews(kReviewsPackage).empty());
    EXPECT_EQ(waits(), (std::vector<double>{2.0, 5.0}));
}

struct PlayReviewsStatusCase {
    const char* name;
    const char* method;
    ReviewsAnswer answer;
    ReviewsFailure expected;
};

class PlayReviewsStatus : public PlayReviewsReading,
                          public ::testing::WithParamInterface<PlayReviewsStatusCase> {};

TEST_P(PlayReviewsStatus, becomesItsFailure)
{
    on(GetParam().method, std::string(GetParam().method) == "GET" ? kReviewsPath : kReplyPath,
       {GetParam().answer});
    const auto failure = failureOf([&] {
        if (std::string(GetParam().method) == "GET")
            client().reviews(kReviewsPackage);
        else
            client().reply("Thanks", "gp:AOqpTOH1", kReviewsPackage);
    });
    EXPECT_EQ(failure, GetParam().expected);
    EXPECT_EQ(apiRequests().size(), 1u); // none of these is tried again
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayReviewsStatus,
    ::testing::Values(
        PlayReviewsStatusCase{"preconditionOnRead", "GET",
                              FakePlay::error(412, "Edit conflict.", "FAILED_PRECONDITION"),
                              ReviewsFailure::refused("Edit conflict.")},
        PlayReviewsStatusCase{"preconditionOnReply", "POST",
                              FakePlay::error(412, "Edit conflict.", "FAILED_PRECONDITION"),
                              ReviewsFailure::refused("Edit conflict.")},
        PlayReviewsStatusCase{"notFoundOnRead", "GET",
                              FakePlay::error(404, "No application.", "NOT_FOUND"),
                              ReviewsFailure::notAllowed()},
        PlayReviewsStatusCase{"notFoundOnReply", "POST",
                              FakePlay::error(404, "No review.", "NOT_FOUND"),
                              ReviewsFailure::refused("No review.")},
        PlayReviewsStatusCase{"serverOnReply", "POST", ReviewsAnswer::withStatus(500),
                              ReviewsFailure::server(500)},
        PlayReviewsStatusCase{"forbidden", "GET",
                              FakePlay::error(403, "Denied.", "PERMISSION_DENIED"),
                              ReviewsFailure::notAllowed()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayReviewsReading, tokenFailuresAreNotRetried)
{
    tokenAnswer(ReviewsAnswer::withStatus(401));
    EXPECT_EQ(failureOf([&] { client().reviews(kReviewsPackage); }),
              ReviewsFailure::badCredentials());
    tokenAnswer(ReviewsAnswer::withStatus(500));
    EXPECT_EQ(failureOf([&] { client().reviews(kReviewsPackage); }), ReviewsFailure::server(500));
    EXPECT_TRUE(apiRequests().empty());
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(PlayReviewsReading, aReplyIsSentAsGivenAndReadBack)
{
    on("POST", kReplyPath,
       {FakePlay::json(R"({"result":{"replyText":"Thanks, Ana!","lastEdited":)"
                       R"({"seconds":"1765003600","nanos":0}}})"),
        FakePlay::json("")});

    const auto sent = client().reply("Thanks, Ana!", "gp:AOqpTOH1", kReviewsPackage);
    EXPECT_EQ(sent, (ReviewReply{std::nullopt, "Thanks, Ana!",
                                 std::chrono::system_clock::time_point{} +
                                     std::chrono::seconds(1765003600),
                                 false}));
    const auto request = apiRequests().front();
    EXPECT_EQ(request.body, R"({"replyText":"Thanks, Ana!"})");
    EXPECT_EQ(request.headers.at("content-type"), "application/json");

    const auto unreadable = client().reply("  Thanks again ", "gp:AOqpTOH1", kReviewsPackage);
    EXPECT_EQ(unreadable, (ReviewReply{std::nullopt, "  Thanks again ", sleeper.now(), false}));
}

TEST(PlayReviewsClient, allowsOnlyTheReviewReadAndTheReply)
{
    EXPECT_TRUE(PlayReviewsClient::allowed("GET", kReviewsPath));
    EXPECT_TRUE(PlayReviewsClient::allowed("POST", kReplyPath));
    for (const auto& [method, path] : std::vector<std::pair<std::string, std::string>>{
             {"GET", "/androidpublisher/v3/applications/com/x/reviews"},
             {"GET", "/androidpublisher/v3/applications/com x/reviews"},
             {"GET", "/androidpublisher/v3/applications/../reviews"},
             {"GET", "/androidpublisher/v3/applications/./reviews"},
             {"POST", "/androidpublisher/v3/applications/com.x/reviews/a/b:reply"},
             {"POST", "/androidpublisher/v3/applications/com.x/reviews/abc"},
             {"DELETE", kReplyPath},
             {"PUT", kReviewsPath}})
        EXPECT_FALSE(PlayReviewsClient::allowed(method, path)) << method << " " << path;
}

TEST(PlayReviewsClient, splitsTitleAndBodyAtTheFirstTab)
{
    using Split = std::pair<std::string, std::string>;
    EXPECT_EQ(PlayReviewsClient::split("Great\tLoved it"), (Split{"Great", "Loved it"}));
    EXPECT_EQ(PlayReviewsClient::split(" Great \t Loved\tit \n"), (Split{"Great", "Loved\tit"}));
    EXPECT_EQ(PlayReviewsClient::split("\tOnly body"), (Split{"", "Only body"}));
    EXPECT_EQ(PlayReviewsClient::split("No tab"), (Split{"", "No tab"}));
}

TEST(PlayReviewsClient, pagesLeaveOutReviewsMissingWhatTheyNeed)
{
    const auto read = PlayReviewsClient::page(
        R"({"reviews":[{"reviewId":"a","comments":[{"userComment":{"starRating":5,)"
        R"("lastModified":{"seconds":"soon"}}}]},)"
        R"({"reviewId":"b","comments":[{"developerComment":{"lastModified":{"seconds":"1"}}},)"
        R"({"userComment":{"starRating":3,"lastModified":{"seconds":"7"}}}]},)"
        R"({"reviewId":"c","comments":[{"userComment":{"starRating":0,"lastModified":{"seconds":"7"}}}]},)"
        R"({"reviewId":"d","comments":[{"userComment":{"starRating":6,"lastModified":{"seconds":"7"}}}]},)"
        R"({"reviewId":"e","comments":[{"userComment":{"starRating":5,"lastModified":{"seconds":1e12}}}]}]})");
    ASSERT_EQ(read.reviews.size(), 1u);
    EXPECT_EQ(read.reviews[0].id, "b");
    EXPECT_EQ(read.reviews[0].reply, std::nullopt); // a developer comment without text
    EXPECT_EQ(read.reviews[0].language, std::nullopt);
    EXPECT_EQ(read.next, std::nullopt);
    EXPECT_TRUE(PlayReviewsClient::page("{}").reviews.empty());
    EXPECT_THROW(PlayReviewsClient::page("[]"), ReviewsFailure);
}

TEST(PlayReviewsClient, timesTheClockCannotHoldAreNoTime)
{
    const auto read = [](const std::string& seconds) {
        const auto value = nlohmann::json::parse(R"({"seconds":)" + seconds + "}");
        return PlayReviewsClient::timestamp(&value);
    };
    EXPECT_EQ(read(R"("1765000000")"),
              std::chrono::system_clock::time_point(std::chrono::seconds(1765000000)));
    for (const auto* seconds :
         {"1e12", "-1e12", "1e300", R"("1e30")", R"("nan")", R"("-inf")", R"("inf")"})
        EXPECT_EQ(read(seconds), std::nullopt) << seconds;
}

} // namespace
} // namespace tallisk
