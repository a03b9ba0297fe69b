/*
 * Covers the detail page of one keyword, as ReadModels::keyword builds it from the database. The
 * fixture tracks "notes" in France; each test seeds finals, samples, result pages, listings or
 * changes, then calls detail() to read the whole model and checks the part it concerns. The
 * seeding has to come before that call, because a model is a snapshot. Together the tests fix
 * which reading is current, what the series and the best rank cover, and which page, popularity
 * figure and experiment are shown.
 */
#include "ReadModels/KeywordDetail.h"

#include "ReadModelSeeds.h"
#include "Records/ChangeEvent.h"
#include "Records/Experiment.h"
#include "Records/PopularityRow.h"
#include "Records/StoreApp.h"
#include "Storage/StorageError.h"
#include "Strings/Language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

using std::chrono::hours;

const Day kDetailToday{2026, 3, 10};
const Day kDetailSince = kDetailToday.adding(-400);

class KeywordDetail : public ::testing::Test {
protected:
    // Keeps the language fixed for the whole test, since the provenance lines are compared as
    // English text.
    const Strings::ScopedLanguage english{UILanguage::en};
    // Declared before app and notes, whose initializers use it.
    testing::ReadModelSeeds seeds;
    TrackedApp app = seeds.addApp("100");
    Phrase notes = seeds.track(app, "notes", "fr", kDetailSince, "fr");

    // Calling it again for the same day replaces that day's final, which the weekly change test
    // relies on.
    void finalOn(Day day, ObservationStatus status)
    {
        seeds.observe(app, notes, day, RankObservation::final, std::move(status));
    }
    KeywordDetailModel detail(std::int64_t days = 30)
    {
        return ReadModels::keyword(seeds.database, app, *notes.id, days, kDetailToday,
                                   Calendar::utc());
    }
    // The order of the ids is the order of the results, so the first id has rank 1. Saving another
    // page for the same day replaces the earlier one.
    void page(Day day, const std::vector<std::string>& ids)
    {
        std::vector<SearchEntry> entries;
        for (const auto& id : ids)
            entries.push_back(SearchEntry{id, "App " + id, std::nullopt});
        seeds.database.saveSerp(day, *notes.id, entries);
    }
};

TEST_F(KeywordDetail, theSeriesHasOnePointPerDayOfThePeriod)
{
    finalOn(kDetailToday.adding(-1), ObservationStatus::measured(5));
    // The period ends today and includes it: 0 days gives no points, 1 day gives today alone. A
    // day without a final keeps its point with an empty status, so the days stay evenly spaced.
    EXPECT_TRUE(detail(0).series.empty());
    EXPECT_EQ(detail(1).series, (std::vector<SeriesPoint>{{kDetailToday, std::nullopt}}));
    EXPECT_EQ(detail(3).series,
              (std::vector<SeriesPoint>{{kDetailToday.adding(-2), std::nullopt},
                                        {kDetailToday.adding(-1), ObservationStatus::measured(5)},
                                        {kDetailToday, std::nullopt}}));
}

TEST_F(KeywordDetail, todaysFinalWhateverItsOutcomeIsCurrent)
{
    finalOn(kDetailToday.adding(-1), ObservationStatus::measured(5));
    finalOn(kDetailToday, ObservationStatus::failed(FailureReason::offline));
    seeds.observe(app, notes, kDetailToday, 0, ObservationStatus::measured(4));
    const auto model = detail();
    // The failure hides both yesterday's rank 5 and today's sample 4: a final of today settles the
    // day even without a rank.
    EXPECT_EQ(model.current, ObservationStatus::failed(FailureReason::offline));
    EXPECT_EQ(model.currentDay, kDetailToday);
    EXPECT_EQ(model.currentSamplesSoFar, std::nullopt);
    ASSERT_TRUE(model.provenance);
    EXPECT_EQ(model.provenance->lines.front(),
              "App Store app search (iPhone, France) · 1 search at 12:00");
}

TEST_F(KeywordDetail, yesterdaysFinalStandsWhenTodayHasNone)
{
    finalOn(kDetailToday.adding(-1), ObservationStatus::notRanked(250));
    seeds.observe(app, notes, kDetailToday, 0, ObservationStatus::measured(4));
    const auto model = detail();
    // A final that found no rank is still a result, so it stands over today's sample with rank 4
    // until today's own final arrives.
    EXPECT_EQ(model.current, ObservationStatus::notRanked(250));
    EXPECT_EQ(model.currentDay, kDetailToday.adding(-1));
    EXPECT_EQ(model.currentSamplesSoFar, std::nullopt);
}

TEST_F(KeywordDetail, withoutFinalTheLatestSampleIsAProvisionalReading)
{
    seeds.observe(app, notes, kDetailToday, 0, ObservationStatus::measured(9), 9);
    seeds.observe(app, notes, kDetailToday, 1, ObservationStatus::measured(7), 11);
    seeds.observe(app, notes, kDetailToday, 2, ObservationStatus::failed(FailureReason::transient),
                  13);
    const auto model = detail();
    // The search at 13:00 failed, so the one at 11:00 is the latest usable reading; the count
    // leaves the failure out too.
    EXPECT_EQ(model.current, ObservationStatus::measured(7));
    EXPECT_EQ(model.currentDay, kDetailToday);
    EXPECT_EQ(model.currentSamplesSoFar, 2);
    ASSERT_TRUE(model.provenance);
    EXPECT_EQ(model.provenance->lines,
              std::vector<std::string>{
                  "App Store app search (iPhone, France) · search 2 of 3 at 11:00, provisional"});
}

TEST_F(KeywordDetail, nothingMeasuredSinceYesterdayLeavesNoCurrentReading)
{
    // Two days old, one day too many to be current, so the fields derived from a current reading
    // are empty as well.
    finalOn(kDetailToday.adding(-2), ObservationStatus::measured(3));
    const auto model = detail();
    EXPECT_EQ(model.current, std::nullopt);
    EXPECT_EQ(model.currentDay, std::nullopt);
    EXPECT_EQ(model.currentSamplesSoFar, std::nullopt);
    EXPECT_EQ(model.provenance, std::nullopt);
    EXPECT_EQ(model.delta7, std::nullopt);
}

TEST_F(KeywordDetail, theBestRankIsTheFirstDayOfTheLowestRankOfTheWholeHistory)
{
    finalOn(Day{2025, 1, 5}, ObservationStatus::measured(4));
    finalOn(Day{2026, 3, 3}, ObservationStatus::measured(2));
    finalOn(Day{2026, 3, 5}, ObservationStatus::corrected("note", 1));
    finalOn(Day{2026, 3, 9}, ObservationStatus::measured(2));
    // Outside the 7 days shown, and still counted.
    EXPECT_EQ(detail(7).best, (BestRank{2, Day{2026, 3, 3}}));
    // Without observations there is no best rank.
    EXPECT_EQ(ReadModels::bestRank({}), std::nullopt);
}

TEST_F(KeywordDetail, theWeeklyChangeIsNoneWithinTheSpreadOfTheDaysSearches)
{
    // 11 to 13 and 13 to 15 share rank 13, so the move from 12 to 14 is reported as 0 rather than
    // as a loss of two.
    finalOn(kDetailToday.adding(-7), ObservationStatus::measured(12, 11, 13));
    finalOn(kDetailToday, ObservationStatus::measured(14, 13, 15));
    EXPECT_EQ(detail().delta7, 0);

    // Today's range is now 8 to 10, clear of 11 to 13, so the change is 12 - 9 = 3; a positive
    // number means a better rank.
    finalOn(kDetailToday, ObservationStatus::measured(9, 8, 10));
    EXPECT_EQ(detail().delta7, 3);
}

TEST_F(KeywordDetail, searchResultsMoveAgainstThePageOfAWeekBeforeTheShownDay)
{
    // Today's page is not stored yet: yesterday's shows, against the page of eight days ago.
    page(kDetailToday.adding(-1), {"4", "2", "3", "1", "9"});
    page(kDetailToday.adding(-8), {"1", "2", "100", "4"});
    page(kDetailToday.adding(-7), {"9"}); // a week before today: not the comparison
    // Replaces yesterday's page saved above, this time with a subtitle, two empty names and the
    // tracked app itself in sixth place.
    seeds.database.saveSerp(
        kDetailToday.adding(-1), *notes.id,
        {SearchEntry{"4", "", "Sub"}, SearchEntry{"2", "Two", std::nullopt},
         SearchEntry{"3", "", std::nullopt}, SearchEntry{"1", "One", std::nullopt},
         SearchEntry{"9", "Nine", std::nullopt}, SearchEntry{"100", "Mine", std::nullopt}});
    const AppFace face{std::nullopt, 4.5, 1200};
    // The listing supplies the name that the search entry for "4" lacks, and the face; the entry's
    // own subtitle is kept.
    seeds.database.saveStoreApps({StoreApp{Store::appStore, "4", "fr", "Four", face,
                                           kDetailToday.startDate(Calendar::utc())}});

    const auto rows = detail().serp;
    ASSERT_EQ(rows.size(), 6U);
    // "4" stood fourth eight days ago and is first now, hence up 3. "1" fell from first to fourth,
    // down 3. "3" was not on the older page, so it counts as added.
    EXPECT_EQ(rows[0], (SerpRow{1, SearchEntry{"4", "Four", "Sub"}, false, Movement::up(3), face}));
    EXPECT_EQ(rows[1].movement, Movement::same());
    EXPECT_EQ(rows[2].movement, Movement::added());
    EXPECT_EQ(rows[2].entry.name, ""); // no listing to fill the name from
    EXPECT_EQ(rows[3].movement, Movement::down(3));
    EXPECT_EQ(rows[5].rank, 6);
    // The tracked app's store id is "100", which marks the row as its own; it went from third to
    // sixth.
    EXPECT_TRUE(rows[5].isMine);
    EXPECT_EQ(rows[5].movement, Movement::down(3));
    EXPECT_EQ(rows[5].face, std::nullopt);
}

TEST_F(KeywordDetail, withoutAPageAWeekEarlierEveryMoveIsUnknown)
{
    page(kDetailToday, {"1", "2"});
    // With no older page at all, a result can't be called new, so the movement is unknown and not
    // added.
    for (const auto& row : detail().serp)
        EXPECT_EQ(row.movement, Movement::unknown());
}

TEST_F(KeywordDetail, competitionIsReadFromTheFacesOfTheShownPage)
{
    page(kDetailToday, {"1", "2", "3", "4", "5", "6"});
    std::vector<StoreApp> apps;
    // The third of these five counts is 120, the middle value expected below. App "6" is on the
    // page but has no listing, so 5 faces are counted, not 6.
    const std::vector<std::int64_t> counts{3, 50, 120, 900, 15000};
    for (std::size_t i = 0; i < counts.size(); ++i)
        apps.push_back(StoreApp{Store::appStore, std::to_string(i + 1), "us", "",
                                AppFace{std::nullopt, 4.0, counts[i]},
                                kDetailToday.startDate(Calendar::utc())});
    seeds.database.saveStoreApps(apps);
    EXPECT_EQ(detail().competition, (Competition{120, 5, Competition::Level::medium}));
}

TEST_F(KeywordDetail, aStoreAdsFigureComesWithItsReadingAndNoEstimate)
{
    const auto estimate = PopularityEstimate::of(2, 1, "no", kDetailToday);
    seeds.database.savePopularityEstimate(estimate, "notes", Store::appStore, "fr",
                                          kDetailToday.startDate(Calendar::utc()));
    auto model = detail();
    // The estimate is shown as long as no figure from the store is saved.
    EXPECT_EQ(model.estimate, estimate);
    EXPECT_EQ(model.popularity, std::nullopt);
    EXPECT_EQ(model.popularityReading, std::nullopt);

    const std::vector<PopularityRow> rows{
        {"notes", "fr", "2026-03-02", 42, std::nullopt, std::nullopt, std::nullopt}};
    seeds.database.savePopularity(rows, kDetailToday.startDate(Calendar::utc()));
    model = detail();
    EXPECT_EQ(model.popularity, 42);
    ASSERT_TRUE(model.popularityReading);
    EXPECT_EQ(model.popularityReading->value, 42);
    // The estimate is still stored, but the store's own figure takes its place in the model.
    EXPECT_EQ(model.estimate, std::nullopt);
}

TEST_F(KeywordDetail, changesAndTheExperimentAreThoseOfThePhrasesCountry)
{
    // A second phrase in the same country. The experiment covers the country, and the model must
    // keep only the shown phrase in it.
    const Phrase other = seeds.track(app, "journal", "fr", kDetailSince, "fr");
    const auto opened = kDetailToday.adding(-10);
    // Same app and same day but another country, so it must not appear among the changes.
    seeds.database.save(
        ChangeEvent{std::nullopt, *app.id, "us", ListingField::name, "A", "B", opened});
    const ChangeEvent change = seeds.database.save(
        ChangeEvent{std::nullopt, *app.id, "fr", ListingField::subtitle, "Old", "New", opened});
    seeds.database.save(
        Experiment{std::nullopt, *change.id, *app.id, "fr", opened, opened.adding(28)});

    const auto model = detail();
    EXPECT_EQ(model.changes, std::vector<ChangeEvent>{change});
    ASSERT_TRUE(model.experiment);
    ASSERT_EQ(model.experiment->phrases.size(), 1U);
    EXPECT_EQ(model.experiment->phrases.front().phraseID, *notes.id);
    // Makes the check above meaningful: if both phrases had one id, it couldn't tell them apart.
    EXPECT_NE(*other.id, *notes.id);
    EXPECT_EQ(model.concept_, "notes");
}

TEST_F(KeywordDetail, anUnknownPhraseOrAnUnsavedAppIsAnError)
{
    try {
        ReadModels::keyword(seeds.database, app, 42, 30, kDetailToday, Calendar::utc());
        // Reached only when nothing was thrown. FAIL records the failure and leaves the test;
        // without it a missing error would pass unnoticed.
        FAIL() << "no error";
    } catch (const StorageError& error) {
        EXPECT_EQ(error.detail(), "unknown phrase 42");
    }
    TrackedApp unsaved = app;
    unsaved.id.reset();
    try {
        // The phrase is a known one, so the error can only be about the app. The detail page
        // throws for an app without id, where the grid gives an empty model.
        ReadModels::keyword(seeds.database, unsaved, *notes.id, 30, kDetailToday, Calendar::utc());
        FAIL() << "no error";
    } catch (const StorageError& error) {
        EXPECT_EQ(error.detail(), "app without id");
    }
}

} // namespace
} // namespace tallisk
