/*
 * Covers the day's grid, from the reading chosen for one cell up to the counts shown per country.
 * ReadModels::cells picks a status for each tracking from yesterday's final, today's samples and
 * today's final; ReadModels::grid arranges the cells by concept and country; ReadModels::countries
 * sums each column into Bands. The database tests seed trackings first and observations after,
 * then read for kGridToday. The Bands tests work on plain values and also check the legend, whose
 * entries depend on how deep the store's search goes.
 */
#include "ReadModels/Grid.h"

#include "Strings/Bands.h"
#include "Strings/Language.h"

#include "ReadModelSeeds.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tallisk {
namespace {

const Day kGridToday{2026, 3, 10};
const Day kYesterday{2026, 3, 9};
constexpr auto kFinal = RankObservation::final;

using Status = ObservationStatus;

struct Sample {
    // Hour of the day at which the sample is taken; it decides which sample is the latest,
    // whatever the order in the list.
    int hour;
    Status status;
};

struct CellCase {
    const char* name;
    // Empty means that no such final is stored, which differs from a final that failed or was
    // skipped.
    std::optional<Status> yesterdayFinal;
    std::vector<Sample> samples;
    std::optional<Status> todayFinal;
    // What the cell shows.
    std::optional<Status> status;
    // The day the shown status belongs to: yesterday when its final is carried over, otherwise
    // today.
    Day day;
    // Set only when a sample of today is shown; a cell that shows a final leaves it empty.
    std::optional<std::int64_t> samplesSoFar;
};

void PrintTo(const CellCase& c, std::ostream* os)
{
    *os << c.name;
}

class TodaysCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(TodaysCell, showsTheFinalThatStandsForTodayElseTheLatestSample)
{
    const auto& param = GetParam();
    testing::ReadModelSeeds seeds;
    const auto app = seeds.addApp();
    // Tracked since yesterday, so that finals of both days can belong to this tracking.
    const auto phrase = seeds.track(app, "budget", "us", kYesterday);
    if (param.yesterdayFinal) seeds.observe(app, phrase, kYesterday, kFinal, *param.yesterdayFinal);
    std::int64_t sample = 0;
    // Samples are numbered in list order, not by hour. In latestSampleSoFar the 14:00 reading gets
    // number 0 and the 9:00 one number 1, and the cell must still show the 14:00 rank.
    for (const auto& [hour, status] : param.samples)
        seeds.observe(app, phrase, kGridToday, sample++, status, hour);
    // Stored at 23:00, later than the samples of every case.
    if (param.todayFinal) seeds.observe(app, phrase, kGridToday, kFinal, *param.todayFinal, 23);

    const auto cells = ReadModels::cells(seeds.database, app, kGridToday);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].cell,
              (GridCell{*phrase.id, "budget", param.status, param.day, param.samplesSoFar}));
}

const Status kNotRanked = Status::notRanked(250);
const Status kSeven = Status::measured(7);
const Status kNine = Status::measured(9);
const Status kSkipped = Status::skipped(SkipReason::noRunThatDay);
const Status kFailed = Status::failed(FailureReason::transient);

// Today's final comes first, whatever its outcome, then yesterday's final if it holds a result,
// then the latest sample that didn't fail. A skipped or failed final of yesterday is shown only
// when no such sample exists. In failedSampleNeitherShownNorCounted the 15:00 failure is passed
// over, so the skipped sample of 11:00 is shown, and the count is 2 of the 3 stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, TodaysCell,
    ::testing::Values(
        CellCase{
            "latestSampleSoFar", {}, {{14, kSeven}, {9, kNotRanked}}, {}, kSeven, kGridToday, 2},
        CellCase{"yesterdaysFinalCarriedOverSamples",
                 kNine,
                 {{9, kNotRanked}, {14, kSeven}},
                 {},
                 kNine,
                 kYesterday,
                 std::nullopt},
        CellCase{"skippedYesterdayGivesWayToSamples",
                 kSkipped,
                 {{9, kNotRanked}, {14, kSeven}},
                 {},
                 kSeven,
                 kGridToday,
                 2},
        CellCase{"skippedYesterdayShownWithoutSamples",
                 kSkipped,
                 {},
                 {},
                 kSkipped,
                 kYesterday,
                 std::nullopt},
        CellCase{"failedYesterdayShownWhenOnlyFailedSamples",
                 kFailed,
                 {{9, kFailed}},
                 {},
                 kFailed,
                 kYesterday,
                 std::nullopt},
        CellCase{"failedSampleNeitherShownNorCounted",
                 {},
                 {{9, kSeven}, {15, kFailed}, {11, kSkipped}},
                 {},
                 kSkipped,
                 kGridToday,
                 2},
        CellCase{"todaysFinalWinsWhateverItSays",
                 kNine,
                 {{9, kSeven}},
                 kNotRanked,
                 kNotRanked,
                 kGridToday,
                 std::nullopt},
        CellCase{"nothingYet", {}, {}, {}, std::nullopt, kGridToday, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Grid, onlyTrackingsBegunByTodayHaveCells)
{
    testing::ReadModelSeeds seeds;
    const auto app = seeds.addApp("1");
    const auto other = seeds.addApp("2");
    const auto today = seeds.track(app, "budget", "us", kGridToday);
    // Begins tomorrow, so it must not have a cell yet.
    seeds.track(app, "planner", "us", kGridToday.adding(1));
    seeds.track(other, "money", "us", kYesterday);

    const auto cells = ReadModels::cells(seeds.database, app, kGridToday);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].row.phrase.id, today.id);
    // A tracking without observations still has its cell, with an empty status.
    EXPECT_EQ(cells[0].cell.status, std::nullopt);
    // An app that was never saved has no id and gives an empty result, not an error.
    EXPECT_EQ(ReadModels::cells(seeds.database, TrackedApp{}, kGridToday).size(), 0u);
    EXPECT_EQ(ReadModels::grid(seeds.database, TrackedApp{}, kGridToday), GridModel{});
}

TEST(Grid, rowsByConceptColumnsInDisplayOrderOnePhrasePerCountry)
{
    testing::ReadModelSeeds seeds;
    const auto app = seeds.addApp();
    const auto caEnglish = seeds.track(app, "budget", "ca", kYesterday, "en");
    // A second phrase of the same concept in the same country. A grid row has room for one phrase
    // per country, and the English one tracked first must keep the place.
    seeds.track(app, "budget", "ca", kYesterday, "fr", "budget fr");
    const auto zz = seeds.track(app, "budget", "zz", kYesterday);
    seeds.track(app, "budget", "de", kYesterday);
    seeds.track(app, "budget", "aa", kYesterday);
    const auto us = seeds.track(app, "planner", "us", kYesterday);
    seeds.observe(app, us, kGridToday, kFinal, Status::measured(3));
    seeds.observe(app, zz, kGridToday, kFinal, kNotRanked);

    const auto model = ReadModels::grid(seeds.database, app, kGridToday);
    // "aa" and "zz" aren't in the listed order, so they come last, alphabetically; "ca" is listed
    // and goes before "aa".
    EXPECT_EQ(model.columns, (std::vector<std::string>{"us", "de", "ca", "aa", "zz"}));
    ASSERT_EQ(model.rows.size(), 2u);
    EXPECT_EQ(model.rows[0].concept_, "budget");
    // The cells for ca, zz, de and aa: a row holds no entry for a country where its concept isn't
    // tracked, here "us".
    EXPECT_EQ(model.rows[0].cells.size(), 4u);
    EXPECT_EQ(model.rows[0].cells.at("ca").phraseID, *caEnglish.id);
    EXPECT_EQ(model.rows[1].concept_, "planner");
    EXPECT_EQ(model.rows[1].cells.at("us").status, Status::measured(3));

    const auto bands = ReadModels::countries(model);
    ASSERT_EQ(bands.size(), 5u);
    EXPECT_EQ(bands[0].country, "us");
    EXPECT_EQ(bands[0].bands.top10, 1);
    // Only "planner" is tracked in "us", so the missing "budget" cell isn't counted as an absence
    // or a lack of measure.
    EXPECT_EQ(bands[0].bands.total(), 1);
    EXPECT_EQ(bands[4].country, "zz");
    EXPECT_EQ(bands[4].bands.absent, 1);
    // The phrase in "ca" is tracked but was never observed.
    EXPECT_EQ(bands[2].bands.noMeasure, 1);
}

TEST(CountryOrder, listedCountriesFirstThenTextOrder)
{
    EXPECT_EQ(ReadModels::sortedCountries({"zz", "de", "aa", "us"}),
              (std::vector<std::string>{"us", "de", "aa", "zz"}));
    // Pins the length of the list, so adding or removing a country means changing this number too.
    EXPECT_EQ(ReadModels::countryOrder.size(), 19u);
}

TEST(Bands, countEachStatusInItsBand)
{
    // Ranks on both sides of each limit: 10 and 11, 50 and 51. A corrected search counts as
    // corrected despite its rank 4, and a suspect one counts as no measure despite its rank 2,
    // just like an empty status.
    const std::vector<std::optional<Status>> statuses{
        Status::measured(10),         Status::measured(11), Status::measured(50),
        Status::measured(51),         kNotRanked,           Status::corrected("budgets", 4),
        Status::suspect("canary", 2), std::nullopt};
    const Bands bands(statuses);
    Bands expected;
    expected.top10 = 1;
    expected.top50 = 2;
    expected.beyond = 1;
    expected.absent = 1;
    expected.corrected = 1;
    expected.noMeasure = 2;
    EXPECT_EQ(bands, expected);
    EXPECT_EQ(bands.total(), 8);
    EXPECT_EQ(bands.count(Bands::Kind::top50), 2);
}

TEST(Bands, legendFollowsTheSearchDepth)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const auto mac = Bands::shown(15);
    ASSERT_EQ(mac.size(), 4u);
    EXPECT_EQ(mac[1].one, Strings::Bands::top50(15));
    EXPECT_EQ(mac[2].kind, Bands::Kind::absent);
    EXPECT_EQ(mac[2].one, "not in the first 15");

    const auto appStore = Bands::shown(250);
    ASSERT_EQ(appStore.size(), 5u);
    EXPECT_EQ(appStore[1].many, "from 11 to 50");
    EXPECT_EQ(appStore[2].kind, Bands::Kind::beyond);
    EXPECT_EQ(appStore[2].one, "from 51 to 250");
    // The entry for ranks beyond 50 appears only when the search goes deeper than 50: a depth of
    // 30 gives four entries, 51 gives five.
    EXPECT_EQ(Bands::shown(30).size(), 4u);
    EXPECT_EQ(Bands::shown(51).size(), 5u);
}

TEST(Bands, labelIsSingularForExactlyOne)
{
    const Strings::ScopedLanguage french(UILanguage::fr);
    const auto corrected = Bands::shown(250).back();
    EXPECT_EQ(corrected.label(1), "corrigé par le store");
    // Zero takes the plural form, in French too: the choice tests for exactly one and doesn't
    // follow the grammar of the language.
    EXPECT_EQ(corrected.label(0), "corrigés par le store");
    EXPECT_EQ(corrected.label(2), "corrigés par le store");
}

} // namespace
} // namespace tallisk
