/*
 * Checks the stored JSON form of an email alert error in both directions. Error values go through
 * storedForm and compactJSON to be compared with literal text, and text comes back through
 * readError, which joins the parser and the decoder. The rest settles what the decoder tolerates,
 * when it throws DecodingError, and how payloads count in equality and in until(). All the dates
 * derive from one fixed moment, so nothing depends on the real clock.
 */
#include "Records/AlertEmailError.h"

#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"

#include "AlertDelivery/AlertMailPrinters.h"
#include "Support/JSONValue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace tallisk {
namespace {

using namespace std::chrono_literals;

// 2026-03-02 09:07:12 UTC.
const AlertEmailError::TimePoint kErrorMoment{
    std::chrono::sys_days{std::chrono::year{2026} / 3 / 2} + 9h + 7min + 12s};

AlertEmailError readError(std::string_view text)
{
    return alertEmailErrorFrom(parseJSON(text));
}

struct StoredErrorCase {
    const char* name;
    AlertEmailError error;
    std::string text;
};

class AlertEmailErrorStored : public ::testing::TestWithParam<StoredErrorCase> {};

// The text is compared character by character, so spacing and member names are part of the format.
// Reading starts from the literal rather than from the text just written, so a matching mistake in
// writer and reader still fails.
TEST_P(AlertEmailErrorStored, writesOneMemberNamedAfterTheCaseAndReadsItBack)
{
    EXPECT_EQ(compactJSON(storedForm(GetParam().error)), GetParam().text);
    EXPECT_EQ(readError(GetParam().text), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AlertEmailErrorStored,
    ::testing::Values(
        StoredErrorCase{"wrongCode", AlertEmailError::wrongCode(2),
                        R"({"wrongCode":{"triesLeft":2}})"},
        StoredErrorCase{"server", AlertEmailError::server(500), R"({"server":{"_0":500}})"},
        StoredErrorCase{"offline", AlertEmailError::offline(), R"({"offline":{}})"},
        StoredErrorCase{"codeIncomplete", AlertEmailError::codeIncomplete(),
                        R"({"codeIncomplete":{}})"},
        StoredErrorCase{"updateWithMinimum", AlertEmailError::updateRequired("0.2.0"),
                        R"({"updateRequired":{"minimum":"0.2.0"}})"},
        StoredErrorCase{"updateWithout", AlertEmailError::updateRequired(std::nullopt),
                        R"({"updateRequired":{}})"},
        StoredErrorCase{"rateLimitedWithout", AlertEmailError::rateLimited(std::nullopt),
                        R"({"rateLimited":{}})"},
        StoredErrorCase{"rateLimitedUntil", AlertEmailError::rateLimited(kErrorMoment),
                        R"({"rateLimited":{"until":"2026-03-02T09:07:12Z"}})"},
        StoredErrorCase{"sendLimit", AlertEmailError::sendLimit(kErrorMoment),
                        R"({"sendLimit":{"until":"2026-03-02T09:07:12Z"}})"},
        StoredErrorCase{"busy", AlertEmailError::busy(kErrorMoment),
                        R"({"busy":{"until":"2026-03-02T09:07:12Z"}})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AlertEmailError, readingIgnoresUnknownKeysButNeedsExactlyOneCase)
{
    // An unknown key is skipped both beside the case, like "later", and inside its payload, like
    // "note" below.
    EXPECT_EQ(readError(R"({"offline":{},"later":1})"), AlertEmailError::offline());
    EXPECT_EQ(readError(R"({"server":{"_0":404,"note":"x"}})"), AlertEmailError::server(404));
    // No case at all, two known cases, and an unknown key alone: each leaves something other than
    // one known case, and all three must give the same typeMismatch.
    for (const auto* text : {R"({})", R"({"offline":{},"network":{}})", R"({"later":{}})"}) {
        SCOPED_TRACE(text);
        try {
            readError(text);
            // Reached when readError returned instead of throwing. An exception of another type
            // passes the catch below and fails the test as well.
            ADD_FAILURE() << "read";
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.errorCase(), DecodingError::Case::typeMismatch);
        }
    }
    // The labelled members are required, but for the two that may be absent.
    EXPECT_THROW(readError(R"({"busy":{}})"), DecodingError);
    EXPECT_THROW(readError(R"({"wrongCode":{}})"), DecodingError);
    // A date has to be text: a bare number for "until" is refused, not taken as seconds.
    EXPECT_THROW(readError(R"({"sendLimit":{"until":1234}})"), DecodingError);
}

TEST(AlertEmailError, payloadsTakePartInEquality)
{
    EXPECT_NE(AlertEmailError::wrongCode(0), AlertEmailError::wrongCode(2));
    // A negative count of tries is equal to zero, so -1 and 0 are the same error.
    EXPECT_EQ(AlertEmailError::wrongCode(-1), AlertEmailError::wrongCode(0));
    EXPECT_NE(AlertEmailError::server(500), AlertEmailError::server(502));
    // until() is empty in two ways: a case that may carry a date but has none, and a case such as
    // wrongCode that has no date to carry.
    EXPECT_EQ(AlertEmailError::rateLimited(std::nullopt).until(), std::nullopt);
    EXPECT_EQ(AlertEmailError::wrongCode(2).until(), std::nullopt);
    EXPECT_EQ(AlertEmailError::sendLimit(kErrorMoment).until(), kErrorMoment);
}

// Stored dates keep whole seconds only.
TEST(AlertEmailError, aDateReadBackIsCutToTheSecond)
{
    // 09:07:12.700 is written as 09:07:12Z, so the value read back equals the one built from the
    // whole second.
    const auto error = AlertEmailError::busy(kErrorMoment + 700ms);
    EXPECT_EQ(alertEmailErrorFrom(storedForm(error)), AlertEmailError::busy(kErrorMoment));
}

} // namespace
} // namespace tallisk
