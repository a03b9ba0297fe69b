/*
 * A button that paints only a wash and leaves its content to a label widget in its layout. Hover
 * events and the pressed and released signals set two eased switches, and their levels are the
 * state from which washOpacity and scaleNow work out the look. Both switches repaint the button as
 * they move; the press switch also passes the scale to a graphics effect, which shrinks the wash
 * and the label as one picture.
 */
#include "Instruments/SegmentButton.h"

#include "Motion/EasedSwitch.h"
#include "Motion/Motion.h"
#include "Theme/Palette.h"
#include "Working/PointingHand.h"

#include <QEvent>
#include <QGraphicsEffect>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace tallisk {

namespace {

// The press settles like a stiff spring (response 0.2 s), without overshoot.
int pressMilliseconds()
{
    return static_cast<int>(std::lround(Motion::Spring{0.2}.settleSeconds() * 1000));
}

} // namespace

// Draws the button, wash and label together, scaled about its centre.
class SegmentButton::PressScale final : public QGraphicsEffect {
public:
    explicit PressScale(QObject* parent) : QGraphicsEffect(parent) {}

    void setScale(double scale)
    {
        if (scale == m_scale) return;
        m_scale = scale;
        update();
    }
    double scale() const { return m_scale; }

protected:
    // Moving the origin to the centre before scaling, and back after it, keeps the centre in
    // place. A button 200 points wide at 0.97 draws 194 wide, 3 points in from each side. At scale
    // 1 the source is drawn without any transform.
    void draw(QPainter* painter) override
    {
        if (m_scale == 1) {
            drawSource(painter);
            return;
        }
        const QRectF bounds = boundingRect();
        painter->save();
        painter->translate(bounds.center());
        painter->scale(m_scale, m_scale);
        painter->translate(-bounds.center());
        drawSource(painter);
        painter->restore();
    }

private:
    double m_scale = 1;
};

SegmentButton::SegmentButton(QWidget* parent) : QAbstractButton(parent)
{
    m_scale = new PressScale(this);
    // The widget takes ownership of the effect; the press callback below writes to it on each
    // step.
    setGraphicsEffect(m_scale);
    m_hover = new EasedSwitch(*this, Motion::kFeedbackMilliseconds, Motion::easeOut(),
                              [this] { update(); });
    m_press = new EasedSwitch(*this, pressMilliseconds(), Motion::springCurve(), [this] {
        m_scale->setScale(scaleNow());
        update();
    });
    connect(this, &QAbstractButton::pressed, this, [this] { m_press->set(true); });
    connect(this, &QAbstractButton::released, this, [this] { m_press->set(false); });
    setAttribute(Qt::WA_Hover);
    PointingHand::apply(*this, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

// Deletes the present label before taking the new one, so the argument must not be the label
// already set. Null leaves the button empty, with an invalid size hint.
void SegmentButton::setLabel(QWidget* label)
{
    // lifetime: a button's label takes no event of its own (transparent for the mouse, never
    // focused), so no handler can be running inside it.
    delete m_label;
    m_label = label;
    if (!label) return;
    label->setParent(this);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout()->addWidget(label);
    updateGeometry();
}

// Blends from the hover wash to the pressed wash by the press level. With the pointer over the
// button, a press level of 0, 0.5 and 1 gives 0.04, 0.06 and 0.08, so the two never add up to more
// than the pressed wash.
double SegmentButton::washOpacity() const
{
    const double pressed = m_press->level();
    return pressed * kPressedOpacity + (1 - pressed) * m_hover->level() * kHoverOpacity;
}

double SegmentButton::scaleNow() const
{
    return 1 - (1 - kPressedScale) * m_press->level();
}

QSize SegmentButton::sizeHint() const
{
    return m_label ? m_label->sizeHint() : QSize();
}

QSize SegmentButton::minimumSizeHint() const
{
    return m_label ? m_label->minimumSizeHint() : QSize();
}

void SegmentButton::paintEvent(QPaintEvent*)
{
    const double opacity = washOpacity();
    if (opacity <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor wash = resolve(Palette::ink, *this);
    wash.setAlphaF(float(opacity));
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.fillPath(shape, wash);
}

// Only moves the hover switch; each event still goes on to the base class, which handles clicks,
// keys and focus.
bool SegmentButton::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::Enter:
        m_hover->set(true);
        break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
        m_hover->set(false);
        break;
    default:
        break;
    }
    return QAbstractButton::event(event);
}

} // namespace tallisk
