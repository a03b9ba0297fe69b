/*
 * Checks how Seal judges a day's measurement for one app and how it words the verdict. The state
 * tests write runs, finals, checks and host states into an in-memory database through the
 * fixture's helpers, then compare what Seal::state makes of them. Together they fix an order:
 * without a run there is no measurement; finals for all keywords make the day complete even after
 * a failed run; otherwise a failed run comes before a failed check, and a failed check before
 * keywords still waiting. The text tests skip the database and hand ready-made states to
 * Seal::text and instants to Seal::clock.
 */
#include "ReadModels/Seal.h"

#include "ReadModelSeeds.h"
#include "Records/CanaryRecord.h"
#include "Records/HostDayState.h"
#include "Records/RunReport.h"
#include "Storage/DatabaseCircuitStore.h"
#include "Support/TextCase.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

const Day kSealToday{2026, 3, 10};
// Built from kSealToday, so it has to stay below it: objects in one file are initialised in order
// of definition.
const Instant kMorning = kSealToday.startDate(Calendar::utc()) + hours(8);

// One app with two keywords in two markets, so a test can leave one keyword open while the other
// is measured. ios:us and ios:fr are therefore the markets whose checks count.
class SealState_ : public ::testing::Test {
protected:
    // Must stay the first member, since the app and phrases below are created through it. Inside
    // tallisk, testing means the project's own helper namespace; gtest is written ::testing.
    testing::ReadModelSeeds seeds;
    TrackedApp app = seeds.addApp();
    Phrase notes = seeds.track(app, "notes", "us", kSealToday.adding(-30));
    Phrase journal = seeds.track(app, "journal", "fr", kSealToday.adding(-30));

    // A report finishes the run 30 minutes after its start. Passing nullopt leaves the run open,
    // as if it had died or were still working.
    std::int64_t run(Instant startedAt, std::optional<RunReport> report = RunReport(kSealToday))
    {
        const auto id = seeds.database.beginRun(kSealToday, "schedule", startedAt);
        if (report) seeds.database.finishRun(id, startedAt + minutes(30), *report);
        return id;
    }
    // A run with this report still counts as finished; the error is what marks it as failed.
    RunReport failedReport(std::string error)
    {
        RunReport report(kSealToday);
        report.error = std::move(error);
        return report;
    }
    // The hour, in UTC, becomes the time of the observation, which a complete seal shows as its
    // own.
    void measure(const Phrase& phrase, int hour = 12)
    {
        seeds.observe(app, phrase, kSealToday, RankObservation::final,
                      ObservationStatus::measured(4), hour);
    }
    // passed has three values: nullopt stands for a check without an outcome.
    void canary(std::string market, std::optional<bool> passed)
    {
        seeds.database.recordCanary(
            CanaryRecord{kSealToday, std::move(market), "crosscheck", passed, "", kMorning});
    }
    // The default asks at 09:00 UTC, one hour after the usual start of a run.
    SealState seal(Instant now = kMorning + hours(1))
    {
        return Seal::state(seeds.database, app, kSealToday, now);
    }
};

TEST_F(SealState_, noRunRowMeansNoMeasurementEvenWithFinals)
{
    measure(notes);
    measure(journal);
    EXPECT_EQ(seal(), SealState{SealState::NoRunToday{}});

    TrackedApp unsaved = app;
    unsaved.id.reset();
    // Now a run exists, so the missing id alone leads to the default state.
    run(kMorning);
    EXPECT_EQ(Seal::state(seeds.database, unsaved, kSealToday, kMorning), SealState{});
}

TEST_F(SealState_, everyKeywordMeasuredIsCompleteWhateverTheLastRunSaid)
{
    RunReport first(kSealToday);
    first.searches = 1000;
    run(kMorning, first);
    RunReport second = failedReport("The store stopped answering.");
    // The searches of both runs add up, 1000 + 234 = 1234, although the second ended with an
    // error.
    second.searches = 234;
    run(kMorning + hours(2), second);
    // The later of the two finals, 11:00, becomes the time of the seal, even though seal() asks at
    // 09:00.
    measure(notes, 9);
    measure(journal, 11);
    canary("ios:us", true);
    canary("ios:fr", true);
    canary("ios:de", true); // not a market of the app
    // A check without an outcome neither adds to the two passed nor takes back the earlier pass of
    // ios:fr.
    canary("ios:fr", std::nullopt);

    const Instant latest = kSealToday.startDate(Calendar::utc()) + hours(11);
    EXPECT_EQ(seal(), (SealState{SealState::Complete{1234, latest, 2, 0}}));
}

TEST_F(SealState_, runsThatMeasuredNoTrackingAreNoMeasurement)
{
    // This app tracks no phrase, so the run has nothing to show for it.
    const TrackedApp other = seeds.addApp("200");
    run(kMorning);
    EXPECT_EQ(Seal::state(seeds.database, other, kSealToday, kMorning), SealState{});
}

TEST_F(SealState_, aRunSilentForMoreThanFourHoursHasStopped)
{
    measure(notes);
    run(kMorning, std::nullopt);
    // 14,400 seconds are exactly four hours and still count as running, with journal waiting; one
    // second more and the run has stopped. The time counts from the start of the run: the final of
    // notes at 12:00 does not extend it.
    EXPECT_EQ(seal(kMorning + seconds(14'400)), (SealState{SealState::Partial{1, 0}}));
    EXPECT_EQ(seal(kMorning + seconds(14'401)),
              (SealState{SealState::Interrupted{Store::appStore, FailureReason::runFailed,
                                                "the last run stopped before it finished"}}));
}

TEST_F(SealState_, aFailedRunOutweighsAFailedCheck)
{
    run(kMorning, failedReport("E"));
    canary("ios:us", false);
    // Both keywords are open and both troubles are present. The run's own error text is passed on
    // as the message.
    EXPECT_EQ(seal(),
              (SealState{SealState::Interrupted{Store::appStore, FailureReason::runFailed, "E"}}));
}

TEST_F(SealState_, aFailedCheckInATrackedMarketMakesTheDaySuspect)
{
    run(kMorning);
    canary("ios:us", false);
    canary("ios:fr", false);
    canary("android:de", false);
    // ios:us was recorded first, yet the list comes back sorted. android:de is left out, as the
    // app tracks nothing there. Both keywords are still open, so Suspect also comes before
    // Partial.
    EXPECT_EQ(seal(), (SealState{SealState::Suspect{{"ios:fr", "ios:us"}}}));
}

TEST_F(SealState_, openKeywordsReadTheStoreHostsStop)
{
    run(kMorning);
    seeds.observe(app, notes, kSealToday, RankObservation::final,
                  ObservationStatus::failed(FailureReason::blocked));
    // journal has no final and waits; notes has a failed one. Its reason, blocked, does not by
    // itself make the store count as stopped: that takes the host's state saved below.
    EXPECT_EQ(seal(), (SealState{SealState::Partial{1, 1}}));

    // A state that cannot be read back does not hide the seal.
    seeds.database.saveHostDayState(kAppStoreSearchHost, kSealToday, "not a state");
    EXPECT_EQ(seal(), (SealState{SealState::Partial{1, 1}}));

    // The same observations become an interruption once the host's state for the day can be read
    // and names a reason.
    HostDayState stopped;
    stopped.stopped = FailureReason::blocked;
    DatabaseCircuitStore(seeds.database)
        .save(std::string(kAppStoreSearchHost), kSealToday, stopped);
    EXPECT_EQ(seal(), (SealState{SealState::Interrupted{Store::appStore, FailureReason::blocked,
                                                        std::nullopt}}));
}

TEST_F(SealState_, missingDaysCountDistinctDaysSkippedForWantOfARun)
{
    run(kMorning);
    measure(notes);
    measure(journal);
    const auto skip = ObservationStatus::skipped(SkipReason::noRunThatDay);
    // Two phrases skipped on two days make four rows, but the count goes by day and gives 2. Today
    // is one of the seven days, so six days back is the earliest that counts.
    for (const Day day : {kSealToday.adding(-2), kSealToday.adding(-6)}) {
        seeds.observe(app, notes, day, RankObservation::final, skip);
        seeds.observe(app, journal, day, RankObservation::final, skip);
    }
    // Outside the seven days, and skipped for another reason: neither counts.
    seeds.observe(app, notes, kSealToday.adding(-7), RankObservation::final, skip);
    seeds.observe(app, notes, kSealToday.adding(-3), RankObservation::final,
                  ObservationStatus::skipped(SkipReason::marketDisabled));
    // Kept in a variable because get_if returns a pointer into it.
    const SealState judged = seal();
    const auto* complete = std::get_if<SealState::Complete>(&judged.value);
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(complete->missingDays, 2);
}

const Instant kFive = kSealToday.startDate(Calendar::utc()) + hours(14) + minutes(5);

// Rows hold a lambda rather than a finished string: Seal::text takes no language, so the text has
// to be made while the row's language is in force, not while the table is built.
class SealLines : public testing::TextTable {};

TEST_P(SealLines, writeTheStateInTheLanguageInForce)
{
    checkRow();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SealLines,
    ::testing::Values(
        testing::TextCase{
            "completeEnglish", testing::en,
            [] {
                // 1234 is grouped with a comma in English and with a narrow no-break space in the
                // French row.
                return Seal::text({SealState::Complete{1234, kFive, 2, 0}}, Calendar::utc());
            },
            "Measurement complete at 14:05 · 1,234 searches today · 2 checks "
            "passed · no missing day"},
        testing::TextCase{
            "completeFrench", testing::fr,
            [] {
                // One check takes the singular. Missing days above 0 also name the seven-day
                // window.
                return Seal::text({SealState::Complete{1234, kFive, 1, 3}}, Calendar::utc());
            },
            "Mesure complète à 14:05 · 1\u202F234 recherches aujourd'hui · 1 "
            "contrôle réussi · 3 jours manquants en 7 jours"},
        testing::TextCase{"measuring", testing::en,
                          [] {
                              return Seal::text({SealState::Partial{3, 0}}, Calendar::utc());
                          },
                          "Measuring · 3 waiting"},
        testing::TextCase{"measuringWithFailures", testing::en,
                          [] {
                              // Failures are mentioned once there is at least one; the row before
                              // leaves them out.
                              return Seal::text({SealState::Partial{3, 1}}, Calendar::utc());
                          },
                          "Measuring · 3 waiting · 1 failure"},
        // Nothing left open: the day is over, and failed.
        testing::TextCase{"overWithFailures", testing::en,
                          [] {
                              return Seal::text({SealState::Partial{0, 2}}, Calendar::utc());
                          },
                          "Measuring failed · 2 failures · tried again at the next run"},
        testing::TextCase{
            "suspect", testing::en,
            [] {
                // The ios keys become a store and a country; web has no country part and is shown
                // as it stands.
                return Seal::text({SealState::Suspect{{"ios:fr", "ios:us", "web"}}},
                                  Calendar::utc());
            },
            "Suspect measurement · the App Store (France), the App Store (United States), "
            "web"},
        testing::TextCase{"stalledRun", testing::en,
                          [] {
                              // Without a message, the reason runFailed supplies the sentence.
                              return Seal::text(
                                  {SealState::Interrupted{Store::appStore, FailureReason::runFailed,
                                                          std::nullopt}},
                                  Calendar::utc());
                          },
                          "Measuring failed · the last run stopped before it finished · tried "
                          "again at the next run"},
        testing::TextCase{"hostBlocked", testing::en,
                          [] {
                              // A blocked host resumes tomorrow, where a failed run is tried again
                              // at the next run.
                              return Seal::text(
                                  {SealState::Interrupted{Store::googlePlay, FailureReason::blocked,
                                                          std::nullopt}},
                                  Calendar::utc());
                          },
                          "Measuring stopped · Google Play blocks searches · resumes tomorrow"},
        testing::TextCase{"noRun", testing::fr, [] { return Seal::text({}, Calendar::utc()); },
                          "Pas encore de mesure aujourd'hui"}),
    testing::textCaseName);

TEST(SealClock, writesTwoDigitHourAndMinuteInTheCalendar)
{
    const auto paris = Calendar::named("Europe/Paris");
    ASSERT_TRUE(paris);
    // Midnight in Paris, not in UTC, so the hours added below are Paris clock times.
    const Instant base = kSealToday.startDate(*paris);
    EXPECT_EQ(Seal::clock(base + hours(9) + minutes(5), *paris), "09:05");
    EXPECT_EQ(Seal::clock(base + hours(21) + minutes(15), *paris), "21:15");
    // Paris is one hour ahead of UTC on this March day, so 21:15 there is 20:15 here.
    EXPECT_EQ(Seal::clock(base + hours(21) + minutes(15), Calendar::utc()), "20:15");
}

} // namespace
} // namespace tallisk
