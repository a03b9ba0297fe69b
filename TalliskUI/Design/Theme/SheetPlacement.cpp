/*
 * Sizes and centres a dialog from a size callback and its window's content rectangle. apply()
 * makes a placement parented to the dialog, whose event filters on the dialog and its window then
 * call refit(). Since refit() asks the callback afresh, what the callback captures must live as
 * long as the dialog.
 */
#include "Theme/SheetPlacement.h"

#include <QDialog>
#include <QEvent>
#include <QMainWindow>

#include <algorithm>

namespace tallisk {

SheetPlacement::SheetPlacement(QDialog& sheet, std::function<QSize()> natural)
    : QObject(&sheet), m_sheet(sheet), m_natural(std::move(natural))
{
    sheet.installEventFilter(this);
    if (QWidget* parent = sheet.parentWidget()) {
        m_window = parent->window();
        m_window->installEventFilter(this);
    }
}

SheetPlacement& SheetPlacement::apply(QDialog& sheet, std::function<QSize()> natural)
{
    auto* placement = new SheetPlacement(sheet, std::move(natural));
    placement->refit();
    return *placement;
}

QRect SheetPlacement::frame(QSize natural, const QRect& content)
{
    // A content side shorter than both margins leaves a room of 0 rather than a negative size.
    const QSize room(std::max(0, content.width() - 2 * kMargin),
                     std::max(0, content.height() - 2 * kMargin));
    // Over a 1000 × 600 content at the origin, a natural 500 × 700 becomes 500 × 568, placed at
    // (250, 16).
    const QSize size = natural.boundedTo(room);
    return {content.x() + (content.width() - size.width()) / 2,
            content.y() + (content.height() - size.height()) / 2, size.width(), size.height()};
}

QRect SheetPlacement::contentArea(const QWidget& window)
{
    const QWidget* content = &window;
    // The menu bar and the toolbar are the window's own: a sheet stands below them.
    if (const auto* main = qobject_cast<const QMainWindow*>(&window); main && main->centralWidget())
        content = main->centralWidget();
    return {content->mapToGlobal(QPoint(0, 0)), content->size()};
}

void SheetPlacement::refit()
{
    const QSize natural = m_natural();
    // A sheet without a parent has nothing to be centred on: it gets its size and keeps its
    // position.
    if (m_window == nullptr) {
        m_sheet.setFixedSize(natural);
        return;
    }
    const QRect placed = frame(natural, contentArea(*m_window));
    m_sheet.setFixedSize(placed.size());
    // A window of its own is placed in global coordinates, by its inside rather than its frame;
    // one inside the window, in its parent's.
    if (m_sheet.isWindow())
        m_sheet.setGeometry(placed);
    else
        m_sheet.move(m_sheet.parentWidget()->mapFromGlobal(placed.topLeft()));
}

bool SheetPlacement::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    // refit() itself moves and resizes the sheet, so of the sheet's own events just Show is acted
    // on; otherwise the call would set itself off again.
    if ((watched == &m_sheet && type == QEvent::Show) ||
        (watched == m_window && (type == QEvent::Resize || type == QEvent::Move))) {
        refit();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tallisk
