/*
 * Gzipped, tab-separated report text goes through AppleReportFile::rows, which yields one map per
 * line keyed by header, and the rows then go to SearchTraffic::counts, which sums them by day,
 * territory and metric. The first tests run fixtures down that whole path; the later ones use
 * small texts or hand-made rows to pin what the parser refuses or tolerates and which number
 * spellings are counted. The tests share no state, just the helpers that pack text.
 */
#include "History/AppleReportFile.h"
#include "History/SearchTraffic.h"
#include "Keeping/RawArchive.h"

#include "Support/Days.h"
#include "Support/Fixtures.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace tallisk {
namespace {

using Metric = SearchTrafficCount::Metric;
using testing::fixtureBytes;

using testing::day;

std::vector<ReportRow> reportRows(std::string_view text)
{
    return AppleReportFile::rows(RawArchive::gzip(text));
}

// Gives the same deflate data in a zlib wrapper instead of a gzip one. compressBound returns the
// largest size the output can need; compress then overwrites `size` with the length written, and
// without the resize the string would end in leftover zero bytes.
std::string zlibWrapped(std::string_view text)
{
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size,
             reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()));
    out.resize(size);
    return out;
}

TEST(AppleReportFile, countsSearchRowsPerDayTerritoryAndMetric)
{
    const auto rows =
        AppleReportFile::rows(RawArchive::gzip(fixtureBytes("History/engagement.tsv")));
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows.front().at("source type"), "App Store search");
    // An empty field is kept as an empty string under its header; at() would throw if the key were
    // missing.
    EXPECT_EQ(rows.front().at("engagement type"), "");

    // Browse and referrer rows, and the tap event, add nothing; the two devices of one day,
    // territory and event are summed.
    EXPECT_EQ(SearchTraffic::counts(rows, AppleReport::engagement),
              (std::vector<SearchTrafficCount>{{day("2024-03-04"), "FR", Metric::impressions, 40},
                                               {day("2024-03-04"), "US", Metric::impressions, 150},
                                               {day("2024-03-04"), "US", Metric::pageViews, 12}}));
    // The day without search rows is still covered.
    EXPECT_EQ(AppleReportFile::days(rows), (std::set<Day>{day("2024-03-04"), day("2024-03-05")}));
    // The report kind decides which events count, so engagement rows read as downloads give
    // nothing.
    EXPECT_TRUE(SearchTraffic::counts(rows, AppleReport::downloads).empty());
}

TEST(AppleReportFile, downloadsCountOnlyFirstTimeDownloadsFromSearch)
{
    const auto rows =
        AppleReportFile::rows(RawArchive::gzip(fixtureBytes("History/downloads.tsv")));
    // The whole vector is compared, so a row of another kind would show as an extra entry or a
    // larger value.
    EXPECT_EQ(
        SearchTraffic::counts(rows, AppleReport::downloads),
        (std::vector<SearchTrafficCount>{{day("2024-03-04"), "US", Metric::firstDownloads, 9}}));
}

TEST(AppleReportFile, refusesWhatIsNoCompressedUTF8Report)
{
    const std::string report = "Date\tCounts\n2024-03-04\t1\n";
    const std::string whole = RawArchive::gzip(report);
    // Each input breaks one condition. A gzip stream ends in an eight-byte trailer, so cutting six
    // bytes leaves the text intact and the stream unfinished; the byte 0xFF cannot occur in UTF-8;
    // the last two unpack to no header line.
    for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
             {"plainText", report},
             {"cutShort", whole.substr(0, whole.size() - 6)},
             {"notUTF8", RawArchive::gzip("Date\tCounts\n2024-03-04\t\xFF\n")},
             {"onlyLineBreaks", RawArchive::gzip("\n\r\n\n")},
             {"empty", RawArchive::gzip("")}}) {
        EXPECT_THROW((void)AppleReportFile::rows(bytes), AppleReportFileError) << name;
    }
    EXPECT_EQ(AppleReportFile::rows(zlibWrapped(report)), reportRows(report));
    EXPECT_EQ(AppleReportFile::rows(whole + "trailing bytes"), reportRows(report));
}

TEST(AppleReportFile, readsHeadersAndFieldsLeniently)
{
    // A header without rows is a valid, empty report, unlike the empty file above, which throws.
    EXPECT_TRUE(reportRows("Date\tCounts\n").empty());
    // Headers are trimmed and lower-cased, values just trimmed. The blank line makes no row, the
    // short line gets an empty "counts", and the fourth field "d" is dropped because there are
    // three headers.
    const auto rows = reportRows(" Source Type \tDate\tCounts\r\n"
                                 "\r\n"
                                 "App Store search\t 2024-03-04 \r\n"
                                 "a\tb\tc\td\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(
        rows[0],
        (ReportRow{{"source type", "App Store search"}, {"date", "2024-03-04"}, {"counts", ""}}));
    EXPECT_EQ(rows[1], (ReportRow{{"source type", "a"}, {"date", "b"}, {"counts", "c"}}));
}

TEST(SearchTraffic, takesOnlyWholeCounts)
{
    // Counts a single row, so there is at most one result, and nullopt means that the row was
    // dropped. The capitals in the source type show that it is matched without regard to case.
    const auto countOf = [](std::string_view counts) {
        ReportRow row{{"date", "2024-03-04"},
                      {"source type", "APP STORE SEARCH"},
                      {"event", "Impression"},
                      {"counts", std::string(counts)}};
        const auto found = SearchTraffic::counts({row}, AppleReport::engagement);
        return found.empty() ? std::nullopt : std::optional<std::int64_t>(found.front().value);
    };
    EXPECT_EQ(countOf("+5"), 5);
    EXPECT_EQ(countOf("-3"), -3);
    // A count is taken whole or not at all: "12.0" must not become 12, nor "1,234" become 1. "5 "
    // fails here because the row is made by hand and skips the trimming done by the file parser.
    for (const char* refused : {"1,234", "12.0", "", "+-5", "5 "})
        EXPECT_EQ(countOf(refused), std::nullopt) << refused;
}

TEST(SearchTraffic, aRowWithoutTerritoryCountsUnderTheEmptyOne)
{
    const ReportRow row{{"date", "2024-03-04"},
                        {"source type", "App Store search"},
                        {"event", "Page view"},
                        {"counts", "2"}};
    // The same row given twice adds up, 2 + 2 = 4, under one key.
    EXPECT_EQ(SearchTraffic::counts({row, row}, AppleReport::engagement),
              (std::vector<SearchTrafficCount>{{day("2024-03-04"), "", Metric::pageViews, 4}}));
    EXPECT_EQ(SearchTraffic::metric(row, AppleReport::downloads), std::nullopt);
}

} // namespace
} // namespace tallisk
