#include "Theme/FocusInView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMetaObject>
#include <QEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace tallisk {

namespace {

// The property that marks a widget bringing its own focus into view.
constexpr const char* kOwnView = "talliskOwnFocusView";

// Where the bar must stand for the span from `first` to `last` (in the content's coordinates),
// with `margin` on either side, to show in a view `room` long now at `value`. A span that shows
// already with `kShownRoom` around it leaves the bar where it is.
int shownAt(int value, int room, int first, int last, int margin)
{
    const int least = FocusInView::kShownRoom;
    if (first - least >= value && last + least <= value + room) return value;
    first -= margin;
    last += margin;
    if (last - first > room || first < value) return first;
    if (last > value + room) return last - room;
    return value;
}

// Whether `rect` of `widget` shows now in every scroll area that holds it, with `kShownRoom` above
// and below it.
bool shownNow(const QWidget& widget, QRect rect)
{
    const int least = FocusInView::kShownRoom;
    const QWidget* inner = &widget;
    for (const QWidget* holder = widget.parentWidget(); holder != nullptr;
         holder = holder->parentWidget()) {
        const auto* area = qobject_cast<const QScrollArea*>(holder);
        if (area == nullptr || area->widget() == nullptr || !area->widget()->isAncestorOf(inner))
            continue;
        const QWidget& view = *area->viewport();
        const QRect placed(inner->mapTo(&view, rect.topLeft()), rect.size());
        if (placed.top() - least < 0 || placed.bottom() + 1 + least > view.height() ||
            placed.left() < 0 || placed.right() + 1 > view.width())
            return false;
        rect = QRect(view.mapTo(area, placed.topLeft()), placed.size());
        inner = area;
    }
    return true;
}

class Follower final : public QObject {
public:
    explicit Follower(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            switch (static_cast<QFocusEvent*>(event)->reason()) {
            case Qt::MouseFocusReason:
            case Qt::PopupFocusReason:
            case Qt::ActiveWindowFocusReason:
            case Qt::MenuBarFocusReason:
                break;
            default: {
                auto* widget = static_cast<QWidget*>(watched);
                if (widget->property(kOwnView).toBool()) break;
                FocusInView::bringIntoView(*widget, widget->rect());
                // A control that just came (a composer opening under a review) may move again as
                // what it set going lays the page out anew: once that has run, it is brought into
                // view again where it then stands.
                QMetaObject::invokeMethod(
                    this,
                    [widget = QPointer<QWidget>(widget)] {
                        if (widget && widget->hasFocus())
                            FocusInView::bringIntoView(*widget, widget->rect());
                    },
                    Qt::QueuedConnection);
                break;
            }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void FocusInView::follow(QScrollArea&)
{
    static QPointer<Follower> follower;
    if (follower) return;
    follower = new Follower(qApp);
    qApp->installEventFilter(follower);
}

void FocusInView::leaveToItself(QWidget& widget)
{
    widget.setProperty(kOwnView, true);
}

void FocusInView::bringIntoView(QWidget& widget, QRect rect)
{
    // A control that shows already leaves the page alone, and no layout is run under the event
    // that moved the focus: a page whose height is still settling would be clamped to a passing
    // height and stay scrolled where the user did not put it.
    if (shownNow(widget, rect)) return;
    // The layouts waiting to run put the control where it will stand, and make the page as tall
    // as it will be: they run first.
    for (int round = 0; round < 4; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QRect wanted = rect;
    QWidget* inner = &widget;
    for (QWidget* holder = widget.parentWidget(); holder != nullptr;
         holder = holder->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(holder);
        if (area == nullptr || area->widget() == nullptr || !area->widget()->isAncestorOf(inner))
            continue;
        QWidget& content = *area->widget();
        const QRect placed(inner->mapTo(&content, wanted.topLeft()), wanted.size());
        QScrollBar& down = *area->verticalScrollBar();
        QScrollBar& across = *area->horizontalScrollBar();
        const QSize room = area->viewport()->size();
        down.setValue(
            shownAt(down.value(), room.height(), placed.top(), placed.bottom() + 1, kMargin));
        across.setValue(
            shownAt(across.value(), room.width(), placed.left(), placed.right() + 1, kMargin));
        // An area inside another is brought into view in its turn, where the part now shows.
        const QRect shown(content.mapTo(area, placed.topLeft()), placed.size());
        wanted = shown.intersected(area->rect());
        inner = area;
    }
}

} // namespace tallisk
