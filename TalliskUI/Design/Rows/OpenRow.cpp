/*
 * Lets one eased hover level drive both the wash behind the row and the chevron's opacity. Enter,
 * leave and enabled-change events switch the target through setHovering, and the switch's callback
 * asks for a repaint as the level moves. paintEvent then reads wash() and chevronOpacity(), so
 * neither value is stored. The layout holds the content first and the optional chevron last.
 */
#include "Rows/OpenRow.h"

#include "Glyphs/PhIcon.h"
#include "Motion/Motion.h"
#include "Theme/Discard.h"
#include "Theme/Palette.h"
#include "Working/PointingHand.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace tallisk {

OpenRow::OpenRow(bool chevron, QWidget* parent)
    : QAbstractButton(parent), m_hover(new EasedSwitch(*this, Motion::kFeedbackMilliseconds,
                                                       Motion::easeOut(), [this] { update(); }))
{
    setAttribute(Qt::WA_Hover);
    // A button keeps its one-line width and height: the row instead takes the width it is given
    // and the height its content needs there (a title that wraps onto more lines).
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kHorizontalPadding, kVerticalPadding, kHorizontalPadding,
                            kVerticalPadding);
    row->setSpacing(12);
    if (chevron) {
        m_chevron = new PhIcon(Ph::caretRight, 12, PhWeight::bold, this);
        m_chevron->setTone(Palette::graphite);
        row->addWidget(m_chevron, 0, Qt::AlignVCenter);
    }
    connect(this, &QAbstractButton::pressed, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::released, this, qOverload<>(&QWidget::update));
    PointingHand::apply(*this, isEnabled());
}

void OpenRow::setContent(QWidget* content)
{
    discard(m_content);
    m_content = content;
    if (content != nullptr) {
        // Clicks and hover over the content must reach the row itself, which is the button.
        content->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Index 0 keeps the content ahead of the chevron, and stretch 1 gives it the spare width.
        static_cast<QHBoxLayout*>(layout())->insertWidget(0, content, 1);
        content->show();
    }
    updateGeometry();
}

double OpenRow::wash() const
{
    // Pressing replaces the hover wash at once, without easing or adding to it.
    if (isDown()) return kPressedWash;
    return kHoverWash * m_hover->level();
}

double OpenRow::chevronOpacity() const
{
    // At level 0.5 this gives 0.55 + 0.45 × 0.5 = 0.775; at level 1 it is fully opaque.
    return kRestingChevron + (1 - kRestingChevron) * m_hover->level();
}

void OpenRow::paintEvent(QPaintEvent*)
{
    const double opacity = wash();
    // Set before the early return, so the chevron still reaches its resting opacity once the wash
    // is gone.
    if (m_chevron != nullptr) m_chevron->setOpacity(chevronOpacity());
    if (opacity <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor ink = resolve(Palette::ink, *this);
    ink.setAlphaF(float(opacity));
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.fillPath(shape, ink);
}

void OpenRow::enterEvent(QEnterEvent* event)
{
    setHovering(isEnabled());
    QAbstractButton::enterEvent(event);
}

void OpenRow::leaveEvent(QEvent* event)
{
    setHovering(false);
    QAbstractButton::leaveEvent(event);
}

void OpenRow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        PointingHand::apply(*this, isEnabled());
        // Disabling can happen under a resting pointer, with no leave event to end the hover.
        if (!isEnabled()) setHovering(false);
    }
    QAbstractButton::changeEvent(event);
}

void OpenRow::setHovering(bool hovering)
{
    m_hover->set(hovering);
}

} // namespace tallisk
