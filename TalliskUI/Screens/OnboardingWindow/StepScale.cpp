/*
 * Draws the row of onboarding stops and eases it from one step to the next. Each stop has three
 * levels from 0 to 1, held in Looks; setCurrent stores a start and a target set, the animation
 * moves m_progress, and drawn blends the two for painting. Geometry does not ease: label widths
 * follow m_current, so positions jump to the target layout at once while colours, checks and
 * connector ink catch up.
 */
#include "OnboardingWindow/StepScale.h"

#include "Glyphs/Ph.h"
#include "Motion/Motion.h"
#include "OnboardingWindow/OnboardingMotion.h"
#include "Strings/Onboarding.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>

namespace tallisk {

namespace {

constexpr double kScaleCheckSize = 11;
constexpr double kScaleNumberSize = 11.5;

std::size_t scaleIndex(OnboardingStep step)
{
    // Step numbers count from 1 and array places from 0. The result indexes the six-place arrays
    // of Looks, so a seventh step would need those enlarged.
    return static_cast<std::size_t>(number(step) - 1);
}

QColor scaleMix(const QColor& from, const QColor& to, double level)
{
    const auto mix = [level](float a, float b) { return a + (b - a) * static_cast<float>(level); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}

QFont scaleLabelFont(bool current)
{
    return Typeface::system(StepScale::kLabelSize, current ? QFont::DemiBold : QFont::Normal);
}

QString scaleName(OnboardingStep step)
{
    return toQString(Strings::Onboarding::scaleTitle(step));
}

} // namespace

StepScale::Looks StepScale::Looks::of(OnboardingStep current)
{
    Looks looks;
    for (const auto step : kOnboardingSteps) {
        const auto i = scaleIndex(step);
        looks.current[i] = step == current ? 1 : 0;
        // Reached includes the current step and passed does not. On the third step, reached is 1
        // for the first three stops and passed for the first two.
        looks.reached[i] = number(current) >= number(step) ? 1 : 0;
        looks.passed[i] = number(step) < number(current) ? 1 : 0;
    }
    return looks;
}

// m_to copies m_from, which relies on m_from being declared before it. With both equal, the first
// paint shows the step at rest.
StepScale::StepScale(OnboardingStep current, QWidget* parent)
    : QWidget(parent), m_current(current), m_from(Looks::of(current)), m_to(m_from)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kHeight);
    setAccessibleName(toQString(
        Strings::Onboarding::stepOf(number(current), std::int64_t(kOnboardingSteps.size())) + ": " +
        std::string(Strings::Onboarding::title(current))));
}

void StepScale::setCurrent(OnboardingStep step)
{
    if (step == m_current) return;
    // This has to be read before m_to changes. A move interrupted halfway then starts from the
    // levels on screen, such as 0.5, and not from either end.
    m_from = drawn();
    m_current = step;
    m_to = Looks::of(step);
    setAccessibleName(
        toQString(Strings::Onboarding::stepOf(number(step), std::int64_t(kOnboardingSteps.size())) +
                  ": " + std::string(Strings::Onboarding::title(step))));
    // A move still running would keep writing m_progress alongside the new one.
    if (m_move) m_move->stop();
    if (Motion::reduceMotion()) {
        m_progress = 1;
        update();
        return;
    }
    m_move = Motion::animate(
        *this, 0, OnboardingMotion::kPageMilliseconds,
        [this](double progress) {
            m_progress = progress;
            update();
        },
        OnboardingMotion::pageCurve());
}

bool StepScale::isMoving() const
{
    return m_move != nullptr && m_move->state() == QAbstractAnimation::Running;
}

StepScale::Looks StepScale::drawn() const
{
    Looks looks;
    const auto mix = [this](double from, double to) { return from + (to - from) * m_progress; };
    for (std::size_t i = 0; i < looks.current.size(); ++i) {
        looks.current[i] = mix(m_from.current[i], m_to.current[i]);
        looks.reached[i] = mix(m_from.reached[i], m_to.reached[i]);
        looks.passed[i] = mix(m_from.passed[i], m_to.passed[i]);
    }
    return looks;
}

double StepScale::connectorInk(OnboardingStep step) const
{
    return drawn().reached[scaleIndex(step)];
}

double StepScale::labelWidth(OnboardingStep step) const
{
    // Rounded up so that the text fits its rectangle. The current step is measured in its heavier
    // font, the same one paintEvent uses.
    return std::ceil(
        QFontMetricsF(scaleLabelFont(step == m_current)).horizontalAdvance(scaleName(step)));
}

double StepScale::totalWidth() const
{
    double width = 0;
    for (const auto step : kOnboardingSteps) {
        // Only the first stop lacks a connector and only the last lacks trailing space, which
        // makes 382 for six stops before their labels. leftOf walks the same sums, so a change to
        // one has to be made in both.
        if (step != OnboardingStep::welcome) width += kConnectorWidth + kSpacing;
        width += kDisc + kDiscToLabel + labelWidth(step);
        if (step != OnboardingStep::measure) width += kSpacing;
    }
    return width;
}

double StepScale::leftOf(OnboardingStep step) const
{
    // Rounding starts the row on a whole pixel: 700 wide with a row of 621 gives 39.5, so 40. In a
    // widget narrower than the row this is negative and the row runs over both edges.
    double x = std::round((width() - totalWidth()) / 2);
    for (const auto each : kOnboardingSteps) {
        if (each != OnboardingStep::welcome) x += kConnectorWidth + kSpacing;
        if (each == step) return x;
        x += kDisc + kDiscToLabel + labelWidth(each) + kSpacing;
    }
    return x;
}

QRectF StepScale::discRect(OnboardingStep step) const
{
    // The rule line takes the bottom point: the stops centre on the rest.
    const double middle = (kHeight - 1) / 2.0;
    // The middle is 25.5, so a disc spans 15.5 to 35.5.
    return {leftOf(step), middle - kDisc / 2, kDisc, kDisc};
}

QRectF StepScale::connectorRect(OnboardingStep step) const
{
    if (step == OnboardingStep::welcome) return {};
    const double middle = (kHeight - 1) / 2.0;
    return {leftOf(step) - kSpacing - kConnectorWidth, middle - kConnectorHeight / 2,
            kConnectorWidth, kConnectorHeight};
}

QRectF StepScale::labelRect(OnboardingStep step) const
{
    const QRectF disc = discRect(step);
    const QFontMetricsF metrics(scaleLabelFont(step == m_current));
    return {disc.right() + kDiscToLabel, (kHeight - 1 - metrics.height()) / 2, labelWidth(step),
            metrics.height()};
}

QSize StepScale::sizeHint() const
{
    return {static_cast<int>(std::ceil(totalWidth())), kHeight};
}

QSize StepScale::minimumSizeHint() const
{
    // No least width, so the scale does not keep its window from narrowing.
    return {0, kHeight};
}

void StepScale::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = resolve(Palette::ink, *this);
    const QColor paper = resolve(Palette::paper, *this);
    const QColor rule = resolve(Palette::rule, *this);
    const QColor graphite = resolve(Palette::graphite, *this);
    const Looks looks = drawn();

    for (const auto step : kOnboardingSteps) {
        const auto i = scaleIndex(step);
        if (step != OnboardingStep::welcome) {
            const QRectF connector = connectorRect(step);
            const double radius = kConnectorHeight / 2;
            QPainterPath track;
            track.addRoundedRect(connector, radius, radius);
            painter.fillPath(track, rule);
            // The ink keeps the track's left edge and grows rightwards: a level of 0.5 inks 14 of
            // the 28 points.
            if (looks.reached[i] > 0) {
                QRectF inked = connector;
                inked.setWidth(connector.width() * looks.reached[i]);
                QPainterPath fill;
                fill.addRoundedRect(inked, radius, radius);
                painter.fillPath(fill, ink);
            }
        }

        const QRectF disc = discRect(step);
        painter.setPen(Qt::NoPen);
        painter.setBrush(scaleMix(paper, ink, looks.current[i]));
        painter.drawEllipse(disc);
        // Stroked inside the circle: the pen runs half its width in from the edge.
        const double inset = kRingWidth / 2;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(scaleMix(rule, ink, looks.reached[i]), kRingWidth));
        painter.drawEllipse(disc.adjusted(inset, inset, -inset, -inset));

        // Check and number cross-fade in the same disc: at a passed level of 0.3 the check has
        // opacity 0.3 and the number 0.7. The save and restore keep that opacity off the label
        // drawn next.
        if (looks.passed[i] > 0) {
            painter.save();
            painter.setOpacity(looks.passed[i]);
            painter.setPen(ink);
            Glyphs::draw(painter, Ph::check,
                         disc.center() - QPointF(kScaleCheckSize / 2, kScaleCheckSize / 2),
                         kScaleCheckSize, PhWeight::bold);
            painter.restore();
        }
        if (looks.passed[i] < 1) {
            painter.save();
            painter.setOpacity(1 - looks.passed[i]);
            // The number turns to paper as the disc behind it fills with ink, so it stays
            // readable.
            painter.setPen(scaleMix(graphite, paper, looks.current[i]));
            painter.setFont(Typeface::numeral(kScaleNumberSize));
            painter.drawText(disc, Qt::AlignCenter, QString::number(number(step)));
            painter.restore();
        }

        painter.setPen(scaleMix(graphite, ink, looks.current[i]));
        painter.setFont(scaleLabelFont(step == m_current));
        painter.drawText(labelRect(step), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         scaleName(step));
    }
    // Smoothing is turned off so that the one-point rule keeps hard edges.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRectF(0, height() - 1, width(), 1), rule);
}

} // namespace tallisk
