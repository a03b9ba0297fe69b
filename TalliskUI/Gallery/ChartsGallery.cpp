/*
 * Builds the rank chart page from three hand-made charts that share one fixed today. The two
 * charts with data are filled oldest day first; chartPanel then moves each chart into a
 * RankChartView inside a panel, and rankChartPage stacks the long chart over a row with the short
 * week and the empty chart.
 */
#include "ChartsGallery.h"

#include "GalleryKit.h"

#include "Charts/RankChartView.h"
#include "Theme/Panel.h"

#include <QHBoxLayout>

#include <cmath>

namespace tallisk {

namespace {

// A fixed day keeps the pictures the same whatever day they are taken.
const Day kChartsGalleryToday{2026, 12, 15};

ChangeEvent galleryChange(ListingField field, std::int64_t back)
{
    ChangeEvent change;
    change.appID = 1;
    change.country = "us";
    change.field = field;
    change.day = kChartsGalleryToday.adding(-back);
    return change;
}

// Ninety days climbing from the thirties into the top ten, with two missed days, a week out of
// the results and a new subtitle (the rating change beside it is not drawn).
RankChart ninetyDays()
{
    RankChart chart;
    for (std::int64_t back = 89; back >= 0; --back) {
        SeriesPoint point{kChartsGalleryToday.adding(-back), std::nullopt};
        // The day 33 back falls through the chain and keeps the empty status it was made with.
        // Measured ranks follow the formula: 89 days back gives 8 + 26.7 - 2.6, rounded to 32, and
        // today gives 8.
        if (back == 61 || back == 20)
            point.status = ObservationStatus::failed(FailureReason::offline);
        else if (back >= 44 && back <= 50)
            point.status = ObservationStatus::notRanked(250);
        else if (back != 33)
            point.status = ObservationStatus::measured(
                std::max<std::int64_t>(1, std::lround(8 + back * 0.3 + 3 * std::sin(back / 5.0))));
        chart.series.push_back(point);
    }
    chart.changes = {galleryChange(ListingField::subtitle, 30),
                     galleryChange(ListingField::rating, 30),
                     galleryChange(ListingField::keywords, 12)};
    return chart;
}

// A week whose last day is still being measured.
RankChart provisionalWeek()
{
    RankChart chart;
    const std::int64_t ranks[] = {14, 13, 15, 12, 12, 11};
    // The ranks stand oldest first: six days back reads index 0 and yesterday index 5.
    for (std::int64_t back = 6; back >= 1; --back)
        chart.series.push_back(
            {kChartsGalleryToday.adding(-back), ObservationStatus::measured(ranks[6 - back])});
    // Today has no status of its own; its rank 9 travels in provisional instead.
    chart.series.push_back({kChartsGalleryToday, std::nullopt});
    chart.provisional = 9;
    return chart;
}

Panel* chartPanel(RankChart chart, QWidget* parent, int height)
{
    auto* panel = new Panel(20, parent);
    auto* view =
        new RankChartView(std::move(chart), kChartsGalleryToday.startDate(Calendar::utc()), panel);
    view->setMinimumHeight(height);
    panel->setContent(view);
    return panel;
}

} // namespace

QWidget* rankChartPage(QWidget* parent)
{
    auto* page = new GalleryKit::Page(parent, QMargins(32, 16, 32, 16), 16);
    page->column()->addWidget(chartPanel(ninetyDays(), page, 260));
    auto* lower = new QHBoxLayout;
    lower->setSpacing(16);
    lower->addWidget(chartPanel(provisionalWeek(), page, 200), 3);
    lower->addWidget(chartPanel(RankChart{}, page, 200), 2);
    page->column()->addLayout(lower);
    page->column()->addStretch();
    return page;
}

} // namespace tallisk
