// One frame of the market page's count-up, on the largest market of the two-year database at the
// window's default size: the band meters step their figures, the window takes the events that
// follow (layouts, if any) and the meters repaint. A frame of an animation stays well under the
// 16 ms of a 60 Hz screen, so the count-up never holds the main thread.
#include "Support/PageFrames.h"

#include "Instruments/ReadingStrip.h"
#include "MarketScreen/MarketScreen.h"
#include "Motion/Motion.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace tallisk::bench {
namespace {

void marketCountUpFrame(benchmark::State& state)
{
    static const auto market = largestMarket();
    FrameClock clock;
    QImage canvas(1120, 728, QImage::Format_ARGB32_Premultiplied);
    std::unique_ptr<MarketScreen> screen;
    int frames = 0;
    const auto open = [&] {
        screen.reset();
        MarketScreen::Inputs inputs;
        inputs.model = market;
        screen = std::make_unique<MarketScreen>(inputs);
        screen->setAttribute(Qt::WA_DontShowOnScreen);
        screen->resize(1120 - 264, 728);
        screen->show();
        QCoreApplication::processEvents();
        // Up to the count's start.
        clock.step(int(Dorrel::kSettleDelay * 1000));
        QCoreApplication::processEvents();
        frames = 0;
    };
    std::vector<Dorrel*> meters;
    const auto reopen = [&] {
        open();
        meters.clear();
        for (QWidget* child : screen->findChildren<QWidget*>())
            if (auto* meter = dynamic_cast<Dorrel*>(child)) meters.push_back(meter);
    };
    reopen();
    for (auto _ : state) {
        if (frames * 16 >= Dorrel::kSettleMilliseconds) {
            state.PauseTiming();
            reopen();
            state.ResumeTiming();
        }
        clock.step(16);
        QCoreApplication::processEvents();
        QPainter painter(&canvas);
        for (Dorrel* meter : meters)
            meter->render(&painter, meter->mapTo(screen.get(), QPoint()));
        ++frames;
    }
}

BENCHMARK(marketCountUpFrame)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
} // namespace tallisk::bench
