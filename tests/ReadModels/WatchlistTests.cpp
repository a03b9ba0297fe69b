/*
 * Runs the watch list queries against a seeded database and compares whole results with
 * hand-worked ones. A test stores final rank readings a chosen number of days before one fixed
 * today, then asks for corrections, overtakes or experiment progress as of that day, so nothing
 * depends on the clock. The base fixture owns the seeds and one app; the derived fixtures add a
 * tracked rival or a way to open experiments. The readings double as boundary probes: they sit on
 * or just beside the edge of a time window, or make two ranks equal.
 */
#include "ReadModels/Watchlist.h"

#include "ReadModelSeeds.h"
#include "Records/ChangeEvent.h"
#include "Records/Experiment.h"
#include "Records/SearchPage.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

const Day kWatchlistToday{2026, 3, 10};
// Ninety days back puts the start of tracking before the oldest date used below, a change 36 days
// ago.
const Day kWatchlistLongAgo = kWatchlistToday.adding(-90);

class Watch : public ::testing::Test {
protected:
    // Must stay the first member: the initialisers after it, here and in the derived fixtures,
    // call into it, and members are initialised in declaration order.
    testing::ReadModelSeeds seeds;
    TrackedApp app = seeds.addApp();

    // Counts days back from today, so 0 is today and 1 is yesterday. A test may call it again for
    // the same app, phrase and day, and then expects the later status to count.
    void finalOn(const TrackedApp& who, const Phrase& phrase, std::int64_t daysAgo,
                 ObservationStatus status)
    {
        seeds.observe(who, phrase, kWatchlistToday.adding(-daysAgo), RankObservation::final,
                      std::move(status));
    }
};

using StoreCorrections = Watch;

TEST_F(StoreCorrections, aMeasuredReadingTodayHidesYesterdaysCorrection)
{
    // Tracking begins long before the readings, so only their age and status can decide the
    // result.
    const Phrase phrase = seeds.track(app, "notse", "us", kWatchlistLongAgo);
    finalOn(app, phrase, 1, ObservationStatus::corrected("notes", 3));
    finalOn(app, phrase, 0, ObservationStatus::measured(3));
    EXPECT_TRUE(Watchlist::corrections(seeds.database, app, kWatchlistToday).empty());
}

TEST_F(StoreCorrections, yesterdaysCorrectionIsOngoingOnlyWhenSeenEarlierInTheWeek)
{
    const Phrase phrase = seeds.track(app, "notse", "us", kWatchlistLongAgo);
    finalOn(app, phrase, 1, ObservationStatus::corrected("notes", std::nullopt));
    // Eight days ago lies outside the week, so this earlier correction leaves the last field, the
    // ongoing flag, false.
    finalOn(app, phrase, 8, ObservationStatus::corrected("notes", std::nullopt));
    EXPECT_EQ(Watchlist::corrections(seeds.database, app, kWatchlistToday),
              (std::vector{Correction{"notse", "notes", {"us"}, false}}));

    // Seven days ago is still inside the week. The term differs from yesterday's "notes", which
    // shows that an earlier correction to another term is enough to make it ongoing.
    finalOn(app, phrase, 7, ObservationStatus::corrected("other", std::nullopt));
    EXPECT_EQ(Watchlist::corrections(seeds.database, app, kWatchlistToday),
              (std::vector{Correction{"notse", "notes", {"us"}, true}}));
}

TEST_F(StoreCorrections, oneKeywordAcrossCountriesGroupsByLetterCaseAndTerm)
{
    // This phrase differs from the others in the capital of its last argument, yet it must land in
    // the same group as gb and ca.
    const Phrase us = seeds.track(app, "notse", "us", kWatchlistLongAgo, "en", "Notse");
    const Phrase gb = seeds.track(app, "notse", "gb", kWatchlistLongAgo, "en", "notse");
    const Phrase caEnglish = seeds.track(app, "notse", "ca", kWatchlistLongAgo, "en", "notse");
    // A second Canadian phrase in another language: the expected group must still name "ca" once.
    const Phrase caFrench = seeds.track(app, "notse", "ca", kWatchlistLongAgo, "fr", "notse");
    const Phrase au = seeds.track(app, "notse", "au", kWatchlistLongAgo, "en", "notse");
    for (const auto& phrase : {us, gb, caEnglish, caFrench}) {
        finalOn(app, phrase, 0, ObservationStatus::corrected("notes", 2));
    }
    // A different corrected term splits au off into a group of its own, although the keyword is
    // the same.
    finalOn(app, au, 0, ObservationStatus::corrected("nots", 2));

    // Trackings come by country: au, ca, ca, gb, us.
    EXPECT_EQ(Watchlist::corrections(seeds.database, app, kWatchlistToday),
              (std::vector{Correction{"notse", "nots", {"au"}, false},
                           Correction{"notse", "notes", {"ca", "gb", "us"}, false}}));
}

class Overtakes : public Watch {
protected:
    TrackedApp rival = seeds.addCompetitor("300", "Rival");
    Phrase phrase = seeds.track(app, "notes", "us", kWatchlistLongAgo);
    // Holds the ids of the apps that may count as overtakers; the first test passes an empty set
    // instead and expects no result.
    std::set<std::int64_t> competitors{*rival.id};

    // The rival needs its own tracking of the same phrase. The constructor body runs after the
    // members are initialised, so both ids are there to dereference.
    Overtakes() { seeds.database.track(*rival.id, *phrase.id, kWatchlistLongAgo); }
    std::vector<Overtake> overtaken()
    {
        // The 7 sets the base day: ranks of a week before today are compared with today's.
        return Watchlist::overtaken(seeds.database, app, kWatchlistToday, 7, competitors);
    }
};

TEST_F(Overtakes, aCompetitorBehindAWeekAgoAndAheadNow)
{
    // The app led 3 to 9 a week ago and trails 6 to 2 now, so the expected entry carries the
    // current ranks 2 and 6.
    finalOn(app, phrase, 7, ObservationStatus::measured(3));
    finalOn(app, phrase, 0, ObservationStatus::measured(6));
    finalOn(rival, phrase, 7, ObservationStatus::measured(9));
    finalOn(rival, phrase, 0, ObservationStatus::measured(2));
    // The title "Jot" has to be found by the rival's id, "300". The entry ahead of it belongs to
    // another app, so taking the first one would fail.
    seeds.database.saveSerp(kWatchlistToday, *phrase.id,
                            {SearchEntry{"299", "Other", "x"}, SearchEntry{"300", "Rival", "Jot"}});
    EXPECT_EQ(overtaken(), (std::vector{Overtake{"Rival", "notes", "us", 2, 6, "Jot"}}));

    // Not in the competitor set, or equal ranks now: nothing.
    EXPECT_TRUE(Watchlist::overtaken(seeds.database, app, kWatchlistToday, 7, {}).empty());
    // Both now stand at 2; the rival must be strictly ahead to count.
    finalOn(app, phrase, 0, ObservationStatus::measured(2));
    EXPECT_TRUE(overtaken().empty());
}

TEST_F(Overtakes, equalBaseRanksAreNoOvertake)
{
    // At 5 and 5 the rival was not behind on the base day, so its lead of 2 to 6 today is no
    // overtake.
    finalOn(app, phrase, 7, ObservationStatus::measured(5));
    finalOn(rival, phrase, 7, ObservationStatus::measured(5));
    finalOn(rival, phrase, 0, ObservationStatus::measured(2));
    finalOn(app, phrase, 0, ObservationStatus::measured(6));
    EXPECT_TRUE(overtaken().empty());
}

TEST_F(Overtakes, anAppNotRankedTodayIsBehindAnyMeasuredCompetitor)
{
    finalOn(app, phrase, 7, ObservationStatus::measured(3));
    // A reading without a rank still counts as a reading: the rival's 40 beats it, and the app's
    // rank in the result is empty. The title is empty too, as no search page was saved.
    finalOn(app, phrase, 0, ObservationStatus::notRanked(250));
    finalOn(rival, phrase, 7, ObservationStatus::measured(9));
    finalOn(rival, phrase, 0, ObservationStatus::measured(40));
    EXPECT_EQ(overtaken(),
              (std::vector{Overtake{"Rival", "notes", "us", 40, std::nullopt, std::nullopt}}));
}

TEST_F(Overtakes, aCompetitorNotRankedAWeekAgoCountsAsBehind)
{
    finalOn(app, phrase, 7, ObservationStatus::measured(3));
    finalOn(app, phrase, 0, ObservationStatus::measured(6));
    finalOn(rival, phrase, 0, ObservationStatus::measured(2));
    EXPECT_TRUE(overtaken().empty()); // no reading at all around the base day

    // Six days ago is one day off the base day and still serves as the base. Being unranked there
    // puts the rival behind the app's 3.
    finalOn(rival, phrase, 6, ObservationStatus::notRanked(250));
    EXPECT_EQ(overtaken().size(), 1U);
}

TEST_F(Overtakes, noBaseOfTheAppMeansNoOvertakeOnThatKeyword)
{
    // The app has a reading for today only, so there is no earlier order that the rival could have
    // reversed.
    finalOn(app, phrase, 0, ObservationStatus::measured(6));
    finalOn(rival, phrase, 7, ObservationStatus::measured(9));
    finalOn(rival, phrase, 0, ObservationStatus::measured(2));
    EXPECT_TRUE(overtaken().empty());
}

class Experiments : public Watch {
protected:
    Phrase notes = seeds.track(app, "notes", "us", kWatchlistLongAgo);
    Phrase journal = seeds.track(app, "journal", "us", kWatchlistLongAgo);

    // Saves the change first because the experiment refers to its id, which is known only from the
    // saved record. The experiment runs for 28 days from the day of the change.
    Experiment open(std::int64_t daysAgo, std::string country = "us")
    {
        const Day day = kWatchlistToday.adding(-daysAgo);
        const ChangeEvent change = seeds.database.save(
            ChangeEvent{std::nullopt, *app.id, country, ListingField::subtitle, "Old", "New", day});
        return seeds.database.save(
            Experiment{std::nullopt, *change.id, *app.id, country, day, day.adding(28)});
    }
    std::vector<ExperimentProgress> experiments()
    {
        return Watchlist::experiments(seeds.database, app, kWatchlistToday);
    }
};

TEST_F(Experiments, averagesRanksBeforeTheChangeAndSinceItSettled)
{
    const Experiment experiment = open(10);
    // Before: days 17 to 11 ago; after: days 7 ago through today.
    finalOn(app, notes, 12, ObservationStatus::measured(10));
    finalOn(app, notes, 11, ObservationStatus::measured(11));
    finalOn(app, notes, 10, ObservationStatus::measured(1)); // the change's own day: neither
    finalOn(app, notes, 5, ObservationStatus::measured(9));
    finalOn(app, notes, 4, ObservationStatus::measured(11));
    finalOn(app, journal, 12, ObservationStatus::measured(10));
    finalOn(app, journal, 1, ObservationStatus::measured(9));
    // The unranked day is left out of the average, so journal's later value is 9.0 from the single
    // reading of yesterday.
    finalOn(app, journal, 0, ObservationStatus::notRanked(250));

    const auto progress = experiments();
    ASSERT_EQ(progress.size(), 1U);
    EXPECT_EQ(progress[0].experimentID, *experiment.id);
    EXPECT_EQ(progress[0].before, "Old");
    EXPECT_EQ(progress[0].after, "New");
    // Trackings come by concept label: journal first.
    EXPECT_EQ(progress[0].phrases,
              (std::vector<ExperimentProgress::PhraseProgress>{{*journal.id, "journal", 10.0, 9.0},
                                                               {*notes.id, "notes", 10.5, 10.0}}));
    // Journal gains a full rank, 10.0 to 9.0, and counts as up. Notes goes from (10 + 11) / 2 =
    // 10.5 to (9 + 11) / 2 = 10.0, and that half rank still counts as the same.
    EXPECT_EQ(progress[0].up(), 1);
    EXPECT_EQ(progress[0].same(), 1);
    EXPECT_EQ(progress[0].down(), 0);
}

TEST_F(Experiments, beforeTheSettleDaysNothingIsAfter)
{
    // Readings count as after from the third day following the change, so with a change two days
    // ago even today's rank of 1 is too early.
    open(2);
    finalOn(app, notes, 4, ObservationStatus::measured(10));
    finalOn(app, notes, 0, ObservationStatus::measured(1));
    const auto progress = experiments();
    ASSERT_EQ(progress.size(), 1U);
    // Index 1 is notes, because journal sorts before it.
    EXPECT_EQ(progress[0].phrases[1].before, 10.0);
    EXPECT_EQ(progress[0].phrases[1].after, std::nullopt);
    // A phrase lacking either average is in none of the three counts. Journal has no readings at
    // all here.
    EXPECT_EQ(progress[0].up() + progress[0].down() + progress[0].same(), 0);
}

TEST_F(Experiments, recentOnesMostRecentFirstWithOrWithoutKeywords)
{
    // One day too old: 35 days ago is still listed, 36 is not.
    open(36);
    const Experiment edge = open(35);
    const Experiment first = open(3);
    const Experiment second = open(3, "de"); // no keyword tracked there
    const auto progress = experiments();
    ASSERT_EQ(progress.size(), 3U);
    // Both were opened for the same day, so the one saved later comes first.
    EXPECT_EQ(progress[0].experimentID, *second.id);
    EXPECT_TRUE(progress[0].phrases.empty());
    EXPECT_EQ(progress[1].experimentID, *first.id);
    EXPECT_EQ(progress[2].experimentID, *edge.id);
}

} // namespace
} // namespace tallisk
