/*
 * Paints the span control by hand, without child widgets, and handles its clicks. m_span says
 * which segment is selected, and m_pill is the rectangle the pill is painted at. A click and a
 * setSpan that changes the span both go through moveTo, which updates the two together and slides
 * the pill; only a click goes on to call m_chosen. Painting, hit testing and the size hint all
 * take their geometry from segment(), so they agree.
 */
#include "Trends/SpanSwitch.h"

#include "Motion/Motion.h"
#include "Strings/OverviewScale.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"
#include "Trends/ChartText.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>

namespace tallisk {

namespace {

constexpr double kSpanTextSize = 12;
constexpr double kSpanShadowOpacity = 0.08;

QFont spanFont(bool selected)
{
    return Typeface::system(kSpanTextSize, selected ? QFont::DemiBold : QFont::Medium);
}

QString spanText(std::int64_t span)
{
    return toQString(Strings::OverviewScale::days(span));
}

double segmentWidth(std::int64_t span)
{
    // The semibold width, so that a segment keeps its size whichever is selected.
    return std::ceil(ChartText::width(spanText(span), spanFont(true))) +
           2 * SpanSwitch::kSegmentPadding;
}

} // namespace

SpanSwitch::SpanSwitch(std::int64_t span, std::function<void(std::int64_t)> chosen, QWidget* parent)
    : QWidget(parent), m_span(span), m_chosen(std::move(chosen))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMouseTracking(true);
    setAccessibleName(toQString(Strings::OverviewScale::span()));
    // Set directly rather than through moveTo, so the pill stands in place from the first paint
    // without a slide.
    if (const auto index = selected()) m_pill = segment(*index);
}

// Adds up the widths and gaps of the segments before this one: if the first is 40 wide, the second
// starts at 3 + 40 + 2 = 45. The index must be below kSpans.size(), as it is not checked.
QRectF SpanSwitch::segment(std::size_t index) const
{
    double x = kPadding;
    for (std::size_t i = 0; i < index; ++i)
        x += segmentWidth(kSpans[i]) + kSpacing;
    return QRectF(x, kPadding, segmentWidth(kSpans[index]), kSegmentHeight);
}

std::optional<QRectF> SpanSwitch::pill() const
{
    return m_pill;
}

QSize SpanSwitch::sizeHint() const
{
    const QRectF last = segment(kSpans.size() - 1);
    return QSize(int(std::ceil(last.right())) + kPadding, kSegmentHeight + 2 * kPadding);
}

std::optional<std::size_t> SpanSwitch::selected() const
{
    for (std::size_t i = 0; i < kSpans.size(); ++i) {
        if (kSpans[i] == m_span) return i;
    }
    return std::nullopt;
}

void SpanSwitch::setSpan(std::int64_t span)
{
    // After a click m_span already holds the new value, so an owner that answers m_chosen by
    // calling setSpan returns here and the slide is not started again.
    if (span == m_span) return;
    moveTo(span);
}

void SpanSwitch::moveTo(std::int64_t span)
{
    m_span = span;
    // A running slide writes m_pill at each step, so it must end before the next one starts from
    // wherever the pill stands now.
    if (m_slide) m_slide->stop();
    const auto index = selected();
    if (!index) {
        m_pill.reset();
    } else if (!m_pill || Motion::reduceMotion()) {
        m_pill = segment(*index);
    } else {
        const QRectF from = *m_pill;
        const QRectF to = segment(*index);
        m_slide = Motion::animate(
            *this, 0, Motion::springMilliseconds(),
            [this, from, to](double t) {
                // Only x and width move, as all segments share y and height. From x 3 to x 45, a t
                // of 0.5 puts the pill at 24.
                m_pill = QRectF(from.x() + (to.x() - from.x()) * t, to.y(),
                                from.width() + (to.width() - from.width()) * t, to.height());
                update();
            },
            Motion::springCurve());
        // The spring stops a hair short of its target: the pill lands on the segment itself.
        connect(m_slide, &QAbstractAnimation::finished, this, [this, to] {
            m_pill = to;
            update();
        });
    }
    update();
}

void SpanSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = appearanceOf(*this);
    QColor track = Palette::rule.resolve(appearance);
    track.setAlphaF(float(kTrackOpacity));
    QPainterPath back;
    back.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.fillPath(back, track);
    if (m_pill) {
        QPainterPath shadow;
        // The shadow lies one point lower and half a point larger on each side, and is filled
        // before the pill so that only its rim shows.
        shadow.addRoundedRect(m_pill->translated(0, 1).adjusted(-0.5, -0.5, 0.5, 0.5), kPillRadius,
                              kPillRadius);
        painter.fillPath(shadow, QColor::fromRgbF(0, 0, 0, float(kSpanShadowOpacity)));
        QPainterPath pill;
        pill.addRoundedRect(*m_pill, kPillRadius, kPillRadius);
        painter.fillPath(pill, Palette::surface.resolve(appearance));
    }
    for (std::size_t i = 0; i < kSpans.size(); ++i) {
        const bool on = kSpans[i] == m_span;
        painter.setPen((on ? Palette::ink : Palette::graphite).resolve(appearance));
        ChartText::draw(painter, spanText(kSpans[i]), spanFont(on), segment(i).center(),
                        Qt::AlignHCenter | Qt::AlignVCenter);
    }
}

void SpanSwitch::mouseMoveEvent(QMouseEvent* event)
{
    bool over = false;
    for (std::size_t i = 0; i < kSpans.size(); ++i)
        over = over || segment(i).contains(event->position());
    setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void SpanSwitch::mouseReleaseEvent(QMouseEvent* event)
{
    for (std::size_t i = 0; i < kSpans.size(); ++i) {
        // The selected segment is skipped, so clicking it does nothing, as does a click on the
        // padding or the gap.
        if (!segment(i).contains(event->position()) || kSpans[i] == m_span) continue;
        // The switch moves before the callback runs, so span() already gives the new value there.
        moveTo(kSpans[i]);
        if (m_chosen) m_chosen(kSpans[i]);
        return;
    }
}

} // namespace tallisk
