/*
 * Runs the daily chores with recorded, empty or real steps and checks their order, the log lines
 * they leave and how a failure in one affects the rest. The first tests build each line straight
 * from a report. The next put a recorder's callbacks into the step slots, so a run shows both the
 * calls made and the text logged. The last ones run the standard chores and the real history step
 * against local servers, an in-memory database and fake clocks, so waits and weeks pass without
 * real time.
 */
#include "Agent/DailyChores.h"

#include "Base/CancellationError.h"
#include "Keeping/IconCache.h"
#include "Strings/Errors.h"
#include "History/HistoryJob.h"
#include "Support/FakePlay.h"
#include "Support/FakeSleeper.h"
#include "Support/FetchRoad.h"
#include "Support/LogCapture.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"
#include "Support/MemorySecretStore.h"
#include "Support/RunKit.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using testing::FakeSleeper;
using testing::LogCapture;
using Steps = DailyChores::Steps;

constexpr Day kDailyChoresToday{2026, 3, 2};

// Holds a line that is already built: the function under test runs while the cases are being made,
// and the test body just compares. No value for the expected line means the step should stay
// silent.
struct LineCase {
    const char* name;
    std::optional<std::string> line;
    std::optional<std::string> expected;
};

// GoogleTest finds this by argument lookup and prints the case name in its messages; otherwise it
// would fall back to dumping the bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChoreLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(ChoreLines, tellOnlyWhatWasDone)
{
    EXPECT_EQ(GetParam().line, GetParam().expected);
}

// A line appears when there is something to tell, and zeros inside it are still written out.
// Twelve countries with nothing read and no failure give no line, but one failure among the same
// twelve does. Two apps with no review read still give "0 read for 2 apps".
INSTANTIATE_TEST_SUITE_P(
    Cases, ChoreLines,
    ::testing::Values(
        LineCase{"facesNothing", DailyChores::facesLine({0, 0}), std::nullopt},
        LineCase{"faces", DailyChores::facesLine({0, 3}), "Faces: 0 looked up, 3 icons saved"},
        LineCase{"chartsCountriesAlone", DailyChores::chartsLine({0, 12, 0}), std::nullopt},
        LineCase{"chartsOneFailed", DailyChores::chartsLine({0, 12, 1}),
                 "Charts: 0 read in 12 countries, 1 failed"},
        LineCase{"history", DailyChores::historyLine({0, 0, 3}),
                 "History: 0 App Store files, 0 Google Play files, 3 archived pages"},
        LineCase{"historyNothing", DailyChores::historyLine({}), std::nullopt},
        LineCase{"reviews", DailyChores::reviewsLine({2, 0}), "Reviews: 0 read for 2 apps"},
        LineCase{"estimates", DailyChores::estimatesLine(7), "Estimates: 7 popularity estimates"},
        LineCase{"estimatesNothing", DailyChores::estimatesLine(0), std::nullopt},
        LineCase{"betterKeywords", DailyChores::betterKeywordsLine({25, 0}),
                 "Better keywords: 25 phrases searched, 0 popularities"},
        LineCase{"appleAds", DailyChores::appleAdsLine(4), "Apple Ads: 4 popularity rows"},
        LineCase{"appleAdsNothing", DailyChores::appleAdsLine(0), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Every step recorded in call order; `keys` is what the store-ads key read gives.
struct Recorder {
    std::vector<std::string> calls;
    // Stays empty until the scan runs, so a scan that was never called can't be mistaken for one
    // called without the keys.
    std::optional<bool> scanWithAppleAds;

    // The callbacks hold a pointer to this recorder, so it must stay in place and outlive the
    // chores built from them. The keys function is copied into its callback and may return or
    // throw, which lets each test choose how the key read ends.
    Steps steps(std::function<bool()> keys)
    {
        Steps s;
        s.backup = [this](Day, std::stop_token) { calls.push_back("backup"); };
        // Records the call before throwing, so the list shows that the step was tried even though
        // it gives no report.
        s.faces = [this](std::stop_token) -> FaceFiller::Report {
            calls.push_back("faces");
            throw IconCache::Failure::notAnImage();
        };
        s.charts = [this](Day, std::stop_token) {
            calls.push_back("charts");
            return CategoryChartsJob::Report{0, 12, 1};
        };
        s.history = [this](std::stop_token) {
            calls.push_back("history");
            return DailyChores::HistoryReport{0, 0, 3};
        };
        // Zero estimates give no log line, so this step shows up in the calls but not in the
        // expected log.
        s.estimates = [this](Day, std::stop_token) {
            calls.push_back("estimates");
            return 0;
        };
        s.reviews = [this](std::stop_token) {
            calls.push_back("reviews");
            return ReviewsReport{2, 0};
        };
        s.appleAdsKeys = [this, keys] {
            calls.push_back("keys");
            return keys();
        };
        // Keeps the flag the chores derived from the key read, and returns an empty report so that
        // the scan adds no line of its own.
        s.betterKeywords = [this](Day, bool withAppleAds, std::stop_token) {
            calls.push_back("betterKeywords");
            scanWithAppleAds = withAppleAds;
            return DailyChores::ScanReport{};
        };
        s.appleAdsPopularity = [this](Day, std::stop_token) {
            calls.push_back("appleAds");
            return 4;
        };
        return s;
    }
};

TEST(DailyChores, aFailingStepIsOneLineAndTheOthersRunInOrder)
{
    LogCapture log;
    Recorder recorder;
    DailyChores(recorder.steps([] { return true; })).run(kDailyChoresToday);

    // The failure in faces, the second step, doesn't stop the seven after it. The keys are read
    // just before the scan, since their answer decides the flag the scan is given.
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"backup", "faces", "charts", "history", "estimates",
                                        "reviews", "keys", "betterKeywords", "appleAds"}));
    EXPECT_EQ(recorder.scanWithAppleAds, true);
    // Nine calls leave five lines. The backup and the key read give no report, and zero estimates
    // and an empty scan have nothing to tell. The faces line carries the error text in place of
    // counts.
    EXPECT_EQ(log.lines(), "Faces: " + Strings::Errors::plain(IconCache::Failure::notAnImage()) +
                               "\n"
                               "Charts: 0 read in 12 countries, 1 failed\n"
                               "History: 0 App Store files, 0 Google Play files, 3 archived pages\n"
                               "Reviews: 0 read for 2 apps\n"
                               "Apple Ads: 4 popularity rows\n");
}

TEST(DailyChores, withoutStoreAdsKeysTheScanRunsAloneAndNothingIsSaidOfThem)
{
    LogCapture log;
    Recorder recorder;
    DailyChores(recorder.steps([] { return false; })).run(kDailyChoresToday);
    EXPECT_EQ(recorder.scanWithAppleAds, false);
    // The scan being the last call also proves that the popularity step, which would follow it,
    // was skipped.
    EXPECT_EQ(recorder.calls.back(), "betterKeywords");
    EXPECT_EQ(log.lines().find("Apple Ads"), std::string::npos);
}

TEST(DailyChores, unreadableKeysStillLetTheScanRunAndAreToldLast)
{
    LogCapture log;
    Recorder recorder;
    const auto unreadable = IconCache::Failure::notAnImage();
    // A throw from the key read counts as having no keys: the scan still runs, with the flag
    // false, and the popularity step is left out.
    DailyChores(recorder.steps([&]() -> bool { throw unreadable; })).run(kDailyChoresToday);
    EXPECT_EQ(recorder.scanWithAppleAds, false);
    EXPECT_EQ(recorder.calls.back(), "betterKeywords");
    const std::string last =
        "Apple Ads: the keys couldn't be read: " + Strings::Errors::plain(unreadable) + "\n";
    const auto lines = log.lines();
    // Stops the test if the log is too short. The sizes are unsigned, so the subtraction below
    // would wrap around and make substr throw.
    ASSERT_GE(lines.size(), last.size());
    EXPECT_EQ(lines.substr(lines.size() - last.size()), last);
}

TEST(DailyChores, emptySlotsDoNothingAndSayNothing)
{
    LogCapture log;
    // Calling an empty std::function throws bad_function_call, so each slot has to be tested
    // before use. An empty log shows that no such error was caught and told.
    DailyChores(Steps{}).run(kDailyChoresToday);
    EXPECT_EQ(log.lines(), "");
}

TEST(DailyChores, aCancelledWaitEndsTheChores)
{
    Recorder recorder;
    auto steps = recorder.steps([] { return true; });
    // Replaces the recorder's own callback, so this call isn't recorded and the list ends at the
    // backup. A cancellation leaves run as an exception, unlike an ordinary failure, which becomes
    // a log line.
    steps.faces = [](std::stop_token) -> FaceFiller::Report { throw CancellationError(); };
    EXPECT_THROW(DailyChores(std::move(steps)).run(kDailyChoresToday), CancellationError);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"backup"});
}

TEST(DailyChores, standardChoresReadTheChartsWithTheirGapAndTheFacesThroughTheSearch)
{
    FakeSleeper road;
    // A sleeper apart from the one behind the fetches, so that the pauses it records can be
    // compared exactly, without waits from elsewhere mixed in.
    FakeSleeper gaps;
    testing::LoopbackServer server;
    testing::LoopbackTransport transport{server};
    testing::FetchRoad fetch{transport, road};
    testing::TemporaryFolder folder;
    auto db = TalliskDatabase::inMemory();
    testing::RunScenario scenario{db};
    testing::ScriptedSearchService search{&road};
    const auto own = scenario.ownApp(Store::appStore, "111");
    // The same app is tracked in two countries, which is the least that shows a pause between
    // them.
    for (const char* country : {"fr", "us"})
        scenario.track(own, scenario.phrase("weather", Market::appStore(country, "en-us")),
                       kDailyChoresToday);
    // An HTML page where the lookup would normally give JSON.
    server.on("GET", "*", "/lookup",
              testing::LoopbackServer::Answer::text("<html>maintenance</html>"));

    LogCapture log;
    DailyChores::standard(db, search, fetch.fetcher, IconCache(folder.path() / "icons"), gaps,
                          [&] { return road.now(); }, {})
        .run(kDailyChoresToday);

    // This is the whole log, so the other standard steps had nothing to say. Both countries count
    // as failed and neither as read.
    EXPECT_EQ(log.lines(), "Charts: 0 read in 0 countries, 2 failed\n");
    // One pause of 2.5 seconds for two countries: the gap falls between them, with none before the
    // first or after the last, and a failed country doesn't cancel it.
    EXPECT_EQ(gaps.sleeps(), std::vector<FakeSleeper::Seconds>{FakeSleeper::Seconds(2.5)});
    EXPECT_EQ(search.lookupCalls().size(), 2u) << "the tracked app, looked up in fr then us";
}

TEST(DailyChores, theHistoryStepLogsTheArchivedPagesItStored)
{
    FakeSleeper clock;
    testing::LoopbackServer server;
    testing::LoopbackTransport transport{server};
    auto db = TalliskDatabase::inMemory();
    TrackedApp tally;
    tally.store = Store::googlePlay;
    tally.storeID = "com.tally.counter";
    db.upsert(tally);
    // The index answers with a row of column names and then one row per capture, here a single
    // one. Its timestamp and original address make up the path of the page served next, so the two
    // answers must agree.
    server.on("GET", "web.archive.org", "/cdx/search/cdx",
              testing::LoopbackServer::Answer::text(
                  R"([["timestamp","original","digest"],)"
                  R"(["20240510061500","https://play.google.com/store/apps/)"
                  R"(details?id=com.tally.counter","PQ7RS2TU"]])"));
    server.on("GET", "web.archive.org",
              "/web/20240510061500id_/https://play.google.com/store/apps/details",
              testing::LoopbackServer::Answer::fixture("History/play-2024.html"));

    Steps steps;
    testing::FetchRoad road{transport, clock};
    steps.history = DailyChores::historyStep(db, transport, road.fetcher, clock);
    // The same chores run twice on one database, which is what lets the second run find the page
    // already stored.
    const DailyChores chores(std::move(steps));
    {
        // The inner block ends this capture before the second one starts, so each holds the text
        // of its own run.
        LogCapture log;
        chores.run(kDailyChoresToday);
        EXPECT_EQ(log.lines(),
                  "History: 0 App Store files, 0 Google Play files, 1 archived pages\n");
    }
    // A week later the archive is read again, and nothing new is nothing to say.
    clock.advance(std::chrono::hours(24 * 7));
    LogCapture again;
    chores.run(kDailyChoresToday);
    EXPECT_EQ(again.lines(), "");
    // The first run asks for the index and then the page; the second asks for the index again and
    // doesn't fetch the known page, which makes three.
    EXPECT_EQ(server.requests().size(), 3u);
}

TEST(DailyChores, theHistoryStepImportsOwnAppsWithTheSavedServiceAccount)
{
    testing::FakePlay play;
    testing::MemorySecretStore secrets;
    // The account must be in the store before the chores run, because the step is given the store
    // and not the account itself.
    testing::FakePlay::account().save(secrets, PlayServiceAccount::account);
    auto db = TalliskDatabase::inMemory();
    TrackedApp tally;
    tally.store = Store::googlePlay;
    tally.storeID = "com.example.tally";
    tally.isMine = true;
    db.upsert(tally);
    // Names the bucket the two storage routes below answer for; the name in the setting and in the
    // routes must match.
    db.setSetting(HistoryJob::playBucketSetting, "gs://pubsite_prod_rev_01234");
    // The object name carries the app's store ID and the month, 202403. The listing returns this
    // name and the download route is built from it, so one string keeps them in step.
    const std::string report =
        "stats/store_performance/store_performance_com.example.tally_202403_traffic_source.csv";
    play.onStorage("GET", "/storage/v1/b/pubsite_prod_rev_01234/o",
                   {testing::FakePlay::json(R"({"items":[{"name":")" + report +
                                            R"(","generation":"1711929600123456"}]})")});
    play.onStorage(
        "GET", "/storage/v1/b/pubsite_prod_rev_01234/o/" + report,
        {testing::LoopbackServer::Answer::fixture("History/play-store-performance-202403.csv")});

    Steps steps;
    testing::FetchRoad road{play.transport, play.sleeper};
    // The store is passed by address, so it must outlive the steps. The history test above leaves
    // this argument out and gets no Google Play files.
    steps.history =
        DailyChores::historyStep(db, play.transport, road.fetcher, play.sleeper, &secrets);
    LogCapture log;
    DailyChores(std::move(steps)).run(kDailyChoresToday);
    EXPECT_EQ(log.lines(), "History: 0 App Store files, 1 Google Play files, 0 archived pages\n");
}

} // namespace
} // namespace tallisk
