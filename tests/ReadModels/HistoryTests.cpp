/*
 * Covers the lookups on a History, the finals of an app kept per phrase. Most tests build one from
 * a plain vector of observations made by finalOn and measuredOn; the last reads it from a seeded
 * database. They check which final counts as the current reading, which earlier one serves as the
 * base of a comparison, and when two readings are too close to tell apart. In these lookups just
 * measured finals qualify, so the other outcomes are seeded to be passed over.
 */
#include "ReadModels/History.h"

#include "ReadModelSeeds.h"

#include <gtest/gtest.h>

#include <vector>

namespace tallisk {
namespace {

constexpr std::int64_t kPhrase = 7;
const Day kHistoryToday{2026, 3, 10};

// Only the database-free tests use this, so the app id is a fixed 1 and needs no stored app.
RankObservation finalOn(Day day, ObservationStatus status, std::int64_t phraseID = kPhrase)
{
    RankObservation observation;
    observation.day = day;
    observation.appID = 1;
    observation.phraseID = phraseID;
    observation.sample = RankObservation::final;
    observation.status = std::move(status);
    return observation;
}

// min and max are the lowest and highest rank among the day's searches; left out, the reading has
// no spread.
RankObservation measuredOn(Day day, std::int64_t rank, std::optional<std::int64_t> min = {},
                           std::optional<std::int64_t> max = {})
{
    return finalOn(day, ObservationStatus::measured(rank, min, max));
}

TEST(History, currentReadingIsTodaysOrYesterdaysMeasuredFinalOnly)
{
    const Day yesterday = kHistoryToday.adding(-1);
    // Today's final has no rank, so the lookup goes back one day and returns yesterday's 12
    // together with its day.
    const History fallsBack(std::vector{measuredOn(yesterday, 12),
                                        finalOn(kHistoryToday, ObservationStatus::notRanked(250))});
    EXPECT_EQ(fallsBack.latest(kPhrase, kHistoryToday), (std::pair{yesterday, std::int64_t{12}}));

    const History today(std::vector{measuredOn(yesterday, 12), measuredOn(kHistoryToday, 4)});
    EXPECT_EQ(today.latest(kPhrase, kHistoryToday), (std::pair{kHistoryToday, std::int64_t{4}}));

    // Two days old is too old, however good.
    const History stale(
        std::vector{measuredOn(kHistoryToday.adding(-2), 3),
                    finalOn(yesterday, ObservationStatus::failed(FailureReason::offline))});
    // Yesterday failed and the rank 3 is two days old, so no reading is left.
    EXPECT_EQ(stale.latestObservation(kPhrase, kHistoryToday), std::nullopt);
    // A phrase without finals gives an empty result, not an error.
    EXPECT_EQ(stale.latest(kPhrase + 1, kHistoryToday), std::nullopt);
}

struct BaseCase {
    const char* name;
    std::vector<std::int64_t> measuredDaysBefore; // days before `before` with a measured final
    // How many days before the day the comparison aims at.
    std::int64_t window;
    std::optional<std::int64_t> expectedDaysBefore;
};

void PrintTo(const BaseCase& c, std::ostream* os)
{
    *os << c.name;
}

class BaseReading : public ::testing::TestWithParam<BaseCase> {};

TEST_P(BaseReading, triesTheTargetThenOneAndTwoDaysEitherSideBeforeTheDay)
{
    std::vector<RankObservation> finals;
    for (const std::int64_t back : GetParam().measuredDaysBefore)
        finals.push_back(measuredOn(kHistoryToday.adding(-back), back));
    const History history(finals);
    const auto base = history.baseObservation(kPhrase, kHistoryToday, GetParam().window);
    if (!GetParam().expectedDaysBefore) {
        EXPECT_EQ(base, std::nullopt);
        return;
    }
    ASSERT_TRUE(base.has_value());
    EXPECT_EQ(base->day, kHistoryToday.adding(-*GetParam().expectedDaysBefore));
}

// For a window of 7 the target is 7 days back. On each side an earlier day beats a later one at
// the same distance: 8 wins over 6, and 9 over 5. Three days off is too far, so {4, 10} gives
// nothing. With a window of 1 the later side would be the day itself, which must not be its own
// base, so {0} gives nothing while {3} is still within two days.
INSTANTIATE_TEST_SUITE_P(
    Cases, BaseReading,
    ::testing::Values(BaseCase{"target", {7, 6, 8}, 7, 7},
                      BaseCase{"earlierSideFirst", {6, 8}, 7, 8},
                      BaseCase{"laterSideWhenAlone", {6}, 7, 6},
                      BaseCase{"twoDaysEarlierFirst", {5, 9}, 7, 9},
                      BaseCase{"twoDaysLater", {5, 10}, 7, 5},
                      BaseCase{"nothingWithinTwoDays", {4, 10}, 7, std::nullopt},
                      BaseCase{"windowOneNeverReachesTheDayOrAfter", {0}, 1, std::nullopt},
                      BaseCase{"windowOneGoesBackTwo", {3}, 1, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(History, unmeasuredFinalsAreNoBase)
{
    // One final stands on the target day and the other next to it, so only their outcomes keep
    // them from being the base.
    const History history(std::vector{
        finalOn(kHistoryToday.adding(-7), ObservationStatus::corrected("photo", 3)),
        finalOn(kHistoryToday.adding(-6), ObservationStatus::suspect("crosscheck", 3))});
    EXPECT_EQ(history.baseObservation(kPhrase, kHistoryToday, 7), std::nullopt);
}

TEST(History, overlapNeedsTwoMeasuredRangesSharingARank)
{
    const Day day = kHistoryToday;
    // 7 to 9 and 10 to 12 touch without sharing a rank. Widening the first to 10 gives them rank
    // 10 in common, and the answer is the same with the arguments swapped.
    EXPECT_FALSE(History::overlaps(measuredOn(day, 8, 7, 9), measuredOn(day, 10, 10, 12)));
    EXPECT_TRUE(History::overlaps(measuredOn(day, 8, 7, 10), measuredOn(day, 11, 10, 12)));
    EXPECT_TRUE(History::overlaps(measuredOn(day, 11, 10, 12), measuredOn(day, 8, 7, 10)));
    // Without a range, a reading is its single rank.
    EXPECT_TRUE(History::overlaps(measuredOn(day, 9), measuredOn(day, 8, 7, 9)));
    EXPECT_FALSE(History::overlaps(measuredOn(day, 9), measuredOn(day, 10)));
    // Both sides hold rank 5, yet a corrected or suspect reading overlaps nothing, in either
    // position.
    EXPECT_FALSE(
        History::overlaps(measuredOn(day, 5), finalOn(day, ObservationStatus::corrected("x", 5))));
    EXPECT_FALSE(
        History::overlaps(finalOn(day, ObservationStatus::suspect("x", 5)), measuredOn(day, 5)));
}

TEST(History, readsOnlyTheAppsFinalsOfTheSpan)
{
    testing::ReadModelSeeds seeds;
    const auto app = seeds.addApp("1");
    const auto other = seeds.addApp("2");
    const auto phrase = seeds.track(app, "budget", "us", kHistoryToday.adding(-30));
    seeds.observe(app, phrase, kHistoryToday, RankObservation::final,
                  ObservationStatus::measured(5));
    // Sample 0 of the same day isn't a final; its better rank 2 must not replace the 5.
    seeds.observe(app, phrase, kHistoryToday, 0, ObservationStatus::measured(2));
    seeds.observe(app, phrase, kHistoryToday.adding(-1), RankObservation::final,
                  ObservationStatus::measured(6));
    seeds.observe(app, phrase, kHistoryToday.adding(-2), RankObservation::final,
                  ObservationStatus::measured(7));
    // Another app's final for the same phrase, which the read must leave out although the phrase
    // id matches.
    seeds.observe(other, phrase, kHistoryToday, RankObservation::final,
                  ObservationStatus::measured(1));

    const History twoDays(seeds.database, *app.id, kHistoryToday.adding(-1), kHistoryToday);
    // One phrase with two finals: both ends of the span are included, and the final of two days
    // ago falls outside.
    ASSERT_EQ(twoDays.finals.size(), 1u);
    EXPECT_EQ(twoDays.finals.at(*phrase.id).size(), 2u);
    EXPECT_EQ(twoDays.latest(*phrase.id, kHistoryToday),
              (std::pair{kHistoryToday, std::int64_t{5}}));

    // A longer span answers the current reading the same way.
    const History longer(seeds.database, *app.id, kHistoryToday.adding(-21), kHistoryToday);
    // Guards callers that reuse a long history for the current reading: the extra older finals
    // must not change the answer.
    EXPECT_EQ(longer.latestObservation(*phrase.id, kHistoryToday),
              twoDays.latestObservation(*phrase.id, kHistoryToday));
}

} // namespace
} // namespace tallisk
