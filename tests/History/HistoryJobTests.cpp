/*
 * Whole HistoryJob runs are played against loopback servers, an in-memory database and a fake
 * sleeper, and then judged by the returned HistoryReport, the stored statuses and the requests the
 * server saw. HistoryJobRun covers the web archive pass with its budget, order, recheck times,
 * stops and slug lookup; HistoryJobConsole covers the App Store analytics import; the last test
 * covers the Google Play bucket. Each run builds a new job, so what one run leaves for the next
 * lies in the database and in the fixture's shared objects. Tests change server answers, statuses
 * or credentials before the run they are meant for.
 */
#include "History/HistoryJob.h"
#include "Consoles/ASCAccounts.h"
#include "Consoles/ASCError.h"
#include "History/AnalyticsReportsClient.h"
#include "History/ListingArchive.h"
#include "Keeping/RawArchive.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Transport/URLError.h"

#include "Support/FakeConsole.h"
#include "Support/FakePlay.h"
#include "Support/FakeSleeper.h"
#include "Support/FetchRoad.h"
#include "Support/Fixtures.h"
#include "Support/JSONText.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <stdexcept>
#include <stop_token>

namespace tallisk {
namespace {

// Builds a row that is not stored yet. Tests must keep the value that upsert returns, because that
// is where they take the id from.
TrackedApp jobTestApp(Store store, std::string storeID, std::string name, bool isMine)
{
    TrackedApp app;
    app.store = store;
    app.storeID = std::move(storeID);
    app.name = std::move(name);
    app.isMine = isMine;
    return app;
}

using Answer = testing::LoopbackServer::Answer;
using std::chrono::hours;
using std::chrono::seconds;

constexpr const char* kJobArchiveHost = "web.archive.org";
constexpr const char* kJobPlayAddress = "play.google.com/store/apps/details?id=com.tally.counter";

// The index target must match what the job sends, query included, since the query is what tells
// one listing address from another. Collapsing on the first six digits of the timestamp, year and
// month, leaves one capture a month.
std::string jobIndexTarget(std::string_view address)
{
    return "/cdx/search/cdx?url=" + ListingArchive::encode(address) +
           "&output=json&fl=timestamp,original,digest&filter=statuscode:200"
           "&collapse=timestamp:6";
}

// Throws on each request, as a machine without a network would, and so reaches the offline
// handling without a server.
class NoNetworkTransport final : public HTTPTransport {
public:
    HTTPResponse send(const HTTPRequest&, std::stop_token) override
    {
        throw URLError(URLError::Case::notConnectedToInternet);
    }
};

// The order of the members matters: the transport refers to the server, the road to the transport
// and the sleeper, and both apps are written to the database while the fixture is being built.
// Moving one above what it uses would hand over an object that does not exist yet.
class HistoryJobRun : public ::testing::Test {
protected:
    testing::FakeSleeper sleeper;
    testing::LoopbackServer server;
    testing::LoopbackTransport transport{server};
    testing::FetchRoad road{transport, sleeper};
    TalliskDatabase db = TalliskDatabase::inMemory();
    TrackedApp puddle =
        db.upsert(jobTestApp(Store::appStore, "1234567890", "Puddle – Weather Diary", true));
    TrackedApp tally =
        db.upsert(jobTestApp(Store::googlePlay, "com.tally.counter", "Tally Counter", false));

    void SetUp() override
    {
        // The server stamps requests with the sleeper's clock, so the gaps between them can be
        // compared with the waits the job asks for.
        server.setClock([this] { return sleeper.now(); });
        // A target registered without a query also answers requests that carry one: this entry
        // serves "/lookup?id=1234567890&country=us".
        server.on("GET", "itunes.apple.com", "/lookup",
                  Answer::fixture("History/lookup-puddle.json"));
        // An App Store app is looked up under two addresses, this one and the older iTunes one
        // below, so Puddle costs two index requests and Tally one.
        server.on("GET", kJobArchiveHost,
                  jobIndexTarget("apps.apple.com/us/app/puddle-weather-diary/id1234567890"),
                  Answer::fixture("History/cdx-puddle-apps.json"));
        server.on("GET", kJobArchiveHost,
                  jobIndexTarget("itunes.apple.com/us/app/puddle-weather-diary/id1234567890?mt=8"),
                  Answer::fixture("History/cdx-puddle-itunes.json"));
        // The part after "id_/" is the address that was captured. Play's page is registered up to
        // "details", without the app id that stands in its query.
        for (const auto& [path, page] : std::vector<std::pair<std::string, std::string>>{
                 {"/web/20140607101112id_/http://itunes.apple.com/us/app/puddle-weather-diary/"
                  "id1234567890",
                  "History/itunes-2014.html"},
                 {"/web/20210304112233id_/https://apps.apple.com/us/app/puddle-weather-diary/"
                  "id1234567890",
                  "History/appstore-2020.html"},
                 {"/web/20230815194501id_/https://apps.apple.com/us/app/puddle-weather-diary/"
                  "id1234567890",
                  "History/appstore-2025-fr.html"},
                 {"/web/20250102030405id_/https://apps.apple.com/us/app/puddle-weather-diary/"
                  "id1234567890",
                  "History/appstore-2025.html"},
                 {"/web/20240510061500id_/https://play.google.com/store/apps/details",
                  "History/play-2024.html"}})
            server.on("GET", kJobArchiveHost, path, Answer::fixture(page));
        server.on("GET", kJobArchiveHost, jobIndexTarget(kJobPlayAddress),
                  Answer::text(R"([["timestamp","original","digest"],)"
                               R"(["20240510061500","https://play.google.com/store/apps/)"
                               R"(details?id=com.tally.counter","PQ7RS2TU"]])"));
    }

    // `pages` is the budget of archive pages for the run; 60 is far more than the five pages
    // served here. No console credentials are passed, which is why the console statuses stay at
    // not connected.
    HistoryReport runJob(std::int64_t pages = 60, std::stop_token stop = {})
    {
        return HistoryJob(db, transport, road.fetcher, sleeper, pages).run(stop);
    }

    // An empty result means that no archive status was ever written for the app, which the tests
    // keep apart from a failed or unfinished one.
    std::optional<HistoryCheck> archiveCheck(const TrackedApp& app) const
    {
        const auto checked = db.historyChecked(HistorySource::archive);
        const auto found = checked.find(*app.id);
        return found == checked.end() ? std::nullopt : std::optional(found->second);
    }

    // Filters by host so that slug lookups are not counted; the comparison adds 1 or 0.
    std::size_t archiveRequests() const
    {
        std::size_t count = 0;
        for (const auto& request : server.requests())
            count += request.host == kJobArchiveHost;
        return count;
    }
};

TEST_F(HistoryJobRun, readsTheArchiveOfEveryAppAndCountsTheStoredPages)
{
    // The third figure is the number of stored archive pages. Five pages are served and four are
    // counted, so a page that is fetched need not be one that is stored.
    EXPECT_EQ(runJob(), (HistoryReport{0, 0, 4}));

    const auto start = testing::FakeSleeper::defaultStart();
    // Both apps carry the time at which the run began, although the spaced requests move the clock
    // on by at least 7 × 4 = 28 seconds before the last one.
    EXPECT_EQ(archiveCheck(puddle), (HistoryCheck{HistoryStatus::ready("2025-01-02"), start}));
    EXPECT_EQ(archiveCheck(tally), (HistoryCheck{HistoryStatus::ready("2024-05-10"), start}));
    EXPECT_EQ(db.setting("history.slug.1234567890"), "puddle-weather-diary");
    // The archive sees the run's requests spaced, from one app to the next as well.
    std::vector<std::chrono::system_clock::time_point> archiveTimes;
    for (const auto& request : server.requests())
        if (request.host == kJobArchiveHost) archiveTimes.push_back(request.clockTime);
    // Three index requests and five pages.
    ASSERT_EQ(archiveTimes.size(), 8u);
    for (std::size_t index = 1; index < archiveTimes.size(); ++index)
        EXPECT_GE(archiveTimes[index] - archiveTimes[index - 1], std::chrono::seconds(4));
    // Without a key lookup the own App Store app is not connected; the competitor gets no
    // console status at all.
    EXPECT_EQ(db.historyStatuses(*puddle.id),
              (std::map<HistorySource, HistoryStatus>{
                  {HistorySource::appStoreSearch, HistoryStatus::notConnected()},
                  {HistorySource::archive, HistoryStatus::ready("2025-01-02")}}));
    // The one entry is the archive status.
    EXPECT_EQ(db.historyStatuses(*tally.id).size(), 1u);
}

TEST_F(HistoryJobRun, aBusyArchiveIsLeftAloneForTheRestOfTheRun)
{
    // Registering the same target again replaces the answer given in SetUp.
    server.on("GET", kJobArchiveHost,
              jobIndexTarget("apps.apple.com/us/app/puddle-weather-diary/id1234567890"),
              Answer::withStatus(429));
    EXPECT_EQ(runJob(), (HistoryReport{0, 0, 0}));

    EXPECT_EQ(archiveCheck(puddle)->status, HistoryStatus::failed("busy"));
    // After the 429 neither Puddle's second address nor Tally's index is asked for. Tally gets no
    // status, so it still counts as never checked and is not marked as failed for something it did
    // not cause.
    EXPECT_EQ(archiveRequests(), 1u);
    EXPECT_FALSE(archiveCheck(tally));
}

TEST_F(HistoryJobRun, aSpentBudgetLeavesTheAppReadingAndTheNextAppUnread)
{
    // Two pages use up the budget in the middle of Puddle's captures. What was read is kept, and
    // the reading status marks the app as unfinished.
    EXPECT_EQ(runJob(2), (HistoryReport{0, 0, 2}));
    EXPECT_EQ(archiveCheck(puddle)->status, HistoryStatus::reading());
    EXPECT_FALSE(archiveCheck(tally));

    // The next run starts with the app never checked.
    sleeper.advance(hours(24));
    // Tally has a single page, so a budget of one completes it and it becomes ready, with nothing
    // left over for Puddle.
    EXPECT_EQ(runJob(1), (HistoryReport{0, 0, 1}));
    EXPECT_EQ(archiveCheck(tally)->status, HistoryStatus::ready("2024-05-10"));
    EXPECT_EQ(archiveCheck(puddle)->status, HistoryStatus::reading());
}

TEST_F(HistoryJobRun, noBudgetMakesNoRequestAndChangesNoStatus)
{
    EXPECT_EQ(runJob(0), (HistoryReport{0, 0, 0}));
    // Not even the slug lookup is sent, though it goes to another host and costs no page.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(db.historyChecked(HistorySource::archive).empty());
}

// A stored status, its age when the run starts, and whether the run must read the archive again.
struct RecheckCase {
    const char* name;
    HistoryStatus status;
    seconds age;
    bool readAgain;
};

void PrintTo(const RecheckCase& c, std::ostream* out)
{
    *out << c.name;
}

class HistoryJobRecheck : public HistoryJobRun,
                          public ::testing::WithParamInterface<RecheckCase> {};

TEST_P(HistoryJobRecheck, readsACompleteOrEmptyArchiveAgainAfterSevenDays)
{
    const auto& c = GetParam();
    const auto decided = sleeper.now() - c.age;
    db.setHistoryStatus(*tally.id, HistorySource::archive, c.status, decided);
    // Puddle was just checked and found complete: only Tally is in question.
    db.setHistoryStatus(*puddle.id, HistorySource::archive, HistoryStatus::ready(std::nullopt),
                        sleeper.now());
    // Taken before the run because the waits move the clock on, while the status is stamped with
    // the time of the start.
    const auto runTime = sleeper.now();
    runJob();

    EXPECT_EQ(archiveRequests() > 0, c.readAgain);
    // An unchanged time shows that nothing was written, not merely that the same status was
    // written again.
    EXPECT_EQ(archiveCheck(tally)->at, c.readAgain ? runTime : decided);
}

// 604800 seconds are seven days. At exactly that age a ready archive is due, an hour earlier it is
// not. An archive without captures waits as well, whereas failed, reading and not connected are
// due at once, here after one minute.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryJobRecheck,
    ::testing::Values(
        RecheckCase{"readyAlmostAWeekAgo", HistoryStatus::ready("2024-05-10"),
                    seconds(604800 - 3600), false},
        RecheckCase{"readyAWeekAgo", HistoryStatus::ready("2024-05-10"), seconds(604800), true},
        RecheckCase{"noCapturesYesterday", HistoryStatus::noCaptures(), hours(24), false},
        RecheckCase{"failedJustNow", HistoryStatus::failed("busy"), seconds(60), true},
        RecheckCase{"readingJustNow", HistoryStatus::reading(), seconds(60), true},
        RecheckCase{"notConnectedJustNow", HistoryStatus::notConnected(), seconds(60), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HistoryJobRun, readsOneRowPerAppStoreIDAndNoDraft)
{
    // The iPad row shares Puddle's store ID, so both would lead to the same archived pages; the
    // iPhone row alone is read and gets the status.
    const auto iPad =
        db.upsert(jobTestApp(Store::iPad, "1234567890", "Puddle – Weather Diary", true));
    const auto draft = db.upsert(jobTestApp(Store::appStore, "draft-rainy", "Rainy", true));
    runJob();

    EXPECT_TRUE(archiveCheck(puddle));
    EXPECT_FALSE(archiveCheck(iPad));
    EXPECT_FALSE(archiveCheck(draft));
}

TEST_F(HistoryJobRun, anIPadRowHoldsItsIDWhenNoIPhoneRowIsTracked)
{
    // A database of its own, because the fixture's already has an iPhone row with this ID. With
    // that row absent, the iPad row comes before the Mac one.
    auto onlyTablets = TalliskDatabase::inMemory();
    const auto iPad = onlyTablets.upsert(jobTestApp(Store::iPad, "1234567890", "Puddle", true));
    const auto mac = onlyTablets.upsert(jobTestApp(Store::mac, "1234567890", "Puddle", true));
    HistoryJob(onlyTablets, transport, road.fetcher, sleeper, 60).run();

    const auto checked = onlyTablets.historyChecked(HistorySource::archive);
    EXPECT_TRUE(checked.contains(*iPad.id));
    EXPECT_FALSE(checked.contains(*mac.id));
}

TEST_F(HistoryJobRun, goingOfflineKeepsACompleteArchiveAndItsTime)
{
    // Replaces the transport handed to the job; the road's fetcher still reaches the loopback
    // server.
    NoNetworkTransport offline;
    // Eight days, one more than the recheck time, so that Puddle is due in spite of being ready.
    const auto aWeekAgo = sleeper.now() - hours(24 * 8);
    db.setHistoryStatus(*puddle.id, HistorySource::archive, HistoryStatus::ready("2025-01-02"),
                        aWeekAgo);
    db.setHistoryStatus(*tally.id, HistorySource::archive, HistoryStatus::failed("server(500)"),
                        aWeekAgo);
    // The slug is cached, so the one request is the archive's.
    db.setSetting("history.slug.1234567890", "puddle-weather-diary");
    // The offline failure of the first app stops the pass; the second is tried the next time.
    HistoryJob(db, offline, road.fetcher, sleeper, 60).run();
    // The old time is kept along with the status, so the archive is still due at the next run.
    EXPECT_EQ(archiveCheck(puddle), (HistoryCheck{HistoryStatus::ready("2025-01-02"), aWeekAgo}));
    // A fresh time takes Puddle out of the next pass, which makes Tally the app that meets the
    // missing network.
    db.setHistoryStatus(*puddle.id, HistorySource::archive, HistoryStatus::ready("2025-01-02"),
                        sleeper.now());
    const auto runTime = sleeper.now();
    HistoryJob(db, offline, road.fetcher, sleeper, 60).run();
    // Unlike a ready status, an earlier failure has nothing worth keeping: it is replaced by the
    // new reason and the new time.
    EXPECT_EQ(archiveCheck(tally), (HistoryCheck{HistoryStatus::failed("offline"), runTime}));
}

TEST_F(HistoryJobRun, aStoppedRunWritesNoStatus)
{
    std::stop_source stop;
    int waits = 0;
    // The stop comes while the first app's reading waits for its slot.
    sleeper.setOnSleep([&](testing::FakeSleeper::Seconds) {
        // The number counts the sleeps of the whole run. Adding or removing a wait earlier in the
        // job moves the point at which the stop arrives.
        if (++waits == 3) stop.request_stop();
    });
    runJob(60, stop.get_token());
    // The app that was being read is not left as reading either, so the next run finds it as if
    // this one had not taken place.
    EXPECT_TRUE(db.historyChecked(HistorySource::archive).empty());

    std::stop_source already;
    already.request_stop();
    // The run above has already sent requests, so the count is compared with its earlier value and
    // not with zero.
    const auto before = server.requests().size();
    EXPECT_EQ(runJob(60, already.get_token()), (HistoryReport{0, 0, 0}));
    EXPECT_EQ(server.requests().size(), before);
}

// The lookup host is a store host: the slug question takes its turn behind the host's other
// requests, is sent once however it fails, and not at all while the host's circuit is open.
TEST_F(HistoryJobRun, theSlugQuestionTravelsTheStoreRoadOnce)
{
    server.on("GET", "itunes.apple.com", "/lookup", Answer::withStatus(503));
    // Takes the host's current slot, so the lookup that follows has to wait for the next one.
    road.pacer.wait("itunes.apple.com");
    const auto before = sleeper.now();
    EXPECT_EQ(HistoryJob::slug(puddle, db, road.fetcher), std::nullopt);
    // A 503 is the kind of answer that invites a retry; one request shows that none is made.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_GE(server.requests().front().clockTime - before, HostPacer::defaultInterval);
    // The one sleep is the wait for the slot, with no pause before a second try.
    EXPECT_EQ(sleeper.sleeps().size(), 1u);

    road.breaker.recordBlock("itunes.apple.com");
    EXPECT_EQ(HistoryJob::slug(puddle, db, road.fetcher), std::nullopt);
    // With the circuit open the answer is again an empty slug, but this time without a request.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(HistoryJobRun, looksTheSlugUpOnceAndKeepsNoMissingOne)
{
    EXPECT_EQ(HistoryJob::slug(puddle, db, road.fetcher), "puddle-weather-diary");
    EXPECT_EQ(HistoryJob::slug(puddle, db, road.fetcher), "puddle-weather-diary");
    // The second call is answered from the stored setting.
    EXPECT_EQ(server.requests().size(), 1u);
    const auto lookup = server.requests().front();
    EXPECT_EQ(lookup.target, "/lookup?id=1234567890&country=us");
    // The lookup introduces itself with the same user agent as the archive requests.
    EXPECT_EQ(lookup.headers.at("user-agent"), ListingArchive::userAgent());

    const auto other = db.upsert(jobTestApp(Store::appStore, "77", "", false));
    server.on("GET", "itunes.apple.com", "/lookup", Answer::withStatus(404));
    EXPECT_EQ(HistoryJob::slug(other, db, road.fetcher), std::nullopt);
    EXPECT_EQ(HistoryJob::slug(other, db, road.fetcher), std::nullopt);
    // One request for Puddle and two for the other app: a lookup that fails is not remembered, so
    // each call asks again.
    EXPECT_EQ(server.requests().size(), 3u);
    EXPECT_FALSE(db.setting("history.slug.77"));
}

// The status text as stored, so that the stored form is what is checked.
std::string storedJobStatus(const TalliskDatabase& db, std::int64_t appID, std::string_view source)
{
    // Reads the column directly instead of through HistoryStatus, so a change of the stored JSON
    // fails here even if it could still be read back. Without a row the result is an empty string.
    // The parameters are numbered from 1.
    return db.read([&](Connection& c) {
        Statement s(c, "SELECT status FROM history_status WHERE app_id = ? AND source = ?");
        s.bind(1, appID);
        s.bind(2, source);
        return s.step() ? s.text("status") : std::string();
    });
}

// Adds a search row for 5 March, a day that the fixture covers without any. The fields follow the
// fixture's columns by position, so the empty one after the source type has to stay or the later
// values would move under the wrong headers.
std::string jobSegmentText()
{
    return testing::fixtureBytes("History/engagement.tsv") +
           "2024-03-05\tPuddle – Weather Diary\t1234567890\tImpression\tProduct page\t"
           "App Store search\t\tiPhone\tiOS 17.3\tUS\t80\t71\n";
}

// Serves the chain that the import walks: report requests, reports, instances, segments and at
// last the file. The database comes before the app stored in it, and the credentials lambda reads
// `key` when it is called.
class HistoryJobConsole : public ::testing::Test {
protected:
    testing::FakeConsole console;
    testing::FetchRoad road{console.transport, console.sleeper};
    ASCCredentials key = console.newKey("2X9R4HXF34");
    TalliskDatabase db = TalliskDatabase::inMemory();
    TrackedApp puddle =
        db.upsert(jobTestApp(Store::appStore, "1234567890", "Puddle – Weather Diary", true));
    HistoryJob::AppleCredentials credentials = [this](std::string_view) {
        return std::optional(key);
    };

    // One ongoing request whose engagement report has one instance of one segment.
    void SetUp() override
    {
        using testing::FakeConsole;
        // Attribute values are raw JSON text, so strings carry their own escaped quotes while
        // false stands bare. The snapshot request r-2 is listed as well, but its report page below
        // is empty, so the data comes through r-1.
        console.on("GET", "/v1/apps/1234567890/analyticsReportRequests",
                   {FakeConsole::json(FakeConsole::page(
                       {FakeConsole::resource(
                            "analyticsReportRequests", "r-1",
                            {{"accessType", "\"ONGOING\""}, {"stoppedDueToInactivity", "false"}}),
                        FakeConsole::resource("analyticsReportRequests", "r-2",
                                              {{"accessType", "\"ONE_TIME_SNAPSHOT\""},
                                               {"stoppedDueToInactivity", "false"}})}))});
        console.on("GET", "/v1/analyticsReportRequests/r-1/reports",
                   {FakeConsole::json(FakeConsole::page({FakeConsole::resource(
                       "analyticsReports", "rep-1",
                       {{"name", "\"App Store Discovery and Engagement Standard\""}})}))});
        console.on("GET", "/v1/analyticsReportRequests/r-2/reports",
                   {FakeConsole::json(FakeConsole::page(std::vector<std::string>{}))});
        console.on("GET", "/v1/analyticsReports/rep-1/instances",
                   {FakeConsole::json(FakeConsole::page({FakeConsole::resource(
                       "analyticsReportInstances", "inst-1",
                       {{"granularity", "\"DAILY\""}, {"processingDate", "\"2024-03-06\""}})}))});
        // The checksum is taken over the compressed bytes exactly as they are served, not over the
        // text inside, so it must be computed after the body is final.
        Answer file = Answer::text(RawArchive::gzip(jobSegmentText()));
        file.contentType = "application/octet-stream";
        console.server.on("GET", "reports.cdn.example", "/inst-1/part-1.gz", file);
        serveChecksum(AnalyticsReportsClient::md5(file.body));
    }

    // A separate step so that a test can register the segment again with another checksum. The
    // signature in the file's address is a query, which the path registered for the file leaves
    // out.
    void serveChecksum(const std::string& checksum)
    {
        using testing::FakeConsole;
        console.on(
            "GET", "/v1/analyticsReportInstances/inst-1/segments",
            {FakeConsole::json(FakeConsole::page({FakeConsole::resource(
                "analyticsReportSegments", "seg-1",
                {{"checksum", testing::jsonString(checksum)},
                 {"sizeInBytes", "512"},
                 {"url", "\"https://reports.cdn.example/inst-1/part-1.gz?sig=Qm9va3M\""}})}))});
    }

    // A page budget of 0 keeps the archive out of these runs, and the empty argument before it is
    // the Play account lookup. `credentials` is passed at the time of the call, so a test can
    // replace it beforehand.
    HistoryReport runJob(std::stop_token stop = {})
    {
        return HistoryJob(db, console.transport, road.fetcher, console.sleeper, credentials, {}, 0)
            .run(stop);
    }
};

TEST_F(HistoryJobConsole, checkedAnalyticsSegmentsMakeTheAppStoreSearchReady)
{
    // The first figure belongs to the App Store import; it stays 0 when the file is refused, as in
    // the next test.
    EXPECT_EQ(runJob(), (HistoryReport{1, 0, 0}));
    // The last day comes from the rows of the file, 5 March, and not from the instance's
    // processing date, 6 March.
    EXPECT_EQ(storedJobStatus(db, *puddle.id, "apple-search"),
              R"({"ready":{"lastDay":"2024-03-05"}})");
    EXPECT_EQ(db.searchTraffic(*puddle.id).size(), 2u);
}

TEST_F(HistoryJobConsole, aWrongChecksumRecordsADamagedFile)
{
    // Has the form of a checksum but does not match the bytes served.
    serveChecksum("d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(runJob(), (HistoryReport{0, 0, 0}));
    EXPECT_EQ(storedJobStatus(db, *puddle.id, "apple-search"),
              R"({"failed":{"_0":"damagedFile"}})");
    // The file can be unpacked and parsed, yet none of its rows may be stored once the checksum
    // fails.
    EXPECT_TRUE(db.searchTraffic(*puddle.id).empty());
}

TEST_F(HistoryJobConsole, aStopDuringTheImportWritesNoStatus)
{
    // A status that the run would replace if it wrote one; without it, an untouched row could not
    // be told from one never written.
    db.setHistoryStatus(*puddle.id, HistorySource::appStoreSearch, HistoryStatus::preparing(),
                        console.sleeper.now());
    std::stop_source stopping;
    // Requests the stop from inside the key lookup, when the run is already under way, and still
    // returns a key, so it is the stop and not a missing key that ends the import.
    credentials = [&](std::string_view) {
        stopping.request_stop();
        return std::optional(key);
    };
    runJob(stopping.get_token());
    EXPECT_EQ(storedJobStatus(db, *puddle.id, "apple-search"), R"({"preparing":{}})");
    // The instance is not marked as read, so a later run can still import it.
    EXPECT_FALSE(db.wasRead("apple-analytics", "inst-1"));
}

// `lookup` returns a key, returns nothing or throws; `stored` is the exact JSON expected in the
// status column afterwards.
struct JobLookupCase {
    const char* name;
    std::function<std::optional<ASCCredentials>()> lookup;
    std::string stored;
};

class HistoryJobKeyLookup : public HistoryJobConsole,
                            public ::testing::WithParamInterface<JobLookupCase> {};

TEST_P(HistoryJobKeyLookup, turnsAFailedKeyLookupIntoAStatus)
{
    // Starts from ready so that the offline case can show that the status is kept while the others
    // show that it is replaced.
    db.setHistoryStatus(*puddle.id, HistorySource::appStoreSearch,
                        HistoryStatus::ready("2024-03-01"), console.sleeper.now());
    credentials = [this](std::string_view) { return GetParam().lookup(); };
    runJob();
    EXPECT_EQ(storedJobStatus(db, *puddle.id, "apple-search"), GetParam().stored);
    // The lookup fails before the console is asked for anything.
    EXPECT_TRUE(console.log().empty());
}

// An unanswered lookup stores its reason as the failure, except that "offline" leaves the ready
// status alone. Any other exception, here a runtime_error, becomes "keychain" and its message is
// not stored. The server case needs the raw string delimiter "j" because its text contains a
// parenthesis followed by a quote, which would end a plain raw string.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryJobKeyLookup,
    ::testing::Values(
        JobLookupCase{
            "offlineKeepsReady",
            []() -> std::optional<ASCCredentials> { throw ASCAccounts::Unanswered("offline"); },
            R"({"ready":{"lastDay":"2024-03-01"}})"},
        JobLookupCase{
            "serverError",
            []() -> std::optional<ASCCredentials> { throw ASCAccounts::Unanswered("server(503)"); },
            R"j({"failed":{"_0":"server(503)"}})j"},
        // Every key refused outright: the key is at fault, not the keychain.
        JobLookupCase{"refusedKey",
                      []() -> std::optional<ASCCredentials> { throw ASCError::badCredentials(); },
                      R"({"failed":{"_0":"badCredentials"}})"},
        JobLookupCase{"lockedKeychain",
                      []() -> std::optional<ASCCredentials> {
                          throw std::runtime_error("the keyring is locked");
                      },
                      R"({"failed":{"_0":"keychain"}})"},
        JobLookupCase{"noKey", []() -> std::optional<ASCCredentials> { return std::nullopt; },
                      R"({"notConnected":{}})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HistoryJobPlay, readsTheReportsBucketOnlyWhenAnAccountAndABucketAreSet)
{
    testing::FakePlay play;
    testing::FetchRoad road{play.transport, play.sleeper};
    TalliskDatabase db = TalliskDatabase::inMemory();
    const auto tally =
        db.upsert(jobTestApp(Store::googlePlay, "com.example.tally", "Tally Counter", true));
    // A new job for each call, with no Apple credentials and no archive budget. The account is
    // present in all three runs, so the bucket setting is what makes the difference in the first
    // two.
    const auto run = [&] {
        return HistoryJob(
                   db, play.transport, road.fetcher, play.sleeper, {},
                   [] { return std::optional(testing::FakePlay::account()); }, 0)
            .run();
    };
    // The slashes of the object prefix are percent-encoded, and the whole target is compared with
    // the request below, so the order of the parameters matters.
    const std::string listTarget =
        "/storage/v1/b/pubsite_prod_rev_01234/o?prefix="
        "stats%2Fstore_performance%2Fstore_performance_com.example.tally_"
        "&fields=items(name,generation),nextPageToken";
    // The answers are given out in order, one to each listing: first the missing bucket, then a
    // listing without items.
    play.onStorage(
        "GET", listTarget,
        {testing::FakePlay::error(404, "The specified bucket does not exist.", "NOT_FOUND"),
         testing::FakePlay::json(R"({"kind":"storage#objects"})")});

    // An empty setting counts as no bucket, and the job stops before it asks even for a token.
    db.setSetting(HistoryJob::playBucketSetting, "");
    run();
    EXPECT_EQ(storedJobStatus(db, *tally.id, "play-listing"), R"({"notConnected":{}})");
    EXPECT_TRUE(play.server.requests().empty());

    db.setSetting(HistoryJob::playBucketSetting, "gs://pubsite_prod_rev_01234");
    run();
    EXPECT_EQ(storedJobStatus(db, *tally.id, "play-listing"),
              R"({"failed":{"_0":"bucketNotFound"}})");
    const auto requests = play.server.requests();
    // Signing in comes first, then the listing. The 404 is not tried again, which leaves the
    // second answer for the next run.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method + " " + requests[0].host + requests[0].target,
              "POST oauth2.googleapis.com/token");
    EXPECT_EQ(requests[1].method + " " + requests[1].host + requests[1].target,
              "GET storage.googleapis.com" + listTarget);

    run();
    // An empty listing is a success without a last day, and it replaces the earlier failure.
    EXPECT_EQ(storedJobStatus(db, *tally.id, "play-listing"), R"({"ready":{}})");
}

} // namespace
} // namespace tallisk
