/*
 * Checks how SwitcherFigures::topTen counts, for each app id, the trackings whose latest closing
 * reading lies in the top ten. The fixture keeps trackings and final observations in an in-memory
 * database, and the tests compare the resulting map. An app with nothing to count has no entry in
 * it.
 */
#include "FirstRun/SwitcherFigures.h"

#include "Records/RankObservation.h"
#include "Storage/TalliskDatabase.h"

#include "Support/RunKit.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

const Day kSwitcherToday{2026, 3, 2};
const Day kSwitcherYesterday = kSwitcherToday.adding(-1);

class SwitcherTopTen : public ::testing::Test {
protected:
    // Tracking starts eight days before today, on 22 February, so the readings the tests record
    // all fall after it.
    Phrase tracked(const TrackedApp& app, std::string_view text, std::string_view country)
    {
        auto phrase = scenario.phrase(text, Market::appStore(country, "en"));
        scenario.track(app, phrase, kSwitcherYesterday.adding(-7));
        return phrase;
    }

    // The final sample is what makes this a closing reading. Both ids are dereferenced, so the app
    // and the phrase must already be saved.
    void close(const TrackedApp& app, const Phrase& phrase, Day day, ObservationStatus status)
    {
        RankObservation observation;
        observation.day = day;
        observation.appID = *app.id;
        observation.phraseID = *phrase.id;
        observation.sample = RankObservation::final;
        observation.status = std::move(status);
        observation.source = "test";
        db.record(observation);
    }

    std::map<std::int64_t, int>
    figures(const std::optional<std::vector<TrackingRow>>& rows = std::nullopt) const
    {
        return SwitcherFigures::topTen(db, kSwitcherToday, rows);
    }

    // Declared before the scenario and the apps, which are built from it in member order.
    TalliskDatabase db = TalliskDatabase::inMemory();
    testing::RunScenario scenario{db};
    TrackedApp habits = scenario.ownApp(Store::appStore, "1234567890", "Habits");
    TrackedApp sleep = scenario.ownApp(Store::appStore, "2234567890", "Sleep");
};

TEST_F(SwitcherTopTen, countsEachTrackingOnItsLatestClosingReading)
{
    const auto tenth = tracked(habits, "tenth", "us");
    close(habits, tenth, kSwitcherToday, ObservationStatus::measured(10));
    const auto eleventh = tracked(habits, "eleventh", "us");
    // Rank 10 above still counts; rank 11 is the first that does not.
    close(habits, eleventh, kSwitcherToday, ObservationStatus::measured(11));
    const auto lost = tracked(habits, "lost", "us");
    close(habits, lost, kSwitcherYesterday, ObservationStatus::measured(3));
    // Today's notRanked replaces yesterday's rank 3, so this tracking drops out.
    close(habits, lost, kSwitcherToday, ObservationStatus::notRanked(250));
    const auto notYet = tracked(habits, "not yet today", "us");
    // With no reading today, yesterday's rank 5 still counts, whereas the rank 1 from two days ago
    // below is too old.
    close(habits, notYet, kSwitcherYesterday, ObservationStatus::measured(5));
    const auto old = tracked(habits, "two days ago", "us");
    close(habits, old, kSwitcherYesterday.adding(-1), ObservationStatus::measured(1));
    // One keyword in two countries counts twice.
    close(sleep, tracked(sleep, "sleep", "us"), kSwitcherToday, ObservationStatus::measured(1));
    close(sleep, tracked(sleep, "sleep", "gb"), kSwitcherToday, ObservationStatus::measured(2));
    // An app ranked on a phrase it does not track counts for nothing.
    close(sleep, tenth, kSwitcherToday, ObservationStatus::measured(1));
    close(habits, tenth, kSwitcherToday.adding(1), ObservationStatus::measured(1));

    const auto counts = figures();
    // Habits has "tenth" at 10 and "not yet today" at 5; Sleep has us at 1 and gb at 2.
    EXPECT_EQ(counts, (std::map<std::int64_t, int>{{*habits.id, 2}, {*sleep.id, 2}}));
    EXPECT_EQ(figures(db.trackings()), counts);
}

TEST_F(SwitcherTopTen, readsOnlyTheRowsItIsGiven)
{
    close(habits, tracked(habits, "habit", "us"), kSwitcherToday, ObservationStatus::measured(1));
    // An empty list means no trackings at all, unlike nullopt, with which the database's own are
    // counted.
    EXPECT_TRUE(figures(std::vector<TrackingRow>{}).empty());
    EXPECT_EQ(figures().at(*habits.id), 1);
}

} // namespace
} // namespace tallisk
