/*
 * Checks how rank observations travel into and out of an in-memory TalliskDatabase. Some tests
 * send records through record() and compare what the day, series and final reads return. Others
 * insert rows by raw SQL, past record(), to pin down which columns each status kind reads and
 * which contents make a read throw a StorageError. Each test seeds its own database with the same
 * few parent rows, so the observation table starts empty and no test depends on another. Many
 * checks compare whole RankObservation values, so a field lost on the way shows up as a
 * difference.
 */
#include "Records/RankObservation.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

#include "QueryHelpers.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::at;
using testing::execute;
using testing::scalar;
using Status = ObservationStatus;

// The same date is written out as text in the seed SQL, in the raw column checks and in the stored
// cases below, so a change here has to be made there too.
const Day kObservationQueriesDay{2024, 3, 5};

// App 1 and 2, phrase 1 and run 1.
TalliskDatabase seededObservations()
{
    auto database = TalliskDatabase::inMemory();
    // Only apps 1 and 2 and run 1 exist. The list test relies on that: its writes for app 99 and
    // run 42 must be refused because neither has a row here. Concept and market are inserted
    // before the phrase that refers to them.
    execute(database, R"(
        INSERT INTO app (id, store, store_id, name)
            VALUES (1, 'ios', '1', 'A'), (2, 'ios', '2', 'B');
        INSERT INTO market (id, store, country, language) VALUES (1, 'ios', 'us', 'en');
        INSERT INTO concept (id, label) VALUES (1, 'budget');
        INSERT INTO phrase (id, concept_id, market_id, text) VALUES (1, 1, 1, 'budget');
        INSERT INTO run (id, day, trigger, started_at)
            VALUES (1, '2024-03-05', 'schedule', '2024-03-05 06:00:00.000');
    )");
    return database;
}

// Fills the record by position, so the values must follow the field order of RankObservation.
// Phrase, time and source are the same in each reading, which leaves day, app and sample to tell
// two readings apart: two calls that agree on those three describe the same key, and the later
// write replaces the earlier one. Tests that need a run, a total or a raw reference set them
// afterwards.
RankObservation reading(Day day, std::int64_t appID, std::int64_t sample, Status status)
{
    return RankObservation{day,
                           appID,
                           1,
                           sample,
                           std::move(status),
                           std::nullopt,
                           std::nullopt,
                           at("2024-03-05 08:15:30.123"),
                           "appstore-native",
                           std::nullopt,
                           std::nullopt};
}

// One status and the column values it must leave in its row. An empty optional is itself an
// expectation: the column must be NULL, not merely unchecked.
struct ColumnsCase {
    const char* name;
    Status status;
    const char* kind;
    std::optional<std::int64_t> rank;
    std::optional<std::int64_t> rankMin;
    std::optional<std::int64_t> rankMax;
    std::optional<std::string> detail;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ColumnsCase. Without it a failure message would show the struct as raw bytes.
void PrintTo(const ColumnsCase& c, std::ostream* out)
{
    *out << c.name;
}

// Holds no state and only ties the case type to TEST_P; each case builds its own database in the
// test body.
class ObservationColumns : public ::testing::TestWithParam<ColumnsCase> {};

// Looks at the raw columns as well as the record read back. A round trip alone would still pass if
// writing and reading swapped the same two columns.
TEST_P(ObservationColumns, statusLiesInItsColumnsAndReadsBackEqual)
{
    const auto& c = GetParam();
    auto database = seededObservations();
    auto observation = reading(kObservationQueriesDay, 1, RankObservation::final, c.status);
    // The optional fields get values so that the comparison at the end covers them filled as well.
    // The run must be 1, the only one seeded.
    observation.samples = 3;
    observation.totalCount = 1200;
    observation.rawRef = "2024-03-05/ios-us-budget.json.gz";
    observation.runID = 1;
    database.record(observation);

    // ASSERT_TRUE returns from this lambda only, so the comparison after it still runs. It guards
    // the column reads, which need a current row.
    database.read([&](Connection& connection) {
        Statement s(connection, "SELECT * FROM observation");
        ASSERT_TRUE(s.step());
        EXPECT_EQ(s.text("status_kind"), c.kind);
        EXPECT_EQ(s.optionalInt64("rank"), c.rank);
        EXPECT_EQ(s.optionalInt64("rank_min"), c.rankMin);
        EXPECT_EQ(s.optionalInt64("rank_max"), c.rankMax);
        EXPECT_EQ(s.optionalText("detail"), c.detail);
        EXPECT_EQ(s.text("day"), "2024-03-05");
        EXPECT_EQ(s.text("measured_at"), "2024-03-05 08:15:30.123");
    });
    EXPECT_EQ(database.observations(kObservationQueriesDay),
              std::vector<RankObservation>{observation});
}

// The detail column changes its meaning with the kind: the cap as text for notRanked (250 becomes
// "250"), the given text for corrected and suspect, the name of the reason for failed and skipped.
// The rank column is shared by measured, corrected and suspect, and the bounds are filled only by
// a measured status that has them. The case name becomes part of the test name, so it must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObservationColumns,
    ::testing::Values(
        ColumnsCase{"measured", Status::measured(3), "measured", 3, {}, {}, {}},
        ColumnsCase{"measuredWithBounds", Status::measured(3, 2, 5), "measured", 3, 2, 5, {}},
        ColumnsCase{"notRanked", Status::notRanked(250), "notRanked", {}, {}, {}, "250"},
        ColumnsCase{
            "corrected", Status::corrected("todo list", 7), "corrected", 7, {}, {}, "todo list"},
        ColumnsCase{"correctedUnranked",
                    Status::corrected("todo", std::nullopt),
                    "corrected",
                    {},
                    {},
                    {},
                    "todo"},
        ColumnsCase{
            "suspect", Status::suspect("cross-check", 12), "suspect", 12, {}, {}, "cross-check"},
        ColumnsCase{"failed",
                    Status::failed(FailureReason::formatChanged),
                    "failed",
                    {},
                    {},
                    {},
                    "formatChanged"},
        ColumnsCase{"skipped",
                    Status::skipped(SkipReason::notTrackedYet),
                    "skipped",
                    {},
                    {},
                    {},
                    "notTrackedYet"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ObservationQueries, everyReasonReadsBackAsItself)
{
    auto database = seededObservations();
    std::vector<RankObservation> written;
    // One counter runs through both loops. If it started again for the skip reasons, they would
    // take the keys of the failure reasons and replace them. Counting upwards also makes the order
    // of writing equal to the order of reading, which goes by sample.
    std::int64_t sample = 0;
    for (const auto reason : kAllFailureReasons)
        written.push_back(reading(kObservationQueriesDay, 1, sample++, Status::failed(reason)));
    for (const auto reason : kAllSkipReasons)
        written.push_back(reading(kObservationQueriesDay, 1, sample++, Status::skipped(reason)));
    database.record(written);
    // An empty last argument asks for all samples of the range, where a number asks for that
    // sample alone.
    EXPECT_EQ(
        database.observations(1, 1, kObservationQueriesDay, kObservationQueriesDay, std::nullopt),
        written);
}

// A row written by hand, as another build or a damaged file could leave it.
void storeRow(TalliskDatabase& database, std::string_view day, std::string_view kind,
              std::optional<std::int64_t> rank, std::optional<std::string> detail,
              std::int64_t sample = 0)
{
    database.write([&](Connection& c) {
        // Each row gets a rank_min of 1 whatever its kind, which lets the cases show that the
        // other kinds ignore it. The column rank_max is not named and takes its default.
        Statement s(c,
                    "INSERT INTO observation (day, app_id, phrase_id, sample, status_kind, rank, "
                    "rank_min, detail, measured_at, source) "
                    "VALUES (?, 1, 1, ?, ?, ?, 1, ?, '2024-03-05 08:00:00.000', 'x')");
        // The values fill the question marks from left to right, so their order must match the
        // column list with the literal ones left out. An empty optional is stored as NULL.
        s.bindAll(day, sample, kind, rank, detail);
        s.run();
    });
}

// Decodes a row without going through a query by day, so a row with an unreadable day still
// reaches the decoder. The table must hold exactly one row when this is called, since the query
// neither filters nor sorts.
RankObservation readOnlyRow(const TalliskDatabase& database)
{
    return database.read([](Connection& c) {
        Statement s(c, "SELECT * FROM observation");
        s.step();
        return TalliskDatabase::observation(s);
    });
}

// The stored columns of one row and the outcome of reading it. The text in `corrupt` is compared
// only if `expected` is empty; the other cases leave it blank.
struct StoredCase {
    const char* name;
    const char* day;
    const char* kind;
    std::optional<std::int64_t> rank;
    std::optional<std::string> detail;
    std::optional<Status> expected; // none: the row is corrupt, with `corrupt` as the text
    const char* corrupt;
};

void PrintTo(const StoredCase& c, std::ostream* out)
{
    *out << c.name;
}

class StoredObservation : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredObservation, readsOnlyWhatItsKindUses)
{
    const auto& c = GetParam();
    auto database = seededObservations();
    storeRow(database, c.day, c.kind, c.rank, c.detail);
    // A readable case ends inside this branch, so the code after it runs only for rows that must
    // be refused.
    if (c.expected) {
        EXPECT_EQ(readOnlyRow(database).status, *c.expected);
        return;
    }
    try {
        readOnlyRow(database);
        // Reached only if the read did not throw. Without this line a corrupt row that was
        // accepted would let the test pass.
        ADD_FAILURE() << "read a corrupt row";
    } catch (const StorageError& error) {
        EXPECT_EQ(error.errorCase(), StorageError::Case::corrupt);
        EXPECT_EQ(error.detail(), c.corrupt);
    }
}

// A cap must be a signed decimal number that fills the whole text and fits 64 bits: "+250" gives
// 250 and "-9223372036854775808" is the lowest accepted, while "9223372036854775808" is one too
// many. A missing detail reads as empty text for corrected and suspect, but is corrupt for
// notRanked and failed. Kinds and reasons match by exact case. The last case has both a bad day
// and a bad kind and reports the day, which fixes the order of the checks.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredObservation,
    ::testing::Values(
        // rank_min is 1 on every row: only "measured" reads it.
        StoredCase{"measured", "2024-03-05", "measured", 4, "ignored", Status::measured(4, 1), ""},
        StoredCase{
            "measuredWithoutRank", "2024-03-05", "measured", {}, {}, {}, "measured without rank"},
        StoredCase{"capWithPlus", "2024-03-05", "notRanked", 9, "+250", Status::notRanked(250), ""},
        StoredCase{"capNegative", "2024-03-05", "notRanked", {}, "-30", Status::notRanked(-30), ""},
        StoredCase{"capLowest",
                   "2024-03-05",
                   "notRanked",
                   {},
                   "-9223372036854775808",
                   Status::notRanked(INT64_MIN),
                   ""},
        StoredCase{"capNull", "2024-03-05", "notRanked", {}, {}, {}, "notRanked cap"},
        StoredCase{"capEmpty", "2024-03-05", "notRanked", {}, "", {}, "notRanked cap"},
        StoredCase{"capLeadingBlank", "2024-03-05", "notRanked", {}, " 250", {}, "notRanked cap"},
        StoredCase{"capLetter", "2024-03-05", "notRanked", {}, "25O", {}, "notRanked cap"},
        StoredCase{"capSignOnly", "2024-03-05", "notRanked", {}, "+", {}, "notRanked cap"},
        StoredCase{"capTwoSigns", "2024-03-05", "notRanked", {}, "+-5", {}, "notRanked cap"},
        StoredCase{"capFraction", "2024-03-05", "notRanked", {}, "250.0", {}, "notRanked cap"},
        StoredCase{"capBeyond64Bits",
                   "2024-03-05",
                   "notRanked",
                   {},
                   "9223372036854775808",
                   {},
                   "notRanked cap"},
        StoredCase{"correctedBare",
                   "2024-03-05",
                   "corrected",
                   {},
                   {},
                   Status::corrected("", std::nullopt),
                   ""},
        StoredCase{"suspectBare", "2024-03-05", "suspect", 2, {}, Status::suspect("", 2), ""},
        StoredCase{"failedIgnoresRank", "2024-03-05", "failed", 7, "offline",
                   Status::failed(FailureReason::offline), ""},
        StoredCase{
            "failedUnknownReason", "2024-03-05", "failed", {}, "timeout", {}, "failure reason"},
        StoredCase{
            "failedReasonCapitalised", "2024-03-05", "failed", {}, "Offline", {}, "failure reason"},
        StoredCase{"failedWithoutReason", "2024-03-05", "failed", {}, {}, {}, "failure reason"},
        StoredCase{"skippedUnknownReason", "2024-03-05", "skipped", {}, "", {}, "skip reason"},
        StoredCase{"kindCapitalised", "2024-03-05", "Measured", 3, {}, {}, "status kind"},
        StoredCase{"dayUnreadable", "2024-3-5", "measured", 3, {}, {}, "observation day"},
        StoredCase{"dayBeforeKind", "yesterday", "Measured", 3, {}, {}, "observation day"}),
    [](const auto& info) { return std::string(info.param.name); });

// Sample 0 is sound and sample 1 is measured without a rank. A read that covers both throws
// instead of returning the sound row alone, while a read of sample 0 never meets the bad row and
// returns its one result.
TEST(ObservationQueries, oneUnreadableRowFailsTheWholeRead)
{
    auto database = seededObservations();
    database.record(reading(kObservationQueriesDay, 1, 0, Status::measured(3)));
    storeRow(database, "2024-03-05", "measured", std::nullopt, std::nullopt, 1);
    EXPECT_THROW(database.observations(kObservationQueriesDay), StorageError);
    EXPECT_THROW(
        database.observations(1, 1, kObservationQueriesDay, kObservationQueriesDay, std::nullopt),
        StorageError);
    EXPECT_EQ(database.observations(1, 1, kObservationQueriesDay, kObservationQueriesDay, 0).size(),
              1u);
    // The stored row stays as it was.
    EXPECT_EQ(scalar(database, "SELECT count(*) FROM observation WHERE rank IS NULL"), 1);
}

TEST(ObservationQueries, aSecondWriteOfTheSameKeyReplacesTheWholeRow)
{
    auto database = seededObservations();
    auto first = reading(kObservationQueriesDay, 1, 0, Status::measured(3));
    first.rawRef = "2024-03-05/a.gz";
    first.runID = 1;
    first.totalCount = 40;
    database.record(first);
    // This record has no raw reference, run or total. The comparison therefore fails if any of
    // them survives from the first write, or if its rank does.
    const auto second = reading(kObservationQueriesDay, 1, 0, Status::notRanked(250));
    database.record(second);
    EXPECT_EQ(database.observations(kObservationQueriesDay), std::vector<RankObservation>{second});
}

TEST(ObservationQueries, aListIsStoredWholeOrNotAtAll)
{
    auto database = seededObservations();
    const std::vector<RankObservation> list{
        reading(kObservationQueriesDay, 1, 0, Status::measured(3)),
        reading(kObservationQueriesDay, 2, 0, Status::measured(5)),
        reading(kObservationQueriesDay, 99, 0, Status::measured(8))};
    // App 99 is not seeded, so the third record fails after two that are valid by themselves. The
    // empty day afterwards shows that those two were taken back.
    EXPECT_THROW(database.record(list), StorageError);
    EXPECT_TRUE(database.observations(kObservationQueriesDay).empty());
    auto withoutRun = reading(kObservationQueriesDay, 1, 0, Status::measured(3));
    withoutRun.runID = 42;
    EXPECT_THROW(database.record(withoutRun), StorageError);
}

TEST(ObservationQueries, rangesComeByDayThenSampleWithTheFinalFirst)
{
    auto database = seededObservations();
    const Day next = kObservationQueriesDay.adding(1);
    const auto measured = Status::measured(3);
    // Written out of order, and with a row of another app beside them.
    database.record({reading(next, 1, 0, measured), reading(kObservationQueriesDay, 1, 2, measured),
                     reading(kObservationQueriesDay, 1, RankObservation::final, measured),
                     reading(kObservationQueriesDay, 1, 0, measured),
                     reading(next, 1, RankObservation::final, measured),
                     reading(kObservationQueriesDay, 1, 1, measured),
                     reading(kObservationQueriesDay, 2, RankObservation::final, measured)});

    // The final reading has sample number -1, so plain ascending order puts it ahead of samples 0,
    // 1 and 2 of its day. The row of app 2 has to stay out, which leaves six of the seven written.
    const auto series = database.observations(1, 1, kObservationQueriesDay, next, std::nullopt);
    std::vector<std::pair<Day, std::int64_t>> keys;
    for (const auto& o : series)
        keys.emplace_back(o.day, o.sample);
    EXPECT_EQ(keys, (std::vector<std::pair<Day, std::int64_t>>{{kObservationQueriesDay, -1},
                                                               {kObservationQueriesDay, 0},
                                                               {kObservationQueriesDay, 1},
                                                               {kObservationQueriesDay, 2},
                                                               {next, -1},
                                                               {next, 0}}));

    const auto finals =
        database.observations(1, 1, kObservationQueriesDay, next, RankObservation::final);
    ASSERT_EQ(finals.size(), 2u);
    EXPECT_EQ(finals[0].day, kObservationQueriesDay);
    EXPECT_EQ(finals[1].day, next);
    // A range whose end lies before its start is empty, not an error.
    EXPECT_EQ(database.observations(1, 1, next, kObservationQueriesDay, std::nullopt).size(), 0u);

    // Without an app id the finals of all apps count: two of app 1 and one of app 2 make three.
    // The overload with a leading app id, used further down, narrows this to one app.
    EXPECT_EQ(database.finalObservations(kObservationQueriesDay, next).size(), 3u);
    EXPECT_EQ(database.finalObservations(kObservationQueriesDay, next).back().day, next);
    EXPECT_TRUE(database.finalObservations(next, kObservationQueriesDay).empty());
    const auto own = database.finalObservations(2, kObservationQueriesDay, next);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].appID, 2);
}

TEST(ObservationQueries, hasFinalLooksStrictlyBeforeTheDay)
{
    auto database = seededObservations();
    database.record(reading(kObservationQueriesDay, 1, 0, Status::measured(3)));
    EXPECT_FALSE(database.hasFinal(1, kObservationQueriesDay.adding(1))); // a sample is no final
    database.record(
        reading(kObservationQueriesDay, 1, RankObservation::final, Status::measured(3)));
    // The final lies on this very day, and only earlier days count. Asked one day later, the same
    // row is found.
    EXPECT_FALSE(database.hasFinal(1, kObservationQueriesDay));
    EXPECT_TRUE(database.hasFinal(1, kObservationQueriesDay.adding(1)));
    EXPECT_FALSE(database.hasFinal(2, kObservationQueriesDay.adding(1)));
    // An app that does not exist gives false and does not throw.
    EXPECT_FALSE(database.hasFinal(99, kObservationQueriesDay.adding(1)));
}

} // namespace
} // namespace tallisk
