/*
 * Checks how a stop at a host turns into an alert, and how the failing days of a side source are
 * counted. HostAlerts::source reads a key, a host with an optional word after the slash, and the
 * alert's kind and message follow from that source and the failure reason. raise writes the alert
 * and logs a failed write, raiseOrThrow lets the error out, and breakerHook offers the same step
 * as a callback that takes its day from a clock. SideSources keeps its streak as text in the
 * database settings.
 */
#include "Measurement/HostAlerts.h"

#include "Records/Alert.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"

#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using Case = HostAlerts::Source::Case;

const Day kHostAlertsDay{2026, 3, 2};
const auto kAt = std::chrono::sys_days{std::chrono::year{2026} / 3 / 2} + 10h;

struct SourceCase {
    std::string key;
    Case expected;
    Store store;
    std::string name;
};

class SourceOfKey : public ::testing::TestWithParam<SourceCase> {};

TEST_P(SourceOfKey, followsTheHostAndItsPathWord)
{
    const auto& [key, expected, store, name] = GetParam();
    const auto source = HostAlerts::source(key);
    EXPECT_EQ(source.sourceCase, expected) << key;
    // For these four kinds the store isn't compared, so the appStore in their table rows is only a
    // filler.
    if (expected != Case::server && expected != Case::crossCheck && expected != Case::lookups &&
        expected != Case::appleAds) {
        EXPECT_EQ(source.store, store) << key;
    }
    EXPECT_EQ(source.name, name) << key;
}

// The same host gives different sources depending on the word after the slash, and a bare slash
// counts as no word. A word that the host has no source for falls back to server, as "charts" does
// on Google Play and "listing" on the search host. The icon host tried with "listing" stays an
// icon source.
INSTANTIATE_TEST_SUITE_P(
    HostAlerts, SourceOfKey,
    ::testing::Values(
        SourceCase{"search.itunes.apple.com", Case::store, Store::appStore, ""},
        SourceCase{"search.itunes.apple.com/", Case::store, Store::appStore, ""},
        SourceCase{"search.itunes.apple.com/listing", Case::server, Store::appStore, ""},
        SourceCase{"search.itunes.apple.com/suggest", Case::suggestions, Store::appStore, ""},
        SourceCase{"play.google.com", Case::store, Store::googlePlay, ""},
        SourceCase{"play.google.com/listing", Case::listing, Store::googlePlay, "Google Play"},
        SourceCase{"play.google.com/suggest", Case::suggestions, Store::googlePlay, ""},
        SourceCase{"play.google.com/charts", Case::server, Store::appStore, ""},
        SourceCase{"apps.apple.com", Case::crossCheck, Store::appStore, ""},
        SourceCase{"apps.apple.com/listing", Case::listing, Store::appStore, "The App Store page"},
        SourceCase{"itunes.apple.com", Case::lookups, Store::appStore, ""},
        SourceCase{"itunes.apple.com/listing", Case::listing, Store::appStore, "The iTunes API"},
        SourceCase{"api.searchads.apple.com", Case::appleAds, Store::appStore, ""},
        SourceCase{"is1-ssl.mzstatic.com", Case::icons, Store::appStore, ""},
        SourceCase{"is1-ssl.mzstatic.com/listing", Case::icons, Store::appStore, ""},
        SourceCase{"play-lh.googleusercontent.com", Case::icons, Store::googlePlay, ""},
        SourceCase{"lh3.ggpht.com", Case::icons, Store::googlePlay, ""},
        SourceCase{"", Case::server, Store::appStore, ""}));

TEST(HostAlerts, aStopBecomesTheDaysOneAlertForItsSource)
{
    struct AlertCase {
        std::string key;
        FailureReason reason;
        AlertKind kind;
        std::string message;
    };
    // The kind depends on the source as well as on the reason. A changed format at Google Play
    // search gives formatChanged, but at the iTunes lookups it gives sourceStopped, because
    // measuring doesn't depend on them. A transient failure that stops a store is reported like a
    // block.
    for (const auto& [key, reason, kind, message] :
         {AlertCase{"play.google.com", FailureReason::blocked, AlertKind::hostBlocked,
                    "Google Play is refusing measurements: stopped for today."},
          AlertCase{"play.google.com", FailureReason::invalidResponse, AlertKind::formatChanged,
                    "Google Play changed its format: measuring stopped for today."},
          AlertCase{"search.itunes.apple.com", FailureReason::transient, AlertKind::hostBlocked,
                    "The App Store is refusing measurements: stopped for today."},
          AlertCase{"apps.apple.com/listing", FailureReason::blocked, AlertKind::hostBlocked,
                    "The App Store page is refusing listing reads: listings are not read again "
                    "today; measuring goes on."},
          AlertCase{"itunes.apple.com", FailureReason::formatChanged, AlertKind::sourceStopped,
                    "The iTunes API stopped answering for today: the names and icons of the top 10 "
                    "wait until tomorrow; measuring goes on."}}) {
        // A fresh database for each case, because two of them share the key play.google.com and
        // would otherwise meet on the same day.
        auto db = TalliskDatabase::inMemory();
        HostAlerts::raise(key, reason, kHostAlertsDay, kAt, db);
        // The second stop, an hour later, must neither add an alert nor touch the first: the
        // creation time checked below is still kAt.
        HostAlerts::raise(key, reason, kHostAlertsDay, kAt + 1h, db);
        const auto alerts = db.alerts(kHostAlertsDay);
        ASSERT_EQ(alerts.size(), 1u) << key;
        EXPECT_EQ(alerts[0].kind, kind) << key;
        EXPECT_EQ(alerts[0].subject, key);
        EXPECT_EQ(alerts[0].message, message);
        EXPECT_EQ(alerts[0].createdAt, kAt);
        EXPECT_FALSE(alerts[0].notified);
    }
}

TEST(HostAlerts, aFailedWriteIsLoggedNotThrown)
{
    auto db = TalliskDatabase::inMemory();
    // The trigger makes SQLite abort any insert into the alert table, so both calls below run into
    // a genuine write error.
    db.write([](Connection& c) {
        Statement(c,
                  "CREATE TRIGGER refuse BEFORE INSERT ON alert BEGIN SELECT RAISE(ABORT, 'no'); "
                  "END")
            .run();
    });
    testing::LogCapture log;
    // raise keeps the error to itself but puts the day, the key and the full message into the log,
    // so the text of the alert isn't lost with the write.
    EXPECT_NO_THROW(
        HostAlerts::raise("play.google.com", FailureReason::blocked, kHostAlertsDay, kAt, db));
    EXPECT_NE(log.lines().find("2026-03-02 play.google.com stopped: Google Play is refusing "
                               "measurements: stopped for today. The alert couldn't be written: "),
              std::string::npos);
    EXPECT_THROW(HostAlerts::raiseOrThrow("play.google.com", FailureReason::blocked, kHostAlertsDay,
                                          kAt, db),
                 TalliskError);
}

TEST(HostAlerts, theBreakersHookDatesTheAlertByTheClock)
{
    auto db = TalliskDatabase::inMemory();
    // The clock gives 10:00 plus 15 hours, which is 01:00 UTC on 3 March. The alert therefore
    // belongs to the following day, found below with adding(1).
    const auto hook = HostAlerts::breakerHook(
        db, [] { return kAt + 15h; }, Calendar::utc());
    hook("play.google.com", FailureReason::blocked);
    const auto alerts = db.alerts(kHostAlertsDay.adding(1));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].subject, "play.google.com");
}

TEST(SideSources, aFailingStreakCountsConsecutiveDaysAndStartsAgainAfterAGapOrAWorkingDay)
{
    auto db = TalliskDatabase::inMemory();
    // Returns the length of the failing streak up to and including the given day, or nothing when
    // the source worked.
    const auto record = [&](bool worked, Day day) {
        return SideSources::record(SideSource::listingsAppStore, worked, day, db);
    };
    EXPECT_EQ(record(false, kHostAlertsDay), 1);
    EXPECT_EQ(record(false, kHostAlertsDay.adding(1)), 2);
    // A second failure on the same day leaves the count at 2, since days are counted and not
    // attempts.
    EXPECT_EQ(record(false, kHostAlertsDay.adding(1)), 2);
    // Only the first and the last failing day are stored. The length follows from them: 3 March
    // minus 2 March plus one is 2.
    EXPECT_EQ(db.setting("source.listings:ios"), "2026-03-02 2026-03-03");
    EXPECT_EQ(record(false, kHostAlertsDay.adding(2)), 3);
    EXPECT_EQ(record(false, kHostAlertsDay.adding(4)),
              1); // a day without any read breaks the streak
    // One working day ends the streak, so the failure on the next day starts at 1 again.
    EXPECT_EQ(record(true, kHostAlertsDay.adding(5)), std::nullopt);
    EXPECT_EQ(db.setting("source.listings:ios"), "");
    EXPECT_EQ(record(false, kHostAlertsDay.adding(6)), 1);

    // The stored first day lies after the last one. Counting from 9 March to 2 March would give 2
    // − 9 + 1 = −6, and the result is held at 0.
    db.setSetting("source.crosscheck", "2026-03-09 2026-03-02");
    EXPECT_EQ(SideSources::record(SideSource::crossCheck, false, kHostAlertsDay, db), 0);
    // Text that can't be read as two days is treated as no streak, so today's failure is the
    // first.
    db.setSetting("source.crosscheck", "garbage");
    EXPECT_EQ(SideSources::record(SideSource::crossCheck, false, kHostAlertsDay, db), 1);
}

} // namespace
} // namespace tallisk
