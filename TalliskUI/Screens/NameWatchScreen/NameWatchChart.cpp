/*
 * Paints a chart of rank over days, and lays out the legend that goes with it. Each paint takes
 * its frame from the present width, lets draw() put down grid, hatching, dots and labels, and then
 * strokes the two lines on top, cut to the share in m_progress. The constructor decides whether
 * that share starts at 0 or 1, and showEvent() starts the animation that moves it up. The set of
 * keys behind drawn() is shared by all charts in the process, so a pair of apps drawn in by one
 * chart stands complete in a later one.
 */
#include "NameWatchScreen/NameWatchChart.h"

#include "Figures/Hatching.h"
#include "Motion/Motion.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace tallisk {

namespace {

using ChartStanding = NameWatchDetail::Standing;

constexpr double kChartLineWidth = 2;
constexpr double kChartTheirDot = 6;
constexpr double kChartYourDot = 5;
constexpr double kChartHatchSpacing = 4;
constexpr double kChartHatchWidth = 1.2;
// Serves both as the widest a lane name may be and as the x where it ends, so an elided name
// starts no further left than 0 and stops 14 short of the plot at kLeft.
constexpr double kChartLaneLabelWidth = 102;
constexpr double kChartDrawDelay = 0.12;
constexpr double kChartDrawResponse = 0.9;

// Keeps one entry per day, ranked or not, so that an index into the row is still the index of the
// day, which x() needs.
std::vector<ChartStanding> chartYours(const std::vector<NameWatchDetail::Point>& days)
{
    std::vector<ChartStanding> row;
    for (const auto& day : days)
        row.push_back(day.yours);
    return row;
}

std::vector<ChartStanding> chartTheirs(const std::vector<NameWatchDetail::Point>& days)
{
    std::vector<ChartStanding> row;
    for (const auto& day : days)
        row.push_back(day.theirs);
    return row;
}

// The distance between two neighbouring days. A plot from 116 to 376 with 14 days gives 260 / 13 =
// 20. One day has no neighbour, and the 0 both avoids a division by zero and puts that day on the
// left edge.
double chartStep(const NameWatchChart::Plot& plot)
{
    return plot.count >= 2 ? (plot.right - plot.left) / (plot.count - 1) : 0;
}

// The first `fraction` of a path made of straight segments, measured along its length: every
// subpath in order, as if the pen went on from the end of one to the start of the next.
QPainterPath chartTrimmed(const QPainterPath& path, double fraction)
{
    if (fraction >= 1) return path;
    double total = 0;
    for (int i = 1; i < path.elementCount(); ++i) {
        const auto element = path.elementAt(i);
        // Only drawn segments count: the jump from the end of one run to the start of the next
        // adds nothing to the length.
        if (element.isLineTo()) total += QLineF(path.elementAt(i - 1), element).length();
    }
    // What the pen may still draw. With runs of 30 and 10 and a fraction of 0.9 it starts at 36:
    // the first run uses 30, and the second is cut after 6 of its 10.
    double left = std::max(0.0, fraction) * total;
    QPainterPath cut;
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto element = path.elementAt(i);
        if (element.isMoveTo()) {
            // Stops before opening a subpath for which no length remains.
            if (left <= 0) break;
            cut.moveTo(element);
            continue;
        }
        const QLineF segment(path.elementAt(i - 1), element);
        if (segment.length() <= left) {
            cut.lineTo(element);
            left -= segment.length();
            continue;
        }
        // The segment is longer than what is left here, so its length is above 0 and the division
        // is defined. With nothing left no point is added, as the round cap would show a line of
        // no length as a dot.
        if (left > 0) cut.lineTo(segment.pointAt(left / segment.length()));
        break;
    }
    return cut;
}

// The anchor's y is the middle of the text, while drawText() wants the baseline, so the baseline
// goes half of ascent less descent lower: 4 below the anchor for an ascent of 10 and a descent of
// 2. A side other than AlignRight starts the text at the anchor.
void chartText(QPainter& painter, const QString& text, const QFont& font, QPointF anchor,
               Qt::Alignment side)
{
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(text);
    const double left = side == Qt::AlignRight ? anchor.x() - width : anchor.x();
    painter.setFont(font);
    painter.drawText(QPointF(left, anchor.y() + (metrics.ascent() - metrics.descent()) / 2), text);
}

} // namespace

NameWatchChart::NameWatchChart(NameWatchPage::Chart chart, bool animates, std::string drawKey,
                               QWidget* parent)
    : QWidget(parent), m_chart(std::move(chart)), m_drawKey(std::move(drawKey))
{
    // Reads the member, since the parameter has been moved from by now. A progress of 1 makes
    // showEvent() return before it starts anything.
    m_progress = animates && !drawn().contains(m_drawKey) ? 0 : 1;
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(heightFor(m_chart.lanes.size()));
    setAccessibleName(toQString(m_chart.summary));
}

void NameWatchChart::setChart(NameWatchPage::Chart chart)
{
    // m_progress is left alone. An animation under way goes on, because its callback writes only
    // that share and the next paint applies it to the new lines.
    m_chart = std::move(chart);
    setFixedHeight(heightFor(m_chart.lanes.size()));
    setAccessibleName(toQString(m_chart.summary));
    update();
}

std::set<std::string>& NameWatchChart::drawn()
{
    // Built on the first call and kept until the program ends. The caller gets the set itself,
    // which is how showEvent() adds to it.
    static std::set<std::string> keys;
    return keys;
}

NameWatchChart::Plot NameWatchChart::plot() const
{
    // The right end stays 6 inside the widget. The widget may become very narrow, and then the
    // frame is still 1 wide: a width of 100 gives 117 and not 94, so right never falls below left.
    return {kLeft, std::max(width() - 6.0, kLeft + 1), static_cast<int>(m_chart.days.size())};
}

double NameWatchChart::x(const Plot& plot, std::size_t index)
{
    return plot.left + static_cast<double>(index) * chartStep(plot);
}

QPainterPath NameWatchChart::line(const std::vector<ChartStanding>& standings, const Plot& plot)
{
    QPainterPath path;
    for (const auto& run : NameWatchPage::lines(standings)) {
        // A run of a single day has nothing to stroke; for the user's app draw() marks it with a
        // dot instead.
        if (run.end - run.begin < 2) continue;
        for (std::size_t i = run.begin; i < run.end; ++i) {
            const QPointF point(x(plot, i), y(standings[i].rank));
            if (i == run.begin)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
    }
    return path;
}

QSize NameWatchChart::sizeHint() const
{
    return {480, heightFor(m_chart.lanes.size())};
}

QSize NameWatchChart::minimumSizeHint() const
{
    // The width of 0 lets a layout squeeze the chart as far as it likes; plot() copes with that.
    // The height has no such play, as rows and lanes have fixed positions.
    return {0, heightFor(m_chart.lanes.size())};
}

void NameWatchChart::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_progress >= 1) return;
    // Recorded before the check for reduced motion, so a chart that appears at once also counts as
    // drawn in.
    drawn().insert(m_drawKey);
    if (Motion::reduceMotion() || Motion::revealsAtOnce(*this)) {
        m_progress = 1;
        update();
        return;
    }
    // The spring gives the shape of the movement and the animation only the time, which is why the
    // easing is linear: halfway through, the spring is asked for its value at half its settling
    // time.
    const Motion::Spring spring{kChartDrawResponse};
    const double settle = spring.settleSeconds();
    m_animation = Motion::animate(
        *this, kChartDrawDelay, static_cast<int>(std::lround(settle * 1000)),
        [this, spring, settle](double t) {
            // The end is set to exactly 1, so the last frame strokes the whole path whatever the
            // spring's final value, and values outside 0 to 1 on the way are clamped.
            m_progress = t >= 1 ? 1 : std::clamp(spring.value(t * settle), 0.0, 1.0);
            update();
        },
        QEasingCurve(QEasingCurve::Linear));
}

void NameWatchChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Plot frame = plot();
    draw(painter, frame);

    QPen pen(Qt::black, kChartLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setColor(resolve(Palette::signal, *this));
    // Stroked before the other app's line, which therefore lies on top where the two share a rank.
    painter.strokePath(chartTrimmed(line(chartYours(m_chart.days), frame), m_progress), pen);
    pen.setColor(resolve(Palette::ink, *this));
    painter.strokePath(chartTrimmed(line(chartTheirs(m_chart.days), frame), m_progress), pen);

    for (std::size_t i = 0; i < m_chart.lanes.size(); ++i) {
        const auto& lane = m_chart.lanes[i];
        QFont font = Typeface::system(11, QFont::Medium);
        const QFontMetricsF metrics(font);
        const QString name =
            metrics.elidedText(toQString(lane.name), Qt::ElideRight, kChartLaneLabelWidth);
        painter.setPen(resolve(lane.isYou ? Palette::signal : Palette::ink, *this));
        // Centred on the lane's block: for the second lane the middle is 128 + 17 + 5 = 150.
        chartText(painter, name, font,
                  {kChartLaneLabelWidth, kTop + kLane * static_cast<double>(i) + kLaneHigh / 2},
                  Qt::AlignRight);
    }
}

void NameWatchChart::draw(QPainter& painter, const Plot& plot) const
{
    const QFont numerals = Typeface::numeral(11);
    const QColor graphite = resolve(Palette::graphite, *this);
    for (int rank = 1; rank <= 5; ++rank) {
        painter.setPen(QPen(resolve(Palette::rule, *this), 1));
        painter.drawLine(QPointF(plot.left, y(rank)), QPointF(plot.right, y(rank)));
        painter.setPen(graphite);
        chartText(painter, QString::number(rank), numerals, {plot.left - 10, y(rank)},
                  Qt::AlignRight);
    }
    painter.setPen(graphite);
    chartText(painter, toQString(m_chart.start), numerals, {plot.left, 6}, Qt::AlignLeft);
    chartText(painter, toQString(m_chart.end), numerals, {plot.right, 6}, Qt::AlignRight);

    // A block reaches half a step to either side of its days. With a step of 20 and a left edge of
    // 116, a run from 3 up to but not including 6 spans 166 to 226. The first and last day are cut
    // at the plot's edges.
    const double half = plot.count >= 2 ? chartStep(plot) / 2 : 0;
    for (std::size_t lane = 0; lane < m_chart.lanes.size(); ++lane) {
        for (const auto& run : m_chart.lanes[lane].out) {
            const double x0 = std::max(plot.left, x(plot, run.begin) - half);
            const double x1 = std::min(plot.right, x(plot, run.end - 1) + half);
            // At least 2 wide, since with a single day the step is 0 and the block would have no
            // width at all.
            const QRectF block(x0, kTop + kLane * static_cast<double>(lane), std::max(2.0, x1 - x0),
                               kLaneHigh);
            // The clip belongs to this one block; without the restore below it would also cut the
            // next blocks and the dots.
            painter.save();
            QPainterPath clip;
            clip.addRoundedRect(block, 2, 2);
            painter.setClipPath(clip);
            painter.strokePath(hatchPath(block, kChartHatchSpacing),
                               QPen(resolve(Palette::hatch, *this), kChartHatchWidth, Qt::SolidLine,
                                    Qt::FlatCap, Qt::MiterJoin));
            painter.restore();
        }
    }

    painter.setPen(Qt::NoPen);
    painter.setBrush(resolve(Palette::ink, *this));
    for (std::size_t k = 0; k < m_chart.days.size(); ++k) {
        const ChartStanding& theirs = m_chart.days[k].theirs;
        if (theirs.kind != ChartStanding::Kind::rank) continue;
        painter.drawEllipse(QPointF(x(plot, k), y(theirs.rank)), kChartTheirDot / 2,
                            kChartTheirDot / 2);
    }
    const auto yours = chartYours(m_chart.days);
    painter.setBrush(resolve(Palette::signal, *this));
    for (const auto& run : NameWatchPage::lines(yours)) {
        // Picks exactly the runs that line() leaves out, so a lone ranked day of the user's app
        // still shows.
        if (run.end - run.begin != 1) continue;
        painter.drawEllipse(QPointF(x(plot, run.begin), y(yours[run.begin].rank)),
                            kChartYourDot / 2, kChartYourDot / 2);
    }
    painter.setBrush(Qt::NoBrush);

    if (const auto& seen = m_chart.firstSeen) {
        painter.setPen(resolve(Palette::ink, *this));
        const double at = x(plot, seen->index);
        // In the first third the label goes to the right of its point, later to the left, where
        // there is more room. With 14 days the limit is 14 / 3 = 4, so days 0 to 3 put it right.
        const bool right = static_cast<int>(seen->index) < plot.count / 3;
        chartText(painter, toQString(seen->label), Typeface::system(11),
                  {right ? at + 6 : at - 6, y(seen->rank) + 15},
                  right ? Qt::AlignLeft : Qt::AlignRight);
    }
}

LegendLine::LegendLine(Tone colour, const QString& text, Tone textColour, bool dot, QWidget* parent)
    : QWidget(parent), m_colour(colour), m_text(text), m_textColour(textColour), m_dot(dot)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
}

QSize LegendLine::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // Rounded up, as cutting the fraction could clip the end of the name. The height of at least 6
    // leaves room for the dot, which has a radius of 3.
    return {
        static_cast<int>(std::ceil(kSampleWidth + kSpacing + metrics.horizontalAdvance(m_text))),
        static_cast<int>(std::ceil(std::max(6.0, metrics.height())))};
}

void LegendLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double middle = height() / 2.0;
    const QColor colour = resolve(m_colour, *this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(0, middle - 1, kSampleWidth, 2), 1, 1);
    if (m_dot) painter.drawEllipse(QPointF(kSampleWidth / 2, middle), 3, 3);
    painter.setPen(resolve(m_textColour, *this));
    const QFontMetricsF metrics(font());
    painter.drawText(
        QPointF(kSampleWidth + kSpacing, middle + (metrics.ascent() - metrics.descent()) / 2),
        m_text);
}

LegendArrangement::LegendArrangement(QWidget* first, QWidget* second, QWidget* parent)
    : QWidget(parent), m_first(first), m_second(second)
{
    // Both groups must exist. They become children, so they go when this widget goes, and
    // resizeEvent() places them by hand without a layout.
    m_first->setParent(this);
    m_second->setParent(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// The one test behind both the height asked for and the placing, so the two agree. Groups 200 and
// 150 wide need 366.
bool LegendArrangement::sideBySideAt(int width) const
{
    return m_first->sizeHint().width() + 16 + m_second->sizeHint().width() <= width;
}

int LegendArrangement::heightForWidth(int width) const
{
    const int first = m_first->sizeHint().height();
    const int second = m_second->sizeHint().height();
    return sideBySideAt(width) ? std::max(first, second) : first + 4 + second;
}

QSize LegendArrangement::sizeHint() const
{
    const QSize first = m_first->sizeHint();
    const QSize second = m_second->sizeHint();
    return {first.width() + 16 + second.width(), std::max(first.height(), second.height())};
}

QSize LegendArrangement::minimumSizeHint() const
{
    // No two groups fit a width of 0, so this asks for the height of the stacked form.
    return {std::max(m_first->sizeHint().width(), m_second->sizeHint().width()), heightForWidth(0)};
}

void LegendArrangement::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QSize first = m_first->sizeHint();
    const QSize second = m_second->sizeHint();
    if (sideBySideAt(width())) {
        // The lower group is centred against the higher one: heights of 20 and 14 put the second
        // at y 3.
        const int high = std::max(first.height(), second.height());
        m_first->setGeometry(0, (high - first.height()) / 2, first.width(), first.height());
        m_second->setGeometry(first.width() + 16, (high - second.height()) / 2, second.width(),
                              second.height());
    } else {
        m_first->setGeometry(0, 0, first.width(), first.height());
        m_second->setGeometry(0, first.height() + 4, second.width(), second.height());
    }
}

} // namespace tallisk
