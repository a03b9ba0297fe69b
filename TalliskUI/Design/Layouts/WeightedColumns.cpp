/*
 * Sets columns side by side and gives each the full height of the layout. Widths come from
 * RatioColumns::shares, used by both heightForWidth and setGeometry, and the tallest item at its
 * width decides the height. The class keeps and deletes its own item list.
 */
#include "Layouts/WeightedColumns.h"

#include "Layouts/RatioColumns.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tallisk {

WeightedColumns::WeightedColumns(std::vector<double> weights, double spacing, QWidget* parent)
    : QLayout(parent), m_weights(std::move(weights)), m_spacing(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

WeightedColumns::~WeightedColumns()
{
    for (QLayoutItem* item : m_items)
        delete item;
}

std::vector<double> WeightedColumns::widths(double width, int count) const
{
    return RatioColumns::shares(m_weights, m_spacing, width, count);
}

void WeightedColumns::addItem(QLayoutItem* item)
{
    m_items.push_back(item);
}

int WeightedColumns::count() const
{
    return static_cast<int>(m_items.size());
}

QLayoutItem* WeightedColumns::itemAt(int index) const
{
    if (index < 0 || index >= count()) return nullptr;
    return m_items[static_cast<std::size_t>(index)];
}

// The caller owns the returned item, which the destructor will no longer delete.
QLayoutItem* WeightedColumns::takeAt(int index)
{
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* item = m_items[static_cast<std::size_t>(index)];
    m_items.erase(m_items.begin() + index);
    return item;
}

int WeightedColumns::heightForWidth(int width) const
{
    const auto columns = widths(width, count());
    int height = 0;
    // Items are not filtered by visibility, so a hidden one still holds its column.
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const QLayoutItem* item = m_items[i];
        const int column = static_cast<int>(std::floor(columns[i]));
        height = std::max(height, item->hasHeightForWidth() ? item->heightForWidth(column)
                                                            : item->sizeHint().height());
    }
    return height;
}

QSize WeightedColumns::sizeHint() const
{
    return {kOpenWidth, heightForWidth(kOpenWidth)};
}

QSize WeightedColumns::minimumSize() const
{
    // Narrow columns are still columns: the width asks for nothing, the height for the tallest
    // column at the open width.
    return {0, 0};
}

void WeightedColumns::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const auto columns = widths(rect.width(), count());
    double x = rect.left();
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        // Both edges are rounded from the running position, not the width by itself, so errors do
        // not add up. Three equal columns in 100 without gaps run 0 to 33, 33 to 67 and 67 to 100.
        const int left = static_cast<int>(std::lround(x));
        const int right = static_cast<int>(std::lround(x + columns[i]));
        m_items[i]->setGeometry(QRect(left, rect.top(), right - left, rect.height()));
        x += columns[i] + m_spacing;
    }
}

} // namespace tallisk
