#include "Measurement/DayResults.h"

#include "Records/CanaryRecord.h"
#include "Records/Concept.h"
#include "Records/RunReport.h"
#include "Storage/TalliskDatabase.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

constexpr Day kDay{2026, 3, 9};
const Clock::time_point kMorning = std::chrono::sys_days{2026y / 3 / 9} + 8h;
const Clock::time_point kNow = std::chrono::sys_days{2026y / 3 / 9} + 23h;

class DayFinals : public ::testing::Test {
protected:
    TalliskDatabase db = TalliskDatabase::inMemory();
    std::int64_t appID = 0;
    std::int64_t phraseID = 0;
    std::vector<RankObservation> observations;

    void SetUp() override
    {
        appID = *db.upsert({std::nullopt, Store::appStore, "42", "Puddle", true, {}}).id;
        const auto concept_ = db.addConcept("weather");
        phraseID =
            *db.addPhrase(*concept_.id, Market::on(Store::appStore, "us", "en"), "weather").id;
        db.track(appID, phraseID, Day{2026, 3, 1});
    }

    void add(std::int64_t number, ObservationStatus status, std::string source = "appstore-native")
    {
        RankObservation observation;
        observation.day = kDay;
        observation.appID = appID;
        observation.phraseID = phraseID;
        observation.sample = number;
        observation.status = std::move(status);
        observation.totalCount = 100 + number;
        observation.measuredAt = kMorning + std::chrono::hours(number * 4);
        observation.source = std::move(source);
        observation.rawRef = "2026-03-09/ios/us/000000000000000" + std::to_string(number) + ".gz";
        observations.push_back(std::move(observation));
    }

    DayResults::Results results(bool closing)
    {
        return DayResults::results(kDay, db.trackings(), closing, observations, db, kNow);
    }

    void canary(std::string kind, bool passed)
    {
        db.recordCanary(CanaryRecord{kDay, "ios:us", std::move(kind), passed, "", kMorning});
    }
};

TEST_F(DayFinals, threeSamplesCombineIntoTheMedianWithTheLatestSamplesFacts)
{
    add(0, ObservationStatus::measured(4), "appstore-native@b");
    add(1, ObservationStatus::measured(6), "appstore-native@a");
    add(2, ObservationStatus::measured(5), "appstore-native@b");

    const auto out = results(false);

    ASSERT_EQ(out.finals.size(), 1u);
    const auto& final = out.finals[0];
    EXPECT_EQ(final.sample, RankObservation::final);
    EXPECT_EQ(final.status, ObservationStatus::measured(5, 4, 6));
    EXPECT_EQ(final.samples, 3);
    EXPECT_EQ(final.totalCount, 102);
    EXPECT_EQ(final.measuredAt, kMorning + 8h);
    EXPECT_EQ(final.rawRef, observations[2].rawRef);
    EXPECT_EQ(final.source, "appstore-native@a,b");
}

TEST_F(DayFinals, anOpenDayWaitsForThreeSamplesAClosingOneTakesWhatItHas)
{
    add(0, ObservationStatus::measured(4));
    add(1, ObservationStatus::measured(7));
    add(2, ObservationStatus::failed(FailureReason::transient));

    EXPECT_TRUE(results(false).finals.empty());
    const auto closing = results(true);
    ASSERT_EQ(closing.finals.size(), 1u);
    EXPECT_EQ(closing.finals[0].status, ObservationStatus::measured(6, 4, 7));
    EXPECT_EQ(closing.finals[0].samples, 2);
}

TEST_F(DayFinals, aClosingDayWithOnlyFailedSamplesTakesTheLatestFailure)
{
    add(0, ObservationStatus::failed(FailureReason::transient));
    add(1, ObservationStatus::failed(FailureReason::blocked));

    const auto out = results(true);

    ASSERT_EQ(out.finals.size(), 1u);
    EXPECT_EQ(out.finals[0].status, ObservationStatus::failed(FailureReason::blocked));
    EXPECT_EQ(out.finals[0].samples, 0);
    EXPECT_EQ(out.finals[0].measuredAt, kNow);
    EXPECT_EQ(out.finals[0].source, "tallisk");
    EXPECT_EQ(out.closing, (DayResults::Closing{1, 0, std::nullopt}));
}

TEST_F(DayFinals, aRowWithAFinalAndNoSampleKeepsItsFinal)
{
    add(RankObservation::final, ObservationStatus::measured(3, 3, 3));
    EXPECT_TRUE(results(true).finals.empty());
}

TEST_F(DayFinals, aTrackingThatStartsLaterGetsNoFinal)
{
    db.untrack(appID, phraseID);
    db.track(appID, phraseID, Day{2026, 3, 10});
    EXPECT_TRUE(results(true).finals.empty());
}

TEST_F(DayFinals, anUntriedRowTakesTheCauseOfTheDaysLatestOwnRun)
{
    EXPECT_EQ(results(true).finals.at(0).status, ObservationStatus::failed(FailureReason::dayEnded))
        << "no run at all";

    db.beginRun(kDay, "server", kMorning);
    EXPECT_EQ(results(true).finals.at(0).status,
              ObservationStatus::skipped(SkipReason::noRunThatDay));
    EXPECT_EQ(results(true).closing, DayResults::Closing{});

    db.beginRun(kDay, "schedule", kNow - 5h);
    const auto stopped = results(true);
    EXPECT_EQ(stopped.finals.at(0).status, ObservationStatus::failed(FailureReason::runFailed));
    EXPECT_EQ(stopped.closing,
              (DayResults::Closing{1, 1, "the last run stopped before it finished"}));

    const auto recent = db.beginRun(kDay, "schedule", kNow - 2h);
    EXPECT_EQ(results(true).finals.at(0).status,
              ObservationStatus::failed(FailureReason::dayEnded));

    RunReport offline;
    offline.day = kDay;
    offline.stoppedOffline = true;
    db.finishRun(recent, kNow - 1h, offline);
    EXPECT_EQ(results(true).finals.at(0).status, ObservationStatus::failed(FailureReason::offline));
}

TEST_F(DayFinals, aMarketWhoseCheckFailedMakesItsFinalsSuspect)
{
    add(0, ObservationStatus::measured(10));
    add(1, ObservationStatus::measured(12));
    add(2, ObservationStatus::measured(14));
    canary("crosscheck", false);
    EXPECT_EQ(results(false).finals.at(0).status, ObservationStatus::suspect("cross-check", 12));

    canary("name:42", false);
    EXPECT_EQ(results(false).finals.at(0).status, ObservationStatus::suspect("canary", 12));
}

TEST(DayResultsSource, mergesTheSitesBehindTheFirstSource)
{
    const auto labelled = [](std::vector<std::string> sources) {
        std::vector<RankObservation> samples(sources.size());
        for (std::size_t i = 0; i < sources.size(); ++i)
            samples[i].source = sources[i];
        return DayResults::mergedSource(samples);
    };
    EXPECT_EQ(labelled({"appstore-native@b", "appstore-native@a", "appstore-native@b"}),
              "appstore-native@a,b");
    EXPECT_EQ(labelled({"play-web", "other"}), "play-web");
    EXPECT_EQ(labelled({}), "");
}

} // namespace
} // namespace tallisk
