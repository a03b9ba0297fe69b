/*
 * Checks the history queries: reading statuses, file marks, archived listings, search traffic and
 * Play listing traffic. Tests write through the database's own methods and compare the typed
 * results, and use plain SQL to plant damaged rows or count what is stored. Two rules recur:
 * writing the same key again replaces rather than adds, and many reads pass over a row they cannot
 * decode. Two apps share the database, so several tests also show that one app's rows leave the
 * other's alone.
 */
#include "History/AppleReportFile.h"
#include "History/PlayReportFile.h"
#include "History/SearchTraffic.h"
#include "Keeping/RawArchive.h"
#include "Records/ArchiveProgress.h"
#include "Records/ArchivedChange.h"
#include "Records/HistoryStatus.h"
#include "Records/ListingSnapshot.h"
#include "Records/PlayListing.h"
#include "Records/SearchTrafficCount.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"

#include "QueryTestKit.h"
#include "Support/Fixtures.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using Metric = SearchTrafficCount::Metric;
using testing::addApp;
using testing::at;
using testing::day;
using testing::rowCount;

// The initialisers of both ids write to the database, so it has to be declared before them. A new
// fixture is built for each test, and both apps exist before its body runs.
class HistoryQueries : public ::testing::Test {
protected:
    TalliskDatabase database = TalliskDatabase::inMemory();
    std::int64_t appID =
        database.write([](Connection& c) { return addApp(c, Store::appStore, "1", "Mine", true); });
    std::int64_t otherID =
        database.write([](Connection& c) { return addApp(c, Store::googlePlay, "com.x", "X"); });

    // Takes source and status as raw text, so a test can plant names and JSON that the typed
    // setter has no way to express. A row for the same app and source is replaced.
    void putStatusText(std::int64_t app, std::string_view source, std::string_view status)
    {
        database.write([&](Connection& c) {
            Statement s(c, "INSERT OR REPLACE INTO history_status (app_id, source, status, "
                           "checked_at) VALUES (?, ?, ?, '2026-03-02 08:00:00.000')");
            s.bindAll(app, source, status);
            s.run();
        });
    }

    // Deletes just the app row. Whatever disappears with it is removed by the database itself, not
    // by this helper.
    void removeApp(std::int64_t app)
    {
        database.write([&](Connection& c) {
            Statement s(c, "DELETE FROM app WHERE id = ?");
            s.bind(1, app);
            s.run();
        });
    }

    // Writes for the first app only. The capture time is passed on as text, so a test can hand in
    // one that is cut short.
    void keepCapture(std::string_view capturedAt, std::map<ListingField, std::string> fields)
    {
        database.saveArchivedListing(appID, capturedAt, "https://apps.apple.com/us/app/id1",
                                     ListingSnapshot{std::move(fields)});
    }
};

TEST_F(HistoryQueries, statusesAreOnePerAppAndSourceAndSkipDamagedRows)
{
    database.setHistoryStatus(appID, HistorySource::archive, HistoryStatus::ready("2024-01-02"),
                              at("2026-03-02 08:00:00.000"));
    // Same app and source as the call before, so both the status and the time of the check are
    // overwritten.
    database.setHistoryStatus(appID, HistorySource::archive, HistoryStatus::failed("offline"),
                              at("2026-03-03 09:00:00.500"));
    database.setHistoryStatus(otherID, HistorySource::archive, HistoryStatus::noCaptures(),
                              at("2026-03-01 07:00:00.000"));
    // An object with two cases, a source name in the wrong letter case and a failure without its
    // text are all left out of the results below. Of these four planted rows only the play-listing
    // one is readable.
    putStatusText(appID, "apple-search", R"({"ready":{},"reading":{}})");
    putStatusText(appID, "Archive", R"({"reading":{}})");
    putStatusText(appID, "play-listing", R"({"preparing":{}})");
    putStatusText(otherID, "apple-search", R"({"failed":{}})");

    EXPECT_EQ(database.historyStatuses(appID),
              (std::map<HistorySource, HistoryStatus>{
                  {HistorySource::playListing, HistoryStatus::preparing()},
                  {HistorySource::archive, HistoryStatus::failed("offline")}}));
    EXPECT_EQ(database.historyChecked(HistorySource::archive),
              (std::map<std::int64_t, HistoryCheck>{
                  {appID, {HistoryStatus::failed("offline"), at("2026-03-03 09:00:00.500")}},
                  {otherID, {HistoryStatus::noCaptures(), at("2026-03-01 07:00:00.000")}}}));
    EXPECT_TRUE(database.historyChecked(HistorySource::appStoreSearch).empty());
    // The failure replaced the ready status: one row for the app and source.
    EXPECT_EQ(rowCount(database, "history_status"), 6);
}

TEST_F(HistoryQueries, readMarksAreKeyedBySourceAndFile)
{
    EXPECT_FALSE(database.wasRead("apple-analytics", "instance-1"));
    database.markRead("apple-analytics", "instance-1", appID, at("2026-03-02 08:00:00.000"));
    // The app is not part of the key. Marking the same source and file for another app moves the
    // mark to that app and updates its time.
    database.markRead("apple-analytics", "instance-1", otherID, at("2026-03-03 08:00:00.000"));
    EXPECT_TRUE(database.wasRead("apple-analytics", "instance-1"));
    EXPECT_FALSE(database.wasRead("wayback", "instance-1"));
    database.read([&](Connection& c) {
        Statement s(c, "SELECT app_id, read_at FROM history_file");
        // An ASSERT macro returns without a value, so it only compiles here because the lambda
        // returns nothing. It leaves the lambda, not the test.
        ASSERT_TRUE(s.step());
        EXPECT_EQ(s.int64("app_id"), otherID);
        EXPECT_EQ(s.text("read_at"), "2026-03-03 08:00:00.000");
        EXPECT_FALSE(s.step());
    });
}

TEST_F(HistoryQueries, removingAnAppRemovesItsHistory)
{
    // The five writes that follow put something in each of the five tables counted at the end.
    // Without them a count of zero would prove nothing.
    database.setHistoryStatus(appID, HistorySource::archive, HistoryStatus::reading(),
                              at("2026-03-02 08:00:00.000"));
    database.markRead("wayback", "1:20240102000000", appID, at("2026-03-02 08:00:00.000"));
    keepCapture("20240102000000", {{ListingField::name, "A"}});
    database.saveSearchTraffic(appID, AppleReport::downloads,
                               {{day("2024-03-04"), "US", Metric::firstDownloads, 1}}, std::nullopt,
                               day("2024-03-05"));
    database.savePlayListing(appID, "2024-03", {{day("2024-03-01"), "", std::nullopt, 1, 0}});
    removeApp(appID);
    for (const char* table : {"history_status", "history_file", "archived_listing",
                              "search_traffic", "play_listing_traffic"})
        EXPECT_EQ(rowCount(database, table), 0) << table;
}

TEST_F(HistoryQueries, latestArchivedDayIsTheNewestCapturesDay)
{
    EXPECT_EQ(database.latestArchivedDay(appID), std::nullopt);
    keepCapture("20240102093000", {{ListingField::name, "A"}});
    // Saved later but captured earlier, so the newest capture is not simply the one inserted last.
    keepCapture("20230415120000", {{ListingField::name, "A"}});
    EXPECT_EQ(database.latestArchivedDay(appID), day("2024-01-02"));
    // As text, 2025 sorts after 20240102093000 and becomes the newest capture. It holds no full
    // day, and the query then gives none instead of falling back to 2024-01-02.
    keepCapture("2025", {{ListingField::name, "A"}});
    EXPECT_EQ(database.latestArchivedDay(appID), std::nullopt);
}

TEST_F(HistoryQueries, reportInstancesReplaceDaysUnderTheProcessingDateRule)
{
    // The report reader expects gzip data, so the plain fixture is compressed first.
    const auto rows =
        AppleReportFile::rows(RawArchive::gzip(testing::fixtureBytes("History/engagement.tsv")));
    // The covered days are passed apart from the counts. That is how a report can say that it
    // looked at a day and found nothing to count.
    const auto save = [&](AppleReport report, const std::vector<SearchTrafficCount>& counts,
                          std::set<Day> covering, std::string_view processed) {
        database.saveSearchTraffic(appID, report, counts, covering, day(processed));
    };
    // The days come from all rows of the file, not from the search counts taken from it, so a day
    // without search traffic is covered as well.
    save(AppleReport::engagement, SearchTraffic::counts(rows, AppleReport::engagement),
         AppleReportFile::days(rows), "2024-03-06");
    save(AppleReport::downloads, {{day("2024-03-04"), "US", Metric::firstDownloads, 9}},
         {day("2024-03-04")}, "2024-03-06");
    EXPECT_EQ(database.searchTraffic(appID),
              (std::vector<SearchTrafficTotal>{{day("2024-03-04"), 190, 12, 9}}));

    // An instance processed earlier leaves the day alone; the same processing date replaces it,
    // and a covered day without search rows loses the report's rows.
    save(AppleReport::engagement, {{day("2024-03-04"), "US", Metric::impressions, 1}},
         {day("2024-03-04")}, "2024-03-05");
    EXPECT_EQ(database.searchTraffic(appID).front().impressions, 190);
    save(AppleReport::engagement, {{day("2024-03-04"), "US", Metric::impressions, 70}},
         {day("2024-03-04")}, "2024-03-06");
    // The whole day of the report is replaced, not just the metric that came in: 190 becomes 70
    // and 12 becomes 0. The 9 downloads belong to the other report and stay.
    EXPECT_EQ(database.searchTraffic(appID),
              (std::vector<SearchTrafficTotal>{{day("2024-03-04"), 70, 0, 9}}));
    // The day is covered but has no counts, so its engagement rows go. It still appears in the
    // totals because the downloads row remains.
    save(AppleReport::engagement, {}, {day("2024-03-04")}, "2024-03-07");
    EXPECT_EQ(database.searchTraffic(appID),
              (std::vector<SearchTrafficTotal>{{day("2024-03-04"), 0, 0, 9}}));

    // Counts outside the covered days are not written; a report never writes the other's
    // metric.
    save(AppleReport::downloads,
         {{day("2024-03-08"), "US", Metric::firstDownloads, 3},
          {day("2024-03-09"), "US", Metric::impressions, 5}},
         {day("2024-03-09")}, "2024-03-10");
    // The row left is the 9 downloads of 2024-03-04. The count for 2024-03-08 falls outside the
    // covered day, and impressions do not belong to a downloads report.
    EXPECT_EQ(rowCount(database, "search_traffic"), 1);
}

TEST_F(HistoryQueries, searchTotalsSkipRowsTheyCannotRead)
{
    database.write([&](Connection& c) {
        // The later day is inserted first, so the expected order shows that totals are sorted by
        // day. The unknown metric taps and the day written as 2024-3-4 add nothing, which leaves 4
        // and not 8 for 2024-03-04.
        for (const auto& [dayText, metric] :
             std::vector<std::pair<const char*, const char*>>{{"2024-03-05", "first_downloads"},
                                                              {"2024-03-04", "page_views"},
                                                              {"2024-03-04", "taps"},
                                                              {"2024-3-4", "impressions"}}) {
            Statement s(c, "INSERT INTO search_traffic (app_id, day, territory, metric, value, "
                           "processing_date) VALUES (?, ?, 'US', ?, 4, '2024-03-06')");
            s.bindAll(appID, dayText, metric);
            s.run();
        }
    });
    EXPECT_EQ(database.searchTraffic(appID),
              (std::vector<SearchTrafficTotal>{{day("2024-03-04"), 0, 4, 0},
                                               {day("2024-03-05"), 0, 0, 4}}));
}

TEST_F(HistoryQueries, rereadingAPlayReportReplacesItsMonthWithoutDoubleCounting)
{
    const auto listing = PlayReportFile::listing(
        PlayReportFile::rows(testing::fixtureBytes("History/play-store-performance-202403.csv")));
    std::vector<PlayListingRow> withStray = listing;
    // A line dated outside the file's month would survive the month's delete and add up again
    // on every reading.
    withStray.push_back({day("2024-02-29"), "Google Play search", "counter", 100, 50});
    // The months on either side and the same month of another app are there to show that replacing
    // March touches neither.
    database.savePlayListing(appID, "2024-02", {{day("2024-02-10"), "", std::nullopt, 8, 1}});
    database.savePlayListing(appID, "2024-04", {{day("2024-04-01"), "", std::nullopt, 3, 0}});
    database.savePlayListing(otherID, "2024-03", {{day("2024-03-01"), "", std::nullopt, 5, 5}});

    database.savePlayListing(appID, "2024-03", withStray);
    // Reading the same rows twice must give the totals of one reading: 90 and 22 for the first of
    // March, not 180 and 44.
    database.savePlayListing(appID, "2024-03", withStray);
    // There is no entry for 2024-02-29, so the stray line was dropped when March was saved.
    const std::vector<PlayListingTotal> expected{{day("2024-02-10"), 8, 1},
                                                 {day("2024-03-01"), 90, 22},
                                                 {day("2024-03-02"), 63, 15},
                                                 {day("2024-04-01"), 3, 0}};
    EXPECT_EQ(database.playListing(appID), expected);
    // "Other" and missing terms are kept as the empty term, one row per day and source.
    EXPECT_EQ(database.read([&](Connection& c) {
        // Two of the six rows are the February and April ones, which were saved without a term.
        // The other four come from the March report.
        Statement s(c, "SELECT count(*) FROM play_listing_traffic WHERE app_id = ? AND "
                       "search_term = ''");
        s.bind(1, appID);
        s.step();
        return s.int64(0);
    }),
              6);
    // Terms are added up over the whole app, highest first, and the empty term is left out. The
    // stray line would have raised counter from 9 to 109.
    EXPECT_EQ(database.playSearchTerms(appID),
              (std::vector<PlaySearchTerm>{{"tally counter", 75, 22}, {"counter", 9, 3}}));

    // A later reading with only the header empties the month and nothing else.
    database.savePlayListing(appID, "2024-03", {});
    EXPECT_EQ(
        database.playListing(appID),
        (std::vector<PlayListingTotal>{{day("2024-02-10"), 8, 1}, {day("2024-04-01"), 3, 0}}));
    EXPECT_EQ(database.playListing(otherID),
              (std::vector<PlayListingTotal>{{day("2024-03-01"), 5, 5}}));
}

TEST_F(HistoryQueries, repeatedKeysInOneReportAddUpAndTermsTieByText)
{
    // Both lines for b share day, source and term, so they are summed to 6 and 2 instead of one
    // overwriting the other.
    database.savePlayListing(appID, "2024-03",
                             {{day("2024-03-01"), "search", "b", 4, 1},
                              {day("2024-03-01"), "search", "b", 2, 1},
                              {day("2024-03-01"), "search", "a", 6, 0},
                              {day("2024-03-01"), "search", std::nullopt, 50, 9}});
    // Both terms reach 6 and the tie is settled by text, so a leads although b has the larger
    // second number. The line without a term is missing here but counts in the day's total: 4 + 2
    // + 6 + 50 = 62.
    EXPECT_EQ(database.playSearchTerms(appID),
              (std::vector<PlaySearchTerm>{{"a", 6, 0}, {"b", 6, 2}}));
    EXPECT_EQ(database.playListing(appID),
              (std::vector<PlayListingTotal>{{day("2024-03-01"), 62, 11}}));
}

TEST_F(HistoryQueries, timelineListsChangesBetweenCaptures)
{
    using F = ListingField;
    EXPECT_TRUE(database.listingTimeline(appID).empty());
    // The first capture sets the starting values and is not listed as a change.
    keepCapture("20230101000000", {{F::name, "A"}});
    keepCapture("20230201000000", {{F::name, "A"}, {F::subtitle, "S"}});
    keepCapture("20230301000000", {{F::name, "B"}, {F::subtitle, "S"}});
    // A field that is missing from a capture is not reported as removed. Its last known value is
    // remembered, so the same subtitle returning in May is no change either.
    keepCapture("20230401000000", {{F::name, "B"}});
    keepCapture("20230501000000", {{F::name, "B"}, {F::subtitle, "S"}});
    database.write([&](Connection& c) {
        // The name is a number here, so the row cannot be decoded. It is skipped, and July is
        // compared with the values known before it.
        Statement s(c, "INSERT INTO archived_listing (app_id, captured_at, address, fields) "
                       "VALUES (?, '20230601000000', 'x', '{\"fields\":{\"name\":7}}')");
        s.bind(1, appID);
        s.run();
    });
    // Sorts after June as text and is therefore the last capture. Its time is too short to give a
    // day, yet both of its changes are listed.
    keepCapture("2023070", {{F::name, "C"}, {F::shortDescription, "Short"}});

    const std::vector<ArchivedChange> expected{
        {"20230201000000", F::subtitle, std::nullopt, "S"},
        {"20230301000000", F::name, "A", "B"},
        {"2023070", F::name, "B", "C"},
        {"2023070", F::shortDescription, std::nullopt, "Short"}};
    EXPECT_EQ(database.listingTimeline(appID), expected);
    EXPECT_EQ(expected.back().day(), std::nullopt);
}

TEST_F(HistoryQueries, theFirstKeptCaptureIsNeverAChangeEvenWhenUnreadable)
{
    // The damaged row takes the place of the first capture but supplies no values. The name in the
    // second capture therefore counts as a change from nothing to A, and the third capture adds
    // none.
    database.write([&](Connection& c) {
        Statement s(c, "INSERT INTO archived_listing (app_id, captured_at, address, fields) "
                       "VALUES (?, '20230101000000', 'x', 'not json')");
        s.bind(1, appID);
        s.run();
    });
    keepCapture("20230201000000", {{ListingField::name, "A"}});
    keepCapture("20230301000000", {{ListingField::name, "A"}});
    EXPECT_EQ(
        database.listingTimeline(appID),
        (std::vector<ArchivedChange>{{"20230201000000", ListingField::name, std::nullopt, "A"}}));
}

TEST_F(HistoryQueries, savingACaptureAgainReplacesIt)
{
    keepCapture("20230101000000", {{ListingField::name, "A"}});
    // App and capture time identify a capture, so the second save overwrites the fields and leaves
    // a single row.
    keepCapture("20230101000000", {{ListingField::name, "B"}});
    database.read([&](Connection& c) {
        Statement s(c, "SELECT fields FROM archived_listing");
        ASSERT_TRUE(s.step());
        EXPECT_EQ(s.text("fields"), R"({"fields":{"name":"B"}})");
        EXPECT_FALSE(s.step());
    });
}

TEST_F(HistoryQueries, archiveProgressCountsMarksAgainstTheStoredTotal)
{
    EXPECT_EQ(database.archiveProgress(appID), (ArchiveProgress{0, std::nullopt}));
    // The file key joins the app id and the capture time with a colon, and three of these marks
    // make the count of 3 below.
    for (const char* capture : {"20200101000000", "20210101000000", "20220101000000"})
        database.markRead("wayback", std::to_string(appID) + ":" + capture, appID,
                          at("2026-03-02 08:00:00.000"));
    // Another source's marks and another app's are not this app's captures.
    database.markRead("analytics", "r-1", appID, at("2026-03-02 08:00:00.000"));
    database.markRead("wayback", std::to_string(otherID) + ":20200101000000", otherID,
                      at("2026-03-02 08:00:00.000"));

    struct TotalCase {
        const char* stored;
        ArchiveProgress expected;
        std::int64_t left;
    };
    // With three marks, a total of 10 leaves 7, and +4 is read as 4. A total of 2 is below the
    // marks, so the count read is capped at 2 and nothing is left. Text that is not entirely a
    // number, even with one trailing space, gives no total and 0 left.
    for (const auto& c :
         {TotalCase{"10", {3, 10}, 7}, TotalCase{"+4", {3, 4}, 1}, TotalCase{"2", {2, 2}, 0},
          TotalCase{"ten", {3, std::nullopt}, 0}, TotalCase{"4 ", {3, std::nullopt}, 0}}) {
        // Each round overwrites the setting for the same app, while the marks stay as they are.
        database.setSetting(archiveTotalSetting(appID), c.stored);
        const auto progress = database.archiveProgress(appID);
        EXPECT_EQ(progress, c.expected) << c.stored;
        EXPECT_EQ(progress.left(), c.left) << c.stored;
    }
}

TEST_F(HistoryQueries, archivedCapturesGiveTheCountAndTheDaysOfTheEnds)
{
    EXPECT_EQ(database.archivedCaptures(appID), ArchivedCaptures{});
    // The captures are saved out of order, so the ends must come from sorting the capture times.
    // The shortened one sorts last and still counts towards the 3.
    keepCapture("20230815194501", {{ListingField::name, "B"}});
    keepCapture("20210304112233", {{ListingField::name, "A"}});
    keepCapture("2025", {{ListingField::name, "C"}});
    // A capture time too short for a day leaves that end without one.
    EXPECT_EQ(database.archivedCaptures(appID),
              (ArchivedCaptures{3, Day{2021, 3, 4}, std::nullopt}));
    EXPECT_EQ(database.archivedCaptures(otherID).count, 0);
}

} // namespace
} // namespace tallisk
