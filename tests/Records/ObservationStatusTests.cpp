/*
 * Pins the JSON form of an observation status: an object with one key naming the case, whose value
 * is an object holding what that case carries. Three parameterised suites cover exact writing and
 * reading back, reading of looser input, and the kind of error for broken input. The remaining
 * tests cover equality, hashing and typed access to the carried values, and the raw texts of the
 * failure and skip reasons, which the status embeds in its JSON.
 */
#include "Records/ObservationStatus.h"

#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"

#include "Support/JSONValue.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace tallisk {
namespace {

using Status = ObservationStatus;

// Each case is used in both directions, so its text has to be exactly what the encoder writes, not
// just something the decoder accepts.
struct ObservationStatusCodedCase {
    const char* name;
    Status status;
    const char* json; // the exact compact text written
};

void PrintTo(const ObservationStatusCodedCase& c, std::ostream* out)
{
    *out << c.name;
}

class ObservationStatusCoding : public ::testing::TestWithParam<ObservationStatusCodedCase> {};

TEST_P(ObservationStatusCoding, writesOneCaseKeyAndReadsItBack)
{
    const auto& c = GetParam();
    // Compares text, so key order and left-out keys count as well as the values.
    EXPECT_EQ(compactJSON(nlohmann::json(c.status)), c.json);
    EXPECT_EQ(parseJSON(c.json).get<Status>(), c.status);
}

// Keys come out in alphabetical order, so the bounds are written as max, min, rank. An optional
// value that is none leaves its key out, as with the rank of an unranked correction. The failed
// and skipped cases carry one unnamed value, which goes under "_0".
INSTANTIATE_TEST_SUITE_P(
    Cases, ObservationStatusCoding,
    ::testing::Values(
        ObservationStatusCodedCase{"measuredAlone", Status::measured(3),
                                   R"({"measured":{"rank":3}})"},
        ObservationStatusCodedCase{"measuredWithBounds", Status::measured(3, 2, 5),
                                   R"({"measured":{"max":5,"min":2,"rank":3}})"},
        ObservationStatusCodedCase{"notRanked", Status::notRanked(250),
                                   R"({"notRanked":{"cap":250}})"},
        ObservationStatusCodedCase{"correctedWithRank", Status::corrected("todo list", 7),
                                   R"({"corrected":{"rank":7,"to":"todo list"}})"},
        ObservationStatusCodedCase{"correctedUnranked", Status::corrected("a/b", std::nullopt),
                                   R"({"corrected":{"to":"a/b"}})"},
        ObservationStatusCodedCase{"suspect", Status::suspect("cross-check", std::nullopt),
                                   R"({"suspect":{"reason":"cross-check"}})"},
        ObservationStatusCodedCase{"failed", Status::failed(FailureReason::offline),
                                   R"({"failed":{"_0":"offline"}})"},
        ObservationStatusCodedCase{"skipped", Status::skipped(SkipReason::marketDisabled),
                                   R"({"skipped":{"_0":"marketDisabled"}})"}),
    [](const auto& info) { return std::string(info.param.name); });

// These texts are ones the encoder would not write, so they are only read, never compared with
// output.
struct LenientCase {
    const char* name;
    const char* json;
    Status expected;
};

void PrintTo(const LenientCase& c, std::ostream* out)
{
    *out << c.name;
}

class ObservationStatusReading : public ::testing::TestWithParam<LenientCase> {};

TEST_P(ObservationStatusReading, readsNullsAsNoneAndIgnoresOtherKeys)
{
    EXPECT_EQ(parseJSON(GetParam().json).get<Status>(), GetParam().expected);
}

// The outer "note" shows that only keys naming a case are counted when exactly one is demanded.
// The inner "rank" does not belong to notRanked and is dropped. A null bound reads like an absent
// one, and 4.0 is accepted as the whole number 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObservationStatusReading,
    ::testing::Values(
        LenientCase{"nullMin", R"({"measured":{"rank":3,"min":null,"max":7}})",
                    Status::measured(3, std::nullopt, 7)},
        LenientCase{"otherOuterKey", R"({"measured":{"rank":1},"note":"x"})", Status::measured(1)},
        LenientCase{"otherInnerKey", R"({"notRanked":{"cap":30,"rank":2}})", Status::notRanked(30)},
        LenientCase{"wholeNumberWithFraction", R"({"measured":{"rank":4.0}})",
                    Status::measured(4)}),
    [](const auto& info) { return std::string(info.param.name); });

// Holds the expected kind of error, since callers can tell an absent key from a null or a wrong
// type.
struct ObservationStatusBrokenCase {
    const char* name;
    const char* json;
    DecodingError::Case error;
};

void PrintTo(const ObservationStatusBrokenCase& c, std::ostream* out)
{
    *out << c.name;
}

class ObservationStatusBroken : public ::testing::TestWithParam<ObservationStatusBrokenCase> {};

TEST_P(ObservationStatusBroken, failsWithTheDecodingErrorOfItsFault)
{
    // Catches by hand because the kind inside the exception has to be inspected. An exception of
    // another type is not caught here and fails the test.
    try {
        (void)parseJSON(GetParam().json).get<Status>();
        // Reached only if decoding succeeded; it records the failure and leaves the test.
        FAIL() << "decoded";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.errorCase(), GetParam().error) << error.what();
    }
}

// The kind follows how far reading got. A wrong shape or JSON type, including no case key or two,
// is a type mismatch; a required key that is absent is keyNotFound, and one that is null is
// valueNotFound. A value of the right type that cannot be used, such as 3.5 for a rank or
// "Offline" with a capital, is dataCorrupted. An optional rank may be absent, but as text it still
// fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObservationStatusBroken,
    ::testing::Values(
        ObservationStatusBrokenCase{"noCase", "{}", DecodingError::Case::typeMismatch},
        ObservationStatusBrokenCase{"twoCases",
                                    R"({"measured":{"rank":1},"notRanked":{"cap":250}})",
                                    DecodingError::Case::typeMismatch},
        ObservationStatusBrokenCase{"notAnObject", R"("measured")",
                                    DecodingError::Case::typeMismatch},
        ObservationStatusBrokenCase{"payloadNotAnObject", R"({"measured":3})",
                                    DecodingError::Case::typeMismatch},
        ObservationStatusBrokenCase{"requiredCapAbsent", R"({"notRanked":{}})",
                                    DecodingError::Case::keyNotFound},
        ObservationStatusBrokenCase{"requiredToNull", R"({"corrected":{"to":null}})",
                                    DecodingError::Case::valueNotFound},
        ObservationStatusBrokenCase{"rankAsText", R"({"measured":{"rank":"3"}})",
                                    DecodingError::Case::typeMismatch},
        ObservationStatusBrokenCase{"optionalOfWrongType",
                                    R"({"suspect":{"reason":"canary","rank":"2"}})",
                                    DecodingError::Case::typeMismatch},
        ObservationStatusBrokenCase{"fractionalRank", R"({"measured":{"rank":3.5}})",
                                    DecodingError::Case::dataCorrupted},
        ObservationStatusBrokenCase{"reasonWithCapital", R"({"failed":{"_0":"Offline"}})",
                                    DecodingError::Case::dataCorrupted},
        ObservationStatusBrokenCase{"skipReasonUnknown", R"({"skipped":{"_0":"holiday"}})",
                                    DecodingError::Case::dataCorrupted},
        ObservationStatusBrokenCase{"reasonNotAString", R"({"failed":{"_0":1}})",
                                    DecodingError::Case::typeMismatch}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ObservationStatus, invalidNumberOfKeysHasItsOwnText)
{
    try {
        (void)parseJSON("{}").get<Status>();
        FAIL();
    } catch (const DecodingError& error) {
        // The error kind is the same as for an ordinary wrong type, so the message is what sets a
        // wrong number of case keys apart.
        EXPECT_STREQ(error.what(), "Invalid number of keys found, expected one.");
    }
}

TEST(ObservationStatus, carriedValuesDecideEqualityAndHash)
{
    // A lower bound equal to the rank is still more information than no bound, so the two statuses
    // differ.
    EXPECT_NE(Status::measured(4), Status::measured(4, 4));
    // Both carry the text "a" and no rank; only the case tells them apart.
    EXPECT_NE(Status::corrected("a", std::nullopt), Status::suspect("a", std::nullopt));
    EXPECT_NE(Status::failed(FailureReason::offline), Status::failed(FailureReason::transient));
    // Four statuses go in and three stay: the second measured(4) is a duplicate, while the bound
    // in measured(4, 4) and the other case in notRanked(4) keep those apart. This needs the hash
    // and the equality to agree.
    const std::unordered_set<Status> set{Status::measured(4), Status::measured(4),
                                         Status::measured(4, 4), Status::notRanked(4)};
    EXPECT_EQ(set.size(), 3u);
    EXPECT_EQ(Status::skipped(SkipReason::notTrackedYet).statusCase(), Status::Case::skipped);
    // Checks for null first, because the next line reads through the pointer. Each line builds its
    // own status and uses the pointer at once, so none is kept after its status is gone.
    ASSERT_NE(Status::measured(9, 8).as<Status::Measured>(), nullptr);
    EXPECT_EQ(Status::measured(9, 8).as<Status::Measured>()->min, 8);
    // Asking for a case the status does not hold gives null instead of throwing.
    EXPECT_EQ(Status::measured(9).as<Status::Failed>(), nullptr);
}

TEST(FailureReason, storedNamesInOrderAndMatchedExactly)
{
    // The list fixes both spelling and order, so a renamed, moved or added reason has to be
    // changed here too.
    const std::array<std::string_view, 8> names{"transient",       "blocked",     "formatChanged",
                                                "invalidResponse", "appNotFound", "offline",
                                                "dayEnded",        "runFailed"};
    // Stops here if the sizes differ, because the loop uses one index for both arrays.
    ASSERT_EQ(kAllFailureReasons.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(rawValue(kAllFailureReasons[i]), names[i]);
        EXPECT_EQ(failureReasonFromRaw(names[i]), kAllFailureReasons[i]);
        EXPECT_EQ(nlohmann::json(kAllFailureReasons[i]), names[i]);
    }
    EXPECT_EQ(failureReasonFromRaw("DayEnded"), std::nullopt);
    // The trailing space is not trimmed before matching.
    EXPECT_EQ(failureReasonFromRaw("dayEnded "), std::nullopt);
}

TEST(SkipReason, storedNamesInOrderAndMatchedExactly)
{
    const std::array<std::string_view, 3> names{"noRunThatDay", "notTrackedYet", "marketDisabled"};
    // As with the failure reasons, equal sizes are needed before the shared index is used.
    ASSERT_EQ(kAllSkipReasons.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(rawValue(kAllSkipReasons[i]), names[i]);
        EXPECT_EQ(skipReasonFromRaw(names[i]), kAllSkipReasons[i]);
    }
    EXPECT_EQ(skipReasonFromRaw(""), std::nullopt);
    // The loop covers only the raw texts, so reading a reason from JSON is checked here.
    EXPECT_EQ(nlohmann::json("noRunThatDay").get<SkipReason>(), SkipReason::noRunThatDay);
}

} // namespace
} // namespace tallisk
