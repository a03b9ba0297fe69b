/*
 * Covers the records around store reviews: the JSON of the connection status, the place of a
 * review, the limits on reply texts and the equality of failures. The status is coded as one key
 * naming the case with an object as its value, and is tested by writing, reading back and reading
 * broken input. Times inside it are seconds counted from a fixed reference moment, which the
 * expected values below share.
 */
#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"
#include "Records/ReviewLimits.h"
#include "Records/ReviewsFailure.h"
#include "Records/ReviewsStatus.h"
#include "Records/StoreReview.h"

#include "Support/JSONValue.h"

#include <gtest/gtest.h>

#include <date/date.h>

namespace tallisk {
namespace {

using Clock = std::chrono::system_clock;

// Midnight UTC on 1 January 2001. A coded time of 0 means this moment, so shifting it would change
// the meaning of every coded time.
const Clock::time_point kReference{date::sys_days{date::year{2001} / 1 / 1}};

struct ReviewRecordsCodedCase {
    const char* name;
    ReviewsStatus status;
    const char* json; // the exact compact text written
};

void PrintTo(const ReviewRecordsCodedCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReviewsStatusCoding : public ::testing::TestWithParam<ReviewRecordsCodedCase> {};

TEST_P(ReviewsStatusCoding, writesOneCaseKeyAndReadsItBack)
{
    const auto& c = GetParam();
    // Compares the text itself, so number formatting matters as well as the value.
    EXPECT_EQ(compactJSON(nlohmann::json(c.status)), c.json);
    EXPECT_EQ(parseJSON(c.json).get<ReviewsStatus>(), c.status);
}

// Cases that carry nothing still write an empty object. The reference moment is written as 0, not
// as the 0.0 that nlohmann/json prints for a double, while 1500 milliseconds become 1.5. The last
// text contains a bracket followed by a quote, which would end a plain raw string early, hence the
// longer delimiter.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReviewsStatusCoding,
    ::testing::Values(
        ReviewRecordsCodedCase{"notConnected", ReviewsStatus::notConnected(),
                               R"({"notConnected":{}})"},
        ReviewRecordsCodedCase{"roleMissing", ReviewsStatus::roleMissing(),
                               R"({"roleMissing":{}})"},
        ReviewRecordsCodedCase{"permissionMissing", ReviewsStatus::permissionMissing(),
                               R"({"permissionMissing":{}})"},
        ReviewRecordsCodedCase{"readAtTheReferenceMoment", ReviewsStatus::read(kReference),
                               R"({"read":{"_0":0}})"},
        ReviewRecordsCodedCase{"readWithAFraction",
                               ReviewsStatus::read(kReference + std::chrono::milliseconds(1500)),
                               R"({"read":{"_0":1.5}})"},
        ReviewRecordsCodedCase{"failed", ReviewsStatus::failed("server(502)"),
                               R"json({"failed":{"_0":"server(502)"}})json"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReviewsStatusCoding, ignoresKeysThatNameNoCase)
{
    // The unknown key is not counted as a second case. In the next check the payload is ignored
    // because roleMissing carries nothing, though it still has to be an object.
    EXPECT_EQ(parseJSON(R"({"read":{"_0":5},"extra":1})").get<ReviewsStatus>(),
              ReviewsStatus::read(kReference + std::chrono::seconds(5)));
    EXPECT_EQ(parseJSON(R"({"roleMissing":{"anything":true}})").get<ReviewsStatus>(),
              ReviewsStatus::roleMissing());
}

struct ReviewRecordsBrokenCase {
    const char* name;
    const char* json;
    std::string text; // empty: any decoding error will do
};

void PrintTo(const ReviewRecordsBrokenCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReviewsStatusBroken : public ::testing::TestWithParam<ReviewRecordsBrokenCase> {};

TEST_P(ReviewsStatusBroken, failsToDecode)
{
    try {
        // Parsing is inside the try as well, so text that is not JSON at all has to give the same
        // exception type as a wrong shape.
        parseJSON(GetParam().json).get<ReviewsStatus>();
        FAIL() << "decoded";
    } catch (const DecodingError& error) {
        if (!GetParam().text.empty()) {
            // The expected text is a std::string, so the characters are compared and not two
            // pointers.
            EXPECT_EQ(error.what(), GetParam().text);
        }
    }
}

// Only the two cases with a wrong number of keys fix the message; the others leave it open.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReviewsStatusBroken,
    ::testing::Values(
        ReviewRecordsBrokenCase{"twoCases", R"({"read":{"_0":1},"failed":{"_0":"x"}})",
                                "Invalid number of keys found, expected one."},
        ReviewRecordsBrokenCase{"noCase", "{}", "Invalid number of keys found, expected one."},
        ReviewRecordsBrokenCase{"readWithoutItsTime", R"({"read":{}})", ""},
        ReviewRecordsBrokenCase{"failedWithANumber", R"({"failed":{"_0":3}})", ""},
        ReviewRecordsBrokenCase{"payloadNotAnObject", R"({"notConnected":true})", ""},
        ReviewRecordsBrokenCase{"notJSON", "read", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct PlaceCase {
    const char* name;
    std::optional<std::string> country;
    std::optional<std::string> language;
    std::optional<std::string> place;
};

void PrintTo(const PlaceCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReviewPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(ReviewPlace, isTheCountryElseTheBareLanguage)
{
    StoreReview review;
    review.country = GetParam().country;
    review.language = GetParam().language;
    EXPECT_EQ(review.place(), GetParam().place);
}

// The language is split at hyphens and underscores, and its first part that is not empty is
// lower-cased: "EN-gb" gives "en" and "-fr" gives "fr". If no part is left, as with "_-_", there
// is no place. A country that is present wins even when empty, so "de" is not used in the last
// case.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReviewPlace,
    ::testing::Values(PlaceCase{"countryWins", "us", "fr", "us"},
                      PlaceCase{"underscoreRegion", std::nullopt, "pt_BR", "pt"},
                      PlaceCase{"upperCaseDashRegion", std::nullopt, "EN-gb", "en"},
                      PlaceCase{"leadingDash", std::nullopt, "-fr", "fr"},
                      PlaceCase{"emptyLanguage", std::nullopt, "", std::nullopt},
                      PlaceCase{"onlySeparators", std::nullopt, "_-_", std::nullopt},
                      PlaceCase{"neither", std::nullopt, std::nullopt, std::nullopt},
                      PlaceCase{"emptyCountry", "", "de", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReviewLimits, countsUserPerceivedCharactersOnceTrimmed)
{
    // White space is trimmed at both ends before counting, so only the two letters remain.
    EXPECT_EQ(ReviewLimits::length("  hi\n"), 2u);
    EXPECT_EQ(ReviewLimits::length(" \n\t \n"), 0u);
    // Eight bytes and two code points, yet one character to a reader, so neither bytes nor code
    // points may be counted.
    EXPECT_EQ(ReviewLimits::length("\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7"), 1u); // a flag
    EXPECT_EQ(ReviewLimits::length("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"), 1u); // toned thumb
    // White space between other characters is kept: a, space, b, newline and c make 5.
    EXPECT_EQ(ReviewLimits::length("a b\nc"), 5u);
    EXPECT_EQ(ReviewLimits::replyLength(Store::mac), 5970);
    EXPECT_EQ(ReviewLimits::replyLength(Store::googlePlay), 350);
    EXPECT_TRUE(ReviewLimits::canDelete(Store::iPad));
    EXPECT_FALSE(ReviewLimits::canDelete(Store::googlePlay));
}

TEST(ReviewsFailure, comparesCaseAndPayloadDownTheNesting)
{
    // Each failure is built separately, so the comparison has to follow the nested failure's
    // contents and not its address.
    const auto nested = ReviewsFailure::oldReplyDeleted(ReviewsFailure::server(503));
    EXPECT_EQ(nested, ReviewsFailure::oldReplyDeleted(ReviewsFailure::server(503)));
    EXPECT_NE(nested, ReviewsFailure::oldReplyDeleted(ReviewsFailure::server(502)));
    // A wrapped failure is not equal to the one inside it.
    EXPECT_NE(nested, ReviewsFailure::server(503));
    EXPECT_NE(ReviewsFailure::refused("a"), ReviewsFailure::refused("b"));
    // The text nests in the same way, so the inner status number stays readable in the outer
    // message.
    EXPECT_STREQ(nested.what(), "oldReplyDeleted(server(503))");
}

} // namespace
} // namespace tallisk
