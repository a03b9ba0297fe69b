/*
 * Checks the day model and the alert lists that ReadModels builds from a database seeded by each
 * test. The fixtures own the seeds and the saved apps, write finals and alerts relative to a fixed
 * date, and read the database afresh on each call, so seeding has to come first. Headlines and
 * dated messages depend on the UI language, so tests that compare them set one for their scope.
 * The last test needs no database and hands its alerts straight to the function that thins them
 * out.
 */
#include "ReadModels/Today.h"

#include "ReadModelSeeds.h"
#include "Records/ChangeEvent.h"
#include "Records/Experiment.h"
#include "Records/RunReport.h"
#include "Storage/StorageError.h"
#include "Strings/Language.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using std::chrono::hours;

// Passed in as today instead of the clock's date, so expected texts such as "5 March" for five
// days back stay fixed.
const Day kTodayToday{2026, 3, 10};
const Day kTodayLongAgo = kTodayToday.adding(-90);
const Instant kNoon = kTodayToday.startDate(Calendar::utc()) + hours(12);

class Today : public ::testing::Test {
protected:
    // Must stay above `app`: members are initialised in declaration order, and the app is added
    // through the seeds.
    testing::ReadModelSeeds seeds;
    TrackedApp app = seeds.addApp("100");

    TodayModel build(const std::set<std::int64_t>& competitors = {})
    {
        return ReadModels::today(seeds.database, app, kTodayToday, Calendar::utc(), kNoon,
                                 competitors);
    }
    void finalOn(const Phrase& phrase, Day day, ObservationStatus status)
    {
        seeds.observe(app, phrase, day, RankObservation::final, std::move(status));
    }
};

TEST_F(Today, anUnsavedAppIsRefused)
{
    TrackedApp unsaved = app;
    // Only the copy loses its id. Reading for it throws, whereas a saved app that tracks nothing
    // gets an empty day.
    unsaved.id.reset();
    EXPECT_THROW(
        ReadModels::today(seeds.database, unsaved, kTodayToday, Calendar::utc(), kNoon, {}),
        StorageError);
}

TEST_F(Today, anAppWithoutTrackingHasAnEmptyDay)
{
    const auto model = build();
    EXPECT_EQ(model.phraseCount, 0);
    EXPECT_EQ(model.countryCount, 0);
    EXPECT_TRUE(model.moves.empty());
    EXPECT_TRUE(model.grid.rows.empty());
    EXPECT_EQ(model.seal, SealState{});
}

TEST_F(Today, nineMovesShowSixRowsButTheHeadlineCountsAll)
{
    seeds.database.beginRun(kTodayToday, "schedule", kNoon - hours(2));
    const Strings::ScopedLanguage english(UILanguage::en);
    // Five rise by 10 to 14 places, four fall by 1 to 4; a keyword tracked only from tomorrow.
    std::vector<Phrase> phrases;
    for (int index = 0; index < 9; ++index) {
        const bool rises = index < 5;
        const Phrase phrase =
            seeds.track(app, "k" + std::to_string(index), index % 2 ? "us" : "fr", kTodayLongAgo);
        // A lower rank is better: k4 goes from 30 to 20 - 4 = 16, a gain of 14, and k8 from 10 to
        // 11 + 8 - 5 = 14, a loss of 4.
        finalOn(phrase, kTodayToday.adding(-7), ObservationStatus::measured(rises ? 30 : 10));
        finalOn(phrase, kTodayToday,
                ObservationStatus::measured(rises ? 20 - index : 11 + index - 5));
        phrases.push_back(phrase);
    }
    // The oldest day a trace holds, since 30 days ending today start 29 days back. It becomes
    // entry 0.
    finalOn(phrases[0], kTodayToday.adding(-29), ObservationStatus::notRanked(250));
    finalOn(phrases[0], kTodayToday.adding(-30),
            ObservationStatus::measured(1)); // before the trace
    seeds.track(app, "later", "de", kTodayToday.adding(1));

    const auto model = build();
    EXPECT_EQ(model.phraseCount, 9);
    EXPECT_EQ(model.countryCount, 2);
    EXPECT_EQ(model.headline, "Five keywords rise, four fall.");
    ASSERT_EQ(model.moves.size(), 6U);
    // Largest move first, whatever its direction: gains of 14 down to 10, then the loss of 4. The
    // losses of 3, 2 and 1 fall to the six-row limit.
    const std::vector<std::string> order{"k4", "k3", "k2", "k1", "k0", "k8"};
    for (std::size_t index = 0; index < 6; ++index) {
        EXPECT_EQ(model.moves[index].move.phrase, order[index]);
        ASSERT_EQ(model.moves[index].trace.size(), 30U);
        EXPECT_EQ(model.moves[index].trace.front().day, kTodayToday.adding(-29));
        EXPECT_EQ(model.moves[index].trace.back().day, kTodayToday);
    }
    const auto& k0 = model.moves[4].trace;
    EXPECT_EQ(k0[0].status, ObservationStatus::notRanked(250));
    // A day without a final keeps its place with no status, so positions map to dates: entry 22
    // lies 29 - 22 = 7 days back, where k0 was measured at 30.
    EXPECT_EQ(k0[1].status, std::nullopt);
    EXPECT_EQ(k0[22].status, ObservationStatus::measured(30));
}

TEST_F(Today, countsYesterdaysFailedFinals)
{
    const Day yesterday = kTodayToday.adding(-1);
    for (int index = 0; index < 5; ++index) {
        const Phrase phrase = seeds.track(app, "k" + std::to_string(index), "us", kTodayLongAgo);
        finalOn(phrase, yesterday,
                index < 3 ? ObservationStatus::failed(FailureReason::transient)
                          : ObservationStatus::measured(4));
    }
    EXPECT_EQ(build().failedYesterday, 3);
}

TEST_F(Today, theFirstMeasuredDayWithoutMoveSaysSo)
{
    seeds.database.beginRun(kTodayToday, "schedule", kNoon - hours(1));
    const Phrase phrase = seeds.track(app, "notes", "us", kTodayToday);
    finalOn(phrase, kTodayToday, ObservationStatus::measured(4));
    const Strings::ScopedLanguage english(UILanguage::en);
    EXPECT_EQ(build().headline, "First day of measuring: moves will show from tomorrow.");
}

TEST_F(Today, anExperimentReachesBackBeyondTheTraces)
{
    const Phrase phrase = seeds.track(app, "notes", "us", kTodayLongAgo);
    // One day before the 30-day traces begin. The final that gives the starting 8.0 is older
    // still, 35 days back, so the experiment has to read its own finals further back than the
    // traces do.
    const Day opened = kTodayToday.adding(-30);
    // Saved first, because the experiment refers to the change by the id that the database hands
    // back.
    const ChangeEvent change = seeds.database.save(
        ChangeEvent{std::nullopt, *app.id, "us", ListingField::name, "Old", "New", opened});
    seeds.database.save(
        Experiment{std::nullopt, *change.id, *app.id, "us", opened, opened.adding(28)});
    finalOn(phrase, kTodayToday.adding(-35), ObservationStatus::measured(8));
    finalOn(phrase, kTodayToday.adding(-20), ObservationStatus::measured(4));

    const auto model = build();
    ASSERT_EQ(model.experiments.size(), 1U);
    EXPECT_EQ(model.experiments[0].phrases,
              (std::vector<ExperimentProgress::PhraseProgress>{{*phrase.id, "notes", 8.0, 4.0}}));
}

class TodayAlerts : public Today {
protected:
    // Both apps are saved alike. For the alerts, what makes one a competitor is its id in the set
    // given to `subjects`.
    TrackedApp rival = seeds.addCompetitor("300", "Rival");
    TrackedApp stranger = seeds.addCompetitor("400", "Stranger");

    void raise(std::int64_t daysAgo, AlertKind kind, std::string subject,
               std::string message = "Something happened.")
    {
        seeds.database.raise(Alert{std::nullopt, kTodayToday.adding(-daysAgo), kind,
                                   std::move(subject), std::move(message), kNoon, false});
    }
    // The kinds and subjects kept for `who`, whose competitor set is `competitors`.
    std::vector<std::string> subjects(const TrackedApp& who,
                                      const std::set<std::int64_t>& competitors = {})
    {
        std::vector<std::string> kept;
        for (const auto& alert : ReadModels::alerts(seeds.database, who, kTodayToday, competitors))
            kept.push_back(std::string(rawValue(alert.kind)) + " " + alert.subject);
        return kept;
    }
};

TEST_F(TodayAlerts, keepsWhatConcernsTheAppOldestFirst)
{
    raise(0, AlertKind::hostBlocked, std::string(kGooglePlayWebHost) + "/store/search");
    // This alert and the next share kind and subject and come out as one, placed by the later day:
    // after the canary failure of two days back, not before it.
    raise(1, AlertKind::hostBlocked, std::string(kAppStoreSearchHost));
    raise(3, AlertKind::hostBlocked, std::string(kAppStoreSearchHost));
    raise(2, AlertKind::canaryFailed, "ios:us");
    raise(2, AlertKind::canaryFailed, "android:us");
    raise(4, AlertKind::appNotFound, "ios:300");
    raise(4, AlertKind::appNotFound, "ios:400");
    raise(5, AlertKind::competitorChanged, "ios:300");
    // The part before the bar decides whom it concerns: 100 is this app and is kept, 999 is
    // dropped.
    raise(5, AlertKind::anotherAppOnName, "ios:100|Other");
    raise(5, AlertKind::anotherAppOnName, "ios:999|Other");
    raise(6, AlertKind::daysMissing, "ios:100");
    raise(7, AlertKind::measuringFailed, "run"); // older than the seven days
    // This and the next are from today, yet neither list below has them. A failing source comes
    // out of `healthAlerts` instead.
    raise(0, AlertKind::bigMove, "ios:100");
    raise(0, AlertKind::sourceFailing, "popularity");

    EXPECT_EQ(
        subjects(app, {*rival.id}),
        (std::vector<std::string>{"daysMissing ios:100", "competitorChanged ios:300",
                                  "anotherAppOnName ios:100|Other", "appNotFound ios:300",
                                  "canaryFailed ios:us", "hostBlocked search.itunes.apple.com"}));

    // A Play app gets the Android canary and the Play host in place of Apple's. Missing days reach
    // it too although their subject is ios:100, so that kind is not matched to one app.
    const TrackedApp play = seeds.addApp("com.example.notes", Store::googlePlay);
    EXPECT_EQ(subjects(play),
              (std::vector<std::string>{"daysMissing ios:100", "canaryFailed android:us",
                                        "hostBlocked play.google.com/store/search"}));

    seeds.database.dismissAlert(AlertKind::daysMissing, "ios:100", kTodayToday, kNoon);
    EXPECT_EQ(subjects(play).front(), "canaryFailed android:us");
}

TEST_F(TodayAlerts, aMacCheckIsNoIPadAppsConcern)
{
    raise(0, AlertKind::canaryFailed, "mac:us");
    EXPECT_EQ(subjects(seeds.addApp("100", Store::mac)).size(), 1U);
    EXPECT_TRUE(subjects(seeds.addApp("100", Store::iPad)).empty());
}

TEST_F(TodayAlerts, healthAlertsAreTheSourcesAndKeepingOnly)
{
    raise(0, AlertKind::sourceFailing, "popularity");
    raise(2, AlertKind::dataNotKept, "backup");
    raise(1, AlertKind::hostBlocked, std::string(kAppStoreSearchHost));
    // A dismissed source alert stays in the health list, whereas dismissing the missing days above
    // took them out of the app's list.
    seeds.database.dismissAlert(AlertKind::sourceFailing, "popularity", kTodayToday, kNoon);
    const auto health = ReadModels::healthAlerts(seeds.database, kTodayToday);
    ASSERT_EQ(health.size(), 2U);
    EXPECT_EQ(health[0].kind, AlertKind::dataNotKept);
    EXPECT_EQ(health[1].kind, AlertKind::sourceFailing);
}

Alert alertOf(std::int64_t id, std::int64_t daysAgo, AlertKind kind, std::string subject)
{
    return Alert{
        id, kTodayToday.adding(-daysAgo), kind, std::move(subject), "Host stopped.", kNoon, false};
}

TEST(LatestOfEach, keepsTheLaterOfEachKindAndSubjectAndDatesThePast)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // For hostBlocked the day decides: id 4, three days back, beats id 7, four days back, although
    // 7 is higher and comes later in the input. The two canary alerts share a day, and 3 wins over
    // 2. formatChanged has the same subject but another kind, so it survives.
    const auto latest = ReadModels::latestOfEach(
        {alertOf(1, 5, AlertKind::hostBlocked, "h"), alertOf(9, 5, AlertKind::formatChanged, "h"),
         alertOf(4, 3, AlertKind::hostBlocked, "h"), alertOf(2, 1, AlertKind::canaryFailed, "c"),
         alertOf(3, 1, AlertKind::canaryFailed, "c"), alertOf(8, 0, AlertKind::daysMissing, "d"),
         alertOf(7, 4, AlertKind::hostBlocked, "h")},
        kTodayToday);
    std::vector<std::int64_t> ids;
    std::vector<std::string> messages;
    for (const auto& alert : latest) {
        ids.push_back(*alert.id);
        messages.push_back(alert.message);
    }
    EXPECT_EQ(ids, (std::vector<std::int64_t>{9, 4, 3, 8}));
    // 10 March less five days gives 5 March. The day before today is put in words, and an alert of
    // today gets no prefix.
    EXPECT_EQ(messages,
              (std::vector<std::string>{"5 March · Host stopped.", "7 March · Host stopped.",
                                        "Yesterday · Host stopped.", "Host stopped."}));

    const Strings::ScopedLanguage french(UILanguage::fr);
    EXPECT_EQ(ReadModels::latestOfEach({alertOf(2, 1, AlertKind::canaryFailed, "c")}, kTodayToday)
                  .front()
                  .message,
              "Hier · Host stopped.");
}

} // namespace
} // namespace tallisk
