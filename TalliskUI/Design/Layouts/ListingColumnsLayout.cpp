/*
 * Places two listings, their dividers and the reasons from one calculation, arrange, which takes
 * item heights through a callback. heightForWidth runs it without a bounding height to learn the
 * natural height; setGeometry runs it again with the real height and rounds the frames to pixels.
 */
#include "Layouts/ListingColumnsLayout.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tallisk {

ListingColumnsLayout::ListingColumnsLayout(double why, double gap, double breakpoint,
                                           QWidget* parent)
    : ItemListLayout(parent), m_why(why), m_gap(gap), m_breakpoint(breakpoint)
{
}

// With a width of 1000, reasons of 200 and a gap of 16, each wide column gets (1000 - 200 - 64 -
// 2) / 2 = 367. The second then starts at 400 and the reasons at 800, ending exactly at 1000.
double ListingColumnsLayout::columnWidth(double width) const
{
    // Two columns, four gaps, two dividers and the reasons fill a wide page; two columns, two
    // gaps and one divider a narrow one.
    if (isWide(width)) return (width - m_why - 4 * m_gap - 2) / 2;
    return (width - 2 * m_gap - 1) / 2;
}

ListingColumnsLayout::Arrangement
ListingColumnsLayout::arrange(double width, std::size_t count, const HeightAt& heightAt,
                              std::optional<double> boundsHeight) const
{
    Arrangement result;
    result.frames.assign(count, QRectF());
    // The frames were all set to empty rectangles above, so items after the first stay unplaced.
    if (count != kParts) {
        const double height = count == 0 ? 0 : heightAt(0, width);
        if (count > 0) result.frames[0] = QRectF(0, 0, width, height);
        result.size = QSizeF(width, height);
        return result;
    }
    const double c = columnWidth(width);
    const double first = heightAt(0, c);
    const double second = heightAt(2, c);
    const double r = std::max(first, second);
    const double secondX = c + m_gap + 1 + m_gap;
    result.frames[0] = QRectF(0, 0, c, first);
    result.frames[2] = QRectF(secondX, 0, c, second);
    if (isWide(width)) {
        const double why = heightAt(4, m_why);
        const double height = std::max(r, why);
        // Only the dividers stretch to the given height; the listings and reasons keep their
        // measured ones.
        const double dividers = boundsHeight.value_or(height);
        result.frames[1] = QRectF(c + m_gap, 0, 1, dividers);
        result.frames[3] = QRectF(2 * c + 3 * m_gap + 1, 0, 1, dividers);
        result.frames[4] = QRectF(2 * c + 4 * m_gap + 2, 0, m_why, why);
        result.size = QSizeF(width, height);
    } else {
        // Below the breakpoint the reasons are measured at the full width, not at `why`, because
        // they sit under both columns.
        const double why = heightAt(4, width);
        result.frames[1] = QRectF(c + m_gap, 0, 1, r);
        result.frames[3] = QRectF(0, r + m_gap, width, 1);
        result.frames[4] = QRectF(0, r + m_gap + 1 + m_gap, width, why);
        result.size = QSizeF(width, r + m_gap + 1 + m_gap + why);
    }
    return result;
}

// The callback holds `this` and reads the live item list, so it must not outlive the layout.
// Widths are floored as in setGeometry, so text is measured at the pixel width it is given.
ListingColumnsLayout::HeightAt ListingColumnsLayout::itemHeights() const
{
    return [this](std::size_t index, double width) -> double {
        const QLayoutItem* item = items()[index];
        if (item->isEmpty()) return 0;
        return item->hasHeightForWidth() ? item->heightForWidth(static_cast<int>(std::floor(width)))
                                         : item->sizeHint().height();
    };
}

int ListingColumnsLayout::heightForWidth(int width) const
{
    return static_cast<int>(std::ceil(arrange(width, items().size(), itemHeights()).size.height()));
}

QSize ListingColumnsLayout::sizeHint() const
{
    return {static_cast<int>(kOpenWidth), heightForWidth(static_cast<int>(kOpenWidth))};
}

void ListingColumnsLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const Arrangement arrangement =
        arrange(rect.width(), items().size(), itemHeights(), double(rect.height()));
    for (std::size_t i = 0; i < items().size(); ++i) {
        const QRectF frame = arrangement.frames[i];
        // A null frame marks an item arrange did not place; an empty geometry clears any place it
        // had from an earlier pass.
        if (frame.isNull()) {
            items()[i]->setGeometry(QRect());
            continue;
        }
        const QRectF placed = frame.translated(rect.topLeft());
        items()[i]->setGeometry(QRect(static_cast<int>(std::lround(placed.left())),
                                      static_cast<int>(std::lround(placed.top())),
                                      static_cast<int>(std::floor(placed.width())),
                                      static_cast<int>(std::ceil(placed.height()))));
    }
}

} // namespace tallisk
