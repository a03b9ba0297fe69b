/*
 * Checks how stored finals and listing changes become the daily tallies, chart points, events and
 * weekly averages behind the top-ten chart. The fixture seeds finals and changes by their distance
 * from a fixed today, and `read` takes a snapshot that later seeding does not alter. From that
 * snapshot the tests ask for points and events over a number of days, for one country or for all
 * together. The closing tests cover the note that explains an average's move, or why there is
 * none.
 */
#include "ReadModels/OverviewTrends.h"
#include "ReadModels/TopTenDays.h"

#include "ReadModelSeeds.h"
#include "Records/ChangeEvent.h"
#include "Storage/StorageError.h"
#include "Strings/Language.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

const Day kTrendToday{2024, 3, 10};
// First of the chart's 90 days, today included: 12 December 2023.
const Day kTrendFirst = kTrendToday.adding(-89);
const Day kTrendLongAgo = kTrendToday.adding(-400);

class TopTenRead : public ::testing::Test {
protected:
    testing::ReadModelSeeds seeds;
    TrackedApp app = seeds.addApp();

    Phrase tracked(std::string_view label, std::string_view country = "us",
                   Day since = kTrendLongAgo)
    {
        return seeds.track(app, label, country, since);
    }
    void finalOn(const Phrase& phrase, std::int64_t daysAgo, ObservationStatus status)
    {
        seeds.observe(app, phrase, kTrendToday.adding(-daysAgo), RankObservation::final,
                      std::move(status));
    }
    void changed(const TrackedApp& who, ListingField field, std::string_view country,
                 std::int64_t daysAgo)
    {
        seeds.database.save(ChangeEvent{std::nullopt, *who.id, std::string(country), field, "a",
                                        "b", kTrendToday.adding(-daysAgo)});
    }
    // Queries the database again on each call, so a test can compare the state before and after it
    // seeds more.
    TopTenDays read() const { return TopTenDays::read(seeds.database, app, kTrendToday); }
};

DayTally tallyOf(std::int64_t top10, std::int64_t top3, std::int64_t ranked, std::int64_t rankSum,
                 std::int64_t results, std::int64_t read)
{
    // Gives the positional counts names: rankSum adds up the ranks of the ranked finals, results
    // counts finals of whatever status, and read counts those that brought a reading.
    return DayTally{top10, top3, ranked, rankSum, results, read};
}

TEST_F(TopTenRead, countsEachFinalByItsStatusInItsCountry)
{
    finalOn(tracked("a"), 2, ObservationStatus::measured(3));
    finalOn(tracked("b"), 2, ObservationStatus::measured(10));
    finalOn(tracked("c"), 2, ObservationStatus::measured(11));
    finalOn(tracked("d", "fr"), 2, ObservationStatus::corrected("other", 1));
    finalOn(tracked("e", "fr"), 2, ObservationStatus::suspect("canary", 2));
    finalOn(tracked("f", "fr"), 2, ObservationStatus::failed(FailureReason::offline));

    const auto days = read();
    EXPECT_EQ(days.appID, *app.id);
    // Ranks 3 and 10 still fall inside their limits and 11 falls outside, and the sum is 3 + 10 +
    // 11 = 24. In France the corrected and suspect finals count as read but their ranks are
    // ignored, and the failed one is a result only.
    EXPECT_EQ(days.tallies,
              (std::map<Day, std::map<std::string, DayTally>>{
                  {kTrendToday.adding(-2),
                   {{"us", tallyOf(2, 1, 3, 24, 3, 3)}, {"fr", tallyOf(0, 0, 0, 0, 3, 2)}}}}));
    EXPECT_EQ(days.firstMeasured, kTrendToday.adding(-2));
    EXPECT_FALSE(days.measuredBefore);
}

TEST_F(TopTenRead, todayTakesYesterdaysFinalsOfPhrasesNotClosedYet)
{
    std::vector<Phrase> phrases;
    for (const auto* label : {"a", "b", "c", "d", "e"}) {
        phrases.push_back(tracked(label));
        finalOn(phrases.back(), 1, ObservationStatus::measured(5));
    }
    for (std::size_t i = 0; i < 3; ++i)
        finalOn(phrases[i], 0, ObservationStatus::measured(1));

    const auto days = read();
    // Three phrases have today's rank 1, and the other two carry over yesterday's 5: the sum is 3
    // × 1 + 2 × 5 = 13, and three are in the top three. Without the carry-over the count would dip
    // while a day's run is still under way.
    EXPECT_EQ(days.tallies.at(kTrendToday).at("us"), tallyOf(5, 3, 5, 13, 5, 5));
}

TEST_F(TopTenRead, aTodayWithoutFinalHasNoTallyAndIsNoGap)
{
    const auto phrase = tracked("a");
    finalOn(phrase, 1, ObservationStatus::measured(5));
    finalOn(phrase, 3, ObservationStatus::measured(5));

    const auto days = read();
    // Yesterday's final alone does not open a tally for today; carrying over starts once today has
    // a final of its own.
    EXPECT_FALSE(days.tallies.contains(kTrendToday));
    // Two days back is a gap because measuring had already begun the day before it. Today has no
    // final yet and so is still waiting.
    EXPECT_EQ(days.points(3, std::nullopt),
              (std::vector{DayPoint{kTrendToday.adding(-2), std::nullopt, std::nullopt, true},
                           DayPoint{kTrendToday.adding(-1), 1, 0, false},
                           DayPoint{kTrendToday, std::nullopt, std::nullopt, false}}));
}

TEST_F(TopTenRead, aFailedFinalIsAResultWithoutReadingAndAGapInsideTheMeasuredPeriod)
{
    const auto phrase = tracked("a");
    finalOn(phrase, 5, ObservationStatus::measured(5));
    finalOn(phrase, 3, ObservationStatus::failed(FailureReason::offline));
    finalOn(phrase, 0, ObservationStatus::failed(FailureReason::offline));

    const auto days = read();
    // One result and no reading: this is what tells a day that was tried and failed from one not
    // yet measured.
    EXPECT_EQ(days.tallies.at(kTrendToday).at("us"), tallyOf(0, 0, 0, 0, 1, 0));
    // Seven points run from six days back to today, so index 1 is the first measured day, five
    // back, and index 3 the failed one, three back.
    const auto points = days.points(7, std::nullopt);
    ASSERT_EQ(points.size(), 7u);
    EXPECT_FALSE(points[0].gap); // before the first measured day
    EXPECT_EQ(points[1].top10, 1);
    EXPECT_TRUE(points[3].gap);
    EXPECT_TRUE(points[6].gap); // today's searches ended and nothing could be read
}

TEST_F(TopTenRead, onlyTrackingsBegunByTodayCount)
{
    const auto later = tracked("later", "us", kTrendToday.adding(1));
    finalOn(later, 0, ObservationStatus::measured(1));
    const auto dropped = tracked("dropped");
    finalOn(dropped, 0, ObservationStatus::measured(1));
    // Comes after the final is stored, so the phrase has a result for today but is no longer
    // tracked. It must not count, nor may the one tracked only from tomorrow.
    seeds.database.untrack(*app.id, *dropped.id);

    EXPECT_TRUE(read().tallies.empty());
}

TEST_F(TopTenRead, withoutAnyFinalNoDayIsAGapUnlessTheAppWasMeasuredBefore)
{
    const auto phrase = tracked("a");
    const auto none = read();
    const auto points = none.points(TopTenDays::span, std::nullopt);
    ASSERT_EQ(points.size(), 90u);
    EXPECT_EQ(points.front().day, kTrendFirst);
    for (const auto& point : points)
        EXPECT_FALSE(point.top10 || point.gap) << point.day;
    EXPECT_TRUE(none.points(0, std::nullopt).empty());

    // Lies outside the 90 days, so it adds no tally and only sets `measuredBefore`. That alone
    // turns the empty days into gaps, except today, which the loop below leaves out.
    finalOn(phrase, 95, ObservationStatus::measured(1));
    const auto before = read();
    EXPECT_TRUE(before.measuredBefore);
    const auto gaps = before.points(TopTenDays::span, std::nullopt);
    for (std::size_t i = 0; i + 1 < gaps.size(); ++i)
        EXPECT_TRUE(gaps[i].gap) << gaps[i].day;
    EXPECT_FALSE(gaps.back().gap);
}

TEST_F(TopTenRead, aCountrysPointsReadOnlyItsOwnTallies)
{
    finalOn(tracked("a"), 2, ObservationStatus::measured(2));
    finalOn(tracked("b", "fr"), 1, ObservationStatus::measured(4));

    const auto days = read();
    EXPECT_EQ(days.points(2, "fr").front(), (DayPoint{kTrendToday.adding(-1), 1, 0, false}));
    // The measured period belongs to the app, not the country: a day with only a French final is a
    // gap for the US.
    EXPECT_EQ(days.points(3, "us")[1],
              (DayPoint{kTrendToday.adding(-1), std::nullopt, std::nullopt, true}));
    EXPECT_EQ(days.points(3, std::nullopt)[0], (DayPoint{kTrendToday.adding(-2), 1, 1, false}));
}

TEST_F(TopTenRead, eventsGatherTheOwnWatchedFieldsAndTheCompetitorsNamesBeforeOlderDays)
{
    const auto alpha = seeds.addCompetitor("2", "Alpha");
    const auto zeta = seeds.addCompetitor("3", "Zeta: the planner");
    const auto stranger = seeds.addCompetitor("4", "Stranger");
    for (const auto& rival : {alpha, zeta})
        seeds.database.recordCompetitor(*rival.id, *app.id, kTrendToday);

    changed(app, ListingField::subtitle, "us", 1);
    changed(app, ListingField::name, "us", 1);
    changed(app, ListingField::name, "fr", 1);
    for (const auto field :
         {ListingField::version, ListingField::promotionalText, ListingField::screenshotsHash,
          ListingField::icon, ListingField::rating, ListingField::ratingCount,
          ListingField::installs})
        changed(app, field, "us", 3);
    changed(zeta, ListingField::name, "us", 1);
    changed(alpha, ListingField::subtitle, "gb", 1);
    changed(alpha, ListingField::keywords, "gb", 4);
    changed(alpha, ListingField::shortDescription, "gb", 4);
    changed(stranger, ListingField::name, "us", 1);
    changed(alpha, ListingField::name, "us", 2);
    changed(app, ListingField::keywords, "us", 90);

    const auto days = read();
    // Four events remain: the app's own, Alpha's and Zeta's of yesterday, and Alpha's of two days
    // back. The unwatched fields, the rival's keywords and short description, the app that was not
    // recorded as a competitor and the change 90 days back leave nothing.
    ASSERT_EQ(days.changes.size(), 4u);
    // Three changes of one owner on one day merge into a single event. Fields and countries are
    // gathered separately, so the event does not tell which field changed where.
    EXPECT_EQ(days.changes[0], (ChartEvent{kTrendToday.adding(-1),
                                           std::nullopt,
                                           {ListingField::name, ListingField::subtitle},
                                           {"fr", "us"}}));
    // Within a day the app's own event comes first and then Alpha before Zeta, although Zeta's
    // change was saved earlier.
    EXPECT_EQ(days.changes[1].competitor->id, alpha.id);
    EXPECT_EQ(days.changes[2].competitor->id, zeta.id);
    EXPECT_EQ(days.changes[3].day, kTrendToday.adding(-2));

    EXPECT_EQ(days.changes[0].id(), "yours|2024-03-09");
    EXPECT_EQ(days.changes[1].id(), std::to_string(*alpha.id) + "|2024-03-09");
    const Strings::ScopedLanguage english(UILanguage::en);
    EXPECT_EQ(days.changes[0].label(), "Your name and subtitle changed, 9 Mar");
    // The competitor's name is cut at the colon, so "Zeta: the planner" appears as "Zeta".
    EXPECT_EQ(days.changes[2].label(), "Zeta renamed, 9 Mar");

    // One day means today alone, which has no change. Two days take in yesterday's three events,
    // and the country filter keeps only Alpha's British change.
    EXPECT_EQ(days.events(1, std::nullopt).size(), 0u);
    EXPECT_EQ(days.events(2, std::nullopt).size(), 3u);
    EXPECT_EQ(days.events(7, "gb"), (std::vector{days.changes[1]}));
}

// The changes are read for the chart's days alone: its first day and today count, the day before
// does not, for the app's own fields as for its competitors' names.
TEST_F(TopTenRead, eventsReachFromTheChartsFirstDayThroughToday)
{
    const auto rival = seeds.addCompetitor("2", "Alpha");
    seeds.database.recordCompetitor(*rival.id, *app.id, kTrendToday);
    // Today is one of the 90 days, so the first lies 89 back and `first + 1` is just outside.
    const std::int64_t first = TopTenDays::span - 1;
    changed(app, ListingField::name, "us", 0);
    changed(app, ListingField::subtitle, "us", first);
    changed(app, ListingField::name, "us", first + 1);
    changed(rival, ListingField::name, "us", first);
    changed(rival, ListingField::name, "us", first + 1);

    std::vector<std::pair<Day, bool>> seen;
    for (const auto& event : read().changes)
        seen.emplace_back(event.day, event.isYours());
    EXPECT_EQ(seen, (std::vector<std::pair<Day, bool>>{{kTrendToday, true},
                                                       {kTrendToday.adding(-first), true},
                                                       {kTrendToday.adding(-first), false}}));
}

TEST_F(TopTenRead, aCountrysAverageIsItsRowsMeanAgainstItsTallyAWeekBefore)
{
    // A week before: 26 over 3 ranked finals, 9 when divided in floating point.
    finalOn(tracked("a"), 7, ObservationStatus::measured(20));
    finalOn(tracked("b"), 7, ObservationStatus::measured(3));
    finalOn(tracked("c"), 7, ObservationStatus::measured(3));
    const auto days = read();

    const KeyFigure overall{5, 9, true};
    const auto average = [&](std::vector<std::optional<std::int64_t>> usRanks) {
        // The French row with rank 1 is there to be ignored: counted in, ranks 3 and 4 would
        // average 8 / 3, rounded to 3, instead of 4.
        KeywordRanks overview{kTrendToday, overall, {{"fr", 1}}};
        for (const auto rank : usRanks)
            overview.rows.emplace_back("us", rank);
        return days.averagePosition(overview, "us");
    };
    // 7 / 2 = 3.5 rounds up to 4. In the next case 8 / 3 rounds to 3 because the unranked row is
    // left out; dividing by all four rows would give 2.
    EXPECT_EQ(average({3, 4}), (KeyFigure{4, 9, true}));
    EXPECT_EQ(average({2, 3, 3, std::nullopt}), (KeyFigure{3, 9, true}));
    EXPECT_EQ(average({}), (KeyFigure{std::nullopt, 9, true}));
    // Without a country the overview's own figure is returned as it stands, and nothing is worked
    // out from rows or tallies.
    EXPECT_EQ(days.averagePosition(KeywordRanks{kTrendToday, overall, {}}, std::nullopt), overall);
}

TEST_F(TopTenRead, aWeekBeforeWithResultsButNoRankHasNoAverage)
{
    finalOn(tracked("a"), 7, ObservationStatus::notRanked(250));
    finalOn(tracked("b"), 7, ObservationStatus::failed(FailureReason::offline));
    const auto figure =
        read().averagePosition(KeywordRanks{kTrendToday, {}, {{"us", 3}}}, std::string("us"));
    // With no ranked final there is nothing to divide by, so the earlier average is absent and not
    // 0. This week's 3 is still reported.
    EXPECT_EQ(figure, (KeyFigure{3, std::nullopt, true}));
}

TEST_F(TopTenRead, anAppWithoutIdIsRefusedBeforeAnyRead)
{
    TrackedApp unsaved = app;
    unsaved.id.reset();
    EXPECT_THROW(TopTenDays::read(seeds.database, unsaved, kTrendToday), StorageError);
    EXPECT_THROW(OverviewTrends::read(seeds.database, unsaved, kTrendToday), StorageError);
    // Reading changes alone behaves differently: an app without an id yields an empty list here
    // and no exception.
    EXPECT_TRUE(
        TopTenDays::readChanges(seeds.database, unsaved, {}, kTrendFirst, kTrendToday).empty());
}

TEST_F(TopTenRead, theTrendsHoldTheDaysAndTheRatingChart)
{
    finalOn(tracked("a"), 0, ObservationStatus::measured(2));
    seeds.database.keepRating(*app.id, "us", RatingReading{kTrendToday, 4.5, 10, true});
    const auto trends = OverviewTrends::read(seeds.database, app, kTrendToday);
    EXPECT_EQ(trends.appID, *app.id);
    EXPECT_EQ(trends.days, read());
    ASSERT_TRUE(trends.rating);
    EXPECT_EQ(trends.rating->country, "us");
}

struct AverageNoteCase {
    const char* name;
    KeyFigure figure;
    std::optional<Day> firstDay;
    Day today;
    AverageNote expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// case type. A failing case is then printed by its name.
void PrintTo(const AverageNoteCase& c, std::ostream* os)
{
    *os << c.name;
}

class AverageNoteOf : public ::testing::TestWithParam<AverageNoteCase> {};

TEST_P(AverageNoteOf, tellsTheWeeksMoveOrWhyThereIsNone)
{
    const auto& param = GetParam();
    EXPECT_EQ(AverageNote::of(param.figure, param.firstDay, param.today), param.expected);
}

const Day kNoteFirstDay{2024, 3, 1};

// The change is positive when things improve. With the flag true a lower figure is better, so 12
// to 8 gives +4 and 11 to 12 gives -1; with it false, 11 to 12 gives +1. A missing current figure
// wins over a known earlier one. Measured first on 1 March, a comparison is promised from 8 March,
// and on that day itself the note already says there is nothing to compare with.
INSTANTIATE_TEST_SUITE_P(
    Cases, AverageNoteOf,
    ::testing::Values(
        AverageNoteCase{
            "better", {8, 12, true}, kNoteFirstDay, kTrendToday, AverageNote::change(4)},
        AverageNoteCase{
            "worse", {12, 11, true}, kNoteFirstDay, kTrendToday, AverageNote::change(-1)},
        AverageNoteCase{
            "higherIsBetter", {12, 11, false}, std::nullopt, kTrendToday, AverageNote::change(1)},
        AverageNoteCase{"neverMeasured",
                        {std::nullopt, std::nullopt, true},
                        std::nullopt,
                        kTrendToday,
                        AverageNote::of(AverageNote::Case::notMeasured)},
        AverageNoteCase{"noneRankedEvenWithAWeekAgo",
                        {std::nullopt, 12, true},
                        kNoteFirstDay,
                        kTrendToday,
                        AverageNote::of(AverageNote::Case::noneRanked)},
        AverageNoteCase{"firstWeek",
                        {4, std::nullopt, true},
                        kNoteFirstDay,
                        Day{2024, 3, 7},
                        AverageNote::weekFrom(Day{2024, 3, 8})},
        AverageNoteCase{"afterTheFirstWeek",
                        {4, std::nullopt, true},
                        kNoteFirstDay,
                        Day{2024, 3, 8},
                        AverageNote::of(AverageNote::Case::noWeekBefore)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AverageNoteText, wordsEachCase)
{
    const Strings::ScopedLanguage french(UILanguage::fr);
    EXPECT_EQ(AverageNote::change(4).text(), "+4 places cette semaine");
    // French dates put the day first, so 08/03 is 8 March.
    EXPECT_EQ(AverageNote::weekFrom(Day{2024, 3, 8}).text(), "évolution sur 7 jours dès le 08/03");
    EXPECT_EQ(AverageNote::of(AverageNote::Case::noWeekBefore).text(),
              "rien de classé il y a une semaine pour comparer");
}

} // namespace
} // namespace tallisk
