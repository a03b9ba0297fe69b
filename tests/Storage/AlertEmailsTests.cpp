/*
 * Exercises the record of alert emails in an in-memory database: noting keys with an outcome,
 * asking which keys were noted, reading one outcome and pruning by day. noteEmailed writes the
 * rows that the other calls read; where a test needs a row or a refusal that call cannot produce,
 * it runs SQL directly. Each test opens its own database, so no rows carry over.
 */
#include "Records/EmailOutcome.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"

#include "QueryTestKit.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::at;
using testing::day;

TEST(AlertEmails, emailedReportsEveryNotedKeyWhateverItsOutcome)
{
    auto database = TalliskDatabase::inMemory();
    const auto noted = at("2026-12-10 08:00:00.000");
    database.noteEmailed({"alert:1", "alert:2"}, "store_problem", day("2026-12-10"),
                         EmailOutcome::sent, noted);
    database.noteEmailed({"better:2026-12-07"}, "better_keywords", day("2026-12-07"),
                         EmailOutcome::nothing, noted);
    database.noteEmailed({"summary:2026-12-10"}, "daily_summary", day("2026-12-10"),
                         EmailOutcome::refused, noted);

    // "alert:3" was not noted, and "Alert:2" differs in case from the noted "alert:2", so neither
    // is reported. Refused and nothing count as noted just like sent.
    EXPECT_EQ(database.emailed(
                  {"alert:1", "alert:3", "better:2026-12-07", "summary:2026-12-10", "Alert:2"}),
              (std::set<std::string>{"alert:1", "better:2026-12-07", "summary:2026-12-10"}));
    EXPECT_TRUE(database.emailed({}).empty());
}

TEST(AlertEmails, emailedAnswersForThousandsOfKeysAtOnce)
{
    auto database = TalliskDatabase::inMemory();
    std::vector<std::string> keys;
    // More keys than SQLite's default limit of 32,766 bound parameters, so a query with one
    // placeholder per key would fail here.
    for (int i = 0; i < 40'000; ++i)
        keys.push_back("alert:" + std::to_string(i));
    // The first, a middle and the last key show that the whole list is searched. "alert:x" is
    // noted but not asked for, so it must not appear in the answer.
    database.noteEmailed({"alert:0", "alert:20000", "alert:39999", "alert:x"}, "store_problem",
                         day("2026-12-10"), EmailOutcome::duplicate, at("2026-12-10 08:00:00.000"));
    EXPECT_EQ(database.emailed(keys),
              (std::set<std::string>{"alert:0", "alert:20000", "alert:39999"}));
}

TEST(AlertEmails, notingAKeyAgainKeepsOneRowWithTheSecondValues)
{
    auto database = TalliskDatabase::inMemory();
    database.noteEmailed({"alert:1"}, "store_problem", day("2026-12-09"), EmailOutcome::refused,
                         at("2026-12-09 08:00:00.000"));
    database.noteEmailed({"alert:1"}, "name_intruder", day("2026-12-10"), EmailOutcome::sent,
                         at("2026-12-10 09:30:00.000"));
    const auto row = database.read([](Connection& c) {
        // Joins the columns into one text so that a single comparison covers the whole row.
        Statement s(c, "SELECT key || ' ' || kind || ' ' || day || ' ' || outcome || ' ' || at "
                       "AS row FROM alert_email");
        s.step();
        return s.text("row");
    });
    // Kind, day, outcome and time all come from the second call; nothing of the first survives but
    // the key.
    EXPECT_EQ(row, "alert:1 name_intruder 2026-12-10 sent 2026-12-10 09:30:00.000");
    EXPECT_EQ(testing::rowCount(database, "alert_email"), 1);
    EXPECT_EQ(database.emailOutcome("alert:1"), EmailOutcome::sent);
}

TEST(AlertEmails, anOutcomeTextThatIsNoOutcomeReadsAsNoneButTheKeyStillCounts)
{
    auto database = TalliskDatabase::inMemory();
    // Written by SQL because noteEmailed takes an EmailOutcome and could not store the text
    // "Sent", which differs from a real outcome by its case.
    database.write([](Connection& c) {
        c.execute("INSERT INTO alert_email (key, kind, day, outcome, at) VALUES "
                  "('better:2026-12-07', 'better_keywords', '2026-12-07', 'Sent', "
                  "'2026-12-07 08:00:00.000')");
    });
    // Two ways to get none: this row exists with an unreadable outcome, the next key has no row. A
    // caller that must tell them apart has to ask emailed.
    EXPECT_EQ(database.emailOutcome("better:2026-12-07"), std::nullopt);
    EXPECT_EQ(database.emailOutcome("better:2026-11-30"), std::nullopt);
    EXPECT_EQ(database.emailed({"better:2026-12-07"}),
              (std::set<std::string>{"better:2026-12-07"}));
}

TEST(AlertEmails, pruningKeepsTheGivenDayAndLater)
{
    auto database = TalliskDatabase::inMemory();
    const auto noted = at("2024-04-01 08:00:00.000");
    for (const char* on : {"2024-03-30", "2024-03-31", "2024-04-01"})
        database.noteEmailed({std::string("summary:") + on}, "daily_summary", day(on),
                             EmailOutcome::sent, noted);
    // The given day is the first one kept: of 30 March, 31 March and 1 April only the 30th goes.
    database.pruneEmailed(day("2024-03-31"));
    EXPECT_EQ(database.emailed({"summary:2024-03-30", "summary:2024-03-31", "summary:2024-04-01"}),
              (std::set<std::string>{"summary:2024-03-31", "summary:2024-04-01"}));
}

TEST(AlertEmails, noteEmailedWritesAllKeysOrNone)
{
    testing::WriteLockedDatabase locked;
    // No write at all for no keys, so the lock held elsewhere does not matter.
    EXPECT_NO_THROW(locked.database.noteEmailed({}, "daily_summary", day("2026-12-10"),
                                                EmailOutcome::sent, at("2026-12-10 08:00:00.000")));

    auto database = TalliskDatabase::inMemory();
    // The trigger must exist before noteEmailed runs. ABORT by itself undoes just the failing
    // statement, so if each key has its own insert, "a" can vanish only when one transaction
    // surrounds them all.
    database.write([](Connection& c) {
        // Refuses one key only, halfway through the list.
        c.execute("CREATE TRIGGER refuse_b BEFORE INSERT ON alert_email WHEN NEW.key = 'b' "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    });
    EXPECT_THROW(database.noteEmailed({"a", "b", "c"}, "store_problem", day("2026-12-10"),
                                      EmailOutcome::sent, at("2026-12-10 08:00:00.000")),
                 StorageError);
    EXPECT_EQ(testing::rowCount(database, "alert_email"), 0);
}

} // namespace
} // namespace tallisk
