// The keywords and market pages of the first app of the two-year database, from their read
// models to the first picture at 1366 by 768, as the window shows them once their reads land:
// the keywords table (every keyword of the app and country) built, laid out in its scroll view
// and painted; the same after one key typed in the keyword search; the market page of the app's
// largest country. Each stays inside the page goal of 100 ms, so a click on the page repaints the
// window at once. The reads run on a worker and are timed in PagesBench.
#include "BenchWorld.h"

#include "KeywordsScreen/KeywordControls.h"
#include "KeywordsScreen/KeywordsScreen.h"
#include "MarketScreen/MarketScreen.h"
#include "ReadModels/Market.h"
#include "ReadModels/Overview.h"
#include "Storage/TalliskDatabase.h"
#include "Theme/Typeface.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

namespace tallisk::bench {
namespace {

constexpr QSize kWindow(1366, 768);

TalliskDatabase& twoYearDatabase()
{
    static const auto database = std::make_unique<TalliskDatabase>(
        benchDatabase(benchDataFolder(), twoYears()), TalliskDatabase::windowBusyTimeout);
    return *database;
}

const TrackedApp& app()
{
    static const TrackedApp first = twoYearDatabase().apps().front();
    return first;
}

std::shared_ptr<const OverviewModel> overview()
{
    static const auto read = std::make_shared<const OverviewModel>(
        Overview::model(twoYearDatabase(), app(), benchToday()));
    return read;
}

std::shared_ptr<const MarketModel> market()
{
    static const auto read = [] {
        std::map<std::string, int> perCountry;
        for (const KeywordRow& row : overview()->rows)
            ++perCountry[row.country];
        std::string largest;
        for (const auto& [country, count] : perCountry) {
            if (largest.empty() || count > perCountry[largest]) largest = country;
        }
        return std::make_shared<const MarketModel>(
            ReadModels::market(twoYearDatabase(), app(), largest, benchToday()));
    }();
    return read;
}

void paintOnce(QWidget& page)
{
    static QImage canvas(kWindow, QImage::Format_ARGB32_Premultiplied);
    page.resize(kWindow);
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.show();
    QPainter painter(&canvas);
    page.render(&painter);
}

// All of the app's keywords in every country, in the page's scroll view.
void keywordsFirstShow(benchmark::State& state)
{
    for (auto _ : state) {
        KeywordsScreen screen(overview(), nullptr, KeywordFilter{}, std::nullopt,
                              KeywordsLayout::list, nullptr, KeywordsScreen::Actions{});
        paintOnce(screen);
    }
    state.counters["rows"] = static_cast<double>(overview()->rows.size());
}

void keywordsFirstKey(benchmark::State& state)
{
    KeywordsScreen screen(overview(), nullptr, KeywordFilter{}, std::nullopt, KeywordsLayout::list,
                          nullptr, KeywordsScreen::Actions{});
    paintOnce(screen);
    bool typed = false;
    for (auto _ : state) {
        screen.setQuery(typed ? "" : "b");
        typed = !typed;
        QApplication::sendPostedEvents();
        paintOnce(screen);
    }
}

void marketFirstShow(benchmark::State& state)
{
    for (auto _ : state) {
        MarketScreen::Inputs inputs;
        inputs.model = market();
        MarketScreen screen(std::move(inputs));
        paintOnce(screen);
    }
    state.counters["rows"] = static_cast<double>(market()->rows.size());
}

BENCHMARK(keywordsFirstShow)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(keywordsFirstKey)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(marketFirstShow)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
} // namespace tallisk::bench

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    tallisk::Typeface::registerBundledFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
