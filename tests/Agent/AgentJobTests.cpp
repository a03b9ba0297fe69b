/*
 * Drives AgentJob::run through whole days on a virtual clock and checks how many runs it makes,
 * how long it sleeps between them and how it closes the day. JobWorld builds the job and gives it
 * hooks that append a text to `happened`, so the order of urgent notices, summary and chores reads
 * back as one list. Each test changes one condition, such as the spacing, the start time, a held
 * lock or an offline store, then compares the outcome, the list and the backup file. The hooks
 * point into the world, so the world must outlive the job.
 */
#include "Agent/AgentJob.h"

#include "Keeping/RawArchive.h"
#include "Platform/HealthMarks.h"
#include "Platform/Notifications.h"
#include "Records/Alert.h"
#include "Strings/Health.h"

#include "Support/LogCapture.h"
#include "Support/RecordingSink.h"
#include "Support/RunKit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using Seconds = std::chrono::duration<double>;

// The day of the default virtual start, 10:00 UTC. The expected texts and the backup's file name
// below assume it.
const Day kJobToday{2026, 3, 2};

// One tracked phrase in a real database, a scripted store and a virtual clock; the job as the
// composition root builds it, with the sample spacing the case needs.
struct JobWorld {
    // Must stay the first member: members are built in order of declaration, and the archive's
    // path is taken from the kit's folder.
    testing::RunKit kit;
    RawArchive archive{kit.folder / "raw"};
    testing::RecordingSink sink;
    std::vector<std::string> happened;

    explicit JobWorld(testing::FakeSleeper::TimePoint start = testing::FakeSleeper::defaultStart())
        : kit(start)
    {
        const auto app = kit.scenario.app(Store::appStore, "123", "Notes");
        const auto notes = kit.scenario.phrase("notes", Market::appStore("us", "en"));
        kit.scenario.track(app, notes, kJobToday);
    }

    // Returns a job whose hooks hold `this`. A test may replace or add hooks afterwards, as long
    // as it does so before run().
    AgentJob job(Seconds spacing = 1200s)
    {
        MeasurementRunner runner(
            kit.db, kit.search, kit.lock, [this] { return kit.clock.now(); }, Calendar::utc(),
            spacing, 1800s, [](std::vector<Slot> slots) { return slots; }, nullptr,
            [this] { return kit.freeBytes; }, &kit.marks);
        AgentJob made(kit.db, std::move(runner), DataPaths{kit.folder.path(), kit.folder / "logs"},
                      archive, sink, kit.clock, Calendar::utc(), AgentJob::standardMaxWait);
        // Ample room, so the backup succeeds unless a test lowers this figure.
        made.backupFreeSpace = [] { return std::int64_t{50'000'000'000}; };
        made.chores = [this](Day day, std::stop_token) {
            happened.push_back("chores " + day.string());
        };
        // The sink is left unused here: the notice is only noted by its day, which shows which day
        // the job thinks a run belongs to.
        made.notifyUrgent = [this](Day day, NotificationSink&) {
            happened.push_back("urgent " + day.string());
        };
        made.notifyDay = [this](Day day, AgentJob::TimePoint, NotificationSink&) {
            happened.push_back("summary " + day.string());
        };
        return made;
    }

    // Looks for the file of the first day by its fixed name, so it also proves which day was
    // closed when a job runs past midnight.
    bool backedUp() const
    {
        return std::filesystem::exists(kit.folder / "backups" / "tallisk-2026-03-02.sqlite");
    }
};

// `waits` holds the expected sleeps in seconds, one fewer than `runs`, because the job sleeps
// between runs and not after the last.
struct WaitCase {
    const char* name;
    double spacing;
    int runs;
    std::vector<double> waits;
};

class AgentJobWaits : public ::testing::TestWithParam<WaitCase> {};

// The scripted store answers at once, so the next sample falls due exactly `spacing` after the
// run: a wait equal to the limit is still waited for (plus 5 s), half a second more closes.
TEST_P(AgentJobWaits, repeatRunsWhileTheNextSampleIsWithinTheLimit)
{
    JobWorld world;
    auto job = world.job(Seconds{GetParam().spacing});
    const auto outcome = job.run(RunTrigger::schedule);

    // The outcome's fields are the number of runs that worked, whether the job ended offline, and
    // whether the first run found the lock held.
    EXPECT_EQ(outcome, (AgentOutcome{GetParam().runs, false, false}));
    std::vector<double> waits;
    for (const auto wait : world.kit.clock.sleeps())
        waits.push_back(wait.count());
    EXPECT_EQ(waits, GetParam().waits);
    const auto runs = world.kit.db.runs(kJobToday);
    // Has to stop the test on a mismatch, since front() on an empty list is undefined.
    ASSERT_EQ(runs.size(), static_cast<std::size_t>(GetParam().runs));
    EXPECT_EQ(runs.front().trigger, "schedule");
    // Only the first run carries the trigger given to run(); a repeat is stored as "interval".
    // With a single run, back() is that first run, so the check is skipped.
    if (runs.size() > 1) {
        EXPECT_EQ(runs.back().trigger, "interval");
    }
    EXPECT_TRUE(world.backedUp());
    EXPECT_EQ(world.happened.back(), "chores 2026-03-02");
}

// At 1800 s the wait equals the limit, so the job sleeps 1800 + 5 = 1805 s, twice for three runs.
// At 1800.5 s it doesn't sleep at all and ends after one run. The names become part of the test
// names, where GoogleTest wants plain letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, AgentJobWaits,
                         ::testing::Values(WaitCase{"atTheLimit", 1800.0, 3, {1805.0, 1805.0}},
                                           WaitCase{"halfASecondBeyond", 1800.5, 1, {}},
                                           WaitCase{
                                               "standardSpacing", 1200.0, 3, {1205.0, 1205.0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The day's end is told before the backups and the chores, which may take long after it.
TEST(AgentJob, tellsEachRunAndTheDaysEndBeforeClosingTheDay)
{
    JobWorld world;
    auto job = world.job(1200s);
    // Called once per run, with true only for the last one, so three runs give "run", "run", "runs
    // over". At that last call the backup file must not exist yet.
    job.afterRun = [&world](bool over) {
        world.happened.push_back(over ? "runs over" : "run");
        if (over) {
            EXPECT_FALSE(world.backedUp());
        }
    };
    job.run(RunTrigger::schedule);
    EXPECT_EQ(world.happened,
              (std::vector<std::string>{"urgent 2026-03-02", "run", "urgent 2026-03-02", "run",
                                        "urgent 2026-03-02", "runs over", "summary 2026-03-02",
                                        "chores 2026-03-02"}));
}

// The due sample is two seconds before midnight, so the run after the wait belongs to the next
// day: its notices are that day's, while the day closed is still the job's first.
TEST(AgentJob, aRunPastMidnightBelongsToTheNewDayButTheJobClosesItsFirstDay)
{
    // 10:00:00 plus 13 h 39 min 58 s is 23:39:58. The next sample is due 1200 s later at 23:59:58,
    // and the extra 5 s bring the second run to 00:00:03 on 3 March.
    JobWorld world(testing::FakeSleeper::defaultStart() + 13h + 39min + 58s);
    auto job = world.job();

    EXPECT_EQ(job.run(RunTrigger::schedule), (AgentOutcome{2, false, false}));
    EXPECT_EQ(world.happened,
              (std::vector<std::string>{"urgent 2026-03-02", "urgent 2026-03-03",
                                        "summary 2026-03-02", "chores 2026-03-02"}));
    EXPECT_TRUE(world.backedUp());
}

TEST(AgentJob, aFirstRunFindingTheLockHeldDoesNothingAtAll)
{
    JobWorld world;
    // A second lock object on the kit's lock file plays another agent at work. It is taken before
    // the job starts, so even the first run is refused.
    RunLock other(world.kit.folder / "agent.lock");
    ASSERT_TRUE(other.tryAcquire());
    auto job = world.job();

    // Puts a measured report in place two hours earlier. A busy launch with no report before it
    // would store itself, and the comparison below would then prove nothing.
    MemoryHealthMarks marks;
    AgentLaunchEnd(marks, world.sink, world.kit.clock.now() - 2h, Calendar::utc())
        .ran(AgentOutcome{1, false, false}, {});
    const auto report = marks.string(AgentReports::markKey);

    const auto outcome = job.run(RunTrigger::schedule);
    AgentLaunchEnd(marks, world.sink, world.kit.clock.now(), Calendar::utc()).ran(outcome, {});

    EXPECT_EQ(outcome, (AgentOutcome{0, false, true}));
    EXPECT_TRUE(world.kit.db.runs(kJobToday).empty());
    // Not even the chores or the summary happen: a job whose first run is refused leaves the
    // closing of the day to whoever holds the lock.
    EXPECT_TRUE(world.happened.empty());
    EXPECT_FALSE(world.backedUp());
    EXPECT_EQ(marks.string(AgentReports::markKey), report);
}

TEST(AgentJob, aLaterRunFindingTheLockHeldStillClosesTheDay)
{
    JobWorld world;
    RunLock other(world.kit.folder / "agent.lock");
    auto job = world.job();
    int before = 0;
    // Called before the run tries for the lock. On the second call the other object takes it,
    // which works only because the first run has let it go. The refused run isn't counted, so the
    // outcome is one run, and its busy flag stays false.
    job.beforeEachRun = [&] {
        if (++before == 2) other.tryAcquire();
    };

    EXPECT_EQ(job.run(RunTrigger::login), (AgentOutcome{1, false, false}));
    EXPECT_EQ(world.happened, (std::vector<std::string>{"urgent 2026-03-02", "summary 2026-03-02",
                                                        "chores 2026-03-02"}));
    EXPECT_TRUE(world.backedUp());
}

// What the agent holds while a run works (its sleep lock and watchdog) is let go between runs.
TEST(AgentJob, holdsWhatItIsGivenOnlyWhileARunWorks)
{
    JobWorld world;
    auto job = world.job();
    // Shared, not a plain local, so that the hook and each guard it hands out change the same
    // count.
    auto held = std::make_shared<int>(0);
    job.whileRunning = [held]() -> std::shared_ptr<void> {
        ++*held;
        // A shared_ptr made from nullptr with a deleter still owns something and calls the deleter
        // when its last copy goes. The pointer compares equal to null, so holding it matters, not
        // testing it.
        return std::shared_ptr<void>(nullptr, [held](void*) { --*held; });
    };
    std::vector<int> heldAtSearch;
    world.kit.search.setOnSearch([&](const testing::ScriptedSearchService::Call&, std::stop_token) {
        heldAtSearch.push_back(*held);
    });
    std::vector<int> heldAtSleep;
    world.kit.clock.setOnSleep([&](Seconds) { heldAtSleep.push_back(*held); });

    EXPECT_EQ(job.run(RunTrigger::schedule).runs, 3);
    // One phrase in one market means one search per run, hence three entries, each seen with
    // exactly one guard alive. The two sleeps between the runs see none.
    EXPECT_EQ(heldAtSearch, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(heldAtSleep, (std::vector<int>{0, 0}));
    EXPECT_EQ(*held, 0);
}

TEST(AgentJob, anOfflineRunClosesTheDayAtOnce)
{
    JobWorld world;
    world.kit.search.setFallback(SearchResult::offline());
    auto job = world.job();

    // The offline attempt counts as a run, but no wait follows, although the next sample at 1200 s
    // would be within the limit. The urgent notices still go out.
    EXPECT_EQ(job.run(RunTrigger::schedule), (AgentOutcome{1, true, false}));
    EXPECT_TRUE(world.kit.clock.sleeps().empty());
    EXPECT_EQ(world.happened.front(), "urgent 2026-03-02");
}

// A backup without room, a pruning failure and answers the archive lost: three alerts the user
// reads, the archive's two under subjects of their own so that neither hides the other.
TEST(AgentJob, everyKeepFailureIsAnAlertOfItsOwn)
{
    JobWorld world;
    RawArchive brokenArchive(world.kit.folder / "raw-file");
    // A plain file stands where the archive wants its folder, so nothing can be written or listed
    // there. The temporary stream closes at the end of the statement, before the three answers are
    // offered and lost.
    std::ofstream(world.kit.folder / "raw-file") << "not a folder";
    for (int i = 0; i < 3; ++i)
        brokenArchive.keepAnswer("{}", kJobToday, Store::appStore, "us", {"notes", "us"});
    MeasurementRunner runner(
        world.kit.db, world.kit.search, world.kit.lock, [&] { return world.kit.clock.now(); },
        Calendar::utc(), 1200s, 1800s, [](std::vector<Slot> slots) { return slots; }, nullptr,
        [&] { return world.kit.freeBytes; }, &world.kit.marks);
    // Built by hand because JobWorld::job() always passes the working archive. With a limit of 0 s
    // the next sample is too far off, so the job closes after one run.
    AgentJob job(world.kit.db, std::move(runner),
                 DataPaths{world.kit.folder.path(), world.kit.folder / "logs"}, brokenArchive,
                 world.sink, world.kit.clock, Calendar::utc(), 0s);
    job.backupFreeSpace = [] { return std::int64_t{0}; };
    testing::LogCapture log;

    job.run(RunTrigger::manual);

    std::map<std::string, std::string> bySubject;
    // Keyed by subject: two alerts sharing one would fall together and the count below would miss
    // 3. That count is asserted first because operator[] would quietly add a missing subject.
    for (const auto& alert : world.kit.db.alerts(kJobToday, kJobToday))
        if (alert.kind == AlertKind::dataNotKept) bySubject[alert.subject] = alert.message;
    ASSERT_EQ(bySubject.size(), 3u);
    EXPECT_TRUE(
        bySubject["backup"].starts_with("Today’s backup of the database couldn’t be made: "));
    EXPECT_TRUE(bySubject["archive"].starts_with("Old raw answers couldn’t be removed: "));
    EXPECT_TRUE(bySubject["archive.lost"].starts_with("3 raw answers couldn’t be kept today: "));
    EXPECT_NE(log.lines().find("2026-03-02 archive.lost: 3 raw answers"), std::string::npos);
}

// Writes into the same list as the job's hooks, so mails and notices appear in one common order.
// It keeps a reference, so the list must outlive it.
struct OrderedMailer final : AgentJob::Mailer {
    std::vector<std::string>& happened;
    explicit OrderedMailer(std::vector<std::string>& into) : happened(into) {}
    // Returns a future that is already fulfilled, so a caller waiting for the mail goes on at
    // once. The value is set before the promise is destroyed, otherwise waiting would throw a
    // broken promise.
    std::shared_future<void> pass(std::string what)
    {
        happened.push_back(std::move(what));
        std::promise<void> done;
        done.set_value();
        return done.get_future().share();
    }
    std::shared_future<void> urgent(Day today) override
    {
        return pass("mail urgent " + today.string());
    }
    std::shared_future<void> daily(Day day, AgentJob::TimePoint) override
    {
        return pass("mail daily " + day.string());
    }
    std::shared_future<void> weekly(Day day) override
    {
        return pass("mail weekly " + day.string());
    }
};

TEST(AgentJob, closesTheDayInOrderAndAFailedNoticeOnlyLogs)
{
    JobWorld world;
    // Half a second beyond the limit, so there is a single run and each entry is expected once.
    auto job = world.job(1800.5s);
    job.mailer = std::make_shared<OrderedMailer>(world.happened);
    // The throw must cost only this notice: the urgent mail, the summary and the rest of the
    // closing still appear in the list, and the reason goes to the log.
    job.notifyUrgent = [](Day, NotificationSink&) { throw std::runtime_error("no bus"); };
    testing::LogCapture log;

    job.run(RunTrigger::schedule);

    EXPECT_EQ(world.happened,
              (std::vector<std::string>{"mail urgent 2026-03-02", "summary 2026-03-02",
                                        "mail daily 2026-03-02", "chores 2026-03-02",
                                        "mail weekly 2026-03-02"}));
    EXPECT_NE(log.lines().find("urgent alerts: couldn't be sent: "), std::string::npos);
}

} // namespace
} // namespace tallisk
