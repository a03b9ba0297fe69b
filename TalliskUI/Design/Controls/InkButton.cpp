#include "Controls/InkButton.h"

#include "Theme/Palette.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/Working.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tallisk {

InkButton::InkButton(const QString& text, bool compact, QWidget* parent)
    : ButtonBase(parent), m_compact(compact)
{
    setText(text);
    setFont(Typeface::system(compact ? 12 : 13, QFont::DemiBold));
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
}

void InkButton::setLabel(QWidget* label)
{
    // lifetime: a button's label takes no event of its own (transparent for the mouse, never
    // focused), so no handler can be running inside it.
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
    return fillAt(hovering() ? 1 : 0);
}

// Pressing, releasing and enabling show at once: only hover eases.
double InkButton::drawnFill() const
{
    return fillAt(hoverLevel());
}

double InkButton::fillAt(double hover) const
{
    if (!isEnabled() && !isWorking(*this)) return kDisabledOpacity;
    if (isDown()) return kPressedOpacity;
    if (!isEnabled()) return 1;
    return 1 + (kHoveredOpacity - 1) * hover;
}

QSize InkButton::sizeHint() const
{
    return layout()->sizeHint();
}

void InkButton::paintEvent(QPaintEvent*)
{
    // The working mark can change on an ancestor without telling the button: read afresh.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor ink = resolve(Palette::ink, *this);
    ink.setAlphaF(float(drawnFill()));
    painter.setBrush(ink);
    painter.drawRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
}

void InkButton::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
        recolourLabel();
        break;
    default:
        break;
    }
    ButtonBase::changeEvent(event);
}

void InkButton::recolourLabel()
{
    if (m_label == nullptr) return;
    const QColor paper = resolve(Palette::paper, *this);
    if (m_label->palette().color(QPalette::Disabled, QPalette::WindowText) != paper)
        setForeground(*m_label, paper);
}

} // namespace tallisk
