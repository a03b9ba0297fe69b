/*
 * Tests the records around an app's history: the status with its JSON form, the raw texts of
 * sources and metrics, and the day of an archived change. A status is stored as an object with one
 * key naming the case and an inner object holding its payload. The table checks writing and
 * reading together; two further tests mark out which departures from that form are tolerated and
 * which are refused.
 */
#include "Records/ArchivedChange.h"
#include "Records/DecodingError.h"
#include "Records/HistoryStatus.h"
#include "Records/JSONCoding.h"
#include "Records/SearchTrafficCount.h"

#include "Support/JSONValue.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

struct HistoryRecordsCodedCase {
    // Used as the test's name suffix, so it may hold only letters and digits.
    const char* name;
    HistoryStatus status;
    const char* json; // the exact compact text written
};

// Lets GoogleTest name the case in a failure message instead of dumping the struct's bytes.
void PrintTo(const HistoryRecordsCodedCase& c, std::ostream* out)
{
    *out << c.name;
}

class HistoryStatusCoding : public ::testing::TestWithParam<HistoryRecordsCodedCase> {};

TEST_P(HistoryStatusCoding, writesOneCaseKeyAndReadsItBack)
{
    const auto& c = GetParam();
    // Compares exact text, so a change of key name or a payload written differently fails here
    // even if reading it back still works.
    EXPECT_EQ(compactJSON(nlohmann::json(c.status)), c.json);
    EXPECT_EQ(parseJSON(c.json).get<HistoryStatus>(), c.status);
}

// The last case needs the raw string delimiter j, because its text contains a closing bracket
// followed by a quote, which would end a plain raw string early.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryStatusCoding,
    ::testing::Values(
        HistoryRecordsCodedCase{"notConnected", HistoryStatus::notConnected(),
                                R"({"notConnected":{}})"},
        HistoryRecordsCodedCase{"preparing", HistoryStatus::preparing(), R"({"preparing":{}})"},
        HistoryRecordsCodedCase{"roleMissing", HistoryStatus::roleMissing(),
                                R"({"roleMissing":{}})"},
        HistoryRecordsCodedCase{"permissionMissing", HistoryStatus::permissionMissing(),
                                R"({"permissionMissing":{}})"},
        HistoryRecordsCodedCase{"readyWithDay", HistoryStatus::ready("2024-01-02"),
                                R"({"ready":{"lastDay":"2024-01-02"}})"},
        // The day is left out, never written as null.
        HistoryRecordsCodedCase{"readyWithoutDay", HistoryStatus::ready(std::nullopt),
                                R"({"ready":{}})"},
        HistoryRecordsCodedCase{"reading", HistoryStatus::reading(), R"({"reading":{}})"},
        HistoryRecordsCodedCase{"noCaptures", HistoryStatus::noCaptures(), R"({"noCaptures":{}})"},
        HistoryRecordsCodedCase{"failedOffline", HistoryStatus::failed("offline"),
                                R"({"failed":{"_0":"offline"}})"},
        HistoryRecordsCodedCase{"failedWithStatus", HistoryStatus::failed("server(503)"),
                                R"j({"failed":{"_0":"server(503)"}})j"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HistoryStatusCoding, readsLenientlyWhereTheFormAllows)
{
    // A null day reads the same as a missing one, though it is never written that way.
    EXPECT_EQ(parseJSON(R"({"ready":{"lastDay":null}})").get<HistoryStatus>(),
              HistoryStatus::ready(std::nullopt));
    // The unknown key beside the case is not counted, so exactly one case key remains.
    EXPECT_EQ(parseJSON(R"({"reading":{},"note":1})").get<HistoryStatus>(),
              HistoryStatus::reading());
    EXPECT_EQ(parseJSON(R"({"failed":{"_0":"busy","extra":true}})").get<HistoryStatus>(),
              HistoryStatus::failed("busy"));
}

TEST(HistoryStatusCoding, refusesAnythingButOneCaseWithItsPayload)
{
    // No case key, two of them, and one in the wrong letter case. The last counts as none, since
    // keys must match exactly.
    for (const char* text : {R"({})", R"({"ready":{},"reading":{}})", R"({"Reading":{}})"}) {
        try {
            (void)parseJSON(text).get<HistoryStatus>();
            // Records the failure without leaving the test, so the remaining texts are still
            // tried.
            ADD_FAILURE() << text;
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.errorCase(), DecodingError::Case::typeMismatch) << text;
            EXPECT_STREQ(error.what(), "Invalid number of keys found, expected one.") << text;
        }
    }
    // Here the case key is fine but its payload is not: no object, the required value missing, or
    // a value of the wrong type. The last text is not an object at all.
    for (const char* text : {R"({"reading":true})", R"({"failed":{}})", R"({"failed":{"_0":4}})",
                             R"({"ready":{"lastDay":20240102}})", R"([])"})
        EXPECT_THROW((void)parseJSON(text).get<HistoryStatus>(), DecodingError) << text;
}

TEST(HistorySource, takesOnlyTheThreeStoredTexts)
{
    // Each source must survive the trip to its raw text and back.
    for (const auto source : kAllHistorySources)
        EXPECT_EQ(historySourceFromRaw(rawValue(source)), source);
    EXPECT_EQ(rawValue(HistorySource::appStoreSearch), "apple-search");
    EXPECT_EQ(rawValue(HistorySource::playListing), "play-listing");
    EXPECT_EQ(rawValue(HistorySource::archive), "archive");
    // The text is not trimmed before the lookup, so a trailing blank makes it unknown.
    EXPECT_EQ(historySourceFromRaw("apple-search "), std::nullopt);
    EXPECT_EQ(historySourceFromRaw("Archive"), std::nullopt);
}

TEST(ArchivedChange, dayComesFromTheTimestampsFirstEightDigits)
{
    // Fills in the timestamp alone, as the day depends on nothing else in the record.
    const auto dayOf = [](std::string capturedAt) {
        ArchivedChange change;
        change.capturedAt = std::move(capturedAt);
        return change.day();
    };
    // The time after the eighth digit is ignored, and a text of just eight digits is enough.
    EXPECT_EQ(dayOf("20240102153000"), Day::parse("2024-01-02"));
    EXPECT_EQ(dayOf("20240102"), Day::parse("2024-01-02"));
    EXPECT_EQ(dayOf("2024010"), std::nullopt);
    // Eight digits are not sufficient by themselves: 30 February is no real day and gives none.
    EXPECT_EQ(dayOf("20240230120000"), std::nullopt);
    EXPECT_EQ(dayOf(""), std::nullopt);
}

TEST(AppleReport, namesItsCatalogueEntryAndMetrics)
{
    using Metric = SearchTrafficCount::Metric;
    EXPECT_EQ(apiName(AppleReport::engagement), "App Store Discovery and Engagement Standard");
    EXPECT_EQ(apiName(AppleReport::downloads), "App Downloads Standard");
    // Begin and end come from two separate calls, so both must refer to the same lasting storage;
    // a container returned by value would break this.
    EXPECT_EQ(std::vector<Metric>(metrics(AppleReport::engagement).begin(),
                                  metrics(AppleReport::engagement).end()),
              (std::vector<Metric>{Metric::impressions, Metric::pageViews}));
    EXPECT_EQ(rawValue(Metric::pageViews), "page_views");
    EXPECT_EQ(searchMetricFromRaw("first_downloads"), Metric::firstDownloads);
    // Only the stored text with its underscore is known, not the enumerator's name.
    EXPECT_EQ(searchMetricFromRaw("firstDownloads"), std::nullopt);
}

} // namespace
} // namespace tallisk
