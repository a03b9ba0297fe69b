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

// Shown, laid out and painted once, and the events that showing posts run, as the window's
// event loop runs them before the next frame.
void paintOnce(QWidget& page)
{
    static QImage canvas(kWindow, QImage::Format_ARGB32_Premultiplied);
    page.resize(kWindow);
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.show();
    QPainter painter(&canvas);
    page.render(&painter);
    QApplication::sendPostedEvents();
}

// Times the first show of the page `make` builds; taking the page down is left out.
template <typename Make> void firstShow(benchmark::State& state, Make make)
{
    for (auto _ : state) {
        std::unique_ptr<QWidget> page = make();
        paintOnce(*page);
        state.PauseTiming();
        page.reset();
        QApplication::sendPostedEvents();
        state.ResumeTiming();
    }
}

// All of the app's keywords in every country, in the page's scroll view.
void keywordsFirstShow(benchmark::State& state)
{
    firstShow(state, [] {
        return std::make_unique<KeywordsScreen>(overview(), nullptr, KeywordFilter{}, std::nullopt,
                                                KeywordsLayout::list, nullptr,
                                                KeywordsScreen::Actions{});
    });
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
        paintOnce(screen);
    }
}

void marketFirstShow(benchmark::State& state)
{
    firstShow(state, [] {
        MarketScreen::Inputs inputs;
        inputs.model = market();
        return std::make_unique<MarketScreen>(std::move(inputs));
    });
    state.counters["rows"] = static_cast<double>(market()->rows.size());
}

BENCHMARK(keywordsFirstShow)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(keywordsFirstKey)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(marketFirstShow)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
} // namespace tallisk::bench
