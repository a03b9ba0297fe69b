/*
 * Keeps the item list behind the QLayout interface. Adding or taking an item invalidates the
 * layout, so cached sizes are worked out again.
 */
#include "Layouts/ItemListLayout.h"

namespace tallisk {

ItemListLayout::ItemListLayout(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

ItemListLayout::~ItemListLayout()
{
    // Deleting a QWidgetItem leaves its widget alone.
    for (QLayoutItem* item : m_items)
        delete item;
}

void ItemListLayout::addItem(QLayoutItem* item)
{
    m_items.push_back(item);
    invalidate();
}

int ItemListLayout::count() const
{
    return static_cast<int>(m_items.size());
}

QLayoutItem* ItemListLayout::itemAt(int index) const
{
    if (index < 0 || index >= count()) return nullptr;
    return m_items[static_cast<std::size_t>(index)];
}

// Ownership passes to the caller; an index out of range gives null.
QLayoutItem* ItemListLayout::takeAt(int index)
{
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* item = m_items[static_cast<std::size_t>(index)];
    m_items.erase(m_items.begin() + index);
    invalidate();
    return item;
}

} // namespace tallisk
