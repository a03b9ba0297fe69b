/*
 * Runs the import of archived store pages against a scripted loopback server and an in-memory
 * database. The fixture scripts the index answers and four captures, runs an import, then reads
 * back what was requested, kept and marked. One fake sleeper both takes the waits of the import
 * and gives the server its clock, so the pacing shows in the request times. Tests without the
 * fixture cover the address and slug functions and a transport that fails on each send.
 */
#include "History/ListingArchive.h"
#include "Records/ArchiveProgress.h"
#include "Records/ArchivedChange.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Transport/URLError.h"

#include "Support/FakeSleeper.h"
#include "Support/Fixtures.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stop_token>

namespace tallisk {
namespace {

TrackedApp archiveTestApp(Store store, std::string storeID, std::string name, bool isMine)
{
    // The id stays unset here. An app gets one from upsert, and a test below uses the unset id on
    // purpose.
    TrackedApp app;
    app.store = store;
    app.storeID = std::move(storeID);
    app.name = std::move(name);
    app.isMine = isMine;
    return app;
}

using testing::fixtureBytes;
using Answer = testing::LoopbackServer::Answer;

constexpr const char* kArchiveHost = "web.archive.org";
constexpr const char* kPuddlePage = "/us/app/puddle-weather-diary/id1234567890";
// The capture paths of the two index fixtures, one a month, earlier address first.
constexpr const char* kPuddle2014 =
    "/web/20140607101112id_/http://itunes.apple.com/us/app/puddle-weather-diary/id1234567890";
// The id_ after the timestamp asks the Wayback Machine for the page as it was captured, without
// the archive's own changes.
constexpr const char* kPuddle2021 =
    "/web/20210304112233id_/https://apps.apple.com/us/app/puddle-weather-diary/id1234567890";
constexpr const char* kPuddle2023 =
    "/web/20230815194501id_/https://apps.apple.com/us/app/puddle-weather-diary/id1234567890";
constexpr const char* kPuddle2025 =
    "/web/20250102030405id_/https://apps.apple.com/us/app/puddle-weather-diary/id1234567890";

// A transport that has no network at all.
class OfflineArchiveTransport final : public HTTPTransport {
public:
    HTTPResponse send(const HTTPRequest&, std::stop_token) override
    {
        // Counted before the throw, so that a test can tell one failed attempt from a retry or
        // from no attempt.
        ++calls;
        throw URLError(URLError::Case::notConnectedToInternet);
    }
    int calls = 0;
};

class ListingArchiveRun : public ::testing::Test {
protected:
    // The order of these members matters, as they are initialised from top to bottom: transport
    // takes server, and puddle is the result of an upsert into db. The id that upsert gives is
    // what the helpers below dereference.
    testing::FakeSleeper sleeper;
    testing::LoopbackServer server;
    testing::LoopbackTransport transport{server};
    TalliskDatabase db = TalliskDatabase::inMemory();
    TrackedApp puddle =
        db.upsert(archiveTestApp(Store::appStore, "1234567890", "Puddle – Weather Diary", true));

    void SetUp() override
    {
        // Requests are stamped with the sleeper's time. Without this the gaps between requests
        // could not be compared with the waits the import asked for.
        server.setClock([this] { return sleeper.now(); });
        // The index is asked for each address in turn, on each import: the same path, told
        // apart by the query.
        const auto apps = Answer::fixture("History/cdx-puddle-apps.json");
        const auto itunes = Answer::fixture("History/cdx-puddle-itunes.json");
        // Four answers cover two imports of two index requests each, in the order in which the
        // import asks for the addresses.
        server.on("GET", kArchiveHost, "/cdx/search/cdx", {apps, itunes, apps, itunes});
        server.on("GET", kArchiveHost, kPuddle2014, Answer::fixture("History/itunes-2014.html"));
        server.on("GET", kArchiveHost, kPuddle2021, Answer::fixture("History/appstore-2020.html"));
        server.on("GET", kArchiveHost, kPuddle2023,
                  Answer::fixture("History/appstore-2025-fr.html"));
        server.on("GET", kArchiveHost, kPuddle2025, Answer::fixture("History/appstore-2025.html"));
    }

    ArchiveImport importPuddle(std::int64_t pages, const ListingArchive::Progress& progress = {},
                               std::stop_token stop = {})
    {
        // A new archive object for each call means that a second import knows of the first through
        // the database alone. The function passed last returns the same 0.5 each time; with it the
        // retry test finds waits of exactly 10 and 30 seconds.
        ListingArchive archive(transport, sleeper, [] { return 0.5; });
        return archive.importHistory(puddle, "puddle-weather-diary", db, pages, progress, stop);
    }

    std::vector<std::string> requestedPaths() const
    {
        // The path leaves out the query, so both index requests show up as the same
        // "/cdx/search/cdx". Tests that care about the address look at target instead.
        std::vector<std::string> paths;
        for (const auto& request : server.requests())
            paths.push_back(request.path);
        return paths;
    }

    std::vector<std::string> keptCaptures()
    {
        return db.read([&](Connection& c) {
            // Timestamps have fourteen digits from year down to second, so sorting them also sorts
            // by time. Parameters count from 1 and columns from 0. The texts are copied out before
            // the statement ends.
            Statement s(c, "SELECT captured_at FROM archived_listing WHERE app_id = ? "
                           "ORDER BY captured_at");
            s.bind(1, *puddle.id);
            std::vector<std::string> kept;
            while (s.step())
                kept.push_back(s.text(0));
            return kept;
        });
    }

    bool marked(std::string_view timestamp) const
    {
        // A mark is kept under the app's id, a colon and the timestamp: for app 1 the key would be
        // "1:20230815194501". It is separate from the kept listing, so a page can be marked as
        // examined without being kept.
        return db.wasRead("wayback", std::to_string(*puddle.id) + ":" + std::string(timestamp));
    }
};

TEST(ListingArchiveAddresses, followTheStoreAndTheSlug)
{
    const auto play = archiveTestApp(Store::googlePlay, "com.tally.counter", "Tally", false);
    const auto mac = archiveTestApp(Store::mac, "42", "Puddle", false);
    EXPECT_EQ(ListingArchive::addresses(play, "ignored"),
              std::vector<std::string>{"play.google.com/store/apps/details?id=com.tally.counter"});
    EXPECT_EQ(ListingArchive::addresses(mac, "puddle"),
              (std::vector<std::string>{"apps.apple.com/us/app/puddle/id42",
                                        "itunes.apple.com/us/app/puddle/id42?mt=8"}));
    EXPECT_EQ(ListingArchive::addresses(mac, ""),
              std::vector<std::string>{"apps.apple.com/us/app/id42"});
    EXPECT_EQ(ListingArchive::addresses(mac, std::nullopt),
              std::vector<std::string>{"apps.apple.com/us/app/id42"});
    // Slashes, dots and the tilde stay as they are, while ?, = and & are escaped. A letter beyond
    // ASCII is escaped byte by byte in UTF-8, so é becomes %C3%A9.
    EXPECT_EQ(ListingArchive::encode("play.google.com/store/apps/details?id=a.b&x=é~"),
              "play.google.com/store/apps/details%3Fid%3Da.b%26x%3D%C3%A9~");
}

struct SlugCase {
    const char* name;
    std::string lookup;
    std::optional<std::string> slug;
};

// GoogleTest finds this function by argument type and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const SlugCase& c, std::ostream* out)
{
    *out << c.name;
}

std::string lookupWithView(std::string_view view)
{
    // The address is put into the JSON unescaped, so callers must pass one without quotes or
    // backslashes.
    return R"({"resultCount":1,"results":[{"trackId":1,"trackViewUrl":")" + std::string(view) +
           R"("}]})";
}

class ListingArchiveSlug : public ::testing::TestWithParam<SlugCase> {};

// An ID segment is "id" followed by digits. In /us/app/idle-farm/id42 the segment idle-farm is
// passed over as an ID and then becomes the slug. In /us/app/id42 the segment before the ID is
// "app", which gives no slug. Answers that are not JSON or lack a text address give none as well,
// not an error.
TEST_P(ListingArchiveSlug, isTheSegmentBeforeTheIDSegment)
{
    EXPECT_EQ(ListingArchive::slug(GetParam().lookup), GetParam().slug);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListingArchiveSlug,
    ::testing::Values(
        SlugCase{"storeAnswer", fixtureBytes("History/lookup-puddle.json"), "puddle-weather-diary"},
        SlugCase{"noSlugBeforeTheID", lookupWithView("https://apps.apple.com/us/app/id42?uo=4"),
                 std::nullopt},
        SlugCase{"idWithLettersPassedOver",
                 lookupWithView("https://apps.apple.com/us/app/idle-farm/id42"), "idle-farm"},
        SlugCase{"noIDSegment", lookupWithView("https://apps.apple.com/us/app/puddle"),
                 std::nullopt},
        SlugCase{"noResults", R"({"resultCount":0,"results":[]})", std::nullopt},
        SlugCase{"viewNotText", R"({"results":[{"trackViewUrl":42}]})", std::nullopt},
        SlugCase{"notJSON", "<html>busy</html>", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows a whole import: two index requests, then four captures from the oldest to the newest. Of
// the counts expected, 3 are pages read, 0 unreadable pages and 1 a page passed over for its
// language.
TEST_F(ListingArchiveRun, readsOneCaptureAMonthPacedAndKeepsWhatItRead)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> told;
    const auto outcome = importPuddle(
        60, [&](std::int64_t examined, std::int64_t total) { told.emplace_back(examined, total); });

    // The 2023 capture is a French page: examined, marked, not read.
    EXPECT_EQ(outcome, ArchiveImport::imported(3, 0, 1));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 6u);
    // The filter leaves out captures that were not answered with 200. Collapsing on the first six
    // digits of the timestamp, year and month, leaves one capture a month.
    EXPECT_EQ(requests[0].target,
              "/cdx/search/cdx?url=apps.apple.com/us/app/puddle-weather-diary/id1234567890"
              "&output=json&fl=timestamp,original,digest&filter=statuscode:200"
              "&collapse=timestamp:6");
    EXPECT_EQ(requests[1].target,
              "/cdx/search/cdx?url=itunes.apple.com/us/app/puddle-weather-diary/"
              "id1234567890%3Fmt%3D8&output=json&fl=timestamp,original,digest"
              "&filter=statuscode:200&collapse=timestamp:6");
    // March 2021 comes from the App Store address, whose first listed capture wins.
    EXPECT_EQ(requestedPaths(),
              (std::vector<std::string>{"/cdx/search/cdx", "/cdx/search/cdx", kPuddle2014,
                                        kPuddle2021, kPuddle2023, kPuddle2025}));
    // The query of the captured address goes along with the request, although the server's script
    // is matched by the path without it.
    EXPECT_EQ(requests[2].target, std::string(kPuddle2014) + "?mt=8");
    // Starts at 1, because the first request has none before it to keep a distance from.
    for (std::size_t index = 1; index < requests.size(); ++index)
        EXPECT_GE(requests[index].clockTime - requests[index - 1].clockTime,
                  std::chrono::milliseconds(4000))
            << "request " << index;
    EXPECT_EQ(requests[0].headers.at("user-agent"), ListingArchive::userAgent());
    // The size limit has to be on the index requests as well as on the captures, so the whole list
    // of sent requests is checked.
    for (const auto& sent : transport.sent())
        EXPECT_EQ(sent.maxBodyBytes, ListingArchive::maxAnswerBytes) << sent.url;

    EXPECT_EQ(db.setting("history.archive.total." + std::to_string(*puddle.id)), "4");
    EXPECT_EQ(keptCaptures(),
              (std::vector<std::string>{"20140607101112", "20210304112233", "20250102030405"}));
    // The French page is missing from the kept captures above but marked all the same, which keeps
    // the next import from fetching it again.
    EXPECT_TRUE(marked("20230815194501"));
    EXPECT_EQ(db.archiveProgress(*puddle.id), (ArchiveProgress{4, 4}));
    // Progress is told once before the first capture, with nothing examined, and once after each
    // capture, also after the one that was not read.
    EXPECT_EQ(told, (std::vector<std::pair<std::int64_t, std::int64_t>>{
                        {0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}));
    const auto changes = db.listingTimeline(*puddle.id);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.front().old, "Puddle & Rain - Weather Diary");
    EXPECT_EQ(changes.front().value, "Puddle – Weather Diary");
}

// The marks spare the captures, not the index: the second import asks both addresses again and
// finds its four captures already examined. Progress is therefore told a single time, as 4 of 4.
TEST_F(ListingArchiveRun, fetchesNoCaptureTwice)
{
    importPuddle(60);
    const auto before = server.requests().size();
    std::vector<std::pair<std::int64_t, std::int64_t>> told;
    const auto again = importPuddle(
        60, [&](std::int64_t examined, std::int64_t total) { told.emplace_back(examined, total); });

    EXPECT_EQ(again, ArchiveImport::imported(0, 0, 0));
    EXPECT_EQ(server.requests().size(), before + 2) << "the two index queries only";
    EXPECT_EQ(told, (std::vector<std::pair<std::int64_t, std::int64_t>>{{4, 4}}));
}

// The budget counts captures and not index requests. With 2 pages the captures of 2014 and 2021
// are examined and 4 - 2 = 2 are left for a later import.
TEST_F(ListingArchiveRun, stopsAtItsPageBudgetLeavingTheRestUnmarked)
{
    EXPECT_EQ(importPuddle(2), ArchiveImport::imported(2, 0, 0));
    EXPECT_TRUE(marked("20210304112233"));
    EXPECT_FALSE(marked("20230815194501"));
    const auto progress = db.archiveProgress(*puddle.id);
    EXPECT_EQ(progress, (ArchiveProgress{2, 4}));
    EXPECT_EQ(progress.left(), 2);

    // A budget of zero is no failure, and the progress of the earlier import stands.
    EXPECT_EQ(importPuddle(0), ArchiveImport::imported(0, 0, 0));
    EXPECT_EQ(db.archiveProgress(*puddle.id), (ArchiveProgress{2, 4}));
}

TEST_F(ListingArchiveRun, retriesAServerFailureAfterTenAndThirtySecondsThenFails)
{
    // Takes the place of the page that SetUp scripted for this path. The 2014 capture comes first
    // and still succeeds, so its mark must survive the failure that follows.
    server.on("GET", kArchiveHost, kPuddle2021, Answer::withStatus(503));
    const auto outcome = importPuddle(60);

    EXPECT_EQ(outcome, ArchiveImport::failed(ArchiveImport::Failure::server(503)));
    EXPECT_EQ(outcome.failure->name(), "server(503)");
    EXPECT_TRUE(marked("20140607101112"));
    EXPECT_FALSE(marked("20210304112233"));
    const auto paths = requestedPaths();
    // The first attempt and two retries make three. The capture stays unmarked, so a later import
    // can try it again.
    EXPECT_EQ(std::count(paths.begin(), paths.end(), kPuddle2021), 3);
    const auto sleeps = sleeper.sleeps();
    // The two waits are searched for, not compared as a list, because the sleeper also records the
    // waits that pace the requests.
    EXPECT_NE(std::find(sleeps.begin(), sleeps.end(), testing::FakeSleeper::Seconds{10.0}),
              sleeps.end());
    EXPECT_NE(std::find(sleeps.begin(), sleeps.end(), testing::FakeSleeper::Seconds{30.0}),
              sleeps.end());
}

// Unlike a 503, a 429 is not retried: one request is sent and the second address is not asked. The
// total stays unset because no index was read.
TEST_F(ListingArchiveRun, givesUpAtOnceWhenTheArchiveIsBusy)
{
    server.on("GET", kArchiveHost, "/cdx/search/cdx", Answer::withStatus(429));
    const auto outcome = importPuddle(60);

    EXPECT_EQ(outcome, ArchiveImport::failed(ArchiveImport::Failure::busy()));
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_FALSE(db.setting("history.archive.total." + std::to_string(*puddle.id)));
}

// A 404 for one capture does not end the import. It adds one to the unreadable count, and the mark
// settles the capture for good.
TEST_F(ListingArchiveRun, examinesAVanishedCaptureAsAnUnreadablePage)
{
    server.on("GET", kArchiveHost, kPuddle2025, Answer::withStatus(404));
    EXPECT_EQ(importPuddle(60), ArchiveImport::imported(2, 1, 1));
    EXPECT_TRUE(marked("20250102030405"));
}

// An empty array and a header row alone both mean that there are no captures, and no total is
// stored. A row with a number in place of the address makes the whole index unreadable, and the
// import fails.
TEST_F(ListingArchiveRun, tellsAnIndexWithoutCapturesFromAnUnreadableOne)
{
    server.on("GET", kArchiveHost, "/cdx/search/cdx",
              {Answer::text("[]"), Answer::text(R"([["timestamp","original","digest"]])")});
    EXPECT_EQ(importPuddle(60), ArchiveImport::none());
    EXPECT_FALSE(db.setting("history.archive.total." + std::to_string(*puddle.id)));

    server.on("GET", kArchiveHost, "/cdx/search/cdx",
              Answer::text(R"([["timestamp","original"],["20240101000000",7]])"));
    EXPECT_EQ(importPuddle(60), ArchiveImport::failed(ArchiveImport::Failure::unreadable()));
}

// The first row is dropped as the header although it looks like a capture. Then follow a row
// without an address, a timestamp of four digits and one with text after its fourteen digits; a
// timestamp becomes part of the request path, so it must be digits alone. The last row remains.
// Both addresses get this same answer, yet the capture is imported once.
TEST_F(ListingArchiveRun, skipsShortOrUndatedIndexRowsAndTheHeaderRowWhateverItHolds)
{
    server.on("GET", kArchiveHost, "/cdx/search/cdx",
              Answer::text(R"([["20250102030405","https://apps.apple.com/us/app/)"
                           R"(puddle-weather-diary/id1234567890","X"],["20210304112233"],)"
                           R"(["2022","https://apps.apple.com/us/app/puddle/id1234567890"],)"
                           R"(["20230304112233/../../x","https://apps.apple.com/us/app/)"
                           R"(puddle-weather-diary/id1234567890"],)"
                           R"(["20210304112233","https://apps.apple.com/us/app/)"
                           R"(puddle-weather-diary/id1234567890"]])"));
    EXPECT_EQ(importPuddle(60), ArchiveImport::imported(1, 0, 0));
    EXPECT_EQ(keptCaptures(), std::vector<std::string>{"20210304112233"});
}

// A stop is not reported as a failure. Both index answers have arrived by then, which makes two
// requests, and no capture has been examined, so the counts are zero.
TEST_F(ListingArchiveRun, endsWithTheCountsReachedWhenStopped)
{
    std::stop_source stop;
    // The first request goes at once, each later one waits for its slot: the stop comes during
    // the wait before the first capture.
    int waits = 0;
    sleeper.setOnSleep([&](testing::FakeSleeper::Seconds) {
        if (++waits == 2) stop.request_stop();
    });
    const auto outcome = importPuddle(60, {}, stop.get_token());

    EXPECT_EQ(outcome, ArchiveImport::imported(0, 0, 0));
    EXPECT_EQ(server.requests().size(), 2u);
}

// The Play app has one address and a lost network is not retried, so one call is made. The second
// app never went through upsert and has no id: the import fails before it sends anything, and the
// call count stays at 1.
TEST(ListingArchiveFailures, noNetworkIsOfflineAndNoAppIDIsUnreadable)
{
    OfflineArchiveTransport offline;
    testing::FakeSleeper sleeper;
    auto db = TalliskDatabase::inMemory();
    const auto app = db.upsert(archiveTestApp(Store::googlePlay, "com.x", "", false));
    ListingArchive archive(offline, sleeper);

    EXPECT_EQ(archive.importHistory(app, std::nullopt, db, 60),
              ArchiveImport::failed(ArchiveImport::Failure::offline()));
    EXPECT_EQ(offline.calls, 1);
    EXPECT_EQ(archive.importHistory(archiveTestApp(Store::googlePlay, "com.x", "", false),
                                    std::nullopt, db, 60),
              ArchiveImport::failed(ArchiveImport::Failure::unreadable()));
    EXPECT_EQ(offline.calls, 1);
}

} // namespace
} // namespace tallisk
