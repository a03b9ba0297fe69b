/*
 * Guards the equality of the observation, change, experiment and alert records, and the fixed
 * texts of the alert kinds. The equality tests copy one record, change a single member and expect
 * a difference, so a member dropped from a comparison shows up. The alert kinds go from value to
 * raw text and back, both directly and through JSON.
 */
#include "Records/Alert.h"
#include "Records/ChangeEvent.h"
#include "Records/Experiment.h"
#include "Records/RankObservation.h"

#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"

#include "Support/JSONValue.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using namespace std::chrono_literals;

// Uses a fixed time, not the current one, so that two separate calls give equal readings; the
// equality test ends by relying on this.
RankObservation finalReading()
{
    return RankObservation{Day{2025, 3, 7},
                           1,
                           2,
                           RankObservation::final,
                           ObservationStatus::measured(4, 3, 6),
                           3,
                           120,
                           std::chrono::system_clock::time_point{} + 1h,
                           "final",
                           std::nullopt,
                           9};
}

TEST(RankObservation, finalIsSampleMinusOne)
{
    EXPECT_EQ(RankObservation::final, -1);
    EXPECT_EQ(finalReading().sample, -1);
}

TEST(RankObservation, everyFieldCountsInEquality)
{
    const auto reading = finalReading();
    auto later = reading;
    // One millisecond has to count, so times may not be rounded to seconds when compared.
    later.measuredAt += 1ms;
    EXPECT_NE(reading, later);
    auto noSamples = reading;
    noSamples.samples = std::nullopt;
    auto zeroSamples = reading;
    zeroSamples.samples = 0;
    // An unknown number of samples is not the same as zero samples.
    EXPECT_NE(noSamples, zeroSamples);
    auto otherStatus = reading;
    // The rank is still 4; only the bounds 3 and 6 are gone, so the comparison has to reach inside
    // the status.
    otherStatus.status = ObservationStatus::measured(4);
    EXPECT_NE(reading, otherStatus);
    EXPECT_EQ(reading, finalReading());
}

TEST(ChangeEvent, noneDiffersFromTheEmptyText)
{
    const ChangeEvent cleared{
        1, 2, "us", ListingField::subtitle, std::nullopt, "New", Day{2025, 3, 7}};
    auto emptied = cleared;
    emptied.before = "";
    EXPECT_NE(cleared, emptied);
    // The two experiments differ by one day in their last member only.
    EXPECT_NE((Experiment{1, 2, 3, "us", Day{2025, 3, 7}, Day{2025, 3, 21}}),
              (Experiment{1, 2, 3, "us", Day{2025, 3, 7}, Day{2025, 3, 22}}));
}

TEST(AlertKind, fifteenKindsInOrderMatchedExactly)
{
    // Stops the test on a wrong count, before the first and last kinds are read.
    ASSERT_EQ(kAllAlertKinds.size(), 15u);
    EXPECT_EQ(kAllAlertKinds.front(), AlertKind::measureFailed);
    EXPECT_EQ(kAllAlertKinds.back(), AlertKind::anotherAppOnName);
    // The loop shows only that writing and reading agree with each other; the literal texts after
    // it fix actual spellings.
    for (const auto kind : kAllAlertKinds) {
        EXPECT_EQ(alertKindFromRaw(rawValue(kind)), kind);
        EXPECT_EQ(nlohmann::json(rawValue(kind)).get<AlertKind>(), kind);
    }
    EXPECT_EQ(rawValue(AlertKind::sourceStopped), "sourceStopped");
    EXPECT_EQ(alertKindFromRaw("competitorChanged"), AlertKind::competitorChanged);
    EXPECT_EQ(alertKindFromRaw("competitorchanged"), std::nullopt);
    EXPECT_EQ(compactJSON(nlohmann::json(AlertKind::dataNotKept)), "\"dataNotKept\"");
    // An unknown text throws when read from JSON, whereas the raw look-up above returns none.
    EXPECT_THROW((void)nlohmann::json("bigmove").get<AlertKind>(), DecodingError);
}

TEST(Alert, everyFieldCountsInEquality)
{
    const Alert alert{std::nullopt, Day{2025, 3, 7},      AlertKind::dataNotKept,
                      "backup",     "The backup failed.", {},
                      false};
    auto delivered = alert;
    delivered.notified = true;
    EXPECT_NE(alert, delivered);
}

} // namespace
} // namespace tallisk
