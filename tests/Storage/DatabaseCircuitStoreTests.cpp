/*
 * Checks that the state of a host on a day survives a trip through the host_day table, and pins
 * the exact JSON text kept there. Typed saves and loads go through the store, while two SQL
 * helpers read or write the state column directly on the same in-memory database. That lets a test
 * compare the stored text with the decoded value, or plant text that the store itself would not
 * write. GoogleTest builds a new fixture for each test, so rows never carry over.
 */
#include "Storage/DatabaseCircuitStore.h"

#include "Records/DecodingError.h"
#include "Records/HostDayRow.h"
#include "Storage/Statement.h"
#include "Storage/StoredTime.h"
#include "Storage/TalliskDatabase.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tallisk {
namespace {

// storeText writes this same day as a literal, so the two must change together or load will not
// find the planted rows.
const Day kDatabaseCircuitStoreDay{2026, 3, 10};
const std::string kPlay = "play.google.com";
const std::string kSearch = "search.itunes.apple.com";

// 2026-03-10 12:00:00 UTC is 794_836_800 seconds after 2001-01-01 00:00:00 UTC.
const auto kNoon = *instantFromStored("2026-03-10 12:00:00.000");

class DatabaseCircuitStoreTest : public ::testing::Test {
protected:
    // Looks up by host alone, without the day, so a test that calls it should keep a single row
    // for that host.
    std::string storedState(const std::string& host)
    {
        return database.read([&](Connection& c) {
            Statement s(c, "SELECT state FROM host_day WHERE host = ?");
            s.bind(1, host);
            s.step();
            return s.text("state");
        });
    }

    // Goes around the store's encoder, which makes it possible to plant an empty object, another
    // key order or text that is not JSON.
    void storeText(const std::string& host, std::string_view state)
    {
        database.write([&](Connection& c) {
            Statement s(c, "INSERT INTO host_day (day, host, state) VALUES ('2026-03-10', ?, ?)");
            s.bindAll(host, state);
            s.run();
        });
    }

    // Must be declared before the store, which is built from it. Members are destroyed in reverse,
    // so the store also goes first.
    TalliskDatabase database = TalliskDatabase::inMemory();
    DatabaseCircuitStore store{database};
};

TEST_F(DatabaseCircuitStoreTest, savedStateReadsBackOnlyForItsHostAndDay)
{
    const HostDayState open{
        .openings = 2, .openUntil = kNoon, .stopped = std::nullopt, .unreadable = 1};
    // A host without a row gives no value, which differs from a saved default state.
    EXPECT_EQ(store.load(kPlay, kDatabaseCircuitStoreDay), std::nullopt);
    store.save(kSearch, kDatabaseCircuitStoreDay, HostDayState{});
    EXPECT_EQ(store.load(kPlay, kDatabaseCircuitStoreDay), std::nullopt);

    store.save(kPlay, kDatabaseCircuitStoreDay, open);
    EXPECT_EQ(store.load(kPlay, kDatabaseCircuitStoreDay), open);
    EXPECT_EQ(store.load(kPlay, kDatabaseCircuitStoreDay.adding(1)), std::nullopt);
    // The stored text is kept exactly: compact, times as seconds since 2001 (whole ones without a
    // fraction), absent values left out.
    EXPECT_EQ(storedState(kPlay), R"({"openUntil":794836800,"openings":2,"unreadable":1})");

    // The extra 250 milliseconds come out as the fraction .25. A zero count is still written,
    // whereas an absent stop has no key at all.
    const HostDayState later{.openings = 2,
                             .openUntil = kNoon + std::chrono::milliseconds{250},
                             .stopped = std::nullopt,
                             .unreadable = 0};
    store.save(kPlay, kDatabaseCircuitStoreDay, later);
    EXPECT_EQ(storedState(kPlay), R"({"openUntil":794836800.25,"openings":2,"unreadable":0})");
    EXPECT_EQ(store.load(kPlay, kDatabaseCircuitStoreDay), later);
}

TEST_F(DatabaseCircuitStoreTest, secondSaveReplacesTheFirstWhole)
{
    store.save(
        kPlay, kDatabaseCircuitStoreDay,
        HostDayState{.openings = 1, .openUntil = kNoon, .stopped = std::nullopt, .unreadable = 0});
    // This state has no openUntil while the first one had. If a save merged keys instead of
    // replacing the text, the old time would show up in the checks below.
    const HostDayState stopped{.openings = 3,
                               .openUntil = std::nullopt,
                               .stopped = FailureReason::blocked,
                               .unreadable = 0};
    store.save(kPlay, kDatabaseCircuitStoreDay, stopped);
    EXPECT_EQ(store.load(kPlay, kDatabaseCircuitStoreDay), stopped);
    EXPECT_EQ(storedState(kPlay), R"({"openings":3,"stopped":"blocked","unreadable":0})");
    EXPECT_EQ(database.hostDayStates(kDatabaseCircuitStoreDay).size(), 1u);
}

TEST_F(DatabaseCircuitStoreTest, stoppedListsOnlyHostsWithAStopInHostOrder)
{
    EXPECT_TRUE(store.stopped(kDatabaseCircuitStoreDay).empty());
    // Saved before the play host yet expected after it, so the result cannot simply follow the
    // order of saving.
    store.save(kSearch, kDatabaseCircuitStoreDay,
               HostDayState{.openings = 0,
                            .openUntil = std::nullopt,
                            .stopped = FailureReason::formatChanged,
                            .unreadable = 3});
    // This host is open but not stopped, so it stays out of the list although its name would sort
    // first.
    store.save(
        "apps.apple.com", kDatabaseCircuitStoreDay,
        HostDayState{.openings = 1, .openUntil = kNoon, .stopped = std::nullopt, .unreadable = 2});
    store.save(kPlay, kDatabaseCircuitStoreDay,
               HostDayState{.openings = 5,
                            .openUntil = std::nullopt,
                            .stopped = FailureReason::blocked,
                            .unreadable = 0});
    // A stop on the day before must not count for the day asked about.
    store.save("itunes.apple.com", kDatabaseCircuitStoreDay.adding(-1),
               HostDayState{.openings = 5,
                            .openUntil = std::nullopt,
                            .stopped = FailureReason::blocked,
                            .unreadable = 0});
    EXPECT_EQ(store.stopped(kDatabaseCircuitStoreDay), (std::vector<std::string>{kPlay, kSearch}));
}

TEST_F(DatabaseCircuitStoreTest, storedTextsReadByKeyWhateverTheirOrderAndNonJSONFailsTheReads)
{
    storeText(kPlay, "{}");
    // Missing keys take their defaults, so an empty object equals a fresh state.
    EXPECT_EQ(store.load(kPlay, kDatabaseCircuitStoreDay), HostDayState{});
    // Another writer may put the keys in their declared order.
    storeText(
        "apps.apple.com",
        R"({"openings":4,"openUntil":794836800.25,"stopped":"formatChanged","unreadable":3})");
    EXPECT_EQ(store.load("apps.apple.com", kDatabaseCircuitStoreDay),
              (HostDayState{.openings = 4,
                            .openUntil = kNoon + std::chrono::milliseconds{250},
                            .stopped = FailureReason::formatChanged,
                            .unreadable = 3}));
    EXPECT_EQ(store.stopped(kDatabaseCircuitStoreDay), std::vector<std::string>{"apps.apple.com"});

    // Planted last, because from here on stopped throws for this day: one undecodable row fails
    // the whole listing instead of being skipped.
    storeText(kSearch, "not json");
    EXPECT_THROW(store.load(kSearch, kDatabaseCircuitStoreDay), DecodingError);
    EXPECT_THROW(store.stopped(kDatabaseCircuitStoreDay), DecodingError);
}

} // namespace
} // namespace tallisk
