/*
 * Draws and runs a three-part switch whose pill slides under the chosen glyph. The widget paints
 * the track and the pill itself, while three child buttons on top paint the glyphs and take the
 * clicks. A click goes through setChoice, which updates the checks and starts the slide, and then
 * to the callback; a call to setChoice from outside does the same without the callback. The
 * animation does nothing but move m_pillX and ask for a repaint, so painting depends on that one
 * value and not on whether a slide is running.
 */
#include "Switches/AppearanceSwitch.h"

#include "Glyphs/Ph.h"
#include "Motion/Motion.h"
#include "Strings/Settings.h"
#include "Strings/Sidebar.h"
#include "Switches/SwitchPill.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Working/PointingHand.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace tallisk {

namespace {

constexpr double kGlyphSize = 14;

Ph glyphOf(AppearanceChoice choice)
{
    switch (choice) {
    case AppearanceChoice::system:
        return Ph::circleHalf;
    case AppearanceChoice::light:
        return Ph::sun;
    case AppearanceChoice::dark:
        return Ph::moon;
    }
    // Reached only by a value that is none of the three enumerators.
    return Ph::circleHalf;
}

QString labelOf(AppearanceChoice choice)
{
    switch (choice) {
    case AppearanceChoice::system:
        return toQString(Strings::Settings::appearanceSystem());
    case AppearanceChoice::light:
        return toQString(Strings::Settings::appearanceLight());
    case AppearanceChoice::dark:
        return toQString(Strings::Settings::appearanceDark());
    }
    return {};
}

// The enumerator's number serves both as the slot in m_segments and as the place in the row, so
// the values must stay within 0 to 2.
std::size_t indexOf(AppearanceChoice choice)
{
    return static_cast<std::size_t>(choice);
}

// One choice: its glyph, filled in ink when chosen, else in graphite; dims to 70 % while pressed.
class Segment final : public QAbstractButton {
public:
    Segment(AppearanceChoice choice, QWidget* parent) : QAbstractButton(parent), m_choice(choice)
    {
        setCheckable(true);
        // Exclusivity is kept by setChoice, which sets the check of all three segments itself.
        setAutoExclusive(false);
        setFixedSize(AppearanceSwitch::kSegmentWidth, AppearanceSwitch::kSegmentHeight);
        setToolTip(plainToolTip(labelOf(choice)));
        setAccessibleName(labelOf(choice));
        PointingHand::followEnabled(*this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(isDown() ? 0.7 : 1);
        const bool chosen = isChecked();
        painter.setPen(resolve(chosen ? Palette::ink : Palette::graphite, *this));
        // Centres the glyph: in a segment of 30 by 22 it starts at (8, 4).
        const QPointF origin((width() - kGlyphSize) / 2, (height() - kGlyphSize) / 2);
        Glyphs::draw(painter, glyphOf(m_choice), origin, kGlyphSize,
                     chosen ? PhWeight::fill : PhWeight::regular);
    }

    // A click only chooses: it never unchecks the chosen segment.
    void nextCheckState() override {}

private:
    AppearanceChoice m_choice;
};

QEasingCurve slideCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The curve starts at (0, 0) implicitly and has to end at (1, 1) for the slide to arrive
    // exactly at its target.
    curve.addCubicBezierSegment(QPointF(0.77, 0), QPointF(0.175, 1), QPointF(1, 1));
    return curve;
}

} // namespace

AppearanceSwitch::AppearanceSwitch(AppearanceChoice choice, QWidget* parent)
    : QWidget(parent), m_choice(choice), m_pillX(segmentX(choice)),
      m_slide(new QVariantAnimation(this))
{
    setFixedSize(sizeHint());
    setAccessibleName(toQString(Strings::Sidebar::appearance()));
    for (const AppearanceChoice each : kAllAppearanceChoices) {
        auto* segment = new Segment(each, this);
        // The left edges come out at 3, 33 and 63 points.
        segment->move(static_cast<int>(segmentX(each)), kPadding);
        segment->setChecked(each == choice);
        // The switch shows the new choice before the callback runs, so a callback that reads
        // choice() gets the new value. Clicking the segment already chosen calls it too.
        connect(segment, &QAbstractButton::clicked, this, [this, each] {
            setChoice(each);
            if (m_onChoose) m_onChoose(each);
        });
        m_segments[indexOf(each)] = segment;
    }
    m_slide->setDuration(kSlideMilliseconds);
    m_slide->setEasingCurve(slideCurve());
    // Each animation step lands here; m_pillX thus holds the pill's present place even in the
    // middle of a slide.
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_pillX = value.toDouble();
        update();
    });
}

void AppearanceSwitch::setOnChoose(std::function<void(AppearanceChoice)> onChoose)
{
    m_onChoose = std::move(onChoose);
}

// Does not call m_onChoose, so the owner can set the choice from its callback without causing a
// loop.
void AppearanceSwitch::setChoice(AppearanceChoice choice)
{
    m_choice = choice;
    for (const AppearanceChoice each : kAllAppearanceChoices)
        m_segments[indexOf(each)]->setChecked(each == choice);
    const double target = segmentX(choice);
    // Stopped first, so that an older slide cannot go on writing m_pillX.
    m_slide->stop();
    if (Motion::reduceMotion() || target == m_pillX) {
        m_pillX = target;
        update();
        return;
    }
    // Starts from where the pill is now. If a slide from 3 to 63 is interrupted at 40 by the
    // middle choice, the pill turns back from 40 to 33 without a jump.
    m_slide->setStartValue(m_pillX);
    m_slide->setEndValue(target);
    m_slide->start();
}

QAbstractButton& AppearanceSwitch::segment(AppearanceChoice choice) const
{
    return *m_segments[indexOf(choice)];
}

QSize AppearanceSwitch::sizeHint() const
{
    // Gives 2 * 3 + 3 * 30 = 96 by 2 * 3 + 22 = 28.
    return {2 * kPadding + 3 * kSegmentWidth, 2 * kPadding + kSegmentHeight};
}

double AppearanceSwitch::segmentX(AppearanceChoice choice)
{
    return kPadding + kSegmentWidth * static_cast<double>(indexOf(choice));
}

void AppearanceSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    QPainterPath track;
    // A radius of half the height makes the ends full half circles.
    track.addRoundedRect(frame, frame.height() / 2, frame.height() / 2);
    QColor tint = resolve(Palette::rule, *this);
    // Replaces the colour's own alpha instead of multiplying it.
    tint.setAlphaF(0.55f);
    painter.fillPath(track, tint);

    // Drawn by the parent, so it lies beneath the glyphs of the child buttons.
    const QRectF pill(m_pillX, kPadding, kSegmentWidth, kSegmentHeight);
    paintSwitchPill(painter, *this, pill, 0.04, 0.07);
}

} // namespace tallisk
