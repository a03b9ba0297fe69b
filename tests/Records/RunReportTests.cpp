/*
 * Fixes how a run report is written to JSON and how leniently it is read back. A report starts
 * from its day with zero counts, empty lists and no error, and that starting state is also what
 * reading falls back to for members that are absent or null. The day has no such fallback, and a
 * wrong type anywhere fails the whole report. The last test pins the raw texts of the run
 * triggers.
 */
#include "Records/RunReport.h"
#include "Records/RunTrigger.h"

#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"

#include "Support/JSONValue.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

const Day kRunReportDay{2024, 3, 5};

TEST(RunReport, emptyReportWritesEveryMemberButTheError)
{
    const auto json = nlohmann::json(RunReport(kRunReportDay));
    // Compared as parsed values because the expected text is broken over lines. Zeros, false and
    // empty lists are written out; the error is the one member left out when it is none.
    EXPECT_EQ(json, parseJSON(R"({"day":"2024-03-05","searches":0,"measured":0,"notRanked":0,
        "corrected":0,"suspect":0,"failed":0,"skipped":0,"open":0,"canariesPassed":0,
        "canariesTotal":0,"stoppedOffline":false,"problems":[],"listingsFailed":0,
        "hostsStopped":[]})"));
    // No value in an empty report contains a space, so finding one would mean the compact form has
    // padding.
    EXPECT_EQ(compactJSON(json).find(' '), std::string::npos);
}

TEST(RunReport, fullReportReadsBackEqual)
{
    // Sets every member away from its starting value, so one that is not written or not read makes
    // the reports differ. Most counts also differ from each other, which exposes mixed-up keys.
    RunReport report(kRunReportDay);
    report.searches = 120;
    report.measured = 7;
    report.notRanked = 2;
    report.corrected = 1;
    report.suspect = 1;
    report.failed = 3;
    report.skipped = 4;
    report.open = 5;
    report.canariesPassed = 1;
    report.canariesTotal = 2;
    report.stoppedOffline = true;
    // The curly apostrophe is not ASCII, so this also checks that such text survives coding.
    report.error = "the store didn’t answer: try again in a moment";
    report.problems = {"listings: no connection"};
    report.listingsFailed = 6;
    report.hostsStopped = {"search.itunes.apple.com", "play.google.com"};
    EXPECT_EQ(parseJSON(compactJSON(nlohmann::json(report))).get<RunReport>(), report);
}

TEST(RunReport, readingIsLenientAboutEverythingButTheDay)
{
    EXPECT_EQ(parseJSON(R"({"day":"2024-03-05"})").get<RunReport>(), RunReport(kRunReportDay));
    // Null acts like an absent key for a count, a text, a list and a flag alike, and the unknown
    // "extra" is skipped whatever it holds.
    EXPECT_EQ(parseJSON(R"({"day":"2024-03-05","searches":null,"error":null,"problems":null,
                            "stoppedOffline":null,"extra":{"x":1}})")
                  .get<RunReport>(),
              RunReport(kRunReportDay));
}

struct UnreadableCase {
    const char* name;
    const char* json;
};

void PrintTo(const UnreadableCase& c, std::ostream* out)
{
    *out << c.name;
}

class UnreadableRunReport : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableRunReport, failsAsAWhole)
{
    EXPECT_THROW(parseJSON(GetParam().json).get<RunReport>(), DecodingError);
}

// The day has to be present, be text and exist in the calendar: 2024-02-30 has the right form, but
// February 2024 ends on the 29th. The other members may be absent but not of another type, so 1
// does not pass for true, and one bad element in a list is not skipped but fails the report.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableRunReport,
    ::testing::Values(UnreadableCase{"empty", "{}"}, UnreadableCase{"nullDay", R"({"day":null})"},
                      UnreadableCase{"dayNotADay", R"({"day":"2024-02-30"})"},
                      UnreadableCase{"dayAsNumber", R"({"day":20240305})"},
                      UnreadableCase{"countAsText", R"({"day":"2024-03-05","measured":"3"})"},
                      UnreadableCase{"offlineAsNumber",
                                     R"({"day":"2024-03-05","stoppedOffline":1})"},
                      UnreadableCase{"problemsAsText", R"({"day":"2024-03-05","problems":"x"})"},
                      UnreadableCase{"hostAsNumber", R"({"day":"2024-03-05","hostsStopped":[1]})"},
                      UnreadableCase{"notAnObject", R"(["2024-03-05"])"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunTrigger, rawTextsAreTheCaseNames)
{
    // Shows only that the two functions undo each other, which would still hold if a text were
    // renamed; the literal check below catches that for one trigger.
    for (const auto trigger : kAllRunTriggers)
        EXPECT_EQ(runTriggerFromRaw(rawValue(trigger)), trigger);
    EXPECT_EQ(rawValue(RunTrigger::schedule), "schedule");
    EXPECT_EQ(runTriggerFromRaw("server"), std::nullopt);
    EXPECT_EQ(runTriggerFromRaw("Manual"), std::nullopt);
}

} // namespace
} // namespace tallisk
