/*
 * Builds the rating panel once, in its constructor: a header, then either the figure and chart or
 * a note that there is no reading yet. The chart is turned into a layout that the figure, the
 * canvas and its accessible name all draw on. Afterwards the one thing that changes is the
 * figure's arrangement: an event filter watches its width and moves the competitor legend under
 * the rating line when the two no longer fit side by side.
 */
#include "Trends/RatingTrendPanel.h"

#include "Instruments/Eyebrow.h"
#include "Rows/OpenRow.h"
#include "Strings/OverviewScale.h"
#include "Strings/Ratings.h"
#include "Strings/TextHelpers.h"
#include "PanelRows/EmptyNote.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"
#include "Trends/ChartText.h"
#include "Trends/RatingCanvas.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>

namespace tallisk {

namespace {

constexpr int kRatingSpacing = 8;

ToneLabel* ratingText(const QString& text, const QFont& font, Tone tone, QWidget* parent)
{
    auto* label = new ToneLabel(text, tone, parent);
    label->setFont(font);
    // A fixed policy keeps each label at its own size, so spare width goes to the stretches
    // between the labels.
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return label;
}

} // namespace

DashedSwatch::DashedSwatch(QWidget* parent) : QWidget(parent)
{
    setFixedSize(kWidth, kHeight);
}

void DashedSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double width = 1.3;
    QPen pen(Palette::graphite.resolve(appearanceOf(*this)), width, Qt::CustomDashLine, Qt::FlatCap,
             Qt::MiterJoin);
    // Dashes count in pen widths, so dividing by the width gives 4 points on and 3 off, the same
    // rhythm as the competitor's line on the canvas.
    pen.setDashPattern({4 / width, 3 / width});
    pen.setMiterLimit(10);
    painter.setPen(pen);
    // The local width is the pen's thickness; this->width() is the widget's.
    painter.drawLine(QPointF(0, height() / 2.0), QPointF(this->width(), height() / 2.0));
}

RatingTrendPanel::RatingTrendPanel(std::optional<RatingChart> chart, std::function<void()> open,
                                   QWidget* parent)
    : QWidget(parent), m_open(std::move(open))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new Panel(kPadding, this);
    outer->addWidget(panel);
    // It is created without a parent and handed to the panel at the end of the constructor, once
    // it is filled.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kRatingSpacing);

    auto* header = new QHBoxLayout;
    header->setSpacing(kRatingSpacing);
    m_title = makeEyebrow(Strings::OverviewScale::rating(), content);
    header->addWidget(m_title, 0, Qt::AlignBottom);
    header->addStretch();
    QStringList scope;
    // Without a chart there is no country to name, and the scope is just the number of weeks.
    if (chart) scope.append(toQString(Strings::countryName(chart->country)));
    scope.append(toQString(Strings::OverviewScale::weeks(RatingChart::weekCount)));
    m_scope = ratingText(scope.join(QStringLiteral(", ")), Typeface::system(12), Palette::graphite,
                         content);
    header->addWidget(m_scope, 0, Qt::AlignBottom);
    column->addLayout(header);

    // A chart without a latest reading is treated like no chart at all: m_layout, m_figure and
    // m_canvas are then not set, and only the empty note is built.
    if (chart && chart->latest()) {
        m_layout.emplace(*chart);
        m_figure = makeFigure(*m_layout);
        // The figure becomes clickable only when a callback was given; calling an empty
        // std::function would throw.
        if (m_open) {
            m_button = new OpenRow(true, content);
            m_button->setContent(m_figure);
            connect(m_button, &OpenRow::clicked, this, [this] { m_open(); });
            column->addWidget(m_button);
        } else {
            m_figure->setParent(content);
            column->addWidget(m_figure);
        }
        m_canvas = new RatingCanvas(*m_layout, content);
        m_canvas->setFixedHeight(kChartHeight);
        // The canvas paints its text rather than holding labels, so assistive tools get the
        // chart's content from this summary.
        m_canvas->setAccessibleName(toQString(m_layout->summary));
        column->addWidget(m_canvas);
        if (m_layout->keptSince) {
            auto* kept = new ToneLabel(toQString(*m_layout->keptSince), Palette::graphite, content);
            kept->setFont(Typeface::system(11.5));
            column->addWidget(kept);
        }
    } else {
        m_empty = new EmptyNote(Ph::star, toQString(Strings::Ratings::readNext()), content);
        column->addWidget(m_empty);
    }
    // The stretch takes any spare height, keeping the content at the top of a tall panel.
    column->addStretch();
    panel->setContent(content);
}

// Builds the large value, its scale, the move if there is one and the competitor legend if there
// is one. The figure is returned without a parent, and the constructor places it in the button or
// straight in the content.
QWidget* RatingTrendPanel::makeFigure(const RatingChartLayout& layout)
{
    auto* figure = new QWidget;
    m_figureGrid = new QGridLayout(figure);
    m_figureGrid->setContentsMargins(0, 0, 0, 0);
    m_figureGrid->setHorizontalSpacing(kRatingSpacing);
    m_figureGrid->setVerticalSpacing(4);

    m_figureLine = new QWidget(figure);
    auto* line = new QHBoxLayout(m_figureLine);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(kRatingSpacing);
    line->addWidget(
        ratingText(toQString(layout.value), Typeface::numeral(30), Palette::ink, m_figureLine), 0,
        Qt::AlignBottom);
    line->addWidget(ratingText(toQString(Strings::OverviewScale::outOfFive()), Typeface::system(13),
                               Palette::graphite, m_figureLine),
                    0, Qt::AlignBottom);
    if (layout.move) {
        line->addWidget(ratingText(toQString(layout.move->text),
                                   Typeface::system(12.5, QFont::Medium), toneOf(layout.move->hue),
                                   m_figureLine),
                        0, Qt::AlignBottom);
    }
    m_figureLine->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    if (layout.competitorLegend) {
        m_legend = new QWidget(figure);
        auto* legend = new QHBoxLayout(m_legend);
        legend->setContentsMargins(0, 0, 0, 0);
        legend->setSpacing(6);
        legend->addWidget(new DashedSwatch(m_legend), 0, Qt::AlignVCenter);
        legend->addWidget(ratingText(toQString(*layout.competitorLegend), Typeface::system(12),
                                     Palette::graphite, m_legend),
                          0, Qt::AlignVCenter);
        m_legend->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // The middle column holds no widget. It takes up the slack and so pushes the legend to the
    // right edge, while its minimum width keeps the two sides apart.
    m_figureGrid->setColumnStretch(1, 1);
    m_figureGrid->setColumnMinimumWidth(1, kRatingSpacing);
    // This needs the line and the legend to exist already. It starts side by side; the filter
    // corrects that on a resize if the width is too small.
    arrangeFigure(false);
    figure->installEventFilter(this);
    return figure;
}

void RatingTrendPanel::arrangeFigure(bool stacked)
{
    m_stacked = stacked;
    // Each widget is taken out of the grid before it is added again, so it never holds two cells.
    m_figureGrid->removeWidget(m_figureLine);
    m_figureGrid->addWidget(m_figureLine, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
    if (!m_legend) return;
    m_figureGrid->removeWidget(m_legend);
    // Stacked, the legend spans all three columns of the second row; otherwise it sits in the
    // third column of the first.
    if (stacked)
        m_figureGrid->addWidget(m_legend, 1, 0, 1, 3, Qt::AlignLeft);
    else
        m_figureGrid->addWidget(m_legend, 0, 2, Qt::AlignRight | Qt::AlignBottom);
}

bool RatingTrendPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_figure && event->type() == QEvent::Resize && m_legend) {
        // The three spacings are the grid's two column gaps and the middle column's minimum width.
        // A line of 180 and a legend of 150 need 180 + 24 + 150 = 354 points: at 354 they stay
        // side by side, at 353 they stack. Only widths are compared, so the height that stacking
        // adds can't flip the choice back.
        const int wide = m_figureLine->sizeHint().width() + 2 * kRatingSpacing + kRatingSpacing +
                         m_legend->sizeHint().width();
        const bool stacked = wide > m_figure->width();
        // The grid is rebuilt only when the choice changes, not on every resize; activate() then
        // applies the new arrangement at once instead of waiting for a later layout pass.
        if (stacked != m_stacked) {
            arrangeFigure(stacked);
            m_figureGrid->activate();
        }
    }
    // The event is observed, not consumed, so the figure still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

QString RatingTrendPanel::scopeText() const
{
    return m_scope->text();
}

QString RatingTrendPanel::titleText() const
{
    return m_title->text();
}

std::optional<QString> RatingTrendPanel::emptyText() const
{
    // The note exists only when the panel had no reading to show, so its absence means a chart is
    // up.
    if (!m_empty) return std::nullopt;
    return m_empty->text().text();
}

} // namespace tallisk
