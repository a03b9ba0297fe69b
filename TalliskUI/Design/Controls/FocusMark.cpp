#include "Controls/FocusMark.h"

#include "Controls/CharterField.h"
#include "Theme/Palette.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>

namespace tallisk {

namespace {

// The ring, drawn within its own rectangle, which stands `kOutset` points outside the control's.
class Ring final : public QWidget {
public:
    explicit Ring(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor ink = resolve(Palette::ink, *this);
        ink.setAlphaF(float(FocusMark::kInkOpacity));
        const double half = FocusMark::kWidth / 2;
        const QRectF edge = QRectF(rect()).adjusted(half, half, -half, -half);
        // Round like the control: a pill stays a pill, a box keeps a box's corners.
        const double radius = std::min(edge.height() / 2, 8.0 + FocusMark::kOutset);
        QPainterPath path;
        path.addRoundedRect(edge, radius, radius);
        painter.strokePath(path, QPen(ink, FocusMark::kWidth));
    }
};

// The widget a focused one is marked by: a frameless field's box, else the widget itself.
QWidget* markTarget(QWidget& focused)
{
    if (auto* field = qobject_cast<QLineEdit*>(&focused); field && !field->hasFrame()) {
        QWidget* box = field->parentWidget();
        // The box holds the field and its glyphs, no more than a little wider than the field.
        if (box && box->layout() && box->height() <= field->height() + 16) return box;
    }
    return &focused;
}

// The property that marks a control showing its focus itself.
constexpr const char* kOwnFocus = "talliskOwnFocus";
// The property that holds the ring's further room around a control.
constexpr const char* kRingRoom = "talliskFocusRoom";

} // namespace

FocusMark& FocusMark::follow(QWidget& root)
{
    return *new FocusMark(root);
}

void FocusMark::leaveToItself(QWidget& control)
{
    control.setProperty(kOwnFocus, true);
}

void FocusMark::giveRoom(QWidget& control, QMargins room)
{
    control.setProperty(kRingRoom, QVariant::fromValue(room));
}

QWidget* FocusMark::makeRing(QWidget& host)
{
    return new Ring(&host);
}

QMargins FocusMark::roomOf(const QWidget& control)
{
    const QVariant room = control.property(kRingRoom);
    return room.canConvert<QMargins>() ? room.value<QMargins>() : QMargins();
}

FocusMark::FocusMark(QWidget& root) : QObject(&root), m_root(root)
{
    // Only the focus event says how the focus came: the application's filter sees every one.
    qApp->installEventFilter(this);
}

QWidget* FocusMark::marked() const
{
    return m_ring && m_ring->isVisible() ? m_target.data() : nullptr;
}

QWidget* FocusMark::ring() const
{
    return m_ring && m_ring->isVisible() ? m_ring.data() : nullptr;
}

void FocusMark::focusMoved(QWidget& now, Qt::FocusReason reason)
{
    // A widget the user cannot focus (a page holding the focus while it rebuilds) is no control.
    if (!m_root.isAncestorOf(&now) || dynamic_cast<CharterField*>(&now) ||
        now.property(kOwnFocus).toBool() || now.focusPolicy() == Qt::NoFocus) {
        clear();
        return;
    }
    // A field shows where the typing goes. Any other control shows the ring only while the user
    // works with the keys: Qt hands a window that just opened its first control as if by Tab, so
    // the reason alone cannot tell, and a click, or a window that opened, leaves a button unmarked.
    const bool field = qobject_cast<QLineEdit*>(&now) != nullptr;
    if (!field && (reason == Qt::MouseFocusReason || !m_keysLast)) {
        clear();
        return;
    }
    mark(markTarget(now));
}

void FocusMark::mark(QWidget* target)
{
    m_target = target;
    // The ring hangs from the nearest ancestor with room for it all around the control, so no
    // edge clips it; inside a scrolling page it stays on the page, and scrolls and clips with it.
    QWidget* host = target->parentWidget();
    while (host != nullptr && host != &m_root) {
        if (host->rect().contains(ringRect(*host))) break;
        const auto* area = host->parentWidget()
                               ? qobject_cast<QAbstractScrollArea*>(host->parentWidget())
                               : nullptr;
        if (area != nullptr && area->viewport() == host) break;
        host = host->parentWidget();
    }
    if (host == nullptr) {
        clear();
        return;
    }
    if (!m_ring) m_ring = new Ring(host);
    if (m_ring->parentWidget() != host) m_ring->setParent(host);
    place();
}

QRect FocusMark::ringRect(const QWidget& host) const
{
    const QRect control(m_target->mapTo(&host, QPoint(0, 0)), m_target->size());
    return control.adjusted(-kOutset, -kOutset, kOutset, kOutset) + roomOf(*m_target);
}

void FocusMark::place()
{
    if (!m_target || !m_ring) return;
    if (!m_target->isVisible()) {
        m_ring->hide();
        return;
    }
    m_ring->setGeometry(ringRect(*m_ring->parentWidget()));
    m_ring->show();
    m_ring->raise();
    m_ring->update();
}

void FocusMark::clear()
{
    m_target = nullptr;
    if (m_ring) m_ring->hide();
}

bool FocusMark::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        m_keysLast = true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
        m_keysLast = false;
        break;
    default:
        break;
    }
    if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
        focusMoved(*static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event)->reason());
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusOut && m_target && watched->isWidgetType() &&
        (watched == m_target || m_target->isAncestorOf(static_cast<QWidget*>(watched)))) {
        clear();
        return QObject::eventFilter(watched, event);
    }
    const auto type = event->type();
    const bool moves = type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show ||
                       type == QEvent::Hide || type == QEvent::ParentChange;
    if (!moves || !m_target || !m_ring || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    // The control, or a widget between it and the ring's host: a scroll or a new layout moves it.
    const bool between =
        widget == m_target || (widget->isAncestorOf(m_target) && m_ring->parentWidget() != widget &&
                               m_ring->parentWidget()->isAncestorOf(widget));
    if (!between) return QObject::eventFilter(watched, event);
    if (type == QEvent::ParentChange)
        mark(m_target);
    else
        place();
    return QObject::eventFilter(watched, event);
}

} // namespace tallisk
