#include "Controls/InkButton.h"

#include "Motion/Motion.h"
#include "Theme/Palette.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/PointingHand.h"
#include "Working/Working.h"

#include <QEnterEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVariantAnimation>

namespace tallisk {

InkButton::InkButton(const QString& text, bool compact, QWidget* parent)
    : QAbstractButton(parent), m_compact(compact)
{
    setText(text);
    setFont(Typeface::system(compact ? 12 : 13, QFont::DemiBold));
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    if (compact) {
        row->setContentsMargins(12, 4, 12, 4);
    } else {
        row->setContentsMargins(16, 7, 16, 7);
    }
    row->setSpacing(0);
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    setLabel(label);
    m_ease = new QVariantAnimation(this);
    m_ease->setDuration(Motion::kFeedbackMilliseconds);
    m_ease->setEasingCurve(Motion::easeOut());
    connect(m_ease, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_drawnFill = value.toDouble();
        update();
    });
    connect(this, &QAbstractButton::pressed, this, &InkButton::settle);
    connect(this, &QAbstractButton::released, this, &InkButton::settle);
    PointingHand::apply(*this, isEnabled());
}

void InkButton::setLabel(QWidget* label)
{
    delete m_label;
    m_label = label;
    if (label != nullptr) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout()->addWidget(label);
        layout()->setAlignment(label, Qt::AlignCenter);
        // Reparenting hides a widget until its new parent shows it: a button pictured before it
        // is ever shown still draws its label.
        label->show();
        recolourLabel();
    }
    updateGeometry();
}

double InkButton::fill() const
{
    if (!isEnabled() && !isWorking(*this)) return kDisabledOpacity;
    if (isDown()) return kPressedOpacity;
    if (m_hovering && isEnabled()) return kHoveredOpacity;
    return 1;
}

QSize InkButton::sizeHint() const
{
    return layout()->sizeHint();
}

void InkButton::paintEvent(QPaintEvent*)
{
    // The working mark can change on an ancestor without telling the button: read it afresh.
    if (m_ease->state() != QAbstractAnimation::Running) m_drawnFill = fill();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor ink = resolve(Palette::ink, *this);
    ink.setAlphaF(float(m_drawnFill));
    painter.setBrush(ink);
    painter.drawRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
}

void InkButton::enterEvent(QEnterEvent* event)
{
    setHovering(true);
    QAbstractButton::enterEvent(event);
}

void InkButton::leaveEvent(QEvent* event)
{
    setHovering(false);
    QAbstractButton::leaveEvent(event);
}

void InkButton::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::EnabledChange:
        PointingHand::apply(*this, isEnabled());
        settle();
        break;
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
        recolourLabel();
        break;
    default:
        break;
    }
    QAbstractButton::changeEvent(event);
}

void InkButton::setHovering(bool hovering)
{
    if (hovering == m_hovering) return;
    m_hovering = hovering;
    const double target = fill();
    m_ease->stop();
    if (Motion::reduceMotion() || target == m_drawnFill) {
        m_drawnFill = target;
        update();
        return;
    }
    m_ease->setStartValue(m_drawnFill);
    m_ease->setEndValue(target);
    m_ease->start();
}

// Pressing, releasing and enabling show at once: only hover eases.
void InkButton::settle()
{
    m_ease->stop();
    m_drawnFill = fill();
    update();
}

void InkButton::recolourLabel()
{
    if (m_label == nullptr) return;
    const QColor paper = resolve(Palette::paper, *this);
    if (m_label->palette().color(QPalette::Disabled, QPalette::WindowText) != paper)
        setForeground(*m_label, paper);
}

} // namespace tallisk
