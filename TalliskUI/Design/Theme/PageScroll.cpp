/*
 * Places a page's content straight into the column or inside a new scroll area, which then owns it
 * and has the application's focus filter started.
 */
#include "Theme/PageScroll.h"

#include "Theme/FocusInView.h"

#include <QBoxLayout>
#include <QScrollArea>
#include <QWidget>

namespace tallisk {

QScrollArea* placePage(QBoxLayout& column, QWidget* content, bool scrolls,
                       Qt::ScrollBarPolicy vertical)
{
    if (!scrolls) {
        column.addWidget(content, 0, Qt::AlignTop);
        column.addStretch(1);
        return nullptr;
    }
    auto* scroll = new QScrollArea(column.parentWidget());
    FocusInView::follow(*scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content is resized with the viewport; with no horizontal bar, a content of fixed width
    // could be cut off.
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(vertical);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    column.addWidget(scroll);
    return scroll;
}

} // namespace tallisk
