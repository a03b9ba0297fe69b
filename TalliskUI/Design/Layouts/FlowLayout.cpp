/*
 * Wraps items into lines and sizes the layout to match. Both heightForWidth and setGeometry go
 * through arrangeWithin, which measures the shown items and hands plain sizes to the static
 * arrange, so the height a parent is told is worked out the same way as the final placing.
 * sizeHint takes that path with no width, while minimumSize looks at the items one by one.
 */
#include "Layouts/FlowLayout.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tallisk {

FlowLayout::FlowLayout(double spacing, std::optional<double> lineSpacing, QWidget* parent)
    : ItemListLayout(parent), m_spacing(spacing), m_lineSpacing(lineSpacing)
{
}

FlowLayout::Arrangement FlowLayout::arrange(std::span<const QSizeF> sizes,
                                            std::optional<double> width, double spacing,
                                            double lineSpacing, bool topAligned)
{
    const double limit = width.value_or(std::numeric_limits<double>::infinity());
    Arrangement result;
    result.frames.reserve(sizes.size());
    // First pass: which line each item goes on, and how tall each line is.
    std::vector<std::size_t> lineOf;
    std::vector<double> lineHeights;
    double x = 0;
    double right = 0;
    for (const QSizeF& size : sizes) {
        // The first item opens the first line, and `x > 0` lets an item wider than the limit stay
        // on a fresh line instead of leaving an empty one. With limit 100, spacing 10 and widths
        // 40, 50 and 30, the second ends exactly at 100 and stays; the third would end at 140 and
        // wraps.
        if (lineHeights.empty() || (x > 0 && x + size.width() > limit)) {
            lineHeights.push_back(0);
            x = 0;
        }
        lineOf.push_back(lineHeights.size() - 1);
        lineHeights.back() = std::max(lineHeights.back(), size.height());
        // Taken before the spacing is added, so the widest line's right edge carries no trailing
        // gap.
        right = std::max(right, x + size.width());
        x += size.width() + spacing;
    }
    // Second pass: each item on its line, centred or at its top.
    std::vector<double> lineTops;
    double y = 0;
    for (const double height : lineHeights) {
        lineTops.push_back(y);
        y += height + lineSpacing;
    }
    x = 0;
    std::size_t line = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // x restarts where the first pass broke the line, so both passes reach the same positions.
        if (lineOf[i] != line || i == 0) x = 0;
        line = lineOf[i];
        const QSizeF size = sizes[i];
        const double top =
            lineTops[line] + (topAligned ? 0 : (lineHeights[line] - size.height()) / 2);
        result.frames.emplace_back(QPointF(x, top), size);
        x += size.width() + spacing;
    }
    // y has one lineSpacing too many after the last line: heights 20 and 30 with spacing 8 leave y
    // at 66, and the layout is 58 tall.
    const double height = lineHeights.empty() ? 0 : y - lineSpacing;
    // An infinite width is treated like a missing one, since it could not be returned as a size.
    result.size = QSizeF(width && std::isfinite(*width) ? *width : right, height);
    return result;
}

std::vector<QLayoutItem*> FlowLayout::shownItems() const
{
    std::vector<QLayoutItem*> shown;
    std::copy_if(items().begin(), items().end(), std::back_inserter(shown),
                 [](const QLayoutItem* item) { return !item->isEmpty(); });
    return shown;
}

FlowLayout::Arrangement FlowLayout::arrangeWithin(std::optional<double> width) const
{
    std::vector<QSizeF> sizes;
    for (const QLayoutItem* item : shownItems()) {
        QSizeF size = item->sizeHint();
        // An item that wraps within a narrower width (a flow of its own) takes the whole line
        // and the height it then needs, rather than running past the edge.
        if (width && size.width() > *width && item->hasHeightForWidth()) {
            // The item's own minimum wins over a narrower line, so it may still pass the edge.
            const int line =
                std::max(static_cast<int>(std::floor(*width)), item->minimumSize().width());
            size = QSizeF(line, item->heightForWidth(line));
        }
        sizes.push_back(size);
    }
    return arrange(sizes, width, m_spacing, lineSpacing(), m_topAligned);
}

int FlowLayout::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const double inner = width - margins.left() - margins.right();
    // Rounded up so that a fractional line height does not lose its last pixel.
    return static_cast<int>(std::ceil(arrangeWithin(inner).size.height())) + margins.top() +
           margins.bottom();
}

QSize FlowLayout::sizeHint() const
{
    const QSizeF line = arrangeWithin(std::nullopt).size;
    const QMargins margins = contentsMargins();
    return QSize(static_cast<int>(std::ceil(line.width())),
                 static_cast<int>(std::ceil(line.height()))) +
           QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::minimumSize() const
{
    // One item at a time must fit; the lines the width calls for come from heightForWidth, so a
    // minimum of every item stacked would make the parent needlessly tall.
    QSize largest;
    for (const QLayoutItem* item : shownItems())
        largest =
            largest.expandedTo(item->hasHeightForWidth() ? item->minimumSize() : item->sizeHint());
    const QMargins margins = contentsMargins();
    return largest + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QRect inner = rect.marginsRemoved(contentsMargins());
    // Frames are matched to items by index, which holds because arrangeWithin walks the same
    // shownItems list in the same order.
    const std::vector<QLayoutItem*> items = shownItems();
    const Arrangement arrangement = arrangeWithin(inner.width());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const QRectF frame = arrangement.frames[i].translated(inner.topLeft());
        items[i]->setGeometry(QRect(QPoint(static_cast<int>(std::lround(frame.x())),
                                           static_cast<int>(std::floor(frame.y()))),
                                    frame.size().toSize()));
    }
}

} // namespace tallisk
