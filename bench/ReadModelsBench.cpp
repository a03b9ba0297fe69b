// The read models of the keyword pages, timed on the two-year database and on the 90-day one: each
// stays under 5 ms, and a read bounded by days costs about the same on both. The whole today page
// of an app stays under 50 ms, within 1.3 times its time on the 90-day database. On the two-year
// database the keyword page over 30 and over 3,650 days, the market page of the app's largest
// country, the overview model, its trends, rating history, rating chart and category charts card
// each stay under 50 ms, and the whole overview page (model and panels) under 100 ms.
#include "BenchWorld.h"

#include "Competitors/AppCompetitors.h"
#include "ReadModels/CategoryCharts.h"
#include "ReadModels/Fiche.h"
#include "ReadModels/Grid.h"
#include "ReadModels/History.h"
#include "ReadModels/KeywordDetail.h"
#include "ReadModels/Market.h"
#include "ReadModels/Overview.h"
#include "ReadModels/OverviewTrends.h"
#include "ReadModels/RatingChart.h"
#include "ReadModels/RatingHistory.h"
#include "ReadModels/Today.h"
#include "Records/Calendar.h"
#include "Records/Competition.h"
#include "Records/ListingSnapshot.h"
#include "Records/PopularityReading.h"
#include "Records/SearchPage.h"
#include "Records/StoreApp.h"
#include "Storage/TalliskDatabase.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace tallisk::bench {
namespace {

using namespace std::chrono_literals;

// Opened once per shape and kept for every benchmark of the program.
struct Opened {
    std::unique_ptr<TalliskDatabase> database;
    TrackedApp app;                     // the first of the user's App Store apps
    std::vector<TrackingRow> trackings; // the app's
};

Opened& opened(std::int64_t shapeIndex)
{
    static std::array<std::unique_ptr<Opened>, 2> all;
    auto& slot = all[static_cast<std::size_t>(shapeIndex)];
    if (!slot) {
        const auto shape = shapeIndex == 0 ? ninetyDays() : twoYears();
        slot = std::make_unique<Opened>();
        slot->database = std::make_unique<TalliskDatabase>(benchDatabase(benchDataFolder(), shape),
                                                           TalliskDatabase::windowBusyTimeout);
        slot->app = slot->database->apps().front();
        for (auto& row : slot->database->trackings())
            if (row.app.id == slot->app.id) slot->trackings.push_back(std::move(row));
    }
    return *slot;
}

void label(benchmark::State& state)
{
    state.SetLabel(state.range(0) == 0 ? "90 days" : "2 years");
}

void finalObservationsTwoDays(benchmark::State& state)
{
    auto& world = opened(state.range(0));
    const Day today = benchToday();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            world.database->finalObservations(*world.app.id, today.adding(-1), today));
    label(state);
}

void historyTwentyTwoDays(benchmark::State& state)
{
    auto& world = opened(state.range(0));
    const Day today = benchToday();
    for (auto _ : state) {
        const History history(*world.database, *world.app.id, today.adding(-21), today);
        for (const auto& row : world.trackings)
            benchmark::DoNotOptimize(history.baseObservation(*row.phrase.id, today, 7));
    }
    label(state);
}

void gridCells(benchmark::State& state)
{
    auto& world = opened(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadModels::cells(*world.database, world.app, benchToday()));
    label(state);
}

void gridWithBands(benchmark::State& state)
{
    auto& world = opened(state.range(0));
    for (auto _ : state) {
        const auto grid = ReadModels::grid(*world.database, world.app, benchToday());
        benchmark::DoNotOptimize(ReadModels::countries(grid));
    }
    label(state);
}

// The fiche of one country and the placement of every keyword tracked there.
void fichePlacement(benchmark::State& state)
{
    auto& world = opened(state.range(0));
    for (auto _ : state) {
        const auto listing = world.database->snapshot(*world.app.id, "us", benchToday());
        const auto lines = Fiche::lines(listing.value_or(ListingSnapshot{}), world.app.store);
        for (const auto& row : world.trackings)
            if (row.phrase.market.country == "us")
                benchmark::DoNotOptimize(Fiche::place(row.phrase.text, lines));
    }
    label(state);
}

// The competition of one keyword, as the keyword page reads it: the page of the day, then the
// faces of its apps. Each iteration takes the next keyword of the app.
void competitionOfAKeyword(benchmark::State& state)
{
    auto& world = opened(state.range(0));
    const Day today = benchToday();
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& row = world.trackings[next++ % world.trackings.size()];
        world.database->read([&](Connection& c) {
            std::vector<std::string> ids;
            for (const auto& entry : TalliskDatabase::serp(c, today, *row.phrase.id))
                ids.push_back(entry.id);
            const auto apps = TalliskDatabase::storeApps(c, row.phrase.market.store, ids,
                                                         row.phrase.market.country);
            std::vector<std::optional<AppFace>> faces;
            for (const auto& id : ids) {
                const auto found = apps.find(id);
                faces.push_back(found == apps.end() ? std::nullopt
                                                    : std::optional(found->second.face));
            }
            benchmark::DoNotOptimize(Competition::of(faces));
        });
    }
    label(state);
}

void topTenOfNinetyDays(benchmark::State& state)
{
    auto& world = opened(state.range(0));
    std::set<std::int64_t> phrases;
    for (const auto& row : world.trackings)
        phrases.insert(*row.phrase.id);
    const Day today = benchToday();
    for (auto _ : state)
        benchmark::DoNotOptimize(world.database->topTenResults(today.adding(-89), today, phrases));
    label(state);
}

// Hundreds of small reads, one per keyword, as the keyword table issues them.
void popularityOfEveryKeyword(benchmark::State& state)
{
    auto& world = opened(state.range(0));
    for (auto _ : state) {
        world.database->read([&](Connection& c) {
            for (const auto& row : world.trackings)
                benchmark::DoNotOptimize(TalliskDatabase::popularityReading(
                    c, row.phrase.text, row.phrase.market.country));
        });
    }
    label(state);
}

// The today page of each of the user's apps in turn, its competitors taken as every other app
// followed on its store: more than any real competitor set.
void todayOfEachApp(benchmark::State& state)
{
    auto& world = opened(state.range(0));
    const auto apps = world.database->apps();
    std::vector<std::pair<TrackedApp, std::set<std::int64_t>>> pages;
    for (const auto& app : apps) {
        if (!app.isMine) continue;
        std::set<std::int64_t> competitors;
        for (const auto& other : apps)
            if (!other.isMine && other.store == app.store) competitors.insert(*other.id);
        pages.emplace_back(app, std::move(competitors));
    }
    const Day today = benchToday();
    const auto now = today.startDate(Calendar::utc()) + 14h;
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& [app, competitors] = pages[next++ % pages.size()];
        benchmark::DoNotOptimize(
            ReadModels::today(*world.database, app, today, Calendar::utc(), now, competitors));
    }
    label(state);
}

// The keyword page of each of the app's keywords in turn, over the period of the benchmark's
// second argument.
void keywordPage(benchmark::State& state)
{
    auto& world = opened(state.range(0));
    const std::int64_t days = state.range(1);
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& row = world.trackings[next++ % world.trackings.size()];
        benchmark::DoNotOptimize(ReadModels::keyword(*world.database, world.app, *row.phrase.id,
                                                     days, benchToday(), Calendar::utc()));
    }
    state.SetLabel((state.range(0) == 0 ? "90 days, " : "2 years, ") + std::to_string(days) +
                   "-day period");
}

// The market page of the country where the app tracks the most keywords.
void marketOfTheLargestCountry(benchmark::State& state)
{
    auto& world = opened(state.range(0));
    std::map<std::string, std::int64_t> perCountry;
    for (const auto& row : world.trackings)
        ++perCountry[row.phrase.market.country];
    std::string largest;
    std::int64_t most = 0;
    for (const auto& [country, count] : perCountry) {
        if (count > most) {
            largest = country;
            most = count;
        }
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ReadModels::market(*world.database, world.app, largest, benchToday()));
    state.SetLabel((state.range(0) == 0 ? "90 days, " : "2 years, ") + largest + ", " +
                   std::to_string(most) + " keywords");
}

void overviewModel(benchmark::State& state)
{
    auto& world = opened(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(Overview::model(*world.database, world.app, benchToday()));
    label(state);
}

// The competitor relations of one app, built once per overview page and passed to its panels.
void competitorRelations(benchmark::State& state)
{
    auto& world = opened(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(AppCompetitors::of(world.app, *world.database, benchToday()));
    label(state);
}

// The top-ten days of the overview: 90 days of finals and the listing changes.
void topTenDays(benchmark::State& state)
{
    auto& world = opened(state.range(0));
    const auto competitors = AppCompetitors::of(world.app, *world.database, benchToday());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            TopTenDays::read(*world.database, world.app, benchToday(), competitors));
    label(state);
}

// Every app's rating trend, as the reviews page reloads it.
void ratingTrends(benchmark::State& state)
{
    auto& world = opened(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(RatingHistory::trends(*world.database, benchToday()));
    label(state);
}

void ratingChart(benchmark::State& state)
{
    auto& world = opened(state.range(0));
    const auto competitors = AppCompetitors::of(world.app, *world.database, benchToday());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            RatingChart::read(*world.database, world.app, benchToday(), competitors));
    label(state);
}

void categoryChartsCard(benchmark::State& state)
{
    auto& world = opened(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(CategoryCharts::card(*world.database, world.app, benchToday()));
    label(state);
}

// The overview's panels, relations included: the trends (top-ten days and rating chart) and the
// charts card. The overview model itself adds its own read to this.
void overviewPanels(benchmark::State& state)
{
    auto& world = opened(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(OverviewTrends::read(*world.database, world.app, benchToday()));
        benchmark::DoNotOptimize(CategoryCharts::card(*world.database, world.app, benchToday()));
    }
    label(state);
}

// The whole overview page: the model, its trends and its charts card, as the page reads them.
void overviewPage(benchmark::State& state)
{
    auto& world = opened(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Overview::model(*world.database, world.app, benchToday()));
        benchmark::DoNotOptimize(OverviewTrends::read(*world.database, world.app, benchToday()));
        benchmark::DoNotOptimize(CategoryCharts::card(*world.database, world.app, benchToday()));
    }
    label(state);
}

#define TALLISK_ON_BOTH(name) BENCHMARK(name)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)

TALLISK_ON_BOTH(finalObservationsTwoDays);
TALLISK_ON_BOTH(historyTwentyTwoDays);
TALLISK_ON_BOTH(gridCells);
TALLISK_ON_BOTH(gridWithBands);
TALLISK_ON_BOTH(fichePlacement);
TALLISK_ON_BOTH(competitionOfAKeyword);
TALLISK_ON_BOTH(topTenOfNinetyDays);
TALLISK_ON_BOTH(popularityOfEveryKeyword);
TALLISK_ON_BOTH(todayOfEachApp);
TALLISK_ON_BOTH(marketOfTheLargestCountry);
TALLISK_ON_BOTH(overviewModel);
BENCHMARK(keywordPage)->Args({1, 30})->Args({1, 3650})->Unit(benchmark::kMicrosecond);
TALLISK_ON_BOTH(competitorRelations);
TALLISK_ON_BOTH(topTenDays);
TALLISK_ON_BOTH(ratingTrends);
TALLISK_ON_BOTH(ratingChart);
TALLISK_ON_BOTH(categoryChartsCard);
TALLISK_ON_BOTH(overviewPanels);
TALLISK_ON_BOTH(overviewPage);

} // namespace
} // namespace tallisk::bench
