/*
 * Checks the record of measuring runs: beginning and finishing them, listing them by day, and
 * finding the last day with a run, the last day measured and the end of the last good run. A run
 * is begun first, which gives its ID, and finished later with an end and a report; until then both
 * are absent. Reports are stored as JSON text, and several tests write that text, or days that do
 * not exist, with plain SQL. The reads must pass over what they cannot decode and still return the
 * rest.
 */
#include "Records/JSONCoding.h"
#include "Records/RunRecord.h"
#include "Records/RunReport.h"
#include "Storage/TalliskDatabase.h"

#include "Support/JSONValue.h"

#include "QueryHelpers.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::at;
using testing::execute;

const Day kRunQueriesDay{2024, 3, 5};

TEST(RunQueries, runsOfADayShowOpenAndFinishedRunsInTheOrderBegun)
{
    auto database = TalliskDatabase::inMemory();
    EXPECT_TRUE(database.runs(kRunQueriesDay).empty());
    const auto first = database.beginRun(kRunQueriesDay, "schedule", at("2024-03-05 06:00:00.125"));
    const auto second =
        database.beginRun(kRunQueriesDay, "interval", at("2024-03-05 07:00:00.000"));
    // A run of the next day, which must not appear among the runs of the day asked for.
    database.beginRun(kRunQueriesDay.adding(1), "manual", at("2024-03-06 07:00:00.000"));
    EXPECT_GT(second, first);

    // A report with an error is stored like any other; whether a run succeeded matters only to
    // lastMeasurementEnded.
    RunReport report(kRunQueriesDay);
    report.searches = 12;
    report.error = "no connection";
    database.finishRun(first, at("2024-03-05 06:30:00.500"), report);
    database.finishRun(999, at("2024-03-05 06:30:00.500"), report); // no such run: no change

    const auto runs = database.runs(kRunQueriesDay);
    // Stops the test here if the count is wrong, since the lines below index into the list.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], (RunRecord{first, kRunQueriesDay, at("2024-03-05 06:00:00.125"),
                                  at("2024-03-05 06:30:00.500"), report, "schedule"}));
    EXPECT_EQ(runs[1], (RunRecord{second, kRunQueriesDay, at("2024-03-05 07:00:00.000"),
                                  std::nullopt, std::nullopt, "interval"}));

    // The raw texts come in the same order as the runs, with an empty entry for the run still
    // open, so the two lists can be matched by position.
    const auto texts = database.runReports(kRunQueriesDay);
    ASSERT_EQ(texts.size(), 2u);
    ASSERT_TRUE(texts[0].has_value());
    // Compared as parsed JSON, so the order of keys and the spacing of the stored text do not
    // matter.
    EXPECT_EQ(parseJSON(*texts[0]), nlohmann::json(report));
    EXPECT_EQ(texts[1], std::nullopt);

    // The stored times are UTC texts with milliseconds.
    database.read([&](Connection& c) {
        Statement s(c, "SELECT started_at, ended_at FROM run WHERE id = ?");
        s.bind(1, first);
        ASSERT_TRUE(s.step());
        EXPECT_EQ(s.text("started_at"), "2024-03-05 06:00:00.125");
        EXPECT_EQ(s.text("ended_at"), "2024-03-05 06:30:00.500");
    });
}

TEST(RunQueries, anUnreadableReportIsARunWithoutReport)
{
    auto database = TalliskDatabase::inMemory();
    // Unreadable in three ways: valid JSON without the day, no JSON, and a text where "failed"
    // should hold another type. The fourth run below has the day alone, and that is enough for a
    // report.
    for (const char* text : {"{}", "not json", R"({"day":"2024-03-05","failed":"3"})"}) {
        database.write([&](Connection& c) {
            Statement s(c, "INSERT INTO run (day, trigger, started_at, ended_at, report) "
                           "VALUES ('2024-03-05', 'schedule', '2024-03-05 06:00:00.000', "
                           "'2024-03-05 06:10:00.000', ?)");
            s.bind(1, text);
            s.run();
        });
    }
    execute(database, R"(INSERT INTO run (day, trigger, started_at, report)
                         VALUES ('2024-03-05', 'login', '2024-03-05 06:00:00.000',
                                 '{"day":"2024-03-05"}'))");
    const auto runs = database.runs(kRunQueriesDay);
    ASSERT_EQ(runs.size(), 4u);
    // All four runs have the same start, so they come back in the order they were inserted, and
    // the unreadable ones are the first three.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(runs[i].report, std::nullopt) << i;
    EXPECT_EQ(runs[3].report, RunReport(kRunQueriesDay));
    // The texts themselves come back unchanged.
    EXPECT_EQ(database.runReports(kRunQueriesDay).at(1), "not json");
    // No run here counts as a success: three have an end but no readable report, and the fourth
    // has a good report but no end.
    EXPECT_EQ(database.lastMeasurementEnded(), std::nullopt);
}

TEST(RunQueries, daysWithRunsAndTheLastOnes)
{
    auto database = TalliskDatabase::inMemory();
    EXPECT_EQ(database.lastRunDay(kRunQueriesDay), std::nullopt);
    EXPECT_EQ(database.lastMeasuredDay(), std::nullopt);
    // All begun at one instant, with 3 March twice: the days must come from the day column, and a
    // day with two runs is given once.
    for (const auto day : {Day{2024, 3, 1}, Day{2024, 3, 3}, Day{2024, 3, 3}, kRunQueriesDay})
        database.beginRun(day, "schedule", at("2024-03-01 06:00:00.000"));
    // April has 30 days, so this text has the form of a day but is none. It sorts after all the
    // real days here, which puts it in the way of the reads below.
    execute(database, "INSERT INTO run (day, trigger, started_at) "
                      "VALUES ('2024-04-31', 'schedule', '2024-03-01 06:00:00.000')");

    EXPECT_EQ(database.daysWithRun(Day{2024, 3, 1}, kRunQueriesDay),
              (std::set<Day>{Day{2024, 3, 1}, Day{2024, 3, 3}, kRunQueriesDay}));
    EXPECT_EQ(database.daysWithRun(Day{2024, 3, 3}, Day{2024, 3, 3}),
              (std::set<Day>{{2024, 3, 3}}));
    EXPECT_TRUE(database.daysWithRun(Day{2024, 3, 2}, Day{2024, 3, 2}).empty());
    // A range whose end lies before its start is empty, not an error.
    EXPECT_TRUE(database.daysWithRun(kRunQueriesDay, Day{2024, 3, 1}).empty());
    // A text that is no day is passed over.
    EXPECT_EQ(database.daysWithRun(kRunQueriesDay, Day{2024, 12, 31}),
              (std::set<Day>{kRunQueriesDay}));

    // Never the day asked about, even when it has runs.
    EXPECT_EQ(database.lastRunDay(kRunQueriesDay), (Day{2024, 3, 3}));
    // 1 March is the earliest day with a run, so nothing lies before it.
    EXPECT_EQ(database.lastRunDay(Day{2024, 3, 1}), std::nullopt);
    // The latest text before it, "2024-04-31", is no day.
    EXPECT_EQ(database.lastRunDay(Day{2024, 12, 31}), std::nullopt);

    // Any observation row counts as measuring, a skipped one too.
    execute(database, R"(
        INSERT INTO app (id, store, store_id, name) VALUES (1, 'ios', '1', 'A');
        INSERT INTO market (id, store, country, language) VALUES (1, 'ios', 'us', 'en');
        INSERT INTO concept (id, label) VALUES (1, 'c');
        INSERT INTO phrase (id, concept_id, market_id, text) VALUES (1, 1, 1, 'c');
        INSERT INTO observation (day, app_id, phrase_id, sample, status_kind, detail, measured_at,
                                 source)
            VALUES ('2024-03-02', 1, 1, -1, 'skipped', 'noRunThatDay', '2024-03-03 00:00:00.000',
                    'closing'),
                   ('2024-02-20', 1, 1, 0, 'failed', 'offline', '2024-02-20 06:00:00.000',
                    'appstore-native');
    )");
    // The skipped row of 2 March wins over the failed one of 20 February. The runs of 3 and 5
    // March do not count, since they left no observation.
    EXPECT_EQ(database.lastMeasuredDay(), (Day{2024, 3, 2}));
}

// Begins and finishes a run in one go. The day is taken from the report, so run and report agree.
// Every run gets the same start, so only the order of the calls and the end tell them apart.
void finishedRun(TalliskDatabase& database, std::string_view trigger, const RunReport& report,
                 std::string_view ended)
{
    const auto id = database.beginRun(report.day, trigger, at("2024-03-05 06:00:00.000"));
    database.finishRun(id, at(ended), report);
}

TEST(RunQueries, measuringLastSucceededAtTheEndOfTheNewestSoundRun)
{
    auto database = TalliskDatabase::inMemory();
    EXPECT_EQ(database.lastMeasurementEnded(), std::nullopt);
    RunReport sound(kRunQueriesDay);
    // A run of a past day closed late gives its own end.
    finishedRun(database, "schedule", RunReport(Day{2024, 3, 1}), "2024-03-05 05:00:00.000");
    finishedRun(database, "interval", sound, "2024-03-05 06:00:00.000");
    // Two runs have succeeded by now, and the one begun last gives the answer.
    EXPECT_EQ(database.lastMeasurementEnded(), at("2024-03-05 06:00:00.000"));

    RunReport failed(kRunQueriesDay);
    failed.error = "no connection";
    RunReport offline(kRunQueriesDay);
    offline.stoppedOffline = true;
    // A sound report does not suffice: this run of the trigger "server" ends at 09:00, yet the
    // answer below stays at 06:00.
    finishedRun(database, "server", sound, "2024-03-05 09:00:00.000");
    finishedRun(database, "manual", failed, "2024-03-05 10:00:00.000");
    finishedRun(database, "manual", offline, "2024-03-05 11:00:00.000");
    database.beginRun(kRunQueriesDay, "manual", at("2024-03-05 12:00:00.000"));
    // Four newer runs are passed over, each for its own reason: the trigger "server", an error, a
    // stop for being offline, and no end yet.
    EXPECT_EQ(database.lastMeasurementEnded(), at("2024-03-05 06:00:00.000"));
}

TEST(RunQueries, measuringLastSucceededLooksAtTheNewest500RunsOnly)
{
    auto database = TalliskDatabase::inMemory();
    // The only good run, begun first so that every later run pushes it further back.
    finishedRun(database, "schedule", RunReport(kRunQueriesDay), "2024-03-05 06:00:00.000");
    RunReport failed(kRunQueriesDay);
    failed.error = "no connection";
    // Encoded once, as the same text goes into all 499 rows.
    const auto text = compactJSON(nlohmann::json(failed));
    database.write([&](Connection& c) {
        Statement s(c, "INSERT INTO run (day, trigger, started_at, ended_at, report) "
                       "VALUES ('2024-03-05', 'schedule', '2024-03-05 07:00:00.000', "
                       "'2024-03-05 07:00:00.000', ?)");
        // With the good run this makes exactly 500, so that run is the oldest one still looked at.
        for (int i = 0; i < 499; ++i) {
            s.bind(1, text);
            s.run();
            // SQLite refuses to bind new values to a statement that has been stepped and not
            // reset, so the next round depends on this.
            s.reset();
        }
    });
    EXPECT_EQ(database.lastMeasurementEnded(), at("2024-03-05 06:00:00.000"));
    // The 501st run pushes the good one out of the newest 500. It is still stored, but the answer
    // becomes none.
    finishedRun(database, "schedule", failed, "2024-03-05 08:00:00.000");
    EXPECT_EQ(database.lastMeasurementEnded(), std::nullopt);
}

} // namespace
} // namespace tallisk
