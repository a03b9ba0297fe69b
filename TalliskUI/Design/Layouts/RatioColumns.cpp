/*
 * Turns ratios into column widths and the widths into frames. heightsAt measures the shown items
 * at columnWidths, and frames places them at those same widths, so heightForWidth and setGeometry
 * agree on the result. The switch from three columns to two is decided in threeBecomeTwo, which
 * both the widths and the frames consult.
 */
#include "Layouts/RatioColumns.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace tallisk {

RatioColumns::RatioColumns(std::vector<double> ratios, double spacing, double twoColumnsBelow,
                           QWidget* parent)
    : ItemListLayout(parent), m_ratios(std::move(ratios)), m_spacing(spacing),
      m_twoColumnsBelow(twoColumnsBelow)
{
}

// With a width of 310, a gap of 10 and ratios 2 and 1, the free 300 is split into 200 and 100.
// Ratios 0.5 and 0.3 are divided by 1 instead of 0.8, giving 150 and 90 and leaving 60 empty.
std::vector<double> RatioColumns::shares(const std::vector<double>& ratios, double spacing,
                                         double width, int count)
{
    if (count <= 0) return {};
    std::vector<double> taken(static_cast<std::size_t>(count), 1.0);
    for (std::size_t i = 0; i < taken.size() && i < ratios.size(); ++i)
        taken[i] = ratios[i];
    const double free = std::max(0.0, width - spacing * (count - 1));
    double sum = 0;
    for (const double ratio : taken)
        sum += ratio;
    std::vector<double> out;
    out.reserve(taken.size());
    for (const double ratio : taken)
        out.push_back(ratio * free / std::max(sum, 1.0));
    return out;
}

std::vector<double> RatioColumns::widths(double width, int count) const
{
    return shares(m_ratios, m_spacing, width, count);
}

// Exactly three columns fold, and a width equal to the threshold still keeps them side by side.
bool RatioColumns::threeBecomeTwo(double width, std::size_t count) const
{
    return count == 3 && width < m_twoColumnsBelow;
}

std::vector<double> RatioColumns::columnWidths(double width, int count) const
{
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // number.
    if (threeBecomeTwo(width, static_cast<std::size_t>(std::max(count, 0)))) {
        const auto two = widths(width, 2);
        return {two[0], two[1], two[0]};
    }
    return widths(width, count);
}

std::vector<QRectF> RatioColumns::frames(double width, const std::vector<double>& heights) const
{
    const auto columns = columnWidths(width, static_cast<int>(heights.size()));
    if (threeBecomeTwo(width, heights.size())) {
        // The third frame follows the first column's height alone, however tall the second is.
        return {QRectF(0, 0, columns[0], heights[0]),
                QRectF(columns[0] + m_spacing, 0, columns[1], heights[1]),
                QRectF(0, heights[0] + m_spacing, columns[0], heights[2])};
    }
    std::vector<QRectF> frames;
    double x = 0;
    for (std::size_t i = 0; i < heights.size(); ++i) {
        frames.emplace_back(x, 0, columns[i], heights[i]);
        x += columns[i] + m_spacing;
    }
    return frames;
}

double RatioColumns::height(double width, const std::vector<double>& heights) const
{
    // Either column may reach lowest when folded: heights 100, 400 and 50 with a gap of 20 put the
    // third's bottom at 170, but the result is 400.
    double bottom = 0;
    for (const QRectF& frame : frames(width, heights))
        bottom = std::max(bottom, frame.bottom());
    return bottom;
}

// Ratios go by position among the shown items, so hiding the first column hands its ratio to the
// next one. Hiding one of three also ends the folding.
std::vector<QLayoutItem*> RatioColumns::shownItems() const
{
    std::vector<QLayoutItem*> shown;
    std::copy_if(items().begin(), items().end(), std::back_inserter(shown),
                 [](const QLayoutItem* item) { return !item->isEmpty(); });
    return shown;
}

std::vector<double> RatioColumns::heightsAt(const std::vector<QLayoutItem*>& items,
                                            double width) const
{
    const auto columns = columnWidths(width, static_cast<int>(items.size()));
    std::vector<double> heights;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const QLayoutItem* item = items[i];
        // Floored like the width in setGeometry, so wrapped content gets the height it was
        // measured for.
        const int column = static_cast<int>(std::floor(columns[i]));
        heights.push_back(item->hasHeightForWidth() ? item->heightForWidth(column)
                                                    : item->sizeHint().height());
    }
    return heights;
}

int RatioColumns::heightForWidth(int width) const
{
    const auto items = shownItems();
    return static_cast<int>(std::ceil(height(width, heightsAt(items, width))));
}

QSize RatioColumns::sizeHint() const
{
    return {static_cast<int>(kOpenWidth), heightForWidth(static_cast<int>(kOpenWidth))};
}

void RatioColumns::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const auto items = shownItems();
    const auto placed = frames(rect.width(), heightsAt(items, rect.width()));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const QRectF frame = placed[i].translated(rect.topLeft());
        // The width the column was measured at, so its height is the one it gets.
        items[i]->setGeometry(QRect(static_cast<int>(std::lround(frame.left())),
                                    static_cast<int>(std::lround(frame.top())),
                                    static_cast<int>(std::floor(frame.width())),
                                    static_cast<int>(std::ceil(frame.height()))));
    }
}

} // namespace tallisk
