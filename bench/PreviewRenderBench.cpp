// How long the screens take to render offscreen, through the preview renderer's benchmarks: a
// screen built and rendered afresh, and a screen rendered again. Each iteration times one render;
// the gallery's sample day and keyword are the screens' data.
#include "KeywordScreen/KeywordGallery.h"
#include "PreviewRenderer/PreviewRenderer.h"
#include "ReadModels/KeywordDetail.h"
#include "ReadModels/Today.h"
#include "Records/Calendar.h"
#include "TodayScreen/TodayGallery.h"

#include <benchmark/benchmark.h>

namespace tallisk::bench {
namespace {

using Timed = PreviewRenderer::Timing (*)(int runs);

// Reports the renderer's own time of each run: building the screen is part of a fresh render.
void timeRenders(benchmark::State& state, Timed timed, bool fresh)
{
    for (auto _ : state) {
        const auto timing = timed(1);
        state.SetIterationTime((fresh ? timing.fresh : timing.again).front() / 1000);
    }
}

PreviewRenderer::Timing today(int runs)
{
    static const TodayModel model = todayGalleryModel();
    return PreviewRenderer::benchmarkToday(model, runs);
}

PreviewRenderer::Timing keyword(int runs)
{
    static const KeywordDetailModel model = keywordGalleryModel();
    return PreviewRenderer::benchmarkKeyword(model, Calendar::utc(), runs);
}

void BM_TodayFresh(benchmark::State& state)
{
    timeRenders(state, today, true);
}
void BM_TodayAgain(benchmark::State& state)
{
    timeRenders(state, today, false);
}
void BM_KeywordFresh(benchmark::State& state)
{
    timeRenders(state, keyword, true);
}
void BM_KeywordAgain(benchmark::State& state)
{
    timeRenders(state, keyword, false);
}
BENCHMARK(BM_TodayFresh)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TodayAgain)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeywordFresh)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeywordAgain)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tallisk::bench
