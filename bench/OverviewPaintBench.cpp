// The overview page of the first app of the two-year database, from its read models to the
// painted page at 1440 by 900: building every panel of the screen and drawing it once offscreen
// stays under 150 ms, so the day page shows without a stall when its reads land. The reads
// themselves run on a worker and are timed beside it, as PagesBench times every page's.
#include "BenchWorld.h"

#include "Competitors/AppCompetitors.h"
#include "Links/UrlOpener.h"
#include "OverviewScreen/OverviewScreen.h"
#include "PageInputs/PageInputs.h"
#include "ReadModels/CategoryCharts.h"
#include "ReadModels/DayReads.h"
#include "ReadModels/Overview.h"
#include "ReadModels/OverviewTrends.h"
#include "ReadModels/Today.h"
#include "Records/Calendar.h"
#include "Storage/TalliskDatabase.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace tallisk::bench {
namespace {

using namespace std::chrono_literals;

TalliskDatabase& twoYearDatabase()
{
    static const auto database = std::make_unique<TalliskDatabase>(
        benchDatabase(benchDataFolder(), twoYears()), TalliskDatabase::windowBusyTimeout);
    return *database;
}

// What the window model holds for the day page once its reads are in.
OverviewInputs readInputs(const TalliskDatabase& db)
{
    const TrackedApp app = db.apps().front();
    const Day day = benchToday();
    const auto competitors = AppCompetitors::of(app, db, day);
    const auto shared = DayReads::read(db, app, day);
    OverviewInputs inputs;
    inputs.today = ReadModels::today(db, app, day, Calendar::utc(),
                                     day.startDate(Calendar::utc()) + 14h, competitors, shared);
    inputs.overview = Overview::model(db, app, day, &shared);
    inputs.trends = OverviewTrends::read(db, app, day, competitors, &shared.trackings);
    inputs.charts = CategoryCharts::card(db, app, day);
    inputs.competitors = static_cast<int>(inputs.today.followed.size());
    inputs.stores = {app.store};
    inputs.opensRating = app.isMine;
    return inputs;
}

const OverviewInputs& inputs()
{
    static const OverviewInputs read = readInputs(twoYearDatabase());
    return read;
}

class NoOpener final : public UrlOpener {
public:
    void open(const QUrl&) override {}
};

void overviewReads(benchmark::State& state)
{
    const auto& db = twoYearDatabase();
    for (auto _ : state)
        benchmark::DoNotOptimize(readInputs(db));
}

// The screen made from its inputs, laid out and painted once, as the window shows it.
void overviewFirstPaint(benchmark::State& state)
{
    NoOpener opener;
    QImage canvas(1440, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        OverviewScreen screen(inputs(), OverviewActions{}, Calendar::utc(), std::nullopt, nullptr,
                              opener, true, false);
        screen.resize(1440, 900);
        screen.setAttribute(Qt::WA_DontShowOnScreen);
        screen.show();
        QPainter painter(&canvas);
        screen.render(&painter);
    }
}

BENCHMARK(overviewReads)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(overviewFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
} // namespace tallisk::bench
