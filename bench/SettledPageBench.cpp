// The pages once their entrances are over, and the frames of those entrances, on the two-year
// database in the window of the default size: the market page of the first app's largest market
// (its keyword table's panel runs to thousands of points) and the competitors page with every
// competitor shown. Each settled figure (a wheel step, the pointer moving over the rows) is timed
// after one visit to the page and after twenty-five, and against the same page with no entrance
// ("reveals:0"): a page in place costs within 1.2 times that, however often it was visited. Each
// entrance frame after the page's first layout stays under the 16 ms of a 60 Hz screen (the
// "longest" counter; "first" is the frame that lays the new page out).
#include "Support/PageFrames.h"

#include "CompetitorsScreen/CompetitorsScreen.h"
#include "MarketScreen/MarketScreen.h"
#include "Motion/Motion.h"
#include "ReadModels/MeasuredCompetitors.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace tallisk::bench {
namespace {

// Long enough for every entrance and count of either page to end.
constexpr int kSettleMilliseconds = 1600;

PageWindow::Make marketPage()
{
    static const auto market = largestMarket();
    return [](QWidget* parent) {
        MarketScreen::Inputs inputs;
        inputs.model = market;
        return new MarketScreen(std::move(inputs), parent);
    };
}

PageWindow::Make competitorsPage()
{
    static const auto model = [] {
        const TalliskDatabase db(benchDatabase(benchDataFolder(), twoYears()),
                                 TalliskDatabase::windowBusyTimeout);
        return MeasuredCompetitors::measured(db, db.apps().front(), benchToday());
    }();
    return [](QWidget* parent) {
        auto* screen =
            new CompetitorsScreen(model, benchToday(), CompetitorsInputs{}, nullptr, parent);
        screen->setShowsAll(true);
        return screen;
    };
}

// Arguments: the visits before the timing, whether the page keeps its entrances, whether
// motion is reduced.
struct Settled {
    FrameClock clock;
    PageWindow window;

    Settled(const PageWindow::Make& make, const benchmark::State& state)
    {
        Motion::setReduceMotion(state.range(2) != 0);
        for (int visit = 0; visit < state.range(0); ++visit) {
            window.visit(make, state.range(1) != 0);
            window.run(clock, kSettleMilliseconds);
        }
    }
    ~Settled() { Motion::setReduceMotion(false); }
};

void wheelStep(benchmark::State& state, const PageWindow::Make& make)
{
    Settled page(make, state);
    for (auto _ : state) {
        page.window.wheel();
        page.window.frame();
    }
    if (const QAbstractScrollArea* area = page.window.scrollView())
        state.counters["height"] =
            area->verticalScrollBar()->maximum() + area->viewport()->height();
}

// The pointer 10 points further down each frame of 16 ms: rows take and lose their hover wash.
void pointerStep(benchmark::State& state, const PageWindow::Make& make)
{
    Settled page(make, state);
    // Halfway down the page, among the keyword table's rows.
    if (QAbstractScrollArea* area = page.window.scrollView()) {
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum() / 2);
        page.window.frame();
    }
    for (auto _ : state) {
        page.window.point(10);
        page.clock.step(16);
        page.window.frame();
    }
}

// Each iteration is one frame of the page's entrance, from its first to the end of its counts;
// the page is visited again between entrances, untimed.
void entranceFrame(benchmark::State& state, const PageWindow::Make& make)
{
    FrameClock clock;
    PageWindow window;
    Motion::setReduceMotion(false);
    const bool reveals = state.range(0) != 0;
    int at = kSettleMilliseconds;
    double longest = 0;
    int longestAt = 0;
    double first = 0;
    for (auto _ : state) {
        if (at >= kSettleMilliseconds) {
            state.PauseTiming();
            window.visit(make, reveals);
            at = 0;
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        clock.step(16);
        window.frame();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        // The first frame of a visit lays the new page out, with or without an entrance: the
        // fade's own frames are the ones after it.
        if (at == 0)
            first = std::max(first, took.count());
        else if (took.count() > longest) {
            longest = took.count();
            longestAt = at;
        }
        at += 16;
    }
    state.counters["longest"] = longest;
    // How far into its entrance, in milliseconds, the longest frame fell.
    state.counters["longestAt"] = longestAt;
    state.counters["first"] = first;
}

void marketWheelStep(benchmark::State& state)
{
    wheelStep(state, marketPage());
}
void marketPointerStep(benchmark::State& state)
{
    pointerStep(state, marketPage());
}
void marketEntranceFrame(benchmark::State& state)
{
    entranceFrame(state, marketPage());
}
void competitorsWheelStep(benchmark::State& state)
{
    wheelStep(state, competitorsPage());
}
void competitorsEntranceFrame(benchmark::State& state)
{
    entranceFrame(state, competitorsPage());
}

void settledCases(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"visits", "reveals", "reduced"});
    for (const int visits : {1, 25})
        for (const int reveals : {1, 0})
            bench->Args({visits, reveals, 0});
    bench->Args({25, 1, 1});
    bench->Args({25, 0, 1});
}

BENCHMARK(marketWheelStep)->Apply(settledCases)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(marketPointerStep)->Apply(settledCases)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(marketEntranceFrame)
    ->ArgName("reveals")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);
BENCHMARK(competitorsWheelStep)
    ->ArgNames({"visits", "reveals", "reduced"})
    ->Args({1, 1, 0})
    ->Args({1, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK(competitorsEntranceFrame)
    ->ArgName("reveals")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

} // namespace
} // namespace tallisk::bench
