/*
 * Drives Notifier's static functions against a seeded database and a sink that records what it is
 * asked to post, checking which alerts become notes, when the day's summary goes out and what is
 * marked as told. Tests raise alerts or seed ranks, deliver at a chosen time of one fixed day,
 * then compare the recorded notes with the database's untold alerts and its "summary.<day>"
 * setting. That setting ends as "sent" or "quiet" once the day is settled and stays unset while a
 * summary is held back or refused.
 */
#include "Agent/Notifier.h"

#include "AlertDelivery/AlertChoices.h"
#include "Platform/Notifications.h"
#include "Records/RunReport.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Health.h"

#include "ReadModels/ReadModelSeeds.h"
#include "Support/RecordingSink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using namespace std::chrono_literals;

// The tests spell this day out in the setting key "summary.2026-03-09", so changing it means
// changing those strings too.
constexpr Day kNotifierDay{2026, 3, 9};

// Midnight is taken in UTC, the calendar every delivery here uses, so the offset equals the hour
// on the clock: 21h is nine in the evening.
Notifier::TimePoint notifierAt(std::chrono::minutes sinceMidnight)
{
    return kNotifierDay.startDate(Calendar::utc()) + sinceMidnight;
}

struct NotifierWorld {
    testing::ReadModelSeeds seeds;
    // A reference into seeds, so seeds has to be declared, and thus initialised, before it.
    TalliskDatabase& db = seeds.database;
    testing::RecordingSink sink;
    AlertChoices choices;

    // Raises an alert dated eight in the morning of its day and returns its stored id, found by
    // reading the day's alerts back. The message isn't compared, so two alerts of one kind, day
    // and subject would both yield the first one's id. If none matches, the test fails but goes on
    // with 0.
    std::int64_t alert(AlertKind kind, std::string subject, std::string message,
                       Day day = kNotifierDay)
    {
        Alert alert;
        alert.day = day;
        alert.kind = kind;
        alert.subject = std::move(subject);
        alert.message = std::move(message);
        alert.createdAt = day.startDate(Calendar::utc()) + 8h;
        db.raise(alert);
        for (const auto& stored : db.alerts(day))
            if (stored.kind == kind && stored.subject == alert.subject) return *stored.id;
        ADD_FAILURE() << "alert not stored";
        return 0;
    }

    // The alerts still waiting to be told: an alert leaves this list by being posted or by having
    // its topic switched off.
    std::vector<std::int64_t> untold() const
    {
        std::vector<std::int64_t> ids;
        for (const auto& alert : db.unnotifiedAlerts())
            ids.push_back(*alert.id);
        return ids;
    }

    // Records a finished run with an empty report, from 9:00 to 9:10. A day with an own app isn't
    // over without one.
    void ran(Day day = kNotifierDay)
    {
        const auto start = day.startDate(Calendar::utc()) + 9h;
        db.finishRun(db.beginRun(day, "schedule", start), start + 10min, RunReport(day));
    }

    void deliver(Notifier::TimePoint now)
    {
        Notifier::deliver(db, sink, kNotifierDay, Calendar::utc(), now, choices);
    }
};

// Five alerts of three kinds give two urgent notes: three blocked hosts share one, the missing
// days get their own, and the big move stays untold.
TEST(Notifier, urgentAlertsMakeOneNotePerKindAndAreToldOnlyWhenDelivered)
{
    NotifierWorld world;
    world.alert(AlertKind::hostBlocked, "a.example", "The App Store blocked the searches.");
    world.alert(AlertKind::daysMissing, "days", "Two days were not measured.");
    world.alert(AlertKind::hostBlocked, "b.example", "second");
    world.alert(AlertKind::hostBlocked, "c.example", "third");
    world.alert(AlertKind::bigMove, "move", "A big move.");

    // A sink that answers false has not delivered, so all five alerts must stay untold for the
    // next attempt.
    world.sink.answer = false;
    Notifier::deliverUrgent(world.db, world.sink, kNotifierDay, world.choices);
    EXPECT_EQ(world.untold().size(), 5u);

    world.sink.answer = true;
    // The sink records refused notes as well, so the first attempt's are dropped before counting.
    world.sink.posted.clear();
    Notifier::deliverUrgent(world.db, world.sink, kNotifierDay, world.choices);
    ASSERT_EQ(world.sink.posted.size(), 2u);
    EXPECT_EQ(world.sink.posted[0].title, "Ranquill");
    // The first alert's message stands for the kind, and the other two are only counted: three
    // blocked hosts give moreLikeIt(2).
    EXPECT_EQ(world.sink.posted[0].body,
              "The App Store blocked the searches. " + Strings::Health::moreLikeIt(2));
    EXPECT_EQ(world.sink.posted[1].body, "Two days were not measured.");
    // The summary's kind waits for the evening.
    EXPECT_EQ(world.untold().size(), 1u);
}

TEST(Notifier, aSwitchedOffTopicMarksItsAlertsToldWithoutANote)
{
    NotifierWorld world;
    world.choices.set(AlertTopic::storeProblems, false);
    world.choices.set(AlertTopic::competitorChanges, false);
    world.alert(AlertKind::formatChanged, "a.example", "The page changed.");
    world.alert(AlertKind::canaryFailed, "us", "A check failed.");
    world.alert(AlertKind::competitorChanged, "ios:9", "A rival renamed itself.");
    world.alert(AlertKind::sourceStopped, "suggest", "Suggestions stopped.");

    world.deliver(notifierAt(21h));

    ASSERT_EQ(world.sink.posted.size(), 2u);
    EXPECT_EQ(world.sink.posted[0].body, "A check failed.");
    EXPECT_EQ(world.sink.posted[1].title, "Ranquill");
    EXPECT_EQ(world.sink.posted[1].body, "Suggestions stopped.");
    // The two switched-off alerts are gone from the list as well, though no note carried them;
    // left untold, they could come up again at a later delivery.
    EXPECT_TRUE(world.untold().empty());
    EXPECT_EQ(world.db.setting("summary.2026-03-09"), "sent");
}

// Counting 9 March itself, the window reaches back to 3 March: six days old is inside, seven days
// old (2 March) is outside.
TEST(Notifier, onlyTheSevenDaysEndingTodayAreTold)
{
    NotifierWorld world;
    const auto sixDaysOld =
        world.alert(AlertKind::appNotFound, "x", "six", kNotifierDay.adding(-6));
    const auto sevenDaysOld =
        world.alert(AlertKind::measuringFailed, "y", "seven", kNotifierDay.adding(-7));

    Notifier::deliverUrgent(world.db, world.sink, kNotifierDay, world.choices);
    ASSERT_EQ(world.sink.posted.size(), 1u);
    EXPECT_EQ(world.sink.posted[0].body, "six");
    EXPECT_EQ(world.untold(), std::vector<std::int64_t>{sevenDaysOld});

    // Without a day every untold urgent alert counts.
    Notifier::deliverUrgent(world.db, world.sink, std::nullopt, world.choices);
    // The sink wasn't cleared, so "six" is still recorded first and the new note is the last one.
    EXPECT_EQ(world.sink.posted.back().body, "seven");
    EXPECT_TRUE(world.untold().empty());
    EXPECT_NE(sixDaysOld, sevenDaysOld);
}

TEST(Notifier, theSummaryWaitsForDueSamplesUntilEightInTheEvening)
{
    NotifierWorld world;
    const auto app = world.seeds.addApp("123");
    const auto notes = world.seeds.track(app, "notes", "us", kNotifierDay.adding(-30));
    const auto journal = world.seeds.track(app, "journal", "us", kNotifierDay.adding(-30));
    world.ran();
    // "notes" has its final sample while "journal" has only sample 0, so exactly one phrase is
    // still due and the late summary counts notMeasuredYet(1).
    world.seeds.observe(app, notes, kNotifierDay, RankObservation::final,
                        ObservationStatus::measured(4), 9);
    world.seeds.observe(app, journal, kNotifierDay, 0, ObservationStatus::measured(7), 9);

    EXPECT_TRUE(Notifier::stillDue(world.db, app, kNotifierDay));
    // One minute before the limit the due sample still holds the summary, and the setting stays
    // unset so that a later delivery tries again.
    world.deliver(notifierAt(19h + 59min));
    EXPECT_TRUE(world.sink.posted.empty());
    EXPECT_FALSE(world.db.setting("summary.2026-03-09"));

    world.deliver(notifierAt(20h));
    ASSERT_EQ(world.sink.posted.size(), 1u);
    EXPECT_EQ(world.sink.posted[0].title, "App · App Store");
    EXPECT_NE(world.sink.posted[0].body.find(Strings::Health::notMeasuredYet(1)),
              std::string::npos);
    EXPECT_EQ(world.db.setting("summary.2026-03-09"), "sent");

    // A settled day only tells urgent alerts.
    world.alert(AlertKind::bigMove, "late", "A late move.");
    world.deliver(notifierAt(22h));
    EXPECT_EQ(world.sink.posted.size(), 1u);
}

TEST(Notifier, anOwnAppWithoutARunHoldsTheSummaryBack)
{
    NotifierWorld world;
    world.seeds.addApp("123");
    world.alert(AlertKind::bigMove, "move", "A big move.");

    // Even at 23h the day isn't over: the eight o'clock limit stops the wait for due samples, not
    // the wait for a run.
    EXPECT_FALSE(Notifier::dayIsOver(world.db, kNotifierDay, Calendar::utc(), notifierAt(23h)));
    world.deliver(notifierAt(23h));
    EXPECT_TRUE(world.sink.posted.empty());
    EXPECT_FALSE(world.db.setting("summary.2026-03-09"));
}

TEST(Notifier, aDayWithNothingToTellIsQuietAndAnUndeliveredSummaryIsBuiltAgain)
{
    NotifierWorld quiet;
    // With no own app there is no run to wait for, so the day counts as over at one in the morning
    // already.
    EXPECT_TRUE(Notifier::dayIsOver(quiet.db, kNotifierDay, Calendar::utc(), notifierAt(1h)));
    quiet.deliver(notifierAt(21h));
    EXPECT_TRUE(quiet.sink.posted.empty());
    EXPECT_EQ(quiet.db.setting("summary.2026-03-09"), "quiet");

    NotifierWorld refused;
    refused.alert(AlertKind::overtaken, "rival", "A rival passed you.");
    refused.sink.answer = false;
    refused.deliver(notifierAt(21h));
    refused.deliver(notifierAt(22h));
    ASSERT_EQ(refused.sink.posted.size(), 2u);
    // The refusal left neither the setting nor the alert marked, so the second delivery builds the
    // very same note.
    EXPECT_EQ(refused.sink.posted[1], refused.sink.posted[0]);
    EXPECT_EQ(refused.untold().size(), 1u);
    EXPECT_FALSE(refused.db.setting("summary.2026-03-09"));
}

TEST(Notifier, aFallTellsTheRankAndTheChangeWithTheMinusSign)
{
    NotifierWorld world;
    const auto app = world.seeds.addApp("123");
    const auto phrase = world.seeds.track(app, "photo editor", "us", kNotifierDay.adding(-30));
    // Rank 3 a week ago and 8 today: 3 - 8 = -5, a fall of five places.
    world.seeds.observe(app, phrase, kNotifierDay.adding(-7), RankObservation::final,
                        ObservationStatus::measured(3));
    world.seeds.observe(app, phrase, kNotifierDay, RankObservation::final,
                        ObservationStatus::measured(8));
    world.ran();

    world.deliver(notifierAt(21h));

    ASSERT_EQ(world.sink.posted.size(), 1u);
    // The escape takes exactly four hex digits, so this is U+2212, the minus sign, followed by the
    // digit 5, not an ASCII hyphen.
    EXPECT_NE(
        world.sink.posted[0].body.find("photo editor (United States): 8th, \u22125 in 7 days."),
        std::string::npos)
        << world.sink.posted[0].body;
}

TEST(Notifier, twoAppsWithLinesAreNamedInTheBodyUnderTheProductTitle)
{
    const auto seedTwoRisingApps = [](NotifierWorld& world) {
        for (const std::string storeID : {"1", "2"}) {
            const auto app = world.seeds.addApp(storeID);
            const auto phrase =
                world.seeds.track(app, "focus " + storeID, "us", kNotifierDay.adding(-30));
            // Both apps climb from 9 to 2, told as "2nd, +7". They share the name "App", so the
            // phrases "focus 1" and "focus 2" tell their lines apart.
            world.seeds.observe(app, phrase, kNotifierDay.adding(-7), RankObservation::final,
                                ObservationStatus::measured(9));
            world.seeds.observe(app, phrase, kNotifierDay, RankObservation::final,
                                ObservationStatus::measured(2));
        }
        world.ran();
    };

    NotifierWorld world;
    seedTwoRisingApps(world);
    world.deliver(notifierAt(21h));
    ASSERT_EQ(world.sink.posted.size(), 1u);
    EXPECT_EQ(world.sink.posted[0].title, "Ranquill");
    const auto& body = world.sink.posted[0].body;
    // rfind from position 0 can only match at the start, so this checks that the body begins with
    // the first app's name.
    EXPECT_EQ(body.rfind("App (App Store): ", 0), 0u) << body;
    EXPECT_NE(body.find("focus 1 (United States): 2nd, +7 in 7 days. App (App Store): "),
              std::string::npos)
        << body;

    NotifierWorld silenced;
    seedTwoRisingApps(silenced);
    // The moves were the only thing to tell, so without their topic the day ends as "quiet" and
    // not as "sent".
    silenced.choices.set(AlertTopic::dailyMoves, false);
    silenced.deliver(notifierAt(21h));
    EXPECT_TRUE(silenced.sink.posted.empty());
    EXPECT_EQ(silenced.db.setting("summary.2026-03-09"), "quiet");
}

} // namespace
} // namespace tallisk
