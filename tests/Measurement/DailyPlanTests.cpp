/*
 * Checks how a day's measuring is divided into slots and when each slot is due. DailyPlan::slots
 * turns tracking rows into three samples for each phrase, and a SampleBook built from the day's
 * observations then says which apps of a slot still need measuring and from what time. dueDate
 * takes the spacing between samples and the wait before a retry, but no current time: its answer
 * follows from the stored observations alone. An empty answer means the slot has nothing to do yet
 * or nothing left to do.
 */
#include "Measurement/DailyPlan.h"

#include "Records/Market.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using TimePoint = std::chrono::system_clock::time_point;

const Day kDailyPlanToday{2026, 3, 2};
// Ten o'clock UTC on the test day, the base for the times below: 20min later is 10:20.
const TimePoint kDailyPlanTen = std::chrono::sys_days{std::chrono::year{2026} / 3 / 2} + 10h;

TrackedApp appWith(std::int64_t id)
{
    TrackedApp app;
    app.id = id;
    app.storeID = std::to_string(id);
    return app;
}

Phrase phraseWith(std::optional<std::int64_t> id)
{
    return Phrase{id, 1, Market::appStore("us", "en"), "notes"};
}

// Tracking starts today unless a test says otherwise, so a row counts for the day by default.
TrackingRow row(std::int64_t app, std::optional<std::int64_t> phrase, Day since = kDailyPlanToday)
{
    return TrackingRow{appWith(app), phraseWith(phrase), Concept{1, "notes"}, since};
}

RankObservation sample(std::int64_t app, std::int64_t sample, ObservationStatus status,
                       TimePoint at)
{
    RankObservation observation;
    observation.day = kDailyPlanToday;
    observation.appID = app;
    // Fixed at 7, so these observations only match slots of the phrase with id 7.
    observation.phraseID = 7;
    observation.sample = sample;
    observation.status = std::move(status);
    observation.measuredAt = at;
    return observation;
}

const auto kMeasured = ObservationStatus::measured(4);
const auto kFailed = ObservationStatus::failed(FailureReason::transient);

TEST(DailyPlan, slotsTakeEachPhraseTrackedByThenInIdOrderWithItsAppsByAppId)
{
    // The rows are out of order on purpose. Phrases 7 and 8 with three samples each give the six
    // slots, while phrase 6 is left out because its tracking starts tomorrow, and the last row
    // because its phrase has no id.
    const auto slots = DailyPlan::slots(kDailyPlanToday, {row(9, 8), row(5, 7), row(3, 7),
                                                          row(4, 6, kDailyPlanToday.adding(1)),
                                                          row(2, std::nullopt)});
    ASSERT_EQ(slots.size(), 6u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(slots[i].phrase.id, 7);
        EXPECT_EQ(slots[i].sample, static_cast<std::int64_t>(i));
        ASSERT_EQ(slots[i].apps.size(), 2u);
        EXPECT_EQ(slots[i].apps[0].id, 3);
        EXPECT_EQ(slots[i].apps[1].id, 5);
        EXPECT_EQ(slots[i + 3].phrase.id, 8);
    }
    EXPECT_TRUE(DailyPlan::slots(kDailyPlanToday, {row(1, 7, kDailyPlanToday.adding(1))}).empty());
}

TEST(SampleBook, nothingTakenYetMakesOnlyTheFirstSampleDueAtOnce)
{
    const SampleBook book({});
    const auto slots = DailyPlan::slots(kDailyPlanToday, {row(1, 7)});
    // TimePoint::min() means due at once, being earlier than any real time. The later samples have
    // no date yet, because theirs is counted from the sample before.
    EXPECT_EQ(book.dueDate(slots[0], 1200s, 1800s), TimePoint::min());
    EXPECT_EQ(book.dueDate(slots[1], 1200s, 1800s), std::nullopt);
    EXPECT_EQ(book.dueDate(slots[2], 1200s, 1800s), std::nullopt);
}

TEST(SampleBook, aTakenSampleMakesTheNextDueAfterTheSpacingAndAFailedOneWaitsForItsRetry)
{
    const auto slots = DailyPlan::slots(kDailyPlanToday, {row(1, 7)});
    const SampleBook measured({sample(1, 0, kMeasured, kDailyPlanTen)});
    EXPECT_TRUE(measured.needing(slots[0]).empty());
    EXPECT_EQ(measured.dueDate(slots[0], 1200s, 1800s), std::nullopt);
    // The spacing of 1200s runs from the time the previous sample was measured, 10:00, which gives
    // 10:20.
    EXPECT_EQ(measured.dueDate(slots[1], 1200s, 1800s), kDailyPlanTen + 20min);

    const SampleBook failed({sample(1, 0, kFailed, kDailyPlanTen)});
    // A failed sample stays open and is due again 1800s after the failure, at 10:30. The next
    // sample gets no date until this one is taken.
    EXPECT_EQ(failed.dueDate(slots[0], 1200s, 1800s), kDailyPlanTen + 30min);
    EXPECT_EQ(failed.dueDate(slots[1], 1200s, 1800s), std::nullopt);
}

TEST(SampleBook, aSlotNeedsOnlyItsMissingOrFailedAppsAndWaitsForEveryPreviousSample)
{
    const auto slots = DailyPlan::slots(kDailyPlanToday, {row(1, 7), row(2, 7)});
    // Sample 0 is complete for both apps, but in sample 1 app 2 failed at 10:20. Only app 2 is
    // asked again, at 10:50, and sample 2 waits although app 1 is ready for it.
    const SampleBook book({sample(1, 0, kMeasured, kDailyPlanTen),
                           sample(2, 0, kMeasured, kDailyPlanTen),
                           sample(1, 1, kMeasured, kDailyPlanTen + 20min),
                           sample(2, 1, kFailed, kDailyPlanTen + 20min)});
    const auto needing = book.needing(slots[1]);
    ASSERT_EQ(needing.size(), 1u);
    EXPECT_EQ(needing[0].id, 2);
    EXPECT_EQ(book.dueDate(slots[1], 1200s, 1800s), kDailyPlanTen + 50min);
    EXPECT_EQ(book.dueDate(slots[2], 1200s, 1800s), std::nullopt);
}

TEST(SampleBook, finalsAreNoSamplesAndThreeTakenSamplesLeaveNothingToDo)
{
    const auto slots = DailyPlan::slots(kDailyPlanToday, {row(1, 7)});
    // The final row has the same app, phrase and day as a sample, so only its sample value keeps
    // it from being taken for sample 0.
    const SampleBook finalOnly({sample(1, RankObservation::final, kMeasured, kDailyPlanTen)});
    EXPECT_EQ(finalOnly.needing(slots[0]).size(), 1u);
    EXPECT_EQ(finalOnly.dueDate(slots[0], 1200s, 1800s), TimePoint::min());

    const SampleBook done({sample(1, 0, kMeasured, kDailyPlanTen),
                           sample(1, 1, kMeasured, kDailyPlanTen + 20min),
                           sample(1, 2, ObservationStatus::notRanked(250), kDailyPlanTen + 40min)});
    for (const auto& slot : slots) {
        EXPECT_TRUE(done.needing(slot).empty());
        EXPECT_EQ(done.dueDate(slot, 1200s, 1800s), std::nullopt);
    }
}

TEST(SampleBook, aSlotWithoutPhraseIdOrAppIdNeedsNothing)
{
    Slot slot{kDailyPlanToday, phraseWith(std::nullopt), 0, {appWith(1)}};
    const SampleBook book({});
    EXPECT_TRUE(book.needing(slot).empty());
    EXPECT_EQ(book.dueDate(slot, 1200s, 1800s), std::nullopt);
    // With the phrase id set, the missing app id is now the only reason for the slot to need
    // nothing.
    slot.phrase.id = 7;
    slot.apps[0].id.reset();
    EXPECT_TRUE(book.needing(slot).empty());
}

} // namespace
} // namespace tallisk
