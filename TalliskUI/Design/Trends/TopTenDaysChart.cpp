/*
 * Shows the top-ten plot for one span, with a bubble for the hovered day and notes underneath. The
 * constructor computes m_layout once, and the canvas, the notes and the bubble's text all come
 * from it. Mouse events on the canvas arrive through eventFilter, pointerAt turns them into a
 * fraction of the plot's width, and hover hands that to the canvas; placeCallout then reads it
 * back to fill and place the bubble. The first show starts the draw-in, which drives the canvas's
 * progress up to 1.
 */
#include "Trends/TopTenDaysChart.h"

#include "Instruments/InstrumentText.h"
#include "Motion/Motion.h"
#include "Strings/OverviewScale.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Trends/ChartText.h"
#include "Trends/DailyCanvas.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace tallisk {

namespace {

constexpr double kTopTenCalloutSize = 12;
constexpr int kTopTenCalloutSpacing = 2;
constexpr double kTopTenNoteSize = 9;
constexpr double kTopTenNoteTracking = 0.9;
constexpr int kTopTenNotesIndent = 30;
constexpr int kTopTenNotesWide = 16;
constexpr int kTopTenNotesNarrow = 4;
// Hover counts down to this far above the canvas's bottom edge; the dates lie below.
constexpr double kTopTenHoverFloor = DailyCanvas::kBottom - 4;

// The draw-in's spring over its settle time, ending exactly at 1.
double topTenDrawInSpring(qreal progress)
{
    const Motion::Spring spring{TopTenDaysChart::kDrawInResponse};
    const double end = spring.value(spring.settleSeconds());
    // Dividing by the value at the settle time scales the curve: were that end 0.995, a raw 0.4975
    // would become 0.5. The cap keeps progress from passing 1.
    return std::min(1.0, spring.value(progress * spring.settleSeconds()) / end);
}

QFont topTenCalloutFont(bool first)
{
    return Typeface::system(kTopTenCalloutSize, first ? QFont::DemiBold : QFont::Normal);
}

// The notes under the plot: one line of texts joined with " · " and the events note, side by
// side when both fit the width, else one above the other.
class TopTenNotes final : public QWidget {
public:
    TopTenNotes(const QString& line, const QString& events, QWidget* parent) : QWidget(parent)
    {
        m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
        m_layout->setContentsMargins(kTopTenNotesIndent, 0, 0, 0);
        // The notes never widen the chart: past its width they stack and wrap instead.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
        m_layout->setSpacing(kTopTenNotesWide);
        if (!line.isEmpty()) addNote(line);
        // The spacer keeps the events note at the right end, with or without the line note.
        m_layout->addStretch();
        if (!events.isEmpty()) addNote(events);
    }

    const std::vector<ToneLabel*>& labels() const { return m_labels; }

private:
    void addNote(const QString& text)
    {
        auto* label = new ToneLabel(text, Palette::graphite, this);
        label->setFont(trackedEngraved(kTopTenNoteSize, kTopTenNoteTracking));
        m_labels.push_back(label);
        m_layout->addWidget(label);
    }

protected:
    // Compares the unwrapped text widths with the width at hand, so the result does not depend on
    // the current arrangement. Texts of 200 and 150 need 30 + 200 + 150 + 16 = 396: they share a
    // row at 400 and stack at 390.
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        double needed = kTopTenNotesIndent;
        for (const auto* label : m_labels)
            needed += ChartText::width(label->text(), label->font());
        if (m_labels.size() > 1) needed += kTopTenNotesWide;
        const bool wide = needed <= width();
        const auto direction = wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        // Nothing is touched while the direction stays the same, so a resize that crosses no
        // threshold causes no new layout.
        if (m_layout->direction() == direction) return;
        m_layout->setDirection(direction);
        m_layout->setSpacing(wide ? kTopTenNotesWide : kTopTenNotesNarrow);
        for (auto* label : m_labels)
            label->setWordWrap(!wide);
    }

private:
    QBoxLayout* m_layout;
    std::vector<ToneLabel*> m_labels;
};

} // namespace

DayCallout::DayCallout(QWidget* parent) : QWidget(parent)
{
    // Moves over the bubble go to the canvas beneath it, so eventFilter keeps getting them in
    // canvas coordinates.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DayCallout::setLines(std::vector<std::string> lines)
{
    m_lines = std::move(lines);
    // The bubble is in no layout and has to size itself; placeCallout reads its width right after
    // this call.
    resize(sizeHint());
    update();
}

QSize DayCallout::sizeHint() const
{
    double w = 0;
    double h = 0;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const QFontMetricsF metrics(topTenCalloutFont(i == 0));
        w = std::max(w, metrics.horizontalAdvance(toQString(m_lines[i])));
        h += metrics.height() + (i > 0 ? kTopTenCalloutSpacing : 0);
    }
    return QSize(int(std::ceil(w)) + 2 * kHorizontalPadding,
                 int(std::ceil(h)) + 2 * kVerticalPadding);
}

void DayCallout::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = appearanceOf(*this);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.fillPath(bubble, Palette::ink.resolve(appearance));
    painter.setPen(Palette::paper.resolve(appearance));
    double y = kVerticalPadding;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const QFont font = topTenCalloutFont(i == 0);
        ChartText::draw(painter, toQString(m_lines[i]), font, QPointF(kHorizontalPadding, y),
                        Qt::AlignLeft | Qt::AlignTop);
        y += QFontMetricsF(font).height() + kTopTenCalloutSpacing;
    }
}

// m_layout has to be initialised before m_canvas, which is built from it, so their order in the
// class matters. The callout is a child of the canvas, and its position is therefore in canvas
// coordinates.
TopTenDaysChart::TopTenDaysChart(const TopTenDays& days, std::int64_t span,
                                 const std::optional<std::string>& country, double drawn,
                                 QWidget* parent)
    : QWidget(parent), m_layout(days, span, country),
      m_canvas(new DailyCanvas(m_layout, drawn, this)), m_callout(new DayCallout(m_canvas))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_canvas->setMinimumHeight(kMinimumHeight);
    // Without tracking, moves would arrive only while a button is held, and hovering would show
    // nothing.
    m_canvas->setMouseTracking(true);
    m_canvas->installEventFilter(this);
    m_canvas->setAccessibleName(toQString(m_layout.summary));
    column->addWidget(m_canvas, 1);
    // An explicit hide keeps the callout from being shown along with its parent.
    m_callout->hide();

    QStringList lineTexts;
    if (m_layout.since) lineTexts.append(upperInLanguage(*m_layout.since));
    // The hatching is explained only when at least one column is a gap.
    const bool hatched = std::any_of(m_layout.columns.begin(), m_layout.columns.end(),
                                     [](const auto& c) { return c.gap; });
    if (hatched) lineTexts.append(upperInLanguage(Strings::OverviewScale::hatched()));
    const QString events =
        m_layout.events.empty() ? QString() : upperInLanguage(Strings::OverviewScale::events());
    if (!lineTexts.isEmpty() || !events.isEmpty()) {
        m_notes = new TopTenNotes(lineTexts.join(QStringLiteral(" · ")), events, this);
        column->addWidget(m_notes);
    }
}

DayCallout* TopTenDaysChart::callout() const
{
    // isHidden reflects the callout's own hide and show; isVisible would also be false whenever a
    // parent is not on screen.
    return m_callout->isHidden() ? nullptr : m_callout;
}

double TopTenDaysChart::drawn() const
{
    return m_canvas->progress();
}

std::optional<double> TopTenDaysChart::pointer() const
{
    return m_canvas->pointer();
}

QStringList TopTenDaysChart::notes() const
{
    QStringList texts;
    if (!m_notes) return texts;
    // The cast holds because the constructor puts nothing but a TopTenNotes in m_notes, whose
    // class is known only in this file.
    for (const auto* label : static_cast<TopTenNotes*>(m_notes)->labels())
        texts.append(label->text());
    return texts;
}

// Measures from the plot's left edge, not the canvas's: 100 points past kLeft in a plot 400 wide
// gives 0.25. Both ends, 0 and 1, still count as inside.
std::optional<double> TopTenDaysChart::pointerAt(const QPointF& position, const QSizeF& canvas)
{
    const double plotWidth = canvas.width() - DailyCanvas::kRight - DailyCanvas::kLeft;
    double fraction = position.x() - DailyCanvas::kLeft;
    // A plot one point wide or less is not scaled: only the first point's offsets count.
    if (plotWidth > 1) fraction /= plotWidth;
    if (fraction < 0 || fraction > 1) return std::nullopt;
    if (position.y() >= canvas.height() - kTopTenHoverFloor) return std::nullopt;
    return fraction;
}

bool TopTenDaysChart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_canvas) {
        switch (event->type()) {
        case QEvent::MouseMove:
            hover(
                pointerAt(static_cast<QMouseEvent*>(event)->position(), QSizeF(m_canvas->size())));
            break;
        case QEvent::Leave:
            hover(std::nullopt);
            break;
        case QEvent::Resize:
            // Columns are kept as fractions of the width, so the callout's place in pixels changes
            // with the canvas even when the mouse rests.
            placeCallout();
            break;
        default:
            break;
        }
    }
    // The filter only watches: events go on to the base class, and the canvas still gets them.
    return QWidget::eventFilter(watched, event);
}

void TopTenDaysChart::hover(std::optional<double> pointer)
{
    m_canvas->setPointer(pointer);
    placeCallout();
}

void TopTenDaysChart::placeCallout()
{
    const auto pointer = m_canvas->pointer();
    const auto column = pointer ? m_layout.column(*pointer) : std::nullopt;
    if (!column) {
        m_callout->hide();
        return;
    }
    // The lines come before the placing, as they set the callout width used below.
    m_callout->setLines(m_layout.reading(*column));
    const double width = m_canvas->width();
    // x0 and x1 are fractions of the plot's width: 0.5 and 0.6 in a plot 400 wide put the centre
    // 220 points right of kLeft.
    const double centre = (column->x0 + column->x1) * 0.5 *
                              std::max(1.0, width - DailyCanvas::kRight - DailyCanvas::kLeft) +
                          DailyCanvas::kLeft;
    const double calloutWidth = m_callout->width();
    // With a canvas 500 wide, a centre at 450 and a callout of 80, the right side would end at 462
    // + 80 = 542, so left becomes 450 - 12 - 80 = 358.
    double left = centre + kCalloutGap;
    // Past the right edge it flips to the other side of the day.
    if (left + calloutWidth > width) left = centre - kCalloutGap - calloutWidth;
    m_callout->move(int(std::lround(left)), int(DailyCanvas::kTop));
    m_callout->show();
    m_callout->raise();
}

void TopTenDaysChart::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events can come more than once; a finished chart or a draw-in still under way is left
    // alone.
    if (m_canvas->progress() >= 1 || m_drawIn) return;
    if (Motion::reduceMotion() || Motion::revealsAtOnce(*this)) {
        m_canvas->setProgress(1);
        return;
    }
    QEasingCurve curve;
    // setCustomType takes a plain function pointer, which can capture nothing, so the curve builds
    // its own spring from kDrawInResponse. The duration below must come from the same response to
    // match it.
    curve.setCustomType(&topTenDrawInSpring);
    const Motion::Spring spring{kDrawInResponse};
    // Starts from the progress reached so far rather than from 0: from 0.2, a t of 0.5 gives 0.6.
    const double from = m_canvas->progress();
    m_drawIn = Motion::animate(
        *this, {m_canvas}, 0, int(std::lround(spring.settleSeconds() * 1000)),
        [this, from](double t) { m_canvas->setProgress(from + (1 - from) * t); }, curve);
}

} // namespace tallisk
