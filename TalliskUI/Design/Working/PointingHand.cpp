#include "Working/PointingHand.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>

namespace tallisk {

namespace {

class EnabledFollower final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange) {
            auto* widget = static_cast<QWidget*>(watched);
            PointingHand::apply(*widget, widget->isEnabled());
        }
        return false;
    }
};

} // namespace

namespace PointingHand {

void apply(QWidget& widget, bool active)
{
    if (active) {
        widget.setCursor(Qt::PointingHandCursor);
    } else {
        widget.unsetCursor();
    }
}

void followEnabled(QWidget& widget)
{
    widget.installEventFilter(new EnabledFollower(&widget));
    apply(widget, widget.isEnabled());
}

} // namespace PointingHand

PlainHandButton::PlainHandButton(QWidget* parent) : QAbstractButton(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The effect stays off until a press: an idle button draws straight, without a layer.
    m_dim = new QGraphicsOpacityEffect(this);
    m_dim->setOpacity(kPressedOpacity);
    m_dim->setEnabled(false);
    setGraphicsEffect(m_dim);
    connect(this, &QAbstractButton::pressed, this, [this] { m_dim->setEnabled(true); });
    connect(this, &QAbstractButton::released, this, [this] { m_dim->setEnabled(false); });
    PointingHand::apply(*this, isEnabled());
}

void PlainHandButton::setLabel(QWidget* label)
{
    // lifetime: a button's label takes no event of its own (transparent for the mouse, never
    // focused), so no handler can be running inside it.
    delete m_label;
    m_label = label;
    if (label != nullptr) {
        // Clicks land on the button, not on the label's own widgets.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout()->addWidget(label);
    }
    updateGeometry();
}

double PlainHandButton::labelOpacity() const
{
    return m_dim->isEnabled() ? m_dim->opacity() : 1.0;
}

void PlainHandButton::paintEvent(QPaintEvent*) {}

void PlainHandButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) PointingHand::apply(*this, isEnabled());
    QAbstractButton::changeEvent(event);
}

HandButton::HandButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    PointingHand::apply(*this, isEnabled());
}

void HandButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) PointingHand::apply(*this, isEnabled());
    QPushButton::changeEvent(event);
}

} // namespace tallisk
