#include "History/HistoryJob.h"
#include "History/ListingArchive.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Transport/URLError.h"

#include "Support/FakeSleeper.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stop_token>

namespace tallisk {
namespace {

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

std::string jobIndexTarget(std::string_view address)
{
    return "/cdx/search/cdx?url=" + ListingArchive::encode(address) +
           "&output=json&fl=timestamp,original,digest&filter=statuscode:200"
           "&collapse=timestamp:6";
}

class NoNetworkTransport final : public HTTPTransport {
public:
    HTTPResponse send(const HTTPRequest&, std::stop_token) override
    {
        throw URLError(URLError::Case::notConnectedToInternet);
    }
};

class HistoryJobRun : public ::testing::Test {
protected:
    testing::FakeSleeper sleeper;
    testing::LoopbackServer server;
    testing::LoopbackTransport transport{server};
    TalliskDatabase db = TalliskDatabase::inMemory();
    TrackedApp puddle =
        db.upsert(jobTestApp(Store::appStore, "1234567890", "Puddle – Weather Diary", true));
    TrackedApp tally =
        db.upsert(jobTestApp(Store::googlePlay, "com.tally.counter", "Tally Counter", false));

    void SetUp() override
    {
        server.setClock([this] { return sleeper.now(); });
        server.on("GET", "itunes.apple.com", "/lookup",
                  Answer::fixture("History/lookup-puddle.json"));
        server.on("GET", kJobArchiveHost,
                  jobIndexTarget("apps.apple.com/us/app/puddle-weather-diary/id1234567890"),
                  Answer::fixture("History/cdx-puddle-apps.json"));
        server.on("GET", kJobArchiveHost,
                  jobIndexTarget("itunes.apple.com/us/app/puddle-weather-diary/id1234567890?mt=8"),
                  Answer::fixture("History/cdx-puddle-itunes.json"));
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

    HistoryReport runJob(std::int64_t pages = 60, std::stop_token stop = {})
    {
        return HistoryJob(db, transport, sleeper, pages).run(stop);
    }

    std::optional<HistoryCheck> archiveCheck(const TrackedApp& app) const
    {
        const auto checked = db.historyChecked(HistorySource::archive);
        const auto found = checked.find(*app.id);
        return found == checked.end() ? std::nullopt : std::optional(found->second);
    }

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
    EXPECT_EQ(runJob(), (HistoryReport{0, 0, 4}));

    const auto start = testing::FakeSleeper::defaultStart();
    EXPECT_EQ(archiveCheck(puddle), (HistoryCheck{HistoryStatus::ready("2025-01-02"), start}));
    EXPECT_EQ(archiveCheck(tally), (HistoryCheck{HistoryStatus::ready("2024-05-10"), start}));
    EXPECT_EQ(db.setting("history.slug.1234567890"), "puddle-weather-diary");
    // The archive sees the run's requests spaced, from one app to the next as well.
    std::vector<std::chrono::system_clock::time_point> archiveTimes;
    for (const auto& request : server.requests())
        if (request.host == kJobArchiveHost) archiveTimes.push_back(request.clockTime);
    ASSERT_EQ(archiveTimes.size(), 8u);
    for (std::size_t index = 1; index < archiveTimes.size(); ++index)
        EXPECT_GE(archiveTimes[index] - archiveTimes[index - 1], std::chrono::seconds(4));
    // No console source is read: neither app gets a status for one.
    EXPECT_EQ(db.historyStatuses(*puddle.id).size(), 1u);
}

TEST_F(HistoryJobRun, aBusyArchiveIsLeftAloneForTheRestOfTheRun)
{
    server.on("GET", kJobArchiveHost,
              jobIndexTarget("apps.apple.com/us/app/puddle-weather-diary/id1234567890"),
              Answer::withStatus(429));
    EXPECT_EQ(runJob(), (HistoryReport{0, 0, 0}));

    EXPECT_EQ(archiveCheck(puddle)->status, HistoryStatus::failed("busy"));
    EXPECT_EQ(archiveRequests(), 1u);
    EXPECT_FALSE(archiveCheck(tally));
}

TEST_F(HistoryJobRun, aSpentBudgetLeavesTheAppReadingAndTheNextAppUnread)
{
    EXPECT_EQ(runJob(2), (HistoryReport{0, 0, 2}));
    EXPECT_EQ(archiveCheck(puddle)->status, HistoryStatus::reading());
    EXPECT_FALSE(archiveCheck(tally));

    // The next run starts with the app never checked.
    sleeper.advance(hours(24));
    EXPECT_EQ(runJob(1), (HistoryReport{0, 0, 1}));
    EXPECT_EQ(archiveCheck(tally)->status, HistoryStatus::ready("2024-05-10"));
    EXPECT_EQ(archiveCheck(puddle)->status, HistoryStatus::reading());
}

TEST_F(HistoryJobRun, noBudgetMakesNoRequestAndChangesNoStatus)
{
    EXPECT_EQ(runJob(0), (HistoryReport{0, 0, 0}));
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(db.historyChecked(HistorySource::archive).empty());
}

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
    const auto runTime = sleeper.now();
    runJob();

    EXPECT_EQ(archiveRequests() > 0, c.readAgain);
    EXPECT_EQ(archiveCheck(tally)->at, c.readAgain ? runTime : decided);
}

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
    auto onlyTablets = TalliskDatabase::inMemory();
    const auto iPad = onlyTablets.upsert(jobTestApp(Store::iPad, "1234567890", "Puddle", true));
    const auto mac = onlyTablets.upsert(jobTestApp(Store::mac, "1234567890", "Puddle", true));
    HistoryJob(onlyTablets, transport, sleeper, 60).run();

    const auto checked = onlyTablets.historyChecked(HistorySource::archive);
    EXPECT_TRUE(checked.contains(*iPad.id));
    EXPECT_FALSE(checked.contains(*mac.id));
}

TEST_F(HistoryJobRun, goingOfflineKeepsACompleteArchiveAndItsTime)
{
    NoNetworkTransport offline;
    const auto aWeekAgo = sleeper.now() - hours(24 * 8);
    db.setHistoryStatus(*puddle.id, HistorySource::archive, HistoryStatus::ready("2025-01-02"),
                        aWeekAgo);
    db.setHistoryStatus(*tally.id, HistorySource::archive, HistoryStatus::failed("server(500)"),
                        aWeekAgo);
    // The slug is cached, so the one request is the archive's.
    db.setSetting("history.slug.1234567890", "puddle-weather-diary");
    // The offline failure of the first app stops the pass; the second is tried the next time.
    HistoryJob(db, offline, sleeper, 60).run();
    EXPECT_EQ(archiveCheck(puddle), (HistoryCheck{HistoryStatus::ready("2025-01-02"), aWeekAgo}));
    db.setHistoryStatus(*puddle.id, HistorySource::archive, HistoryStatus::ready("2025-01-02"),
                        sleeper.now());
    const auto runTime = sleeper.now();
    HistoryJob(db, offline, sleeper, 60).run();
    EXPECT_EQ(archiveCheck(tally), (HistoryCheck{HistoryStatus::failed("offline"), runTime}));
}

TEST_F(HistoryJobRun, aStoppedRunWritesNoStatus)
{
    std::stop_source stop;
    int waits = 0;
    // The stop comes while the first app's reading waits for its slot.
    sleeper.setOnSleep([&](testing::FakeSleeper::Seconds) {
        if (++waits == 3) stop.request_stop();
    });
    runJob(60, stop.get_token());
    EXPECT_TRUE(db.historyChecked(HistorySource::archive).empty());

    std::stop_source already;
    already.request_stop();
    const auto before = server.requests().size();
    EXPECT_EQ(runJob(60, already.get_token()), (HistoryReport{0, 0, 0}));
    EXPECT_EQ(server.requests().size(), before);
}

TEST_F(HistoryJobRun, looksTheSlugUpOnceAndKeepsNoMissingOne)
{
    EXPECT_EQ(HistoryJob::slug(puddle, db, transport), "puddle-weather-diary");
    EXPECT_EQ(HistoryJob::slug(puddle, db, transport), "puddle-weather-diary");
    EXPECT_EQ(server.requests().size(), 1u);
    const auto lookup = server.requests().front();
    EXPECT_EQ(lookup.target, "/lookup?id=1234567890&country=us");
    EXPECT_EQ(lookup.headers.at("user-agent"), ListingArchive::userAgent());

    const auto other = db.upsert(jobTestApp(Store::appStore, "77", "", false));
    server.on("GET", "itunes.apple.com", "/lookup", Answer::withStatus(404));
    EXPECT_EQ(HistoryJob::slug(other, db, transport), std::nullopt);
    EXPECT_EQ(HistoryJob::slug(other, db, transport), std::nullopt);
    EXPECT_EQ(server.requests().size(), 3u);
    EXPECT_FALSE(db.setting("history.slug.77"));
}

} // namespace
} // namespace tallisk
