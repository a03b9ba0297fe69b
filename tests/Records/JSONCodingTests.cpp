#include "Records/JSONCoding.h"

#include "Records/DecodingError.h"

#include "Support/JSONValue.h"

#include <date/date.h>
#include <gtest/gtest.h>

namespace tallisk {
namespace {

using namespace std::chrono_literals;

TEST(JSONCoding, compactTextKeepsSlashesAndUnicode)
{
    EXPECT_EQ(compactJSON(parseJSON(R"({"url":"https:\/\/a\/b","name":"Caf\u00e9"})")),
              R"({"name":"Café","url":"https://a/b"})");
}

TEST(JSONCoding, wholeDoublesAreWrittenAsIntegers)
{
    EXPECT_EQ(compactJSON(jsonNumber(4.0)), "4");
    EXPECT_EQ(compactJSON(jsonNumber(4.7)), "4.7");
    EXPECT_EQ(compactJSON(jsonNumber(-0.5)), "-0.5");
}

TEST(JSONCoding, timesAreSecondsSinceTheReferenceDate)
{
    const std::chrono::system_clock::time_point reference =
        date::sys_days{date::year{2001} / 1 / 1};
    EXPECT_EQ(compactJSON(jsonInstant(reference)), "0");
    EXPECT_EQ(compactJSON(jsonInstant(reference + 90s + 500ms)), "90.5");
    EXPECT_EQ(instantValue(nlohmann::json(-978307200), "t"),
              std::chrono::system_clock::time_point{});
    EXPECT_EQ(instantValue(nlohmann::json(90.5), "t"), reference + 90s + 500ms);
    EXPECT_THROW((void)instantValue(nlohmann::json(1e300), "t"), DecodingError);
    EXPECT_THROW((void)instantValue(nlohmann::json("0"), "t"), DecodingError);
}

TEST(JSONCoding, integersMustBeWholeAndFit)
{
    EXPECT_EQ(integerValue(nlohmann::json(-3), "n"), -3);
    EXPECT_EQ(integerValue(nlohmann::json(3.0), "n"), 3);
    EXPECT_THROW((void)integerValue(nlohmann::json(18446744073709551615ULL), "n"), DecodingError);
    EXPECT_THROW((void)integerValue(nlohmann::json(true), "n"), DecodingError);
}

TEST(JSONCoding, membersTellAbsentFromNull)
{
    const auto object = parseJSON(R"({"a":null,"b":1})");
    EXPECT_EQ(optionalMember(object, "a"), nullptr);
    EXPECT_EQ(optionalMember(object, "c"), nullptr);
    EXPECT_EQ(optionalInteger(object, "b"), 1);
    try {
        (void)requiredMember(object, "c");
        FAIL();
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.errorCase(), DecodingError::Case::keyNotFound);
    }
    try {
        (void)requiredMember(object, "a");
        FAIL();
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.errorCase(), DecodingError::Case::valueNotFound);
    }
}

TEST(JSONCoding, textThatIsNoJSONIsCorrupt)
{
    try {
        (void)parseJSON("{\"a\":");
        FAIL();
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.errorCase(), DecodingError::Case::dataCorrupted);
    }
}

} // namespace
} // namespace tallisk
