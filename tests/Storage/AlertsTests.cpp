/*
 * Exercises alerts and their dismissals in the database: raising once per day, kind and subject,
 * updating a message, marking as notified, listing by day, and hiding what was dismissed. An alert
 * starts out unnotified, leaves the unnotified list through markNotified and comes back when
 * raiseOrUpdate changes its message. Dismissals are kept in a table of their own and applied by
 * withoutDismissed to a list the caller passes in. Rows that cannot be read must fail the whole
 * read.
 */
#include "Records/Alert.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

#include "QueryTestKit.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace tallisk {
namespace {

using testing::at;
using testing::corruptDetail;
using testing::day;

// Builds an alert as it is before storing: no id, not notified, and created at nine on its own
// day, so two alerts of one day share their time unless a test changes it.
Alert alert(std::string_view on, AlertKind kind, std::string subject, std::string message)
{
    return Alert{.id = std::nullopt,
                 .day = day(on),
                 .kind = kind,
                 .subject = std::move(subject),
                 .message = std::move(message),
                 .createdAt = at(std::string(on) + " 09:00:00.000"),
                 .notified = false};
}

// Returns the first column of the first row, so the query must select at least one row.
std::string storedText(const TalliskDatabase& database, const char* sql)
{
    return database.read([&](Connection& c) {
        Statement s(c, sql);
        s.step();
        return s.text(0);
    });
}

TEST(Alerts, raiseKeepsTheFirstAlertOfADayKindAndSubject)
{
    auto database = TalliskDatabase::inMemory();
    EXPECT_TRUE(database.raise(alert("2026-03-10", AlertKind::bigMove, "1/2", "up 12")));
    // The same day, kind and subject: the call answers false and "up 12" stays. The message is no
    // part of the identity, but the subject is, as the next line shows.
    EXPECT_FALSE(database.raise(alert("2026-03-10", AlertKind::bigMove, "1/2", "up 15")));
    EXPECT_TRUE(database.raise(alert("2026-03-10", AlertKind::bigMove, "1/3", "down 4")));

    const auto stored = database.alerts(day("2026-03-10"));
    ASSERT_EQ(stored.size(), 2u);
    auto first = alert("2026-03-10", AlertKind::bigMove, "1/2", "up 12");
    // The database assigns the id, so it is copied over before the alerts are compared whole.
    first.id = stored[0].id;
    EXPECT_EQ(stored[0], first);
    EXPECT_EQ(stored[1].subject, "1/3");
    EXPECT_LT(*stored[0].id, *stored[1].id);
}

TEST(Alerts, raiseOrUpdateTellsAgainOnlyWhenTheMessageChanged)
{
    auto database = TalliskDatabase::inMemory();
    auto first = alert("2026-03-10", AlertKind::sourceFailing, "play", "failing since 8:00");
    database.raiseOrUpdate(first);
    // Kept to prove later that the update changed this row and did not replace it with a new one.
    const auto id = *database.alerts(day("2026-03-10"))[0].id;
    database.markNotified({id});

    auto same = first;
    // Only the time differs, which must not make the user hear of the same thing twice.
    same.createdAt = at("2026-03-10 11:00:00.000");
    database.raiseOrUpdate(same);
    EXPECT_TRUE(database.alerts(day("2026-03-10"))[0].notified);

    auto changed = same;
    // New text clears the notified mark, so the alert is told again. Its id and its first creation
    // time of 9:00 stay, not the 11:00 passed in.
    changed.message = "stopped for the day";
    database.raiseOrUpdate(changed);
    const auto stored = database.alerts(day("2026-03-10"));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].id, id);
    EXPECT_EQ(stored[0].message, "stopped for the day");
    EXPECT_FALSE(stored[0].notified);
    EXPECT_EQ(stored[0].createdAt, first.createdAt);
}

TEST(Alerts, markNotifiedTakesTheAlertsOutOfTheUnnotifiedList)
{
    auto database = TalliskDatabase::inMemory();
    database.raise(alert("2026-03-11", AlertKind::overtaken, "a", "m"));
    database.raise(alert("2026-03-10", AlertKind::overtaken, "b", "m"));
    database.raise(alert("2026-03-12", AlertKind::overtaken, "c", "m"));
    const auto all = database.unnotifiedAlerts();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].subject, "a"); // by id, whatever the day

    // 999 belongs to no alert; it is passed over and does not stop the others from being marked.
    database.markNotified({*all[0].id, *all[2].id, 999});
    const auto left = database.unnotifiedAlerts();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].subject, "b");
}

TEST(Alerts, markNotifiedWithNoIdsMakesNoWrite)
{
    testing::WriteLockedDatabase locked;
    EXPECT_NO_THROW(locked.database.markNotified({}));
    // Shows that the lock really blocks writes; without this the line above would prove nothing.
    EXPECT_THROW(locked.database.markNotified({1}), StorageError);
}

TEST(Alerts, rangeListsByDayThenId)
{
    auto database = TalliskDatabase::inMemory();
    // Raised out of day order, so sorting by id alone would fail. Both ends of the range count:
    // "w" on the 10th and the empty subject on the 12th are listed, "y" on the 9th is not. On the
    // 11th "x" comes before "z" because it was raised first.
    database.raise(alert("2026-03-12", AlertKind::daysMissing, "", "m"));
    database.raise(alert("2026-03-11", AlertKind::bigMove, "x", "m"));
    database.raise(alert("2026-03-09", AlertKind::bigMove, "y", "m"));
    database.raise(alert("2026-03-11", AlertKind::overtaken, "z", "m"));
    database.raise(alert("2026-03-10", AlertKind::bigMove, "w", "m"));

    std::vector<std::string> subjects;
    for (const auto& a : database.alerts(day("2026-03-10"), day("2026-03-12")))
        subjects.push_back(a.subject);
    EXPECT_EQ(subjects, (std::vector<std::string>{"w", "x", "z", ""}));
}

TEST(Alerts, unknownKindOrBadDayFailsTheWholeList)
{
    // The first row has a kind in the wrong case, the second a day that is no date. Each gets a
    // fresh database, so each is shown to fail by itself.
    for (const char* row : {"('2026-03-10', 'BigMove', 's', 'm', '2026-03-10 09:00:00.000')",
                            "('2026-03-1x', 'bigMove', 's', 'm', '2026-03-10 09:00:00.000')"}) {
        auto database = TalliskDatabase::inMemory();
        // A readable alert beside the bad one: the read must throw and not return this one alone.
        // The expected detail is the name of the table.
        database.raise(alert("2026-03-10", AlertKind::bigMove, "good", "m"));
        database.write([&](Connection& c) {
            c.execute("INSERT INTO alert (day, kind, subject, message, created_at) VALUES " +
                      std::string(row));
        });
        EXPECT_EQ(corruptDetail([&] { database.unnotifiedAlerts(); }), "alert") << row;
        EXPECT_EQ(corruptDetail([&] { database.alerts(day("2026-03-01"), day("2026-03-31")); }),
                  "alert")
            << row;
    }
}

TEST(Alerts, dismissingAgainNeverShortensADismissal)
{
    auto database = TalliskDatabase::inMemory();
    database.dismissAlert(AlertKind::anotherAppOnName, "1/us", day("2026-03-20"),
                          at("2026-03-10 09:00:00.000"));
    // An earlier end day than the one stored: the 20th stays, since a dismissal can only grow.
    database.dismissAlert(AlertKind::anotherAppOnName, "1/us", day("2026-03-15"),
                          at("2026-03-11 09:00:00.000"));
    // The key is the stored name of the kind, a blank and the subject.
    EXPECT_EQ(database.alertDismissals(),
              (std::map<std::string, Day>{{"anotherAppOnName 1/us", day("2026-03-20")}}));
    // The time of dismissal does move to the second call, even though the end day did not.
    EXPECT_EQ(storedText(database, "SELECT dismissed_at FROM alert_dismissal"),
              "2026-03-11 09:00:00.000");

    database.dismissAlert(AlertKind::anotherAppOnName, "1/us", day("2026-03-25"),
                          at("2026-03-12 09:00:00.000"));
    EXPECT_EQ(database.alertDismissals().at("anotherAppOnName 1/us"), day("2026-03-25"));
}

TEST(Alerts, withoutDismissedDropsAlertsThroughTheDismissedDay)
{
    auto database = TalliskDatabase::inMemory();
    const std::vector<Alert> alerts{
        alert("2026-03-14", AlertKind::anotherAppOnName, "1/us", "before"),
        alert("2026-03-15", AlertKind::anotherAppOnName, "1/us", "on the day"),
        alert("2026-03-16", AlertKind::anotherAppOnName, "1/us", "after"),
        alert("2026-03-15", AlertKind::anotherAppOnName, "1/gb", "other subject"),
        alert("2026-03-15", AlertKind::competitorChanged, "1/us", "other kind")};
    // With nothing dismissed the list comes back unchanged and in the same order.
    EXPECT_EQ(database.withoutDismissed(alerts), alerts);

    // The end day is included, so the alerts of the 14th and 15th go and the one of the 16th
    // stays. Kind and subject must both match, which keeps the last two although they fall on the
    // 15th.
    database.dismissAlert(AlertKind::anotherAppOnName, "1/us", day("2026-03-15"),
                          at("2026-03-15 09:00:00.000"));
    std::vector<std::string> kept;
    for (const auto& a : database.withoutDismissed(alerts))
        kept.push_back(a.message);
    EXPECT_EQ(kept, (std::vector<std::string>{"after", "other subject", "other kind"}));
}

TEST(Alerts, badDismissalDayFailsTheDismissalReads)
{
    auto database = TalliskDatabase::inMemory();
    database.write([](Connection& c) {
        // dismissAlert takes a Day, so an unreadable one can only be put in by SQL.
        c.execute("INSERT INTO alert_dismissal (kind, subject, through, dismissed_at) VALUES "
                  "('bigMove', 's', 'someday', '2026-03-10 09:00:00.000')");
    });
    EXPECT_EQ(corruptDetail([&] { database.alertDismissals(); }), "alert_dismissal");
    EXPECT_EQ(corruptDetail([&] {
                  // The alert has the kind and subject of the damaged row. The call must throw
                  // rather than pass it through as if it had not been dismissed.
                  database.withoutDismissed({alert("2026-03-10", AlertKind::bigMove, "s", "m")});
              }),
              "alert_dismissal");
}

} // namespace
} // namespace tallisk
