/*
 * Builds one sample page of trend views from fixed, made-up data, with dates counted back from a
 * constant day. Two helpers fill the models behind the top-ten card and the rating chart;
 * trendsPage hands these to their panels and then lays out smaller figures in several states, some
 * with values missing. Nothing is kept between calls: each call makes its models anew and passes
 * them to views created under the page.
 */
#include "TrendsGallery.h"

#include "GalleryKit.h"

#include "Popularity/PopularityShown.h"
#include "ReadModels/RatingChart.h"
#include "ReadModels/TopTenDays.h"
#include "Records/ListingField.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "Trends/CompetitorRating.h"
#include "Trends/RatingTrendPanel.h"
#include "Trends/TopTenDaysChart.h"
#include "Trends/TopTenDaysPanel.h"
#include "Trends/TwoMarkScale.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace tallisk {

namespace {

// The dates below are counted from this day and not from the clock; with the real date, the sample
// days would shift from one run to the next.
const Day kTrendsGalleryToday{2026, 12, 15};

TrackedApp galleryRival(std::int64_t id, const char* name)
{
    return TrackedApp{id, Store::appStore, std::to_string(id), name, false, std::nullopt};
}

// Ninety days of a steady app with a few missed days and three listing changes.
TopTenDays galleryTopTen()
{
    TopTenDays days;
    days.appID = 1;
    days.today = kTrendsGalleryToday;
    days.measuredBefore = true;
    days.firstMeasured = kTrendsGalleryToday.adding(-89);
    // Here back counts days into the past: 0 is today and 89 is firstMeasured, so the two must
    // change together. A missed day gets no entry at all, which is not a tally of zero; 86 tallies
    // remain.
    for (std::int64_t back = 0; back < 90; ++back) {
        if (back == 6 || back == 7 || back == 40 || back == 63) continue; // missed
        // A slow wave, lifted by 2 over the latest twelve days: today gives 5 + 0 + 2 = 7, nine
        // days back 5 + 2 + 2 = 9, and 28 days back 5 - 2 + 0 = 3. It never falls below 3, so
        // top3, which is at most 2 before the lift and 3 within it, cannot pass it.
        const auto top10 =
            std::int64_t(5 + std::lround(2.4 * std::sin(double(back) / 6.0)) + (back < 12 ? 2 : 0));
        const auto top3 = std::int64_t(1 + (back % 9 == 0 ? 1 : 0) + (back < 12 ? 1 : 0));
        days.tallies[kTrendsGalleryToday.adding(-back)]["us"] =
            DayTally{top10, top3, top10 + 4, 60, top10 + 6, top10 + 6};
    }
    ChartEvent yours{
        kTrendsGalleryToday.adding(-12), std::nullopt, {ListingField::subtitle}, {"us"}};
    ChartEvent renamed{kTrendsGalleryToday.adding(-12),
                       galleryRival(7, "Nimbus Notes"),
                       {ListingField::name},
                       {"us"}};
    ChartEvent subtitle{kTrendsGalleryToday.adding(-22),
                        galleryRival(8, "Quillpad"),
                        {ListingField::subtitle},
                        {"us"}};
    days.changes = {yours, renamed, subtitle};
    return days;
}

RatingChart galleryRating(bool withCompetitor)
{
    RatingChart chart;
    chart.appID = 1;
    chart.country = "fr";
    chart.today = kTrendsGalleryToday;
    chart.first = kTrendsGalleryToday.adding(-83);
    for (std::int64_t day = 0; day < 84; ++day) {
        if (day > 30 && day < 37) continue; // a week without reading breaks the line
        const double rating = 4.41 + 0.002 * double(day) + 0.03 * std::sin(double(day) / 5.0);
        // Rounded to two decimals: day 5 gives 4.41 + 0.01 + 0.0252 = 4.4452, kept as 4.45.
        chart.readings.push_back(RatingReading{chart.first.adding(day),
                                               std::round(rating * 100) / 100, 1200 + day, true});
    }
    for (std::int64_t week = 0; week < RatingChart::weekCount; ++week) {
        // Weeks follow each other from chart.first, week 1 being days 7 to 13. Week 4 holds no
        // value, which is not the same as 0; the others lie between 6 and 16, such as 6 + 14 % 11
        // = 9 for week 2.
        chart.weeks.push_back(RatingChart::Week{
            chart.first.adding(7 * week), chart.first.adding(7 * week + 6),
            week == 4 ? std::nullopt : std::optional<std::int64_t>(6 + (week * 7) % 11)});
    }
    if (withCompetitor) {
        RatingChart::Competitor competitor{galleryRival(7, "Nimbus Notes"), {}};
        for (std::int64_t day = 0; day < 84; day += 2)
            competitor.readings.push_back(
                RatingReading{chart.first.adding(day), 4.2 + 0.003 * double(day), 800, false});
        chart.competitor = competitor;
    }
    chart.change = RatingChange{0.12, 2, 83, chart.first};
    chart.keptSince = chart.first.adding(9);
    return chart;
}

} // namespace

QWidget* trendsPage(QWidget* parent)
{
    auto* page = new GalleryKit::Page(parent, QMargins(32, 16, 32, 16), 16);
    auto* upper = new QHBoxLayout;
    upper->setSpacing(16);
    auto* topTen = new TopTenDaysPanel(galleryTopTen(), KeyFigure{9, 12, true},
                                       AverageNote::change(3), std::nullopt, 30, false, {}, page);
    topTen->chart()->hover(11.5 / 30);
    upper->addWidget(topTen, 3);
    upper->addWidget(new RatingTrendPanel(
                         galleryRating(true), [] {}, page),
                     2);
    page->column()->addLayout(upper);

    auto* lower = new QHBoxLayout;
    lower->setSpacing(16);
    // The stretch under the empty card takes the spare height, so the card stays at the top of its
    // column instead of growing.
    auto* empty = new QVBoxLayout;
    empty->setSpacing(16);
    empty->addWidget(new RatingTrendPanel(std::nullopt, {}, page));
    empty->addStretch();
    lower->addLayout(empty, 2);

    auto* figures = new Panel(20, page);
    auto* body = new QWidget(figures);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    const Day monthAgo = kTrendsGalleryToday.adding(-28);
    RatingTrend up{"fr",
                   {RatingReading{kTrendsGalleryToday, 4.567, 1234, true}},
                   std::nullopt,
                   RatingChange{0.1, 1, 12, monthAgo}};
    // Both same and down are copied from up, so down keeps the exact reading and differs in its
    // month alone. The changes 0.1, 0 and -0.25 cover a rise, no move and a fall.
    RatingTrend same = up;
    same.readings.back().exact = false;
    same.month = RatingChange{0, 1, 0, monthAgo};
    RatingTrend down = up;
    down.month = RatingChange{-0.25, 2, 4, monthAgo};
    auto* ratings = new QHBoxLayout;
    ratings->setSpacing(20);
    for (const auto& trend : {up, same, down})
        ratings->addWidget(new CompetitorRating(AppFace{}, trend, body));
    ratings->addWidget(new CompetitorRating(AppFace{std::nullopt, 4.4, 12400}, std::nullopt, body));
    ratings->addStretch();
    column->addLayout(ratings);
    const auto estimate =
        PopularityEstimate::of(2, 3, std::string("no"), kTrendsGalleryToday.adding(-2));
    // Four cases side by side: no figure, a figure of 48 without an estimate, a figure with an
    // estimate only, and the estimate in its own view.
    auto* popularity = new QHBoxLayout;
    popularity->setSpacing(20);
    popularity->addWidget(new PopularityShown(std::nullopt, "notes", Store::appStore, true, body));
    popularity->addWidget(new PopularityShown(PopularityFigure::of(48, std::nullopt), "notes",
                                              Store::appStore, true, body));
    popularity->addWidget(new PopularityShown(PopularityFigure::of(std::nullopt, estimate), "notes",
                                              Store::appStore, true, body));
    popularity->addWidget(new EstimateFigure(estimate, "notes", Store::appStore, true, true, body));
    popularity->addStretch();
    column->addLayout(popularity);
    // Sample numbers only: the pages that use the scale supply their own words.
    column->addWidget(new TwoMarkScale({62, 48, QStringLiteral("48"), std::nullopt, 0, 100},
                                       QStringLiteral("62 / 48"), body));
    column->addWidget(new TwoMarkScale(
        {std::nullopt, 40, std::nullopt, QStringLiteral("—"), 0, 100}, QStringLiteral("—"), body));
    column->addStretch();
    figures->setContent(body);
    lower->addWidget(figures, 3, Qt::AlignTop);
    page->column()->addLayout(lower, 1);
    return page;
}

} // namespace tallisk
