/*
 * Builds the top-ten card: a header with title, legend and span switch, the average position line,
 * and the chart. A click on the switch leads to setSpan, which builds a new chart from the kept
 * m_days and m_country and cross-fades it with the old one; after that the owner's m_spanChosen is
 * called. setAverage replaces the average line alone. The header goes from one row to two when its
 * width no longer holds everything, which the panel learns by filtering the header's resize
 * events.
 */
#include "Trends/TopTenDaysPanel.h"

#include "Motion/Motion.h"
#include "Instruments/Eyebrow.h"
#include "Rows/HelpMark.h"
#include "Strings/Overview.h"
#include "Strings/OverviewScale.h"
#include "Theme/Discard.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Trends/ChartText.h"
#include "Trends/SpanSwitch.h"
#include "Trends/TopTenDaysChart.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QStackedLayout>

namespace tallisk {

namespace {

constexpr double kSwatchLength = 18;

// One legend entry: a capsule of the series' colour and thickness, then its name.
class SeriesSwatch final : public QWidget {
public:
    SeriesSwatch(Tone tone, double thickness, const QString& text, QWidget* parent)
        : QWidget(parent), m_tone(tone), m_thickness(thickness)
    {
        auto* row = new QHBoxLayout(this);
        // The left margin of 18 + 6 = 24 keeps the label clear of the capsule, which is painted
        // and so unknown to the layout.
        row->setContentsMargins(int(kSwatchLength) + 6, 0, 0, 0);
        row->setSpacing(0);
        auto* label = new ToneLabel(text, Palette::graphite, this);
        label->setFont(Typeface::system(12));
        row->addWidget(label);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath capsule;
        // Centred on the height: a thickness of 2 in a row 15 high starts at 6.5.
        const QRectF bar(0, (height() - m_thickness) / 2, kSwatchLength, m_thickness);
        capsule.addRoundedRect(bar, m_thickness / 2, m_thickness / 2);
        painter.fillPath(capsule, m_tone.resolve(appearanceOf(*this)));
    }

private:
    Tone m_tone;
    double m_thickness;
};

} // namespace

TopTenDaysPanel::TopTenDaysPanel(TopTenDays days, KeyFigure average, AverageNote note,
                                 std::optional<std::string> country, std::int64_t span, bool drawIn,
                                 std::function<void(std::int64_t)> spanChosen, QWidget* parent)
    : QWidget(parent), m_days(std::move(days)), m_average(average), m_note(note),
      m_country(std::move(country)), m_span(span), m_spanChosen(std::move(spanChosen))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_panel = new Panel(kPadding, this);
    outer->addWidget(m_panel);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSpacing);
    column->addWidget(makeHeader());
    // The holder keeps the line's place in the column, so setAverage can swap the line without
    // knowing its position there.
    m_averageHolder = new QWidget(content);
    m_averageLayout = new QVBoxLayout(m_averageHolder);
    m_averageLayout->setContentsMargins(0, 0, 0, 0);
    m_averageLine = makeAverageLine();
    m_averageLayout->addWidget(m_averageLine);
    column->addWidget(m_averageHolder);
    auto* charts = new QWidget(content);
    m_charts = new QStackedLayout(charts);
    // StackAll keeps every chart in the stack visible, which the cross-fade needs; the default
    // mode would hide the old one at once.
    m_charts->setStackingMode(QStackedLayout::StackAll);
    column->addWidget(charts, 1);
    // Comes after m_charts is set up, because makeChart adds the chart to it.
    m_chart = makeChart(drawIn ? 0 : 1);
    m_panel->setContent(content);
}

QWidget* TopTenDaysPanel::makeHeader()
{
    m_header = new QWidget;
    m_headerGrid = new QGridLayout(m_header);
    m_headerGrid->setContentsMargins(0, 0, 0, 0);
    m_headerGrid->setHorizontalSpacing(12);
    m_headerGrid->setVerticalSpacing(8);
    m_title = makeEyebrow(Strings::OverviewScale::topTenEachDay(), m_header);
    m_legend = new QWidget(m_header);
    auto* legend = new QHBoxLayout(m_legend);
    legend->setContentsMargins(0, 0, 0, 0);
    legend->setSpacing(12);
    legend->addWidget(new SeriesSwatch(Palette::signal, 2,
                                       toQString(Strings::OverviewScale::topTenLine()), m_legend));
    legend->addWidget(new SeriesSwatch(
        Palette::ink, 1.3, toQString(Strings::OverviewScale::topThreeLine()), m_legend));
    m_legend->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // By the time this callback runs the switch has already moved itself, so the call setSpan
    // makes back to it returns at once. The panel's span and chart are replaced before
    // m_spanChosen hears of the change.
    m_switch = new SpanSwitch(
        m_span,
        [this](std::int64_t span) {
            setSpan(span);
            if (m_spanChosen) m_spanChosen(span);
        },
        m_header);
    // Column 1 holds no widget and takes the spare width, which pushes the legend and switch to
    // the right in one row and keeps them apart in two.
    m_headerGrid->setColumnMinimumWidth(1, 8);
    m_headerGrid->setColumnStretch(1, 1);
    arrangeHeader(false);
    m_header->installEventFilter(this);
    return m_header;
}

// Takes the three widgets out of the grid and puts them back in the wanted cells; on the first
// call there is nothing to take out. When stacked, the title spans all four columns so that its
// width does not widen the legend's column.
void TopTenDaysPanel::arrangeHeader(bool stacked)
{
    m_stacked = stacked;
    for (QWidget* widget : {m_title, m_legend, static_cast<QWidget*>(m_switch)})
        m_headerGrid->removeWidget(widget);
    if (stacked) {
        m_headerGrid->addWidget(m_title, 0, 0, 1, 4, Qt::AlignLeft | Qt::AlignVCenter);
        m_headerGrid->addWidget(m_legend, 1, 0, Qt::AlignVCenter);
        m_headerGrid->addWidget(m_switch, 1, 3, Qt::AlignVCenter);
    } else {
        m_headerGrid->addWidget(m_title, 0, 0, Qt::AlignVCenter);
        m_headerGrid->addWidget(m_legend, 0, 2, Qt::AlignVCenter);
        m_headerGrid->addWidget(m_switch, 0, 3, Qt::AlignVCenter);
    }
}

QWidget* TopTenDaysPanel::makeAverageLine()
{
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    const QString noteText = toQString(m_note.text());
    const QString help = toQString(Strings::Overview::averagePositionHelp());
    // With nothing ranked, the note stands in for the figure and the change. m_figure then stays
    // null and figureText gives an empty string.
    if (m_note.noteCase == AverageNote::Case::noneRanked) {
        auto* note = new ToneLabel(noteText, Palette::graphite, line);
        note->setFont(Typeface::system(13, QFont::Medium));
        row->addWidget(note, 0, Qt::AlignBottom);
        row->addWidget(new HelpMark(help, line), 0, Qt::AlignBottom);
    } else {
        // An average of 12 reads "#12"; without a current value a dash holds the place.
        const QString figure =
            m_average.now ? QStringLiteral("#%1").arg(*m_average.now) : QStringLiteral("—");
        m_figure = new ToneLabel(figure, Palette::ink, line);
        m_figure->setFont(Typeface::numeral(22));
        row->addWidget(m_figure, 0, Qt::AlignBottom);
        auto* label = new ToneLabel(toQString(Strings::OverviewScale::averagePosition()),
                                    Palette::graphite, line);
        label->setFont(Typeface::system(12.5));
        row->addWidget(label, 0, Qt::AlignBottom);
        row->addWidget(new HelpMark(help, line), 0, Qt::AlignBottom);
        // The change stands 4 points further off than the rest of the line.
        auto* change = new QWidget(line);
        auto* padded = new QHBoxLayout(change);
        padded->setContentsMargins(4, 0, 0, 0);
        padded->addWidget(new ChangeLabel(m_average.change(), true, noteText, change));
        row->addWidget(change, 0, Qt::AlignBottom);
    }
    row->addStretch();
    return line;
}

// m_figure points into the line being discarded, and makeAverageLine sets it only when there is a
// figure to show. It must therefore be cleared first, or figureText could read a label that is
// gone.
void TopTenDaysPanel::setAverage(KeyFigure average, AverageNote note)
{
    if (average == m_average && note == m_note) return;
    m_average = average;
    m_note = note;
    // The line is rebuilt in place: the chart and the header stay as they are.
    m_figure = nullptr;
    discard(m_averageLine);
    m_averageLine = makeAverageLine();
    m_averageLayout->addWidget(m_averageLine);
}

QString TopTenDaysPanel::figureText() const
{
    return m_figure ? m_figure->text() : QString();
}

// Uses m_span, so setSpan has to store the new span first. The chart is created without a parent
// and gets one from the stacked layout; making it current raises it above a chart that is fading
// out.
TopTenDaysChart* TopTenDaysPanel::makeChart(double drawn)
{
    auto* chart = new TopTenDaysChart(m_days, m_span, m_country, drawn);
    m_charts->addWidget(chart);
    m_charts->setCurrentWidget(chart);
    return chart;
}

void TopTenDaysPanel::setSpan(std::int64_t span)
{
    if (span == m_span) return;
    m_span = span;
    m_switch->setSpan(span);
    // A chart still fading out from an earlier switch goes at once.
    // lifetime: the span switch that leads here lies outside the charts; their fade holds them
    // as QPointers.
    delete m_leaving;
    // Kept aside because makeChart's result overwrites m_chart, and the old chart is still needed
    // for the fade.
    TopTenDaysChart* old = m_chart;
    // Only the first chart draws itself in; a chart for a new span comes in whole, by the fade.
    m_chart = makeChart(1);
    if (Motion::reduceMotion()) {
        // lifetime: as above, the chart holds no control that leads here.
        delete old;
        return;
    }
    m_leaving = old;
    QPointer<QGraphicsOpacityEffect> fadeIn = new QGraphicsOpacityEffect(m_chart);
    fadeIn->setOpacity(0);
    m_chart->setGraphicsEffect(fadeIn);
    QPointer<QGraphicsOpacityEffect> fadeOut = new QGraphicsOpacityEffect(old);
    // setGraphicsEffect deletes the effect the widget had. If the old chart was itself still
    // fading in, the earlier animation's pointer to that effect becomes null, and that animation
    // no longer alters this chart's opacity.
    old->setGraphicsEffect(fadeOut);
    // The leaving chart takes no mouse input, so it shows no new hover while it fades.
    old->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPointer<TopTenDaysChart> coming = m_chart;
    QPointer<TopTenDaysChart> leaving = old;
    Motion::animate(
        *this, 0, kFadeMilliseconds,
        [coming, leaving, fadeIn, fadeOut](double t) {
            // The two opacities add up to 1: at 0.25 the new chart has 0.25 and the old one 0.75.
            // The pointers are checked at each step because another switch can delete a chart or
            // its effect in the middle of a fade.
            if (fadeIn) fadeIn->setOpacity(t);
            if (fadeOut) fadeOut->setOpacity(1 - t);
            if (t < 1) return;
            if (leaving) leaving->deleteLater();
            // Removing the finished effect lets the chart paint directly again. The check on
            // fadeIn matters after a quick second switch: the chart then carries a fade-out
            // effect, which this older animation must not remove.
            if (coming && fadeIn) coming->setGraphicsEffect(nullptr);
        },
        Motion::easeOut());
}

bool TopTenDaysPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_header && event->type() == QEvent::Resize) fitHeader();
    return QWidget::eventFilter(watched, event);
}

// The one-row width counts the empty column's 8 points with a spacing of 12 on either side, and 12
// more before the switch. A title of 120, a legend of 150 and a switch of 90 need 120 + 32 + 150 +
// 12 + 90 = 404, so a header 400 wide stacks. These numbers repeat the spacings in makeHeader and
// must change with them.
void TopTenDaysPanel::fitHeader()
{
    const int inner = m_header->width();
    const int wide = m_title->sizeHint().width() + 12 + 8 + 12 + m_legend->sizeHint().width() + 12 +
                     m_switch->sizeHint().width();
    const bool stacked = wide > inner;
    if (stacked == m_stacked) return;
    arrangeHeader(stacked);
    // Applies the new cells at once, within the resize, instead of waiting for the next layout
    // pass.
    m_headerGrid->activate();
}

} // namespace tallisk
