// "Show All" on two years of reviews (2,160, one in three long enough to wrap over several
// lines) on the reviews page at 1440 by 900: the frame that follows the click, and each frame of
// scrolling the long list afterwards, stay inside a 16 ms frame budget, and "Show Less" as well.
// The list lays out and draws only the rows in sight, so the figures do not grow with the count.
#include "Pages/Reviews/ReviewsModel.h"
#include "ReviewsScreen/ReviewListView.h"
#include "ReviewsScreen/ReviewsScreen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace tallisk::bench {
namespace {

using namespace std::chrono_literals;

constexpr int kReviews = 2160;
// 2 March 2026, 15:00 UTC.
constexpr std::chrono::system_clock::time_point kNow{std::chrono::seconds(1772463600)};

std::vector<StoreReview> twoYearsOfReviews()
{
    std::vector<StoreReview> reviews;
    const std::vector<std::string> countries{"us", "fr", "de", "gb", "it"};
    for (int i = 0; i < kReviews; ++i) {
        StoreReview review;
        review.id = "r" + std::to_string(i);
        review.rating = 1 + i % 5;
        review.title = i % 4 == 0 ? std::string() : "Review number " + std::to_string(i);
        review.body = "Tracks my evenings well; the reminders could be gentler. ";
        if (i % 3 == 0)
            for (int line = 0; line < 6; ++line)
                review.body += "It keeps the streak even when I travel across time zones. ";
        review.author = "reader" + std::to_string(i);
        review.date = kNow - std::chrono::hours(8 * i);
        review.country = countries[static_cast<std::size_t>(i) % countries.size()];
        if (i % 2 == 0)
            review.reply = ReviewReply{"a" + std::to_string(i), "Thank you!", kNow, false};
        reviews.push_back(std::move(review));
    }
    return reviews;
}

TrackedApp benchApp()
{
    TrackedApp app;
    app.id = 1;
    app.store = Store::appStore;
    app.storeID = "100";
    app.name = "Habits";
    app.isMine = true;
    return app;
}

// The page on an offscreen window, as the window shows it.
struct Page {
    std::unique_ptr<ReviewsModel> model =
        ReviewsModel::preview(benchApp(), twoYearsOfReviews(),
                              ReviewsCheck{ReviewsStatus::read(kNow), kNow}, {Store::appStore});
    ReviewsScreen screen{*model, benchApp(), [] {}, true, ReviewsClock{kNow, Calendar::utc()}};
    QImage canvas{1440, 900, QImage::Format_ARGB32_Premultiplied};

    Page()
    {
        screen.resize(1440, 900);
        screen.setAttribute(Qt::WA_DontShowOnScreen);
        screen.show();
        frame();
    }
    // Everything due is done (the layouts ripple up the page in a few rounds) and one picture of
    // the page is drawn.
    void frame()
    {
        for (int round = 0; round < 4; ++round)
            QApplication::processEvents();
        QPainter painter(&canvas);
        screen.render(&painter);
    }
    QScrollBar& bar() const { return *screen.findChild<QScrollArea*>()->verticalScrollBar(); }
};

void showAllFrame(benchmark::State& state)
{
    Page page;
    for (auto _ : state) {
        page.screen.toggle()->click();
        page.frame();
        state.PauseTiming();
        page.screen.toggle()->click();
        page.frame();
        state.ResumeTiming();
    }
    state.counters["rows"] = kReviews;
}

void showLessFrame(benchmark::State& state)
{
    Page page;
    for (auto _ : state) {
        state.PauseTiming();
        page.screen.toggle()->click();
        page.frame();
        state.ResumeTiming();
        page.screen.toggle()->click();
        page.frame();
    }
}

// One wheel step of 120 points through the whole list, a frame each.
void scrollFrame(benchmark::State& state)
{
    Page page;
    page.screen.toggle()->click();
    page.frame();
    QScrollBar& bar = page.bar();
    for (auto _ : state) {
        if (bar.value() >= bar.maximum()) bar.setValue(0);
        bar.setValue(bar.value() + 120);
        page.frame();
    }
    state.counters["measured"] = page.screen.list().measuredRows();
}

BENCHMARK(showAllFrame)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(showLessFrame)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(scrollFrame)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
} // namespace tallisk::bench
