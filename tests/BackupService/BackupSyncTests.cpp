/*
 * Runs BackupSync against local servers and checks what it sends, keeps, records and logs. Lists
 * of results wait in a queue and go out in batches of 500; most failure tests seed 1200 of them,
 * so a batch that fails in the middle has one before it and one after it. Whether that batch is
 * dropped, put back or given up depends on how the service's answer failed. Other tests cover the
 * plan, the report of a measured day, and the reading of missed days and of longer history, whose
 * progress is kept in database settings so that work isn't repeated. The last one connects the
 * sync to a real run through its hooks.
 */
#include "BackupService/BackupSync.h"

#include "BackupService/BackupKit.h"
#include "StoreAccess/Transport/URLError.h"
#include "Support/UnansweringServer.h"
#include "Records/RunTrigger.h"
#include "Records/Market.h"
#include "Records/SearchPage.h"
#include "Storage/TalliskDatabase.h"
#include "Support/LogCapture.h"
#include "Support/RunKit.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackServer;

const Day kSyncDay{2026, 3, 9};
// 08:00 UTC is 09:00 in Paris on that date, so the moment falls on kSyncDay in both time zones
// used here.
const auto kSyncMorning = std::chrono::sys_days{std::chrono::year{2026} / 3 / 9} + 8h;

// A sync through `transport` to the service at `baseURL`, with the user's switch on.
BackupSync switchedOnSync(HTTPTransport& transport, std::string baseURL)
{
    // The callers declare the transport before the sync, so it outlives the sync that works
    // through it.
    return BackupSync(BackupClient([] { return std::string(testing::kBackupKitToken); },
                                   std::string(testing::kBackupKitMachine), transport,
                                   std::string(testing::kBackupKitVersion), std::move(baseURL)),
                      "UTC", [] { return true; });
}

// A sync over the loopback service, a database with one app tracked on one App Store phrase and
// the user's switch.
struct BackupSyncWorld {
    // The members are built in this order and each needs those above it: the scenario writes to
    // the database, the app comes from the scenario, and the sync takes its client from the kit
    // and its switch from `enabled`. Reordering them would use a member before it exists.
    testing::BackupKit kit;
    TalliskDatabase db = TalliskDatabase::inMemory();
    testing::RunScenario scenario{db};
    TrackedApp app = scenario.ownApp(Store::appStore, "333", "Own");
    std::shared_ptr<std::atomic<bool>> enabled = std::make_shared<std::atomic<bool>>(true);
    // The lambda holds its own copy of the shared pointer, so a test that flips the switch later
    // changes what the sync reads on its next look.
    BackupSync sync{kit.client(), "Europe/Paris", [on = enabled] { return on->load(); }};

    // This one phrase makes the plan's fingerprint "appStore|us|en|photo editor", which the plan
    // tests compare with.
    BackupSyncWorld() { trackPhrase("photo editor"); }

    // By default the phrase has been tracked for 30 days, since 7 February 2026, so kSyncDay and
    // the days shortly before it count as tracked.
    Phrase trackPhrase(std::string_view text, Day since = kSyncDay.adding(-30))
    {
        const auto phrase = scenario.phrase(text, Market::appStore("us", "en"));
        scenario.track(app, phrase, since);
        return phrase;
    }
};

// The terms are numbered from t0, so the term at the front of a batch or of the queue tells where
// in the seeded lists it began. The ids stay empty, which is still a well-formed result.
std::vector<BackupResult> backupSyncLists(std::size_t count)
{
    std::vector<BackupResult> lists;
    for (std::size_t i = 0; i < count; ++i) {
        BackupResult result;
        result.store = "appStore";
        result.term = "t" + std::to_string(i);
        result.country = "us";
        result.language = "en";
        result.measuredAt = kSyncMorning;
        lists.push_back(std::move(result));
    }
    return lists;
}

// Counts the quoted key instead of parsing the body. That works because each list has one such key
// and the seeded terms never contain the quoted word.
std::size_t backupListsIn(const std::string& body)
{
    std::size_t count = 0;
    for (auto at = body.find("\"term\""); at != std::string::npos;
         at = body.find("\"term\"", at + 1))
        ++count;
    return count;
}

TEST(BackupSync, aBatchRefusedForGoodIsDroppedAndTheNextOneStillGoes)
{
    BackupSyncWorld world;
    testing::LogCapture log;
    // The answers are used in order, one for each batch. A 422 means that the service will never
    // take this batch, so keeping it would only have it refused again.
    world.kit.server.on("POST", "*", "/v1/backup/contribute",
                        {LoopbackServer::Answer::withStatus(200),
                         LoopbackServer::Answer::text("bad list", 422),
                         LoopbackServer::Answer::withStatus(200)});
    world.sync.contributions().putBack(backupSyncLists(1200));

    world.sync.share();

    const auto sent = world.kit.requestsTo("contribute");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(backupListsIn(sent[0].body), 500u);
    EXPECT_EQ(backupListsIn(sent[1].body), 500u);
    EXPECT_EQ(backupListsIn(sent[2].body), 200u);
    // The third batch starts at t1000: the 500 refused lists, t500 to t999, neither come back nor
    // hold up those behind them.
    EXPECT_NE(sent[2].body.find("\"t1000\""), std::string::npos);
    EXPECT_EQ(world.sync.contributions().size(), 0u);
    EXPECT_EQ(log.lines(), "Backup: 500 results dropped: the backup service refused (error 422)\n");
}

TEST(BackupSync, aPassingFailurePutsTheUnsentListsBackAndIsThrown)
{
    // Unlike 422, these statuses can pass: a server error, a token that isn't accepted now, too
    // many requests. The service has plainly not taken the batch, so sending it later can't count
    // it twice.
    for (const int status : {500, 401, 429}) {
        BackupSyncWorld world;
        world.kit.server.on(
            "POST", "*", "/v1/backup/contribute",
            {LoopbackServer::Answer::withStatus(200), LoopbackServer::Answer::withStatus(status)});
        world.sync.contributions().putBack(backupSyncLists(1200));

        EXPECT_THROW(world.sync.share(), BackupFailure) << status;

        // The third batch isn't tried after the second fails. 1200 lists less the 500 accepted
        // leave 700, the failed batch first, so the queue keeps its order.
        EXPECT_EQ(world.kit.requestsTo("contribute").size(), 2u);
        const auto back = world.sync.contributions().drain();
        ASSERT_EQ(back.size(), 700u);
        EXPECT_EQ(back.front().term, "t500");
    }
}

TEST(BackupSync, keepQueuesSharedStoresUpToTheirCapsWhileOn)
{
    BackupSyncWorld world;
    std::vector<std::string> ids;
    for (int i = 1; i <= 300; ++i)
        ids.push_back(std::to_string(i));
    SearchPage page;
    page.ids = ids;
    page.totalCount = 300;
    page.spellCorrection = "fix";

    // The five calls made while the switch is on leave two lists. The App Store page is cut from
    // 300 ids to 250 and the Google Play one to 30, while the total stays 300, as it tells how
    // many the store found and not how many are kept. iPad, Mac and the empty term aren't queued.
    world.sync.keep(Market::appStore("us", "en"), "a", 0, page, kSyncMorning);
    world.sync.keep(Market::googlePlay("us", "en"), "a", 1, page, kSyncMorning);
    world.sync.keep(Market::on(Store::iPad, "us", "en"), "a", 0, page, kSyncMorning);
    world.sync.keep(Market::on(Store::mac, "us", "en"), "a", 0, page, kSyncMorning);
    world.sync.keep(Market(Store::appStore, "us", "en", std::nullopt), "", 0, page, kSyncMorning);
    *world.enabled = false;
    world.sync.keep(Market::appStore("us", "en"), "b", 0, page, kSyncMorning);

    // Switching off stops new lists from being added but doesn't clear those already waiting: "b"
    // is missing and the first two are still there.
    const auto queued = world.sync.contributions().drain();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].store, "appStore");
    EXPECT_EQ(queued[0].ids.size(), 250u);
    EXPECT_EQ(queued[0].total, 300);
    EXPECT_EQ(queued[0].corrected, "fix");
    EXPECT_EQ(queued[1].store, "googlePlay");
    EXPECT_EQ(queued[1].ids.size(), 30u);
    EXPECT_EQ(queued[1].sample, 1);
}

TEST(BackupSync, theQueueKeepsTheNewestFiveThousand)
{
    Contributions queue;
    queue.putBack(backupSyncLists(4800));
    auto older = backupSyncLists(600);
    for (auto& list : older)
        list.term = "old" + list.term;
    // Lists put back go in front of the waiting ones, because they are older. 600 and 4800 make
    // 5400, so the oldest 400 are dropped from the front and the queue then runs from oldt400 to
    // t4799.
    queue.putBack(older);
    const auto kept = queue.drain();
    ASSERT_EQ(kept.size(), 5000u);
    EXPECT_EQ(kept.front().term, "oldt400");
    EXPECT_EQ(kept.back().term, "t4799");

    const auto market = Market::appStore("us", "en");
    // The loop adds 5001 lists to the queue that drain() has just emptied. The cap holds for add()
    // as well: q0 falls out and q1 becomes the oldest.
    for (int i = 0; i <= 5000; ++i)
        queue.add(market, "q" + std::to_string(i), 0, SearchPage{}, kSyncMorning);
    const auto added = queue.drain();
    ASSERT_EQ(added.size(), 5000u);
    EXPECT_EQ(added.front().term, "q1");
}

TEST(BackupSync, missedDaysAreReadForThePlanAndRecorded)
{
    BackupSyncWorld world;
    testing::LogCapture log;
    world.kit.server.on(
        "GET", "*", "/v1/backup/results",
        LoopbackServer::Answer::text(
            R"({"results":[{"store":"appStore","term":"photo editor","country":"us",)"
            R"("language":"en","measuredAt":"2026-03-09T08:00:00Z","sample":0,"ids":["333"]}]})"));

    // The days come newest first and leave a gap on 8 March. One request covers them from the
    // earliest to the latest, so the order of the input doesn't matter and the service isn't asked
    // once per day.
    const auto count = world.sync.takeMissed({kSyncDay, kSyncDay.adding(-2)}, world.db.trackings(),
                                             world.db, Calendar::utc());

    // Counts the results taken back and not the days asked for: two days were missed, and the
    // answer held one list.
    EXPECT_EQ(count, 1);
    const auto requests = world.kit.requestsTo("results");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target,
              "/v1/backup/results?machine=" + std::string(testing::kBackupKitMachine) +
                  "&from=2026-03-07&to=2026-03-09");
    EXPECT_EQ(log.lines(), "Backup: 1 results of 2 missed days taken back\n");
    EXPECT_EQ(world.db.runs(kSyncDay).size(), 1u);
}

// The service took a batch and closed without answering: it may have kept it, so it never goes
// again; the lists after it wait in the queue.
TEST(BackupSync, aBatchWhoseAnswerWasLostIsNotSentAgain)
{
    using Reply = testing::UnansweringServer::Reply;
    testing::UnansweringServer service;
    service.on("POST", "/v1/backup/contribute", {Reply::answering(200, "{}"), Reply::closing()});
    CurlTransport transport(CurlTransport::Seconds(10.0));
    const BackupSync sync =
        switchedOnSync(transport, "http://127.0.0.1:" + std::to_string(service.port()));
    sync.contributions().putBack(backupSyncLists(1200));

    // The failure is a URLError and not a BackupFailure, because no status ever came back from the
    // service.
    EXPECT_THROW(sync.share(), URLError);

    EXPECT_EQ(service.count("POST", "/v1/backup/contribute"), 2u);
    // Of 1200 lists, t0 to t499 were accepted and t500 to t999 went out without an answer. Only
    // the 200 never sent return to the queue: losing a batch is preferred to sending it twice.
    const auto back = sync.contributions().drain();
    ASSERT_EQ(back.size(), 200u);
    EXPECT_EQ(back.front().term, "t1000");
}

// One way for an answer to come too late. With pauseAfter unset the body doesn't stall; with 0 the
// headers arrive and no byte of the body follows.
struct LostAnswerCase {
    const char* name;
    std::chrono::milliseconds stall{0};    // before the status line
    std::optional<std::size_t> pauseAfter; // body bytes sent before the body stalls
};

class BackupSyncLostAnswer : public ::testing::TestWithParam<LostAnswerCase> {};

// A batch whose answer did not come in time may have been kept: it is not sent again when the
// same process shares once more, whether no status line came or the body stalled after one.
TEST_P(BackupSyncLostAnswer, aBatchWhoseAnswerTimedOutIsNotSentAgain)
{
    BackupSyncWorld world;
    LoopbackServer::Answer late = LoopbackServer::Answer::text("{}");
    late.stall = GetParam().stall;
    late.pauseAfter = GetParam().pauseAfter;
    // Both delays are ten times the client's 0.3 seconds, so the timeout comes first even on a
    // slow machine. The pause takes effect only when pauseAfter is set.
    late.pause = 3s;
    world.kit.server.on(
        "POST", "*", "/v1/backup/contribute",
        {LoopbackServer::Answer::text("{}"), late, LoopbackServer::Answer::text("{}")});
    CurlTransport impatient(CurlTransport::Seconds(0.3));
    // This sync has its own queue, apart from that of world.sync, so the lists are seeded and
    // checked here.
    const BackupSync sync = switchedOnSync(impatient, world.kit.server.baseURL());
    sync.contributions().putBack(backupSyncLists(1200));

    EXPECT_THROW(sync.share(), URLError);
    // The second call finds only the lists that were never sent. If the timed-out batch had gone
    // back to the queue, a second "t500" would stand among the first terms below.
    sync.share();

    std::vector<std::string> firstTerms;
    for (const auto& request : world.kit.requestsTo("contribute")) {
        const auto body = nlohmann::json::parse(request.body);
        firstTerms.push_back(body["results"].front()["term"]);
    }
    EXPECT_EQ(firstTerms, (std::vector<std::string>{"t0", "t500", "t1000"}));
    EXPECT_EQ(sync.contributions().size(), 0u);
}

// The first case gets no status line in time. The second gets a 200 and then a stalled body, which
// shows that a good status alone doesn't count as an answer.
INSTANTIATE_TEST_SUITE_P(Cases, BackupSyncLostAnswer,
                         ::testing::Values(LostAnswerCase{"noStatusLine", 3s, std::nullopt},
                                           LostAnswerCase{"bodyStalledAfterStatus", 0ms, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// One way for an answer to break off after its status line. A reset and an ordinary close reach
// the client as different network errors, and both must be treated as a lost answer.
struct BrokenAnswerCase {
    const char* name;
    testing::UnansweringServer::Ending ending;
    std::size_t sentBytes; // of the body, before it breaks off
};

class BackupSyncBrokenAnswer : public ::testing::TestWithParam<BrokenAnswerCase> {};

// The service kept a batch and its answer broke off after the status line: the batch is not sent
// again when the same process shares once more.
TEST_P(BackupSyncBrokenAnswer, aBatchWhoseAnswerBrokeOffIsNotSentAgain)
{
    using Reply = testing::UnansweringServer::Reply;
    testing::UnansweringServer service;
    // The body is 12 bytes long. With 4 of them sent the client has a 200 and a cut-off body; with
    // 0 it has the headers alone. In either case the service may have kept the batch.
    service.on("POST", "/v1/backup/contribute",
               {Reply::answering(200, "{}"),
                Reply::breaking(200, R"({"kept":500})", GetParam().ending, GetParam().sentBytes),
                Reply::answering(200, "{}")});
    CurlTransport transport(CurlTransport::Seconds(10.0));
    const BackupSync sync =
        switchedOnSync(transport, "http://127.0.0.1:" + std::to_string(service.port()));
    sync.contributions().putBack(backupSyncLists(1200));

    EXPECT_THROW(sync.share(), URLError);
    sync.share();

    std::vector<std::string> firstTerms;
    for (const auto& request : service.requests())
        firstTerms.push_back(nlohmann::json::parse(request.body)["results"].front()["term"]);
    // Three requests in two calls to share(): t0 and t500 in the first, which then fails, and
    // t1000 in the second. No batch appears twice.
    EXPECT_EQ(firstTerms, (std::vector<std::string>{"t0", "t500", "t1000"}));
    EXPECT_EQ(sync.contributions().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackupSyncBrokenAnswer,
    ::testing::Values(
        BrokenAnswerCase{"resetMidBody", testing::UnansweringServer::Ending::reset, 4},
        BrokenAnswerCase{"closedMidBody", testing::UnansweringServer::Ending::close, 4},
        BrokenAnswerCase{"resetAfterTheHeaders", testing::UnansweringServer::Ending::reset, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Switched off, or without a service token, nothing is asked or said: the settings' row already
// says the services aren't connected. Sharing keeps the lists.
TEST(BackupSync, offOrWithoutATokenNothingIsAskedOrSaid)
{
    BackupSyncWorld world;
    testing::LogCapture log;
    *world.enabled = false;
    // Both reads return 0 as if there were nothing to take back, so a caller needn't check the
    // switch first.
    EXPECT_EQ(world.sync.takeMissed({kSyncDay}, world.db.trackings(), world.db, Calendar::utc()),
              0);
    EXPECT_EQ(world.sync.importHistory(world.db, Calendar::utc(), kSyncDay), 0);

    *world.enabled = true;
    // Here the switch is on and only the token is missing, so it is the missing token that keeps
    // the sync quiet.
    const BackupSync tokenless(world.kit.client(std::nullopt), "UTC", [] { return true; });
    tokenless.contributions().putBack(backupSyncLists(3));
    EXPECT_EQ(tokenless.takeMissed({kSyncDay}, world.db.trackings(), world.db, Calendar::utc()), 0);
    EXPECT_EQ(tokenless.importHistory(world.db, Calendar::utc(), kSyncDay), 0);
    // afterRuns would otherwise send the plan and share the queue. Without a token it does
    // neither, and the three lists stay for a time when there is one.
    tokenless.afterRuns(kSyncDay, world.db);

    EXPECT_TRUE(world.kit.server.requests().empty());
    EXPECT_EQ(log.lines(), "");
    EXPECT_EQ(tokenless.contributions().size(), 3u);
}

// Any other failure of the two reads is one line that names it: a results page larger than the
// transport takes reads as too large an answer, not as a numbered network failure.
TEST(BackupSync, theReadsSayWhyTheyTookNothingBack)
{
    BackupSyncWorld world;
    testing::LogCapture log;
    // The plan is answered properly, so reading the results is the only step that can fail.
    world.kit.server.on("PUT", "*", "/v1/backup/plan", LoopbackServer::Answer::withStatus(204));
    // Spaces before a JSON value are allowed, so this body of 4002 bytes would parse. It fails for
    // nothing but its size, four times what the transport below takes.
    world.kit.server.on("GET", "*", "/v1/backup/results",
                        LoopbackServer::Answer::text(std::string(4000, ' ') + "{}"));
    CurlTransport capped(CurlTransport::Options{.timeout = CurlTransport::Seconds(10.0),
                                                .resourceTimeout = std::nullopt,
                                                .maxBodyBytes = 1000,
                                                .connectTo = std::nullopt,
                                                .networkAvailable = {}});
    const BackupSync sync = switchedOnSync(capped, world.kit.server.baseURL());

    // Neither read throws: each writes its one line and returns 0, so a failed read doesn't stop
    // the caller's work. The lines start differently, "Backup" for missed days and "Network" for
    // history.
    EXPECT_EQ(sync.takeMissed({kSyncDay}, world.db.trackings(), world.db, Calendar::utc()), 0);
    EXPECT_EQ(sync.importHistory(world.db, Calendar::utc(), kSyncDay), 0);

    EXPECT_EQ(log.lines(),
              "Backup: the missed days couldn't be read: the server’s answer was too large\n"
              "Network: the past days couldn't be read: the server’s answer was too large\n");
}

TEST(BackupSync, thePlanGoesWhenChangedAndOnceADay)
{
    BackupSyncWorld world;
    world.kit.server.on("PUT", "*", "/v1/backup/plan", LoopbackServer::Answer::withStatus(204));

    world.sync.sendPlanIfChanged(world.db.trackings(), world.db, kSyncDay);
    // Same plan, same day: the fingerprint and the day stored after the first call both match, so
    // nothing is sent.
    world.sync.sendPlanIfChanged(world.db.trackings(), world.db, kSyncDay);
    EXPECT_EQ(world.kit.requestsTo("plan").size(), 1u);
    EXPECT_EQ(world.db.setting(BackupSync::planKey), "appStore|us|en|photo editor");
    EXPECT_EQ(world.db.setting(BackupSync::planDayKey), "2026-03-09");

    // The plan is unchanged, but the day is a new one, so it goes again. Both settings have to
    // match for it to be left out.
    world.sync.sendPlanIfChanged(world.db.trackings(), world.db, kSyncDay.adding(1));
    EXPECT_EQ(world.kit.requestsTo("plan").size(), 2u);
    world.trackPhrase("video editor");
    // Same day as the last call, but the new phrase changes the fingerprint, and that is enough to
    // send the plan again.
    world.sync.sendPlanIfChanged(world.db.trackings(), world.db, kSyncDay.adding(1));
    const auto plans = world.kit.requestsTo("plan");
    ASSERT_EQ(plans.size(), 3u);
    EXPECT_NE(plans[2].body.find("\"term\":\"video editor\""), std::string::npos);
}

TEST(BackupSync, theDayIsReportedMeasuredOnceAndOnlyForOwnSamples)
{
    BackupSyncWorld world;
    world.kit.server.on("PUT", "*", "/v1/backup/plan", LoopbackServer::Answer::withStatus(204));
    world.kit.server.on("POST", "*", "/v1/backup/measured",
                        LoopbackServer::Answer::withStatus(204));
    const auto phraseID = *world.db.trackings()[0].phrase.id;
    RankObservation taken;
    taken.day = kSyncDay;
    taken.appID = *world.app.id;
    taken.phraseID = phraseID;
    taken.status = ObservationStatus::measured(2);
    taken.measuredAt = kSyncMorning;
    // A label ending in "-network" before the "@" marks a rank taken from the service and not
    // measured here. Reporting it would tell the service that this machine had measured the day
    // when it had not.
    taken.source = "appstore-native-network@x";
    world.db.record(taken);

    world.sync.afterRuns(kSyncDay, world.db);
    EXPECT_TRUE(world.kit.requestsTo("measured").empty());

    taken.sample = 1;
    // A label without a backup ending marks an own sample, so the day now counts as measured here.
    taken.source = "appstore-native@site";
    world.db.record(taken);
    world.sync.afterRuns(kSyncDay, world.db);
    world.sync.afterRuns(kSyncDay, world.db);
    EXPECT_EQ(world.kit.requestsTo("measured").size(), 1u);
    // The stored day is what keeps the second afterRuns from reporting it again. The plan, too,
    // went only once in the three calls, by its own settings.
    EXPECT_EQ(world.db.setting(BackupSync::measuredKey), "2026-03-09");
    EXPECT_EQ(world.kit.requestsTo("plan").size(), 1u);
}

TEST(BackupSync, switchedOffThePlanIsWithdrawnOnce)
{
    BackupSyncWorld world;
    world.kit.server.on("PUT", "*", "/v1/backup/plan", LoopbackServer::Answer::withStatus(204));
    *world.enabled = false;
    world.sync.afterRuns(kSyncDay, world.db); // never sent: nothing to withdraw
    EXPECT_TRUE(world.kit.server.requests().empty());

    // Stands for a plan sent earlier, while the switch was on. Without this setting there is
    // nothing at the service to withdraw, as the first call shows.
    world.db.setSetting(BackupSync::planKey, "appStore|us|en|photo editor");
    world.sync.afterRuns(kSyncDay, world.db);
    world.sync.afterRuns(kSyncDay, world.db);
    const auto plans = world.kit.requestsTo("plan");
    ASSERT_EQ(plans.size(), 1u);
    // Withdrawing means sending a plan without searches. "off" then takes the place of the
    // fingerprint, so the second afterRuns sees that it is done and sends nothing.
    EXPECT_NE(plans[0].body.find("\"searches\":[]"), std::string::npos);
    EXPECT_EQ(world.db.setting(BackupSync::planKey), "off");
}

TEST(BackupSync, aFailingStepEndsTheDayWithOneLine)
{
    BackupSyncWorld world;
    testing::LogCapture log;
    world.kit.server.on("PUT", "*", "/v1/backup/plan", LoopbackServer::Answer::withStatus(503));
    world.sync.contributions().putBack(backupSyncLists(2));
    // afterRuns doesn't throw: it logs the failure and ends. The plan goes before the lists, so a
    // refused plan means that no list is sent, and both stay queued for a later call.
    world.sync.afterRuns(kSyncDay, world.db);
    EXPECT_EQ(log.lines(), "Backup: the backup service refused (error 503)\n");
    EXPECT_TRUE(world.kit.requestsTo("contribute").empty());
    EXPECT_EQ(world.sync.contributions().size(), 2u);
}

TEST(BackupSync, aRefusedHistoryChunkIsSkippedAndTheNextOneTaken)
{
    BackupSyncWorld world;
    testing::LogCapture log;
    // 21 new keywords in all: two chunks, of 20 and of 1 ("z last" sorts last).
    for (int i = 1; i < 20; ++i)
        world.trackPhrase("kw" + std::to_string(i), kSyncDay);
    // With "photo editor" from the constructor and kw1 to kw19 this is the 21st keyword, alone in
    // the second chunk.
    const auto last = world.trackPhrase("z last", kSyncDay);
    world.kit.server.on("PUT", "*", "/v1/backup/plan", LoopbackServer::Answer::withStatus(204));
    world.kit.server.on(
        "GET", "*", "/v1/backup/results",
        {LoopbackServer::Answer::text("bad", 400),
         LoopbackServer::Answer::text(
             R"({"results":[{"store":"appStore","term":"z last","country":"us","language":"en",)"
             R"("measuredAt":"2026-03-08T08:00:00Z","sample":0,"ids":["333"]}]})")});

    const auto count = world.sync.importHistory(world.db, Calendar::utc(), kSyncDay.adding(1));

    EXPECT_EQ(count, 1);
    const auto reads = world.kit.requestsTo("results");
    ASSERT_EQ(reads.size(), 2u);
    // The history asked for is the 365 days that end on the day before the given one: given 10
    // March 2026, it runs from 10 March 2025 to 9 March 2026. It reaches back before the phrases
    // were tracked, so the list from 8 March counts although "z last" is tracked only since the
    // 9th.
    EXPECT_TRUE(reads[0].target.find("from=2025-03-10&to=2026-03-09") != std::string::npos);
    // A search is named by its fingerprint line, percent-encoded: %7C is the bar between the
    // fields and %20 the space in "z last".
    EXPECT_TRUE(reads[1].target.ends_with("&search=appStore%7Cus%7Cen%7Cz%20last"));
    // Only the pair of app and phrase from the chunk that was read is stored as done. The 20
    // refused keywords stay out of the setting, so they aren't taken for finished.
    EXPECT_EQ(world.db.setting(BackupSync::historyKey),
              std::to_string(*world.app.id) + "|" + std::to_string(*last.id));
    EXPECT_EQ(log.lines(), "Network: the past days of 20 keywords were refused: the backup "
                           "service refused (error 400)\nNetwork: 1 past days of 21 keywords "
                           "taken back\n");

    // The refused chunk waits for the next process; the done one is not asked again.
    EXPECT_EQ(world.sync.importHistory(world.db, Calendar::utc(), kSyncDay.adding(1)), 0);
    EXPECT_EQ(world.kit.requestsTo("results").size(), 2u);
}

TEST(BackupSync, anIncompleteHistoryChunkIsAskedAgain)
{
    BackupSyncWorld world;
    world.kit.server.on("PUT", "*", "/v1/backup/plan", LoopbackServer::Answer::withStatus(204));
    // "complete":false says that the service has more to give, so the chunk isn't marked as done
    // even though the read succeeded. An answer without that field counts as complete, even with
    // no results in it.
    world.kit.server.on("GET", "*", "/v1/backup/results",
                        {LoopbackServer::Answer::text(R"({"results":[],"complete":false})"),
                         LoopbackServer::Answer::text(R"({"results":[]})")});

    world.sync.importHistory(world.db, Calendar::utc(), kSyncDay);
    EXPECT_EQ(world.db.setting(BackupSync::historyKey), std::nullopt);
    // Unlike a refused chunk, an incomplete one is asked again within the same process. Once the
    // full answer has been stored as done, the third call sends nothing.
    world.sync.importHistory(world.db, Calendar::utc(), kSyncDay);
    EXPECT_EQ(world.kit.requestsTo("results").size(), 2u);
    EXPECT_TRUE(world.db.setting(BackupSync::historyKey).has_value());
    world.sync.importHistory(world.db, Calendar::utc(), kSyncDay);
    EXPECT_EQ(world.kit.requestsTo("results").size(), 2u);
}

TEST(BackupSync, aRunTakesBackItsMissedDayAndQueuesItsPages)
{
    testing::RunKit kit; // today is 2 March 2026
    testing::BackupKit service;
    const auto own = kit.scenario.ownApp(Store::appStore, "123", "Notes");
    const auto rival = kit.scenario.app(Store::appStore, "456", "Rival");
    const auto notes = kit.scenario.phrase("notes", Market::appStore("us", "en"));
    // Tracking starts on 1 March and the run takes place on the 2nd, so the 1st is a day without a
    // run and therefore missed.
    kit.scenario.track(own, notes, Day{2026, 3, 1});
    kit.scenario.track(rival, notes, Day{2026, 3, 1});
    std::string lists;
    // Builds three samples of the same day, taken at 00:30, 01:30 and 02:30 UTC. Each lists the
    // rival "456" before the own app "123", so the own app ranks second in all three.
    for (const auto* sample : {"0", "1", "2"}) {
        if (!lists.empty()) lists += ',';
        lists += R"({"store":"appStore","term":"notes","country":"us","language":"en",)"
                 R"("measuredAt":"2026-03-01T0)" +
                 std::string(sample) + R"(:30:00Z","sample":)" + sample +
                 R"(,"ids":["456","123"]})";
    }
    service.server.on("GET", "*", "/v1/backup/results",
                      LoopbackServer::Answer::text(R"({"results":[)" + lists + "]}"));
    const BackupSync sync(service.client(), "UTC", [] { return true; });
    auto runner = kit.runner();
    // Both hooks have to be set before run(): the first fetches missed days from the service, the
    // second passes the run's own pages to the sync's queue.
    runner.takeMissedDays = sync.missedDaysHook(kit.db, Calendar::utc());
    runner.onPage = sync.pageHook();

    ASSERT_TRUE(runner.run(RunTrigger::schedule));

    const Day missed{2026, 3, 1};
    const auto runs = kit.db.runs(missed);
    ASSERT_EQ(runs.size(), 1u);
    // The missed day gets a run of its own, marked with the server's trigger, so it can be told
    // from the scheduled run of today.
    EXPECT_EQ(runs[0].trigger, std::string(kServerTrigger));
    const auto finals =
        kit.db.observations(*own.id, *notes.id, missed, missed, RankObservation::final);
    // The three samples are reduced to one final observation. Its rank is 2, as in every sample,
    // and its source is the backup label, because the lists don't name a network source.
    ASSERT_EQ(finals.size(), 1u);
    EXPECT_EQ(finals[0].status, ObservationStatus::measured(2, 2, 2));
    EXPECT_EQ(finals[0].samples, 3);
    EXPECT_EQ(finals[0].source, "appstore-native-backup");

    // The run only queues its pages, and nothing is sent until the sync shares them, so the
    // service here needs no answer for contributions.
    const auto queued = sync.contributions().drain();
    ASSERT_FALSE(queued.empty());
    EXPECT_EQ(queued[0].term, "notes");
    EXPECT_EQ(queued[0].sample, 0);
}

} // namespace
} // namespace tallisk
