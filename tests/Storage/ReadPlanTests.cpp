/*
 * Guards the speed of the reads by checking SQLite's plan for them instead of timing them. Each
 * case runs one read on an empty in-memory database while a trace callback collects the SQL it
 * runs. Every collected text is then explained: no plan line may be a scan, apart from json_each,
 * and every search of the case's table must contain the expected bound. A changed query or index
 * that loses this shape fails under the name of its case.
 */
#include "Records/ListingSnapshot.h"
#include "Records/PlayListing.h"
#include "Records/PopularityReading.h"
#include "Records/RankObservation.h"
#include "Records/SearchTrafficCount.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"

#include <sqlite3.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// The SQL of every statement a body runs on the connection, as prepared (values unbound).
std::vector<std::string> statementsRun(Connection& c, const std::function<void()>& body)
{
    std::vector<std::string> texts;
    // Captures nothing, so that it converts to the plain function pointer SQLite takes; the vector
    // travels through the context pointer instead.
    const auto record = [](unsigned, void* context, void* statement, void*) -> int {
        // For SQLITE_TRACE_STMT the third argument is the prepared statement. sqlite3_sql gives
        // its text with the placeholders still in it, and the text belongs to the statement, so it
        // is copied into a string here.
        static_cast<std::vector<std::string>*>(context)->emplace_back(
            sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
        return 0;
    };
    sqlite3_trace_v2(c.handle(), SQLITE_TRACE_STMT, record, &texts);
    try {
        body();
    } catch (...) {
        // The callback holds the address of a local vector. Left in place after a throw, it would
        // write to a destroyed object at the next statement on this connection.
        sqlite3_trace_v2(c.handle(), 0, nullptr, nullptr);
        throw;
    }
    sqlite3_trace_v2(c.handle(), 0, nullptr, nullptr);
    return texts;
}

// The lines of SQLite's plan for a text, such as "SEARCH observation USING INDEX ... (day=?)".
std::vector<std::string> planOf(Connection& c, const std::string& sql)
{
    // EXPLAIN QUERY PLAN returns the plan as rows and does not run the query. Placeholders left
    // unbound count as NULL, so the traced text can be explained as it is.
    Statement s(c, "EXPLAIN QUERY PLAN " + sql);
    std::vector<std::string> lines;
    while (s.step())
        lines.push_back(s.text("detail"));
    return lines;
}

// One read and the index use it is held to. The read gets the bare connection, so that its
// statements run on the same connection that is traced.
struct PlanCase {
    const char* name;
    std::function<void(Connection&)> read;
    // What every search of the table must be bounded by.
    std::string table;
    // A part of the plan line, so it can be as strict as the case needs: "(app_id=? AND day"
    // leaves open how the day is bounded, while "COVERING INDEX" also demands that the index alone
    // answers the read.
    std::string bound;
};

// GoogleTest finds this by argument lookup and prints the name of a failing case, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const PlanCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadPlan : public ::testing::TestWithParam<PlanCase> {};

// The pages read a day or two out of years of history: a read that walks an app's whole history,
// or a whole table, grows slower every day.
TEST_P(ReadPlan, searchesAnIndexBoundedAsTheReadIs)
{
    auto database = TalliskDatabase::inMemory();
    database.read([&](Connection& c) {
        // Only the read is traced. The callback is gone before planOf runs, so the EXPLAIN
        // statements do not end up in the list.
        const auto texts = statementsRun(c, [&] { GetParam().read(c); });
        // Without this a read that runs no statement would pass with nothing checked. The ASSERT
        // macros return from the lambda, so it must return void.
        ASSERT_FALSE(texts.empty());
        for (const auto& text : texts) {
            const auto plan = planOf(c, text);
            ASSERT_FALSE(plan.empty()) << text;
            for (const auto& line : plan) {
                // A bound list walked through json_each is the read's own few values.
                if (line.starts_with("SCAN json_each VIRTUAL TABLE")) continue;
                // SQLite also says SCAN when it walks a whole index, so a covering index does not
                // excuse a read without a bound.
                EXPECT_THAT(line, Not(StartsWith("SCAN"))) << text;
                // The space after the table name keeps a longer name with the same beginning from
                // matching. Searches of other tables in the same plan are not held to the bound.
                if (line.starts_with("SEARCH " + GetParam().table + " ")) {
                    EXPECT_THAT(line, HasSubstr(GetParam().bound)) << text;
                }
            }
        }
    });
}

// No rows are stored, so the days only have to form a proper range; what the reads find does not
// matter, only the SQL they run.
const Day kFrom{2026, 3, 1};
const Day kTo{2026, 3, 2};

// The name of a case becomes the end of its test name, so names must be unique and made of
// letters, digits or underscores. In the bounds, SQLite writes day>? and day<? for inclusive
// limits as well.
INSTANTIATE_TEST_SUITE_P(
    Reads, ReadPlan,
    ::testing::Values(
        PlanCase{"appFinals",
                 [](Connection& c) { TalliskDatabase::finalObservations(c, 1, kFrom, kTo); },
                 "observation", "app_id=? AND day>? AND day<?"},
        PlanCase{"dayObservations", [](Connection& c) { TalliskDatabase::observations(c, kTo); },
                 "observation", "day=?"},
        PlanCase{"appDayObservations",
                 [](Connection& c) { TalliskDatabase::observations(c, 1, kTo); }, "observation",
                 "(day=? AND app_id=?)"},
        PlanCase{"topTenFinals",
                 [](Connection& c) {
                     // The bound asks for phrase_id=? before the day, so each listed phrase is
                     // sought on its own instead of all phrases of those days being read and
                     // filtered.
                     TalliskDatabase::topTenResults(c, kFrom, kTo, {1, 2, 3});
                 },
                 "observation", "COVERING INDEX observation_top_ten (phrase_id=? AND day>?"},
        PlanCase{"firstFinalDay",
                 [](Connection& c) { TalliskDatabase::firstFinalDay(c, 1, kFrom, kTo); },
                 "observation", "INDEX observation_final_outcome (app_id=? AND day>? AND day<?)"},
        // Every measured final of the app since the first day, read from the index alone.
        PlanCase{"bestFinalRanks",
                 [](Connection& c) { TalliskDatabase::bestFinalRanks(c, 1, kFrom, kTo); },
                 "observation", "COVERING INDEX observation_best (app_id=?)"},
        // The tracked phrases' best ranks: one seek each, the first of the phrase by rank.
        PlanCase{"bestFinalRanksOfPhrases",
                 [](Connection& c) {
                     TalliskDatabase::bestFinalRanks(c, 1, {1, 2}, kFrom, kTo);
                 },
                 "observation", "COVERING INDEX observation_best (app_id=? AND phrase_id=?"},
        PlanCase{"lastSnapshot",
                 [](Connection& c) { TalliskDatabase::lastSnapshot(c, 1, "us", kTo); }, "snapshot",
                 "snapshot_app_country (app_id=? AND country=? AND day<?)"},
        PlanCase{"recentSearchTraffic",
                 [](Connection& c) { TalliskDatabase::recentSearchTraffic(c, 1, 60); },
                 "search_traffic", "(app_id=? AND day"},
        PlanCase{"recentPlayListing",
                 [](Connection& c) { TalliskDatabase::recentPlayListing(c, 1, 60); },
                 "play_listing_traffic", "(app_id=? AND day"},
        PlanCase{"wholeSearchTrafficFromItsIndex",
                 [](Connection& c) { TalliskDatabase::searchTraffic(c, 1); }, "search_traffic",
                 "COVERING INDEX search_traffic_totals (app_id=?)"},
        PlanCase{"wholePlayListingFromItsIndex",
                 [](Connection& c) { TalliskDatabase::playListing(c, 1); }, "play_listing_traffic",
                 "COVERING INDEX play_listing_totals (app_id=?)"},
        PlanCase{"appRatings",
                 [](Connection& c) { TalliskDatabase::ratingReadings(c, 1, kFrom, kTo); },
                 "rating_day", "(app_id=? AND day>? AND day<?)"},
        PlanCase{"allRatingsSince",
                 [](Connection& c) { TalliskDatabase::ratingReadings(c, kFrom); }, "rating_day",
                 "(day>?)"},
        PlanCase{"topTenApps",
                 [](Connection& c) {
                     TalliskDatabase::topTenApps(c, kFrom, kTo, {1, 2, 3});
                 },
                 "serp", "INDEX serp_top_ten (phrase_id=? AND day>? AND day<?)"},
        PlanCase{"topTenAppsAmong",
                 [](Connection& c) {
                     // With store IDs given as well, the read is held to a different index, which
                     // begins with store_id and must answer without touching the table.
                     TalliskDatabase::topTenApps(c, kFrom, kTo, {1, 2, 3}, {"a", "b"});
                 },
                 "serp",
                 "COVERING INDEX serp_top_ten_apps (store_id=? AND phrase_id=? AND day>? AND "
                 "day<?)"},
        PlanCase{"finalOutcomes",
                 [](Connection& c) { TalliskDatabase::finalOutcomes(c, 1, kFrom, kTo); },
                 "observation", "INDEX observation_final_outcome (app_id=? AND day>? AND day<?)"},
        PlanCase{"popularity",
                 [](Connection& c) { TalliskDatabase::popularityReading(c, "budget", "us"); },
                 "popularity", "(term=? AND country=?)"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tallisk
