/*
 * Feeds hand-made HTTP answers to static functions of AIServiceClient and compares what they
 * return, with no server or client object involved. A successful body goes through parse, which
 * yields an AIReply or throws an AIError. Other answers go through failure, which picks an
 * AIServiceError from the status and the body's "error" code, while warmUp works out how many
 * seconds to wait before another try. The cases sit in tables run by one loop, so SCOPED_TRACE
 * adds the case name to a failure's output.
 */
#include "AI/AIServiceClient.h"

#include "AI/AIKit.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using TimePoint = AIServiceClient::TimePoint;
// The bodies don't carry a period: the caller passes it in, and it comes back inside the parsed
// quotas.
constexpr auto kMonth = AIQuota::Period::month;

using testing::kJulyFirst;

HTTPResponse answer(int status, std::string body = {},
                    std::vector<std::pair<std::string, std::string>> headers = {})
{
    return HTTPResponse(status, headers, std::move(body));
}

// Turns the exception into a value that can be compared. If the body is read after all, the test
// is marked as failed here, and the returned error is only a filler that none of the callers
// expects.
AIError parseFailure(std::string_view body)
{
    try {
        AIServiceClient::parse(body, kMonth);
    } catch (const AIError& error) {
        return error;
    }
    ADD_FAILURE() << "read: " << body;
    return AIError::unavailable();
}

TEST(AIServiceAnswers, readsAReplyWithWhatItCarries)
{
    struct Case {
        const char* name;
        std::string body;
        AIReply expected;
    };
    // Wrongly typed fields are dropped one by one and don't fail the reply: an output of "2"
    // counts as 0 while its neighbours 1.9, 3 and 4 are read as 1, 3 and 4. A reset is kept only
    // along with a numeric "remaining". Numbers are clamped, so -3 becomes 0, 1e300 becomes 10^15
    // as a count and the start of 2200 as a time. A date written as text isn't clamped: year 9999
    // leaves the quota without a reset.
    const std::vector<Case> cases{
        {"partialUsageNoQuota",
         R"({"text":"x","usage":{"input":1200,"output":340}})",
         {"x", {1200, 340, 0, 0}, std::nullopt, false}},
        {"everyCountFractionsDropped",
         R"({"text":"x","usage":{"input":1.9,"output":"2","cache_write":3,"cache_read":4}})",
         {"x", {1, 0, 3, 4}, std::nullopt, false}},
        {"usageNotAnObject", R"({"text":"x","usage":[1,2]})", {"x", {}, std::nullopt, false}},
        {"numericReset",
         R"({"text":"x","remaining":4,"resets_at":1782864000})",
         {"x", {}, AIQuota{4, kMonth, kJulyFirst}, false}},
        {"fractionalReset",
         R"({"text":"x","remaining":4,"resets_at":"2026-07-01T00:00:00.5Z"})",
         {"x", {}, AIQuota{4, kMonth, kJulyFirst + 500ms}, false}},
        {"resetInAnotherForm",
         R"({"text":"x","remaining":4,"resets_at":"2026-07-01"})",
         {"x", {}, AIQuota{4, kMonth, std::nullopt}, false}},
        {"resetWithoutCount",
         R"({"text":"x","remaining":"4","resets_at":1782864000})",
         {"x", {}, std::nullopt, false}},
        // Numbers from the service are clamped before they become counts or times.
        {"negativeCount",
         R"({"text":"x","remaining":-3,"usage":{"input":-5}})",
         {"x", {}, AIQuota{0, kMonth, std::nullopt}, false}},
        {"hugeNumbers",
         R"({"text":"x","remaining":1e300,"usage":{"output":1e300},"resets_at":1e300})",
         {"x",
          {0, 1'000'000'000'000'000, 0, 0},
          AIQuota{1'000'000'000'000'000, kMonth,
                  TimePoint{std::chrono::sys_days{std::chrono::year{2200} / 1 / 1}}},
          false}},
        {"resetBeyondTheClock",
         R"({"text":"x","remaining":1,"resets_at":"9999-12-31T00:00:00Z"})",
         {"x", {}, AIQuota{1, kMonth, std::nullopt}, false}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(AIServiceClient::parse(testCase.body, kMonth), testCase.expected);
    }
}

TEST(AIServiceAnswers, refusesARepliesWithoutTextOrJSON)
{
    EXPECT_EQ(parseFailure(R"({"text":""})"), AIError::noText());
    EXPECT_EQ(parseFailure(R"({"text":4})"), AIError::noText());
    EXPECT_EQ(parseFailure(R"({"usage":{}})"), AIError::noText());
    EXPECT_EQ(parseFailure(R"([{"text":"x"}])"), AIError::unreadable("not JSON"));
    EXPECT_EQ(parseFailure("<html>"), AIError::unreadable("not JSON"));
    // Nested deeper than any reader here follows: copying its counts would overflow the stack.
    EXPECT_EQ(parseFailure(R"({"text":"x","usage":{"input":)" + std::string(100'000, '[') +
                           std::string(100'000, ']') + "}}"),
              AIError::unreadable("not JSON"));
}

TEST(AIServiceAnswers, classifiesEveryRefusal)
{
    struct Case {
        const char* name;
        HTTPResponse response;
        AIServiceError expected;
    };
    // The "error" code only matters under the status it belongs to: "truncated" is recognised in a
    // 502 JSON body, but a 502 HTML page containing that word is plain upstream. Codes are
    // case-sensitive, so "Quota" falls back to tooManyRequests. A spent quota whose "remaining" is
    // unreadable is reported as 0 left. Statuses without a meaning of their own keep their number,
    // and that includes 201 even though its body holds a text.
    const std::vector<Case> cases{
        {"badRequest", answer(400, R"({"error":"anything"})"), AIServiceError::badRequest()},
        {"refused", answer(422, R"({"error":"refused"})"), AIServiceError::refused()},
        {"unprocessable", answer(422, R"({"error":"other"})"), AIServiceError::server(422)},
        {"tokenOther", answer(401, R"({"error":"expired"})"), AIServiceError::server(401)},
        {"quota", answer(429, R"({"error":"quota","remaining":0,"resets_at":1782864000})"),
         AIServiceError::quotaSpent({0, kMonth, kJulyFirst})},
        {"quotaNoCount", answer(429, R"({"error":"quota","remaining":"two"})"),
         AIServiceError::quotaSpent({0, kMonth, std::nullopt})},
        {"warmingUp", answer(429, R"({"error":"warming_up"})"), AIServiceError::warmingUp()},
        {"codesCompareExactly", answer(429, R"({"error":"Quota"})"),
         AIServiceError::tooManyRequests()},
        {"tooManyWithoutBody", answer(429), AIServiceError::tooManyRequests()},
        {"upstream", answer(500), AIServiceError::upstream()},
        {"truncated", answer(502, R"({"error":"truncated"})"), AIServiceError::truncated()},
        {"badGatewayNotJSON", answer(502, "<html>truncated</html>"), AIServiceError::upstream()},
        {"busy", answer(503), AIServiceError::busy()},
        {"teapot", answer(418), AIServiceError::server(418)},
        {"created", answer(201, R"({"text":"x"})"), AIServiceError::server(201)},
        {"redirect", answer(302), AIServiceError::server(302)},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(AIServiceClient::failure(testCase.response, kMonth), testCase.expected);
    }
}

TEST(AIServiceAnswers, warmUpWaitsComeFromTheBodyThenTheHeaderWithinLimits)
{
    struct Case {
        const char* name;
        HTTPResponse response;
        double seconds;
    };
    // The result stays between 1 and 130 seconds, with 30 when neither source gives a number. A
    // body value of the wrong type doesn't block the header: "5" as a string is passed over and
    // the header's 7 is used. The header must be a number as a whole, so "12 s" gives 30 and not
    // 12. Infinity is clamped to 130 like any large value, but NaN can't be ordered against the
    // limits and counts as no number.
    const std::vector<Case> cases{
        {"body", answer(429, R"({"retry_after":12.5})"), 12.5},
        {"bodyAboveLimit", answer(429, R"({"retry_after":500})"), 130},
        {"bodyZero", answer(429, R"({"retry_after":0})"), 1},
        {"header", answer(429, "", {{"Retry-After", "12"}}), 12},
        {"bodyWinsOverHeader", answer(429, R"({"retry_after":5})", {{"retry-after", "12"}}), 5},
        {"neither", answer(429), 30},
        {"bodyNotANumber", answer(429, R"({"retry_after":"5"})", {{"retry-after", "7"}}), 7},
        {"headerNotANumber", answer(429, "", {{"retry-after", "soon"}}), 30},
        {"headerWithText", answer(429, "", {{"retry-after", "12 s"}}), 30},
        {"headerNaN", answer(429, "", {{"retry-after", "nan"}}), 30},
        {"headerInfinite", answer(429, "", {{"retry-after", "inf"}}), 130},
        {"headerNegative", answer(429, "", {{"retry-after", "-4"}}), 1},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(AIServiceClient::warmUp(testCase.response), testCase.seconds);
    }
}

} // namespace
} // namespace tallisk
