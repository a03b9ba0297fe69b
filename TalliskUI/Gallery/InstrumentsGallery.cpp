/*
 * Builds two pages of instruments from fixed sample data. One shows the rank scale twice, from the
 * same needles with and without unranked keywords; the other shows status values and traces in a
 * first card and a reading strip in a second. Each card comes from instrumentsCard, which adds it
 * to the page and hands back its column for the instrument to be placed in.
 */
#include "InstrumentsGallery.h"

#include "GalleryKit.h"

#include "Instruments/InstrumentText.h"
#include "Instruments/RankScaleView.h"
#include "Instruments/ReadingStrip.h"
#include "Instruments/StatusValue.h"
#include "Instruments/Trace.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tallisk {

namespace {

// A card on the page, with a small heading when one is given; returns the card's column.
QVBoxLayout* instrumentsCard(GalleryKit::Page& page, const QString& heading, int padding = 20)
{
    const auto card = GalleryKit::panelColumn(&page, padding, 14);
    // An empty heading adds no label, so the card starts directly with its instrument and has no
    // gap above it.
    if (!heading.isEmpty()) card.column->addWidget(eyebrowLabel(heading, card.body));
    page.column()->addWidget(card.panel);
    return card.column;
}

RankScaleModel instrumentsScaleModel(bool withUnranked)
{
    RankScaleModel model;
    model.cap = 250;
    // Two needles share rank 12, so the sample also covers two keywords that fall on the same spot
    // of the scale.
    model.needles = {{1, "habit tracker", "fr", 2, 4},
                     {2, "daily habits", "fr", 3, std::nullopt},
                     {3, "routine planner", "us", 7, 1},
                     {4, "streak counter", "us", 12, -5},
                     {5, "goal journal", "fr", 12, std::nullopt},
                     {6, "self care", "fr", 38, 2},
                     {7, "mood diary", "us", 95, std::nullopt},
                     {8, "water reminder", "us", 180, -2}};
    // The counts are typed in by hand and have to agree with the needles: ranks 2 and 3 make the 2
    // of topThree, 7 the 1 of fourToTen, 12, 12 and 38 the 3 of toFifty, 95 and 180 the 2 of
    // beyond.
    model.counts = {{RankSegment::topThree, 2},
                    {RankSegment::fourToTen, 1},
                    {RankSegment::toFifty, 3},
                    {RankSegment::beyond, 2},
                    {RankSegment::notRanked, withUnranked ? 3 : 0}};
    // The three unranked entries match both the notRanked count above and the sum of the reasons,
    // 2 + 1; change them together.
    if (withUnranked) {
        model.unranked.resize(3);
        model.reasons = {{RankScaleModel::Reason::notInFirst, 2},
                         {RankScaleModel::Reason::corrected, 1}};
    }
    return model;
}

std::vector<SeriesPoint>
instrumentsSeries(std::initializer_list<std::optional<ObservationStatus>> statuses)
{
    std::vector<SeriesPoint> points;
    // Each status takes the next day from 1 March 2026 on, so a day without a status has to be
    // passed as an empty optional: leaving it out would move the later ones a day earlier.
    Day day{2026, 3, 1};
    for (const auto& status : statuses) {
        points.push_back({day, status});
        day = day.adding(1);
    }
    return points;
}

} // namespace

// The scale sweeps in when the page shows; a picture taken after the sweep sees it standing.
QWidget* scalesPage(QWidget* parent)
{
    auto* page = new GalleryKit::Page(parent);
    instrumentsCard(*page, {}, 16)
        ->addWidget(new RankScaleView(instrumentsScaleModel(true), {}, {}, 4));
    instrumentsCard(*page, {}, 16)
        ->addWidget(new RankScaleView(instrumentsScaleModel(false), {}, {}));
    page->column()->addStretch();
    return page;
}

QWidget* readingsPage(QWidget* parent)
{
    auto* page = new GalleryKit::Page(parent);
    QVBoxLayout* values = instrumentsCard(*page, QStringLiteral("status value · trace"));
    auto* row = new QHBoxLayout;
    row->setSpacing(18);
    using S = ObservationStatus;
    // The flag of each pair is the stale argument of StatusValue; the rank 4 is the one shown
    // stale.
    const std::vector<std::pair<std::optional<S>, bool>> statuses{
        {S::measured(3), false},
        {S::measured(24), false},
        {S::measured(120), false},
        {S::measured(4), true},
        {S::notRanked(250), false},
        {S::corrected("calendar", 4), false},
        {S::suspect("order", 12), false},
        {S::failed(FailureReason::offline), false},
        {std::nullopt, false}};
    for (const auto& [status, stale] : statuses) {
        auto* value = new StatusValue(status, 250, 22, stale);
        value->setMinimumHeight(30);
        row->addWidget(value);
    }
    // The corrected value from the row above appears again, held to 24 points of width, to show it
    // with too little room.
    auto* squeezed = new StatusValue(S::corrected("calendar", 4), 250, 22, false);
    squeezed->setFixedSize(24, 30);
    row->addWidget(squeezed);
    row->addStretch();
    // The values were made without a parent; joining the card's layout gives them the card's body
    // as their parent.
    values->addLayout(row);
    auto* traces = new QHBoxLayout;
    traces->setSpacing(24);
    // Twelve days that climb from 14 to 4, with an unranked, a failed and a skipped day in
    // between, so that the traces have to deal with days that carry no rank.
    const auto series = instrumentsSeries(
        {S::measured(14), S::measured(12), S::measured(13), S::notRanked(250), S::measured(9),
         S::measured(8), S::failed(FailureReason::blocked), S::measured(6), S::measured(5),
         S::measured(5), S::skipped(SkipReason::noRunThatDay), S::measured(4)});
    // The same series is drawn three times; the last trace stops at progress 0.6 while the others
    // are complete.
    for (const auto& [tone, progress] :
         {std::pair{Palette::gain, 1.0}, std::pair{Palette::loss, 1.0},
          std::pair{Palette::ink, 0.6}}) {
        auto* trace = new Trace(series, tone, progress);
        trace->setFixedSize(120, 28);
        traces->addWidget(trace);
    }
    traces->addStretch();
    values->addLayout(traces);

    QVBoxLayout* strip = instrumentsCard(*page, QStringLiteral("reading strip"));
    // No band is left at zero, so each has something to show; together they hold 20 keywords.
    Bands bands;
    bands.top10 = 4;
    bands.top50 = 9;
    bands.beyond = 1;
    bands.absent = 3;
    bands.corrected = 1;
    bands.noMeasure = 2;
    auto* reading = new ReadingStrip(bands, 250);
    strip->addWidget(reading);

    page->column()->addStretch();
    return page;
}

} // namespace tallisk
