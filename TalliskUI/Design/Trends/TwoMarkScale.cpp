/*
 * Places a value and an optional reference on a range, and slides them when they change. setMarks
 * stores the new numbers in m_values and starts an animation that rewrites the same fields step by
 * step, asking for a repaint each time. paintEvent hands the current m_values to the static paint,
 * which works from its arguments alone and returns the boxes of the figures it drew. Ticks and
 * marks go through position, so they share one mapping.
 */
#include "Trends/TwoMarkScale.h"

#include "Figures/Hatching.h"
#include "Motion/Motion.h"
#include "Theme/Typeface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace tallisk {

namespace {

constexpr double kScaleTextSize = 11;

// The box sits at the origin with one line's height; callers move it into place.
QRectF scaleTextBox(const QString& text, const QFont& font, double maxWidth)
{
    const QFontMetricsF metrics(font);
    const double w = std::min(metrics.horizontalAdvance(text), maxWidth);
    return QRectF(0, 0, w, metrics.height());
}

} // namespace

QString TwoMarkScale::figure(double v)
{
    // std::round takes halves away from zero: 49.5 gives 50 and -0.5 gives -1.
    return QString::number(static_cast<long long>(std::round(v)));
}

TwoMarkScale::TwoMarkScale(Values values, const QString& accessibility, QWidget* parent)
    : QWidget(parent), m_values(std::move(values))
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(accessibility);
}

QSize TwoMarkScale::sizeHint() const
{
    return QSize(200, kHeight);
}

// The ends map to 1 and width - 1, so a mark 2 wide centred there stays inside. On 0 to 100 with
// width 200, 25 gives 1 + 0.25 * 198 = 50.5. An empty or reversed range gives 1 instead of
// dividing by zero.
double TwoMarkScale::position(double v, double lower, double upper, double width)
{
    const double span = upper - lower;
    const double f = span > 0 ? std::clamp((v - lower) / span, 0.0, 1.0) : 0.0;
    return 1 + f * (width - 2);
}

void TwoMarkScale::setMarks(std::optional<double> value, std::optional<double> reference)
{
    // Stopped before the fields are read, so a new slide starts where the marks stand now. A slide
    // stopped midway does not emit finished, so its old targets are not written back.
    if (m_slide) m_slide->stop();
    const double lower = m_values.lower;
    const double fromValue = m_values.value.value_or(lower);
    const double fromReference = m_values.reference.value_or(lower);
    // Stored before the slide starts, because each step moves only the fields that hold a number.
    m_values.value = value;
    m_values.reference = reference;
    // With both gone there is nothing to slide. If only the value goes, the slide still runs for
    // the reference.
    if (Motion::reduceMotion() || (!value && !reference)) {
        update();
        return;
    }
    const double toValue = value.value_or(lower);
    const double toReference = reference.value_or(lower);
    m_slide = Motion::animate(
        *this, 0, Motion::springMilliseconds(),
        [this, fromValue, fromReference, toValue, toReference](double t) {
            // Absent fields stay absent while the present ones move.
            if (m_values.value) m_values.value = fromValue + (toValue - fromValue) * t;
            // From 20 to 60, t = 0.25 gives 30.
            if (m_values.reference)
                m_values.reference = fromReference + (toReference - fromReference) * t;
            update();
        },
        Motion::springCurve());
    // The spring stops a hair short of its target: the marks land on the numbers themselves.
    connect(m_slide, &QAbstractAnimation::finished, this, [this, value, reference] {
        m_values.value = value;
        m_values.reference = reference;
        update();
    });
}

TwoMarkScale::Drawn TwoMarkScale::paint(QPainter& painter, double width, const Values& values,
                                        Appearance appearance)
{
    Drawn drawn;
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont small = Typeface::system(kScaleTextSize);
    const auto at = [&](double v) { return position(v, values.lower, values.upper, width); };

    // Without a value the reference and the range's ends are left out too, and every box in the
    // result stays empty.
    if (!values.value) {
        const QRectF band(0, 33, width, 8);
        // The clip cuts the hatch lines to the rounded band; restore lifts it again before the
        // ruler and the text are drawn.
        painter.save();
        QPainterPath clip;
        clip.addRoundedRect(band, 2, 2);
        painter.setClipPath(clip);
        painter.setPen(QPen(Palette::hatch.resolve(appearance), 1.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(hatchPath(band, 5));
        painter.restore();
        painter.fillRect(QRectF(0, kRulerY, width, 1), Palette::hatch.resolve(appearance));
        if (values.absent) {
            painter.setPen(Palette::graphite.resolve(appearance));
            painter.setFont(small);
            // Measures the wrapped text first, so that the drawing box below takes the height the
            // lines need rather than the 30 used for measuring.
            const QRectF bounds = painter.boundingRect(
                QRectF(0, 46, width, 30), Qt::AlignLeft | Qt::TextWordWrap, *values.absent);
            painter.drawText(QRectF(0, 46, width, bounds.height()),
                             Qt::AlignLeft | Qt::TextWordWrap, *values.absent);
        }
        return drawn;
    }

    const QColor ink = Palette::ink.resolve(appearance);
    const QColor graphite = Palette::graphite.resolve(appearance);
    painter.fillRect(QRectF(0, kRulerY, width, 1), ink);
    // A range of zero width would give a step of 0, and the loop would never pass the upper end.
    if (values.upper > values.lower) {
        // Quarter steps: 0 to 100 puts ticks at 0, 25, 50, 75 and 100.
        const double step = (values.upper - values.lower) * 0.25;
        for (int k = 0;; ++k) {
            const double t = std::fma(double(k), step, values.lower);
            if (t > values.upper) break;
            painter.fillRect(QRectF(at(t) - 0.5, kRulerY, 1, 5), ink);
        }
    }

    std::optional<QRectF> captionBox;
    if (values.reference) {
        const double x = at(*values.reference);
        painter.fillRect(QRectF(x - 0.75, 30, 1.5, 10), graphite);
        if (values.referenceText) {
            const QRectF box = scaleTextBox(*values.referenceText, small, width);
            // Centred under its mark, then pushed back inside the width. With width 200, a box 60
            // wide and x = 190, centring gives 160 but the limit is 140, so it starts at 140.
            const double left =
                std::min(std::max(0.0, width - box.width()), std::max(0.0, x - box.width() / 2));
            captionBox = QRectF(left, 47, box.width(), box.height());
            painter.setPen(graphite);
            painter.setFont(small);
            painter.drawText(*captionBox, Qt::AlignLeft | Qt::AlignTop, *values.referenceText);
            drawn.caption = captionBox;
        }
    }

    const QFont endFont = Typeface::numeral(11);
    for (const bool upperEnd : {false, true}) {
        const QString text = figure(upperEnd ? values.upper : values.lower);
        const QRectF box = scaleTextBox(text, endFont, 60);
        const QRectF placed(upperEnd ? width - box.width() : 0, 47, box.width(), box.height());
        // An end figure gives way to the caption when they come closer than 4 points. A caption
        // starting at 20 reaches back to 16 and drops a lower figure that is 18 wide; its box then
        // stays empty in the result.
        if (captionBox && captionBox->adjusted(-4, 0, 4, 0).intersects(placed)) continue;
        painter.setPen(graphite);
        painter.setFont(endFont);
        painter.drawText(placed, Qt::AlignLeft | Qt::AlignTop, text);
        (upperEnd ? drawn.upperFigure : drawn.lowerFigure) = placed;
    }

    const double x = at(*values.value);
    const QColor signal = Palette::signal.resolve(appearance);
    // Drawn after the ruler and the reference, so it lies on top where they meet.
    painter.fillRect(QRectF(x - 1, 18, 2, 23), signal);
    const QFont figureFont = Typeface::numeral(15);
    const QString valueText = figure(*values.value);
    const QRectF box = scaleTextBox(valueText, figureFont, 80);
    const double left =
        std::min(std::max(0.0, width - box.width()), std::max(0.0, x - box.width() / 2));
    painter.setPen(signal);
    painter.setFont(figureFont);
    // The box ends at 16, two points above the top of the mark at 18.
    drawn.valueFigure = QRectF(left, 16 - box.height(), box.width(), box.height());
    painter.drawText(*drawn.valueFigure, Qt::AlignLeft | Qt::AlignTop, valueText);
    return drawn;
}

void TwoMarkScale::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, width(), m_values, appearanceOf(*this));
}

} // namespace tallisk
