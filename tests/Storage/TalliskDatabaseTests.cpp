/*
 * Exercises the SQLite storage layer: schema, constraints, transactions, settings, migrations and
 * locking between threads and processes. Tests that need no file use an in-memory database; the
 * others put one in a temporary folder so that it can be reopened, compared byte by byte or
 * shared. SQL reaches the database through bodies passed to read and write, or through a bare
 * Connection where a test must control the file's state itself. The cross-process tests fork, and
 * pipes carry single bytes that tell one side when the other has reached a given point.
 */
#include "Storage/Migrations.h"
#include "Storage/Statement.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <memory>
#include <thread>

namespace tallisk {
namespace {

using namespace std::chrono_literals;

// Gives the schema objects of one type in name order, so a test can compare against a whole sorted
// vector. The name filter drops SQLite's own entries, such as the automatic indexes behind UNIQUE
// and PRIMARY KEY constraints, which carry no declared name.
std::vector<std::string> names(Connection& c, std::string_view type)
{
    Statement s(c, "SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE 'sqlite_%' "
                   "ORDER BY name");
    s.bind(1, type);
    std::vector<std::string> found;
    while (s.step())
        found.push_back(s.text("name"));
    return found;
}

// The table name is joined into the text because an SQL parameter can stand for a value but not
// for an identifier. A count without GROUP BY gives one row even for an empty table, so the result
// of the step needs no check.
std::int64_t count(Connection& c, std::string_view table)
{
    // Table names come from this file only.
    Statement s(c, "SELECT count(*) FROM " + std::string(table));
    s.step();
    return s.int64(0);
}

// Reads in binary mode so that two results can be compared byte for byte. A file that cannot be
// opened gives an empty string, not an error.
std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Adds a small linked set of rows in which each parent comes before its children, because foreign
// keys are enforced while it runs. The ids are fixed at 1 so that later statements can refer to
// them. It takes just a Connection, so it can be handed to write as the body itself.
void seedTrackedObservation(Connection& c)
{
    // The serp row belongs to the phrase and names another store_id, '9', so it has no tie to app
    // 1. The cascade test relies on that. The quoted column names are SQL keywords.
    c.execute(R"(
        INSERT INTO app (id, store, store_id, name, is_mine) VALUES (1, 'ios', '123', 'Mine', 1);
        INSERT INTO market (id, store, country, language) VALUES (1, 'ios', 'fr', 'fr');
        INSERT INTO concept (id, label) VALUES (1, 'budget');
        INSERT INTO phrase (id, concept_id, market_id, text) VALUES (1, 1, 1, 'budget');
        INSERT INTO tracking (app_id, phrase_id, since) VALUES (1, 1, '2026-12-01');
        INSERT INTO run (id, day, "trigger", started_at) VALUES (1, '2026-12-01', 'manual',
                                                                  '2026-12-01 08:00:00.000');
        INSERT INTO observation (day, app_id, phrase_id, sample, status_kind, rank, measured_at,
                                 source, run_id)
            VALUES ('2026-12-01', 1, 1, 0, 'measured', 4, '2026-12-01 08:00:01.000', 'native', 1);
        INSERT INTO serp (day, phrase_id, rank, store_id, name) VALUES ('2026-12-01', 1, 1, '9', 'X');
        INSERT INTO snapshot (day, app_id, country, fields, taken_at)
            VALUES ('2026-12-01', 1, 'fr', '{"fields":{}}', '2026-12-01 08:00:00.000');
        INSERT INTO change_event (id, app_id, country, field, "before", "after", day)
            VALUES (1, 1, 'fr', 'name', 'A', 'B', '2026-12-01');
        INSERT INTO experiment (change_id, app_id, country, opened_on, verdict_on)
            VALUES (1, 1, 'fr', '2026-12-01', '2026-12-29');
    )");
}

TEST(TalliskDatabase, newDatabaseHasEveryTableAndIndex)
{
    auto database = TalliskDatabase::inMemory();
    database.read([](Connection& c) {
        // The comparison covers the whole sorted list, so a migration that adds or drops a table
        // must change it here, along with the two checks further down that expect 46 tables.
        EXPECT_EQ(names(c, "table"), (std::vector<std::string>{"alert",
                                                               "alert_dismissal",
                                                               "alert_email",
                                                               "app",
                                                               "app_brief",
                                                               "archived_listing",
                                                               "canary",
                                                               "change_event",
                                                               "chart_rank",
                                                               "competitor_app",
                                                               "concept",
                                                               "concept_note",
                                                               "concept_tag",
                                                               "experiment",
                                                               "history_file",
                                                               "history_status",
                                                               "host_day",
                                                               "icon_print",
                                                               "keyword_opportunity",
                                                               "local_word",
                                                               "market",
                                                               "name_watch",
                                                               "niche_idea",
                                                               "niche_phrase",
                                                               "niche_run",
                                                               "observation",
                                                               "phrase",
                                                               "play_listing_traffic",
                                                               "popularity",
                                                               "popularity_estimate",
                                                               "proposal",
                                                               "rating_day",
                                                               "review",
                                                               "review_status",
                                                               "row_tally",
                                                               "run",
                                                               "schema_migration",
                                                               "search_traffic",
                                                               "serp",
                                                               "setting",
                                                               "snapshot",
                                                               "store_app",
                                                               "suggestion",
                                                               "their_keyword",
                                                               "their_keyword_run",
                                                               "tracking"}));
        // The names run across each line and then down, in the order the query sorts them.
        EXPECT_EQ(names(c, "index"),
                  (std::vector<std::string>{"alert_email_day",         "change_event_app",
                                            "chart_rank_app",          "competitor_app_competitor",
                                            "concept_tag_tag",         "keyword_opportunity_found",
                                            "local_word_used",         "name_watch_app",
                                            "niche_run_niche",         "observation_best",
                                            "observation_final",       "observation_final_outcome",
                                            "observation_measured_at", "observation_series",
                                            "observation_top_ten",     "play_listing_totals",
                                            "popularity_term",         "proposal_app",
                                            "rating_day_app_day",      "rating_day_day",
                                            "review_written",          "run_day",
                                            "search_traffic_totals",   "serp_top_ten",
                                            "serp_top_ten_apps",       "snapshot_app_country",
                                            "snapshot_taken_at"}));
    });
}

// The deletions go from the run to the app to the market, because each step checks rows that a
// later step removes.
TEST(TalliskDatabase, foreignKeysCascadeFromAppsAndMarketsAndClearRuns)
{
    auto database = TalliskDatabase::inMemory();
    database.write([](Connection& c) {
        seedTrackedObservation(c);
        // The observation has to outlive its run: the ASSERT on the step shows that the row is
        // still there, and the next check that its link was set to NULL.
        c.execute("DELETE FROM run");
        Statement s(c, "SELECT run_id FROM observation");
        ASSERT_TRUE(s.step());
        EXPECT_TRUE(s.isNull("run_id"));

        c.execute("DELETE FROM app");
        for (const char* table :
             {"tracking", "observation", "snapshot", "change_event", "experiment"})
            EXPECT_EQ(count(c, table), 0) << table;
        // The search result hangs on the phrase and not on the app, so it remains after the app is
        // gone.
        EXPECT_EQ(count(c, "serp"), 1);

        // This is a cascade in two stages: the market takes its phrase with it, and the phrase
        // takes the serp row that survived the previous deletion.
        c.execute("DELETE FROM market");
        EXPECT_EQ(count(c, "phrase"), 0);
        EXPECT_EQ(count(c, "serp"), 0);
    });
}

TEST(TalliskDatabase, uniqueKeysAndDefaultsHoldAsDeclared)
{
    auto database = TalliskDatabase::inMemory();
    database.write([](Connection& c) {
        seedTrackedObservation(c);
        // Both rows repeat a key that the seed already holds: the phrase by concept, market and
        // text, the app by store and store_id. The app's name differs, which shows that it is no
        // part of the key.
        for (const char* duplicate :
             {"INSERT INTO phrase (concept_id, market_id, text) VALUES (1, 1, 'budget')",
              "INSERT INTO app (store, store_id, name) VALUES ('ios', '123', 'Again')"}) {
            try {
                c.execute(duplicate);
                // Reached when the insert goes through, which would mean that the unique key is
                // not enforced.
                ADD_FAILURE() << duplicate;
            } catch (const StorageError& error) {
                // The plain SQLITE_CONSTRAINT is expected here, not one of SQLite's extended codes
                // such as SQLITE_CONSTRAINT_UNIQUE, so callers can compare against the primary
                // code.
                EXPECT_EQ(error.resultCode(), SQLITE_CONSTRAINT) << duplicate;
            }
        }
        // The subject is left to its default. The second alert has another message and time but
        // the same day and kind, and is still refused, so the omitted subject must count as equal
        // in both rows.
        c.execute("INSERT INTO alert (day, kind, message, created_at) VALUES "
                  "('2026-12-01', 'hostStopped', 'm', '2026-12-01 08:00:00.000')");
        EXPECT_THROW(c.execute("INSERT INTO alert (day, kind, message, created_at) VALUES "
                               "('2026-12-01', 'hostStopped', 'n', '2026-12-01 09:00:00.000')"),
                     StorageError);
        Statement s(c, "SELECT subject, notified FROM alert");
        ASSERT_TRUE(s.step());
        EXPECT_EQ(s.text("subject"), "");
        EXPECT_EQ(s.int64("notified"), 0);
    });
}

// The exception thrown by the body must reach the caller with its own type, after the transaction
// has been rolled back.
TEST(TalliskDatabase, throwingWriteLeavesNothingBehind)
{
    auto database = TalliskDatabase::inMemory();
    EXPECT_THROW(database.write([](Connection& c) {
        // The static form works on the connection it is given, so the setting becomes part of the
        // open transaction and is undone with it.
        TalliskDatabase::setSetting(c, "apps.unreleased", "2,5");
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    EXPECT_EQ(database.setting("apps.unreleased"), std::nullopt);
    // A second write on the same object shows that the failed one left no transaction open behind
    // it.
    database.setSetting("apps.unreleased", "2");
    EXPECT_EQ(database.setting("apps.unreleased"), "2");
}

// The body's own value comes back whole once the transaction is over: a value that can only be
// moved, a reference to what the body referred to, and whatever a const callable gives.
TEST(TalliskDatabase, accessesHandBackWhatTheBodyReturns)
{
    auto database = TalliskDatabase::inMemory();
    // A unique_ptr cannot be copied, so this compiles just if the result is moved all the way out
    // of the transaction.
    const auto owned = database.write([](Connection& c) {
        TalliskDatabase::setSetting(c, "apps.unreleased", "2");
        return std::make_unique<int>(7);
    });
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(*owned, 7);

    int target = 0;
    // The explicit return type matters: without it the lambda would return a copy of the int.
    // Comparing addresses then shows that read passes the reference through.
    int& same = database.read([&](Connection&) -> int& { return target; });
    EXPECT_EQ(&same, &target);

    // The body is a const variable used twice, so both calls must accept a const lvalue and not
    // just a temporary lambda.
    const auto body = [](Connection& c) { return TalliskDatabase::setting(c, "apps.unreleased"); };
    EXPECT_EQ(database.read(body), "2");
    EXPECT_EQ(database.writeWithoutTransaction(body), "2");
}

TEST(TalliskDatabase, settingsKeepTheLastValue)
{
    auto database = TalliskDatabase::inMemory();
    EXPECT_EQ(database.setting("never"), std::nullopt);
    database.setSetting("k", "one");
    // Writing an existing key replaces its value instead of failing on the duplicate.
    database.setSetting("k", "two");
    EXPECT_EQ(database.setting("k"), "two");
}

TEST(TalliskDatabase, removeSettingsMatchesPrefixAndExactValue)
{
    auto database = TalliskDatabase::inMemory();
    // The rows differ from a match in one respect at a time: "dismiss.b" has another value,
    // "other.a" another beginning, and "dismis" is one letter shorter than the prefix. "dismiss"
    // is the prefix itself and counts as a match.
    for (const auto& [key, value] :
         std::vector<std::pair<std::string, std::string>>{{"dismiss.é", "7"},
                                                          {"dismiss.éa", "7"},
                                                          {"dismiss.b", "8"},
                                                          {"other.a", "7"},
                                                          {"dismiss", "7"},
                                                          {"dismis", "7"}})
        database.setSetting(key, value);
    // A key goes when it begins with the prefix and its value is exactly "7", which removes three
    // of the six.
    database.removeSettings("dismiss", "7");
    EXPECT_EQ(database.setting("dismiss.é"), std::nullopt);
    EXPECT_EQ(database.setting("dismiss.éa"), std::nullopt);
    EXPECT_EQ(database.setting("dismiss"), std::nullopt);
    EXPECT_EQ(database.setting("dismiss.b"), "8");
    EXPECT_EQ(database.setting("other.a"), "7");
    EXPECT_EQ(database.setting("dismis"), "7");
    // The prefix's length counts characters, so a prefix ending in a non-ASCII letter still
    // matches.
    database.removeSettings("dismiss.é", "7");
    database.setSetting("dismiss.éz", "1");
    // The prefix "dismiss.é" has 9 characters but 10 bytes in UTF-8. A length of 10 would cut the
    // key to "dismiss.éz", which differs from the prefix, and the row would stay.
    database.removeSettings("dismiss.é", "1");
    EXPECT_EQ(database.setting("dismiss.éz"), std::nullopt);
}

TEST(TalliskDatabase, fileIsOpenedInWalModeWithForeignKeys)
{
    testing::TemporaryFolder folder;
    // A real file is needed, since an in-memory SQLite database cannot use WAL and reports its
    // journal mode as "memory".
    TalliskDatabase database(folder / "tallisk.sqlite", 15s);
    database.read([](Connection& c) {
        Statement journal(c, "PRAGMA journal_mode");
        journal.step();
        EXPECT_EQ(journal.text(0), "wal");
        Statement synchronous(c, "PRAGMA synchronous");
        synchronous.step();
        EXPECT_EQ(synchronous.int64(0), 1); // NORMAL
        Statement keys(c, "PRAGMA foreign_keys");
        keys.step();
        EXPECT_EQ(keys.int64(0), 1);
        // Readers cannot write.
        EXPECT_THROW(c.execute("INSERT INTO setting (key, value) VALUES ('a', 'b')"), StorageError);
    });
}

TEST(TalliskDatabase, reopeningAnUpToDateFileAppliesNothingAndKeepsRows)
{
    testing::TemporaryFolder folder;
    const auto path = folder / "tallisk.sqlite";
    {
        // The inner block closes the first database before the path is opened again, so what the
        // second one sees comes from the file.
        TalliskDatabase database(path, 15s);
        database.write(seedTrackedObservation);
        database.setSetting("kept", "yes");
    }
    TalliskDatabase reopened(path, 15s);
    EXPECT_EQ(reopened.setting("kept"), "yes");
    reopened.read([](Connection& c) {
        EXPECT_EQ(count(c, "observation"), 1);
        // Each applied migration is recorded as one row, so an equal count shows that reopening
        // recorded nothing twice.
        EXPECT_EQ(count(c, "schema_migration"), static_cast<std::int64_t>(migrations().size()));
    });
}

TEST(TalliskDatabase, failedMigrationLeavesTheFileAsBeforeIt)
{
    testing::TemporaryFolder folder;
    const auto path = (folder / "m.sqlite").string();
    // The later lists begin with this same migration. It is already recorded when they run, so
    // they go on from their second entry.
    const std::array good{Migration{"first", "CREATE TABLE a (x INTEGER);"}};
    // Two valid statements come before the incomplete one, so table b and its row exist for a
    // moment and must be undone along with the rest of the step. The third entry must not be
    // reached.
    const std::array broken{
        good[0],
        Migration{"second",
                  "CREATE TABLE b (x INTEGER); INSERT INTO b VALUES (1); CREATE TABLE c ("},
        Migration{"third", "CREATE TABLE d (x INTEGER);"}};
    // The syntax is valid, but q ends up pointing at row 42 of p, which does not exist. The step
    // must therefore fail on the foreign key and not on the parsing.
    const std::array dangling{good[0], Migration{"dangling",
                                                 "CREATE TABLE p (id INTEGER PRIMARY KEY);"
                                                 "CREATE TABLE q (p_id INTEGER REFERENCES p(id));"
                                                 "INSERT INTO q VALUES (42);"}};
    // A bare Connection lets the test pass its own migration lists instead of the application's.
    Connection c(path, Connection::Mode::readWrite, 1s);
    migrate(c, good);
    EXPECT_THROW(migrate(c, broken), StorageError);
    EXPECT_THROW(migrate(c, dangling), StorageError);
    // The exact list rules out leftovers of either failure: b and d from the first list, p and q
    // from the second.
    EXPECT_EQ(names(c, "table"), (std::vector<std::string>{"a", "schema_migration"}));
    // Foreign keys are back on after the failed steps.
    Statement keys(c, "PRAGMA foreign_keys");
    keys.step();
    EXPECT_EQ(keys.int64(0), 1);
}

TEST(TalliskDatabase, fileFromANewerBuildIsRefusedUntouched)
{
    testing::TemporaryFolder folder;
    // A newer build's own file is in WAL mode; its daily backup copies are in rollback-journal
    // mode, which the switch to WAL would rewrite.
    for (const std::string mode : {"wal", "delete"}) {
        SCOPED_TRACE(mode);
        const auto path = folder / (mode + ".sqlite");
        {
            // The connection is closed before the bytes are read. In WAL mode, closing the last
            // connection moves the log's content into the main file, so the snapshot below holds
            // all of it.
            Connection c(path.string(), Connection::Mode::readWrite, 1s);
            c.execute("PRAGMA journal_mode = " + mode);
            c.execute("PRAGMA synchronous = OFF"); // a fixture: no need to wait for the disk
            migrate(c);
            // A recorded name that is absent from the known migrations marks the file as newer,
            // and it is the name the error must report.
            c.execute("INSERT INTO schema_migration (name) VALUES ('from-the-future')");
        }
        // Taken before the refused opening, so any write to the main file, including a switch of
        // journal mode, shows up as a difference.
        const std::string before = fileBytes(path);
        try {
            TalliskDatabase reopened(path, 15s);
            ADD_FAILURE() << "opened a newer file";
        } catch (const StorageError& error) {
            EXPECT_EQ(error.errorCase(), StorageError::Case::newerSchema);
            EXPECT_EQ(error.detail(), "from-the-future");
        }
        // Plain equality inside EXPECT_TRUE keeps a failure from printing two whole binary files,
        // as EXPECT_EQ would.
        EXPECT_TRUE(fileBytes(path) == before) << "the refused file was changed";
    }
}

TEST(Statement, refusesASecondStatementInOneText)
{
    auto database = TalliskDatabase::inMemory();
    database.write([](Connection& c) {
        // SQLite compiles the first statement of a text and leaves the rest aside. Without this
        // refusal the DROP would be skipped with no sign to the caller.
        EXPECT_THROW(Statement(c, "DELETE FROM setting; DROP TABLE setting"), StorageError);
        // What follows the semicolon is just a comment, so it does not count as a second
        // statement. The object is constructed but not stepped.
        EXPECT_NO_THROW(Statement(c, "DELETE FROM setting; -- trailing comment\n"));
        EXPECT_EQ(names(c, "table").size(), 46u);
    });
}

TEST(TalliskDatabase, readsRunWhileAWriteIsOpen)
{
    testing::TemporaryFolder folder;
    TalliskDatabase database(folder / "tallisk.sqlite", 15s);
    database.setSetting("k", "before");
    // The two flags keep the threads in step: writing is set once the change has been made inside
    // the transaction, and readDone lets the transaction end. Both are atomic because each is
    // written by one thread while the other polls it.
    std::atomic<bool> writing = false;
    std::atomic<bool> readDone = false;
    std::thread writer([&] {
        database.write([&](Connection& c) {
            TalliskDatabase::setSetting(c, "k", "after");
            writing = true;
            while (!readDone)
                std::this_thread::sleep_for(1ms);
        });
    });
    while (!writing)
        std::this_thread::sleep_for(1ms);
    // The open write is invisible to the read, and does not block it.
    EXPECT_EQ(database.setting("k"), "before");
    // This must come before the join: the writer stays in its loop, with the transaction open,
    // until the flag is set.
    readDone = true;
    writer.join();
    EXPECT_EQ(database.setting("k"), "after");
}

// The window and the background agent write the same file: a write that finds the other process
// writing waits for it, up to the busy timeout, and fails with SQLITE_BUSY only past it.
TEST(TalliskDatabase, writeFromAnotherProcessWaitsForTheBusyTimeout)
{
    testing::TemporaryFolder folder;
    const auto path = folder / "tallisk.sqlite";
    {
        // The schema is set up and the database closed before the fork. A SQLite connection must
        // not be carried into a child process, and both sides should then compete for nothing but
        // the write lock.
        TalliskDatabase created(path, 15s);
    }

    // The child sends one byte through this pipe once it holds the write lock.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        try {
            TalliskDatabase database(path, 15s);
            database.write([&](Connection& c) {
                TalliskDatabase::setSetting(c, "writer", "child");
                const char byte = 1;
                // Sent from inside the body, after a write, so the lock is held by the time the
                // parent reads the byte. _exit is used throughout the child so that it does not
                // run the test program's exit handlers.
                if (write(ready[1], &byte, 1) != 1) _exit(2);
                // The lock is held well past the impatient timeout of 100 ms and well within the
                // patient one of 15 s.
                std::this_thread::sleep_for(1200ms);
            });
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    // With its own write end closed, the parent gets an end of file if the child dies early,
    // instead of blocking in read.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);

    {
        // Opened outside the try: opening a file whose schema is up to date has to succeed even
        // while another process is writing.
        TalliskDatabase impatient(path, 100ms);
        try {
            impatient.setSetting("writer", "impatient");
            ADD_FAILURE() << "wrote while the other process held the lock";
        } catch (const StorageError& error) {
            EXPECT_EQ(error.resultCode(), SQLITE_BUSY);
        }
    }
    TalliskDatabase patient(path, 15s);
    const auto start = std::chrono::steady_clock::now();
    patient.setSetting("writer", "parent");
    // Of the child's 1200 ms, about 1100 ms should remain after the impatient attempt. The bound
    // of 200 ms leaves room for slow openings and still shows that the write waited.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);

    int status = 0;
    // The child reports 0 just when its own transaction ended without an exception, so the wait of
    // the parent did not come at its cost.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(patient.setting("writer"), "parent");
}

// Switching a new file to WAL mode while another process is creating it fails at once in SQLite,
// without the busy handler: the opening must wait for the other process like any write, up to the
// busy timeout, and fail with SQLITE_BUSY only past it.
TEST(TalliskDatabase, openingWaitsWhileAnotherProcessCreatesTheFile)
{
    testing::TemporaryFolder folder;
    const auto path = folder / "tallisk.sqlite";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        try {
            // Creates the file and holds its write lock, as a process setting it up does.
            Connection creating(path.string(), Connection::Mode::readWrite, 1s);
            // The immediate form takes the write lock at once, where a plain BEGIN would wait for
            // the first statement. Nothing is written, so the file has no schema when the others
            // open it.
            creating.execute("BEGIN IMMEDIATE");
            const char byte = 1;
            if (write(ready[1], &byte, 1) != 1) _exit(2);
            std::this_thread::sleep_for(1200ms);
            creating.execute("COMMIT");
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);

    const auto start = std::chrono::steady_clock::now();
    try {
        // Here the constructor itself must fail, so it stands inside the try, unlike in the
        // previous test.
        TalliskDatabase impatient(path, 100ms);
        ADD_FAILURE() << "opened while the other process held the lock";
    } catch (const StorageError& error) {
        EXPECT_EQ(error.resultCode(), SQLITE_BUSY);
    }
    // The lower bound tells a real wait of the full 100 ms from an immediate SQLITE_BUSY, which
    // carries the same code.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);

    // This opening outlasts the child's transaction and then has to build the whole schema on its
    // own.
    TalliskDatabase patient(path, 15s);
    patient.read([](Connection& c) {
        EXPECT_EQ(count(c, "schema_migration"), static_cast<std::int64_t>(migrations().size()));
    });
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The window and the background agent may start together on a fresh data folder: both open it,
// and both find the whole schema and each other's rows.
TEST(TalliskDatabase, twoProcessesCreatingTheFileTogetherBothSucceed)
{
    testing::TemporaryFolder folder;
    // Two starts collide only when both read the new file within microseconds of each other, so
    // rounds rarely hit it (the test above always does). The two processes live through all the
    // rounds: forking anew for each would cost more than the round.
    constexpr int kRounds = 50;
    // The folder exists before the fork, so parent and children work out the same path for a round
    // without exchanging it.
    const auto fileOf = [&](int round) {
        return folder / ("round" + std::to_string(round) + ".sqlite");
    };
    // The parent's side of one child process: its pid and the pipe ends that the parent keeps.
    struct Child {
        pid_t pid;
        int go;   // one byte starts a round
        int done; // one byte per round: 0 when the opening and the write succeeded
    };
    std::vector<Child> children;
    for (const char* name : {"window", "agent"}) {
        int go[2];
        int done[2];
        ASSERT_EQ(pipe(go), 0);
        ASSERT_EQ(pipe(done), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(go[1]);
            close(done[0]);
            for (int round = 0; round < kRounds; ++round) {
                char byte = 0;
                // Besides waiting for the round to start, this is how a child ends early: once the
                // parent's pipe ends are closed, read returns 0 and the child exits.
                if (read(go[0], &byte, 1) != 1) _exit(2);
                char result = 0;
                try {
                    TalliskDatabase database(fileOf(round), 15s);
                    database.setSetting(name, "opened");
                } catch (const std::exception& error) {
                    // Printed directly because a test failure recorded in the child would not
                    // reach the parent's results. The parent learns of it through the byte below.
                    std::fprintf(stderr, "%s, round %d: %s\n", name, round, error.what());
                    result = 1;
                }
                // Sent after a failure as well, so that the parent gets its one answer per round
                // and the rounds stay in step.
                if (write(done[1], &result, 1) != 1) _exit(2);
            }
            _exit(0);
        }
        close(go[0]);
        close(done[1]);
        children.push_back({pid, go[1], done[0]});
    }
    // Ends at the first failed round, since the checks inside record failures without leaving the
    // loop.
    for (int round = 0; round < kRounds && !HasFailure(); ++round) {
        const char start = 1;
        // Both children are started before either answer is awaited. Waiting inside this loop
        // would run them one after the other, and the openings could not collide.
        for (const Child& child : children)
            ASSERT_EQ(write(child.go, &start, 1), 1);
        for (const Child& child : children) {
            char result = 1;
            ASSERT_EQ(read(child.done, &result, 1), 1);
            EXPECT_EQ(result, 0) << "round " << round;
        }
        // Opened after both answers are in, so it sees the finished result of the round: a row
        // from each process, and each migration recorded once.
        TalliskDatabase database(fileOf(round), 15s);
        EXPECT_EQ(database.setting("window"), "opened") << "round " << round;
        EXPECT_EQ(database.setting("agent"), "opened") << "round " << round;
        database.read([&](Connection& c) {
            EXPECT_EQ(count(c, "schema_migration"), static_cast<std::int64_t>(migrations().size()));
            EXPECT_EQ(names(c, "table").size(), 46u);
        });
    }
    // Closing the pipes ends children left waiting for a round that will not come. All of them
    // first: the agent holds copies of the window's pipe ends.
    for (const Child& child : children) {
        close(child.go);
        close(child.done);
    }
    for (const Child& child : children)
        waitpid(child.pid, nullptr, 0);
}

} // namespace
} // namespace tallisk
