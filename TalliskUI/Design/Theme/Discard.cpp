/*
 * Removes widgets from view immediately but leaves their deletion to the event loop.
 */
#include "Theme/Discard.h"

#include <QLayout>
#include <QWidget>

namespace tallisk {

void discard(QWidget* widget)
{
    if (widget == nullptr) return;
    // A widget without a parent or a layout is still hidden and deleted.
    if (QWidget* parent = widget->parentWidget(); parent && parent->layout())
        parent->layout()->removeWidget(widget);
    widget->hide();
    widget->deleteLater();
}

void discardAll(QLayout& layout)
{
    while (QLayoutItem* item = layout.takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            // A nested layout is its own item, so it is emptied first, then deleted below.
            discardAll(*inner);
        }
        delete item;
    }
}

} // namespace tallisk
