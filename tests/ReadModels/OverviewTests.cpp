/*
 * Checks the figures an app's overview page shows: the keyword list, the comparison with a week
 * before, climbs and falls, best ranks and store downloads. The fixture seeds a database with
 * readings dated relative to one fixed day, and Overview::model then computes the whole model from
 * what is stored, so a test can add a row and ask again to see the effect. The last two groups
 * need no database and call the thirty-day sum and the difficulty score directly. Throughout, an
 * empty value means that nothing is known and is kept apart from a real zero.
 */
#include "ReadModels/Overview.h"

#include "ReadModelSeeds.h"
#include "Records/PlayListing.h"
#include "Records/PopularityRow.h"
#include "Records/SearchTrafficCount.h"
#include "Storage/StorageError.h"
#include "Strings/Language.h"
#include "Strings/Overview.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tallisk {
namespace {

const Day kOverviewToday{2026, 3, 10};
// Keywords count from far enough back that even the oldest final stored below, 300 days before
// today, falls inside the tracked period. It must stay below kOverviewToday, because constants of
// one file are initialized in the order they are written.
const Day kOverviewSince = kOverviewToday.adding(-400);

// Keeps the order of the moves, so comparing the result with a list checks the sorting as well as
// the selection.
std::vector<std::string> movedPhrases(const std::vector<Move>& moves)
{
    std::vector<std::string> phrases;
    for (const auto& move : moves)
        phrases.push_back(move.phrase);
    return phrases;
}

class OverviewPage : public ::testing::Test {
protected:
    const Strings::ScopedLanguage english{UILanguage::en};
    testing::ReadModelSeeds seeds;
    // Must stay declared after seeds: members are initialized in declaration order, and this one
    // already writes through seeds.
    TrackedApp app = seeds.addApp("100");

    OverviewModel overview(const TrackedApp& who)
    {
        return Overview::model(seeds.database, who, kOverviewToday);
    }
    OverviewModel overview() { return overview(app); }
    // Gives a keyword exactly the two finals that the weekly comparison reads, at seven days ago
    // and today. The days between stay without a reading.
    Phrase measuredKeyword(std::string_view text, std::int64_t weekAgo, std::int64_t now)
    {
        const Phrase phrase = seeds.track(app, text, "us", kOverviewSince);
        finalOn(phrase, 7, ObservationStatus::measured(weekAgo));
        finalOn(phrase, 0, ObservationStatus::measured(now));
        return phrase;
    }
    void finalOn(const Phrase& phrase, std::int64_t daysAgo, ObservationStatus status)
    {
        seeds.observe(app, phrase, kOverviewToday.adding(-daysAgo), RankObservation::final,
                      std::move(status));
    }
};

// The ranks go from 10, 12 and 14 to 3, 4 and 4. A week ago only the 10 was in the top ten, which
// shows that the limit is inclusive, and the average was 36 / 3 = 12.
TEST_F(OverviewPage, keyFiguresCompareTodayWithAWeekBefore)
{
    measuredKeyword("alpha", 10, 3);
    measuredKeyword("beta", 12, 4);
    measuredKeyword("gamma", 14, 4);
    const auto model = overview();

    EXPECT_EQ(model.keywords, 3);
    EXPECT_EQ(model.countries, 1);
    EXPECT_EQ(model.topTen, (KeyFigure{3, 1, false}));
    EXPECT_EQ(model.ranked, (KeyFigure{3, 3, false}));
    // 3.67 rounds to 4.
    EXPECT_EQ(model.averageRank, (KeyFigure{4, 12, true}));
    // The flag in the third place of KeyFigure marks a figure where lower is better, so the change
    // is the week-ago value minus the current one: 12 - 4 = 8, written with a plus sign because it
    // is an improvement.
    EXPECT_EQ(Strings::Overview::placesThisWeek(*model.averageRank.change()),
              "+8 places this week");
    EXPECT_EQ(model.topTen.change(), 2);
    // Biggest climb first: gamma gains 10 places, beta 8 and alpha 7, the reverse of the order in
    // which they were tracked.
    EXPECT_EQ(movedPhrases(model.ups), (std::vector<std::string>{"gamma", "beta", "alpha"}));
    EXPECT_TRUE(model.downs.empty());
    ASSERT_EQ(model.traces.size(), 3U);
    const auto& trace = model.traces.at(model.ups.front().phraseID);
    // A trace spans 30 days with today included, so it starts 29 days back and has a point for
    // days without a reading too.
    ASSERT_EQ(trace.size(), 30U);
    EXPECT_EQ(trace.front().day, kOverviewToday.adding(-29));
    EXPECT_EQ(trace.back(), (SeriesPoint{kOverviewToday, ObservationStatus::measured(4)}));
    EXPECT_EQ(model.firstDay, kOverviewToday.adding(-7));
    EXPECT_EQ(model.rows.front().change, 7);
    EXPECT_EQ(model.rows.front().best, 3);
}

// Today's average is (10 + 11) / 2 = 10.5, which becomes 11. Alpha climbs from 20 to 10 while beta
// falls from 4 to 11, so only beta belongs in the falls.
TEST_F(OverviewPage, theAverageRoundsHalvesUpAndChangesAreImprovements)
{
    measuredKeyword("alpha", 20, 10);
    measuredKeyword("beta", 4, 11);
    const auto model = overview();
    EXPECT_EQ(model.averageRank.now, 11);
    EXPECT_EQ((KeyFigure{9, 12, true}.change()), 3);
    EXPECT_EQ((KeyFigure{4, 6, false}.change()), -2);
    // Without a week-ago value there is no change at all, rather than a change of zero.
    EXPECT_EQ((KeyFigure{4, std::nullopt, false}.change()), std::nullopt);
    EXPECT_EQ(movedPhrases(model.downs), std::vector<std::string>{"beta"});
}

TEST_F(OverviewPage, aWeekAgoCountsOnlyWhenSomeKeywordHasAFinalThatDay)
{
    const Phrase alpha = seeds.track(app, "alpha", "us", kOverviewSince);
    const Phrase beta = seeds.track(app, "beta", "fr", kOverviewSince);
    // Six days ago is deliberately one day short: the comparison takes the seventh day exactly and
    // does not fall back on a nearby one.
    finalOn(alpha, 6, ObservationStatus::measured(3));
    finalOn(alpha, 0, ObservationStatus::notRanked(250));
    auto model = overview();
    EXPECT_EQ(model.countries, 2);
    // Alpha was searched for today and not found, so the counts are a true 0. The average stays
    // empty because there is no rank to average.
    EXPECT_EQ(model.topTen, (KeyFigure{0, std::nullopt, false}));
    EXPECT_EQ(model.ranked, (KeyFigure{0, std::nullopt, false}));
    EXPECT_EQ(model.averageRank, (KeyFigure{std::nullopt, std::nullopt, true}));

    // One final on the seventh day, even one without a rank and from another keyword, is enough to
    // turn the week-ago counts from unknown into 0. The average of that day still has nothing to
    // work with.
    finalOn(beta, 7, ObservationStatus::notRanked(250));
    model = overview();
    EXPECT_EQ(model.topTen.weekAgo, 0);
    EXPECT_EQ(model.ranked.weekAgo, 0);
    EXPECT_EQ(model.averageRank.weekAgo, std::nullopt);
}

// The first day comes from the stored readings and not from the tracked keywords, so it survives
// untracking. A failed final counts for it as well: the answer is 30 days back, not the 20 of the
// first measured rank.
TEST_F(OverviewPage, withoutKeywordsNoFigureButTheFirstDayStillComes)
{
    const Phrase gone = seeds.track(app, "gone", "us", kOverviewSince);
    finalOn(gone, 30, ObservationStatus::failed(FailureReason::offline));
    finalOn(gone, 20, ObservationStatus::measured(9));
    seeds.database.untrack(*app.id, *gone.id);
    const auto model = overview();
    EXPECT_EQ(model.keywords, 0);
    EXPECT_EQ(model.countries, 0);
    EXPECT_TRUE(model.rows.empty());
    EXPECT_EQ(model.topTen, (KeyFigure{std::nullopt, std::nullopt, false}));
    EXPECT_EQ(model.averageRank, (KeyFigure{std::nullopt, std::nullopt, true}));
    EXPECT_EQ(model.firstDay, kOverviewToday.adding(-30));
}

// A keyword tracked while measuring was stopped, or every keyword of an app planned before it is
// out, counts from a later day: the list and its count show it unmeasured, the day's figures
// leave it out.
TEST_F(OverviewPage, keywordsCountingFromALaterDayAreListedUnmeasured)
{
    measuredKeyword("alpha", 10, 3);
    const Phrase later = seeds.track(app, "beta", "fr", kOverviewToday.adding(1));
    auto model = overview();
    EXPECT_EQ(model.keywords, 2);
    EXPECT_EQ(model.countries, 2);
    ASSERT_EQ(model.rows.size(), 2U);
    EXPECT_EQ(model.rows[1].phraseID, *later.id);
    EXPECT_EQ(model.rows[1].keyword, "beta");
    EXPECT_EQ(model.rows[1].country, "fr");
    EXPECT_EQ(model.rows[1].status, std::nullopt);
    EXPECT_EQ(model.rows[1].rank, std::nullopt);
    // Two keywords are listed, but only alpha enters the day's figures. Counting beta as unranked
    // would leave this at 1 too, which is why the planned app below is checked for empty figures.
    EXPECT_EQ(model.ranked, (KeyFigure{1, 1, false}));
    EXPECT_EQ(model.averageRank.now, 3);

    const TrackedApp planned = seeds.addApp("200");
    for (const auto* text : {"focus timer", "pomodoro"})
        seeds.track(planned, text, "us", kOverviewToday.adding(30));
    model = overview(planned);
    EXPECT_EQ(model.keywords, 2);
    EXPECT_EQ(model.countries, 1);
    ASSERT_EQ(model.rows.size(), 2U);
    for (const auto& row : model.rows)
        EXPECT_EQ(row.status, std::nullopt) << row.keyword;
    // No keyword counts yet on this day, so the figures are empty instead of 0, although two rows
    // are listed.
    EXPECT_EQ(model.ranked, (KeyFigure{std::nullopt, std::nullopt, false}));
}

// The climbs run from 10 places for k0 (30 to 20) to 16 for k6 (36 to 20), so the cut drops k1 and
// k0. The keyword that stays at 8 is not a move. Traces are built for the five kept moves alone,
// not for the eight keywords.
TEST_F(OverviewPage, moreThanFiveClimbsKeepTheFiveBiggest)
{
    for (int i = 0; i < 7; ++i)
        measuredKeyword("k" + std::to_string(i), 30 + i, 20);
    measuredKeyword("still", 8, 8);
    const auto model = overview();
    EXPECT_EQ(movedPhrases(model.ups), (std::vector<std::string>{"k6", "k5", "k4", "k3", "k2"}));
    EXPECT_EQ(model.traces.size(), 5U);
}

TEST_F(OverviewPage, theBestRankIsTheLowestMeasuredFinalEver)
{
    const Phrase alpha = seeds.track(app, "alpha", "us", kOverviewSince);
    finalOn(alpha, 300, ObservationStatus::measured(2));
    // A corrected reading carries rank 1 for a different text, so it must not beat the measured 2
    // as the best rank of this keyword.
    finalOn(alpha, 200, ObservationStatus::corrected("alph", 1));
    finalOn(alpha, 0, ObservationStatus::measured(8));
    const Phrase beta = seeds.track(app, "beta", "us", kOverviewSince);
    finalOn(beta, 0, ObservationStatus::notRanked(250));
    const auto model = overview();
    ASSERT_EQ(model.rows.size(), 2U);
    EXPECT_EQ(model.rows[0].best, 2);
    EXPECT_EQ(model.rows[0].rank, 8);
    EXPECT_EQ(model.rows[1].best, std::nullopt);
    EXPECT_EQ(model.rows[1].rank, std::nullopt);
    EXPECT_EQ(model.rows[1].status, ObservationStatus::notRanked(250));
    // The first day is the oldest final of the app, here the one from 300 days ago.
    EXPECT_EQ(model.firstDay, kOverviewToday.adding(-300));
}

// A row shows either the store's own popularity or the estimate. The estimate is saved first and
// stays visible until a store value for the same keyword and country arrives, which then takes its
// place.
TEST_F(OverviewPage, storeAdsPopularityHidesTheEstimate)
{
    const Phrase alpha = seeds.track(app, "alpha", "us", kOverviewSince);
    const auto estimate = PopularityEstimate::of(3, 2, "alp", kOverviewToday);
    seeds.database.savePopularityEstimate(estimate, "alpha", Store::appStore, "us",
                                          kOverviewToday.startDate(Calendar::utc()));
    EXPECT_EQ(overview().rows.front().estimate, estimate);
    EXPECT_EQ(overview().rows.front().popularity, std::nullopt);

    const std::vector<PopularityRow> rows{
        {"alpha", "us", "2026-03-02", 57, std::nullopt, std::nullopt, std::nullopt}};
    seeds.database.savePopularity(rows, kOverviewToday.startDate(Calendar::utc()));
    const auto row = overview().rows.front();
    EXPECT_EQ(row.popularity, 57);
    EXPECT_EQ(row.estimate, std::nullopt);
    EXPECT_EQ(row.phraseID, *alpha.id);
}

TEST_F(OverviewPage, anIPadAppReadsTheStoreFiguresOfItsIPhoneTwin)
{
    // Both apps share the store ID "100" but are separate records. The figures and the status are
    // saved under the first app's id only, so the iPad model can have them only by looking up that
    // twin.
    const TrackedApp iPad = seeds.addApp("100", Store::iPad);
    const Day last = kOverviewToday.adding(-2);
    seeds.database.saveSearchTraffic(
        *app.id, AppleReport::downloads,
        {SearchTrafficCount{last, "US", SearchTrafficCount::Metric::firstDownloads, 12}},
        std::nullopt, last);
    seeds.database.setHistoryStatus(*app.id, HistorySource::appStoreSearch,
                                    HistoryStatus::ready("2026-03-08"),
                                    kOverviewToday.startDate(Calendar::utc()));
    const auto model = overview(iPad);
    EXPECT_EQ(model.downloads, (StoreDownloads{12, std::nullopt, last}));
    EXPECT_EQ(model.trafficStatus, HistoryStatus::ready("2026-03-08"));
}

// A year of figures: the 60 days before the latest count, and the older ones only say that the
// figures reach back before them.
TEST_F(OverviewPage, downloadsCountTheLastSixtyDaysOfAYearOfFigures)
{
    const Day last = kOverviewToday.adding(-2);
    std::vector<SearchTrafficCount> counts;
    for (const auto& [daysBefore, value] : std::vector<std::pair<std::int64_t, std::int64_t>>{
             {0, 5}, {29, 3}, {30, 4}, {200, 100}, {360, 100}})
        counts.push_back(SearchTrafficCount{last.adding(-daysBefore), "US",
                                            SearchTrafficCount::Metric::firstDownloads, value});
    seeds.database.saveSearchTraffic(*app.id, AppleReport::downloads, counts, std::nullopt, last);
    // Days 0 and 29 before the latest give 5 + 3 = 8. Day 30 opens the earlier period and gives 4.
    // The two values of 100 lie beyond day 59 and enter neither sum.
    EXPECT_EQ(overview().downloads, (StoreDownloads{8, 4, last}));
}

TEST_F(OverviewPage, aGooglePlayAppReadsItsOwnInstallsAndListingState)
{
    const TrackedApp play = seeds.addApp("com.example", Store::googlePlay);
    const Day last{2026, 3, 2};
    seeds.database.savePlayListing(*play.id, "2026-03",
                                   {PlayListingRow{last, "Search", std::nullopt, 40, 7},
                                    PlayListingRow{Day{2026, 3, 1}, "Search", "notes", 10, 2}});
    seeds.database.setHistoryStatus(*play.id, HistorySource::appStoreSearch,
                                    HistoryStatus::preparing(),
                                    kOverviewToday.startDate(Calendar::utc()));
    auto model = overview(play);
    // The installs of both rows are added, 7 + 2 = 9, whatever their other columns hold. Two days
    // of data do not reach the earlier period, so that sum stays empty.
    EXPECT_EQ(model.downloads, (StoreDownloads{9, std::nullopt, last}));
    // The status saved above belongs to the App Store source, which a Google Play app does not
    // read. Its own source is the listing one, set just below.
    EXPECT_EQ(model.trafficStatus, std::nullopt);

    seeds.database.setHistoryStatus(*play.id, HistorySource::playListing,
                                    HistoryStatus::failed("server"),
                                    kOverviewToday.startDate(Calendar::utc()));
    EXPECT_EQ(overview(play).trafficStatus, HistoryStatus::failed("server"));
}

TEST_F(OverviewPage, anUnsavedAppIsAnError)
{
    TrackedApp unsaved = app;
    unsaved.id.reset();
    try {
        overview(unsaved);
        // Reached only when the call returns normally. Without it the test would pass when no
        // error is thrown.
        FAIL() << "no error";
    } catch (const StorageError& error) {
        EXPECT_EQ(error.detail(), "app without id");
    }
}

// Builds one row of 10 per day, newest first, so a full period of thirty days sums to 300.
std::vector<std::pair<Day, std::int64_t>> dailyTraffic(std::int64_t days, Day last)
{
    std::vector<std::pair<Day, std::int64_t>> rows;
    for (std::int64_t i = 0; i < days; ++i)
        rows.emplace_back(last.adding(-i), 10);
    return rows;
}

TEST(OverviewDownloads, sumTheLastThirtyDaysAndTheThirtyBeforeWhenTheDataReachesBack)
{
    const Day last{2026, 3, 10};
    EXPECT_EQ(Overview::thirtyDays({}), std::nullopt);
    EXPECT_EQ(Overview::thirtyDays(dailyTraffic(60, last)), (StoreDownloads{300, 300, last}));
    // Forty days cover only ten of the earlier thirty. A partial sum would look like a jump in
    // downloads, so the earlier figure is left empty.
    EXPECT_EQ(Overview::thirtyDays(dailyTraffic(40, last)),
              (StoreDownloads{300, std::nullopt, last}));
    // Out of order, with one row exactly on the first day of the earlier period.
    const std::vector<std::pair<Day, std::int64_t>> rows{
        {last.adding(-59), 5}, {last, 1}, {last.adding(-30), 2}, {last.adding(-29), 4}};
    // Today and day 29 give 1 + 4 = 5, days 30 and 59 give 2 + 5 = 7. The row on day 59 is what
    // proves that the data reaches back far enough.
    EXPECT_EQ(Overview::thirtyDays(rows), (StoreDownloads{5, 7, last}));
}

TEST(OverviewDifficulty, scoresTheMedianReviewsOfTheCompetition)
{
    const auto difficulty = [](std::int64_t median) {
        KeywordRow row;
        row.competition = Competition{median, 5, Competition::levelOf(median)};
        return row.difficulty();
    };
    // A row without competition has no score, which is not the same as the score 0 that a median
    // of one review gets.
    EXPECT_EQ(KeywordRow{}.difficulty(), std::nullopt);
    EXPECT_EQ(difficulty(1), 0);
    EXPECT_EQ(difficulty(1000), 60);
    EXPECT_EQ(difficulty(10'000'000), 100);
}

} // namespace
} // namespace tallisk
