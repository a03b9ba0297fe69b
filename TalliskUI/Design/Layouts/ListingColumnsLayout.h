#pragma once

#include "Layouts/ItemListLayout.h"

#include <QRectF>
#include <QSizeF>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace tallisk {

// The comparison of two listings and their reasons: five items, in order the first listing
// column, a divider, the second listing column, a divider and the column of reasons. From
// `breakpoint` on (inclusive) the five stand side by side, the reasons `why` wide, `gap` on each
// side of each 1-point divider; below it the reasons go under the two columns, after a
// horizontal rule. With any other number of items only the first is shown, at the full width:
// the live listing alone, before there is a proposal. Hidden widgets count as items.
class ListingColumnsLayout final : public ItemListLayout {
public:
    static constexpr double kOpenWidth = 1000;
    static constexpr std::size_t kParts = 5;

    struct Arrangement {
        std::vector<QRectF> frames; // one per item; an empty rectangle for an item not placed
        QSizeF size;
    };
    // How tall item `index` is at `width`.
    using HeightAt = std::function<double(std::size_t index, double width)>;

    ListingColumnsLayout(double why, double gap, double breakpoint, QWidget* parent = nullptr);

    bool isWide(double width) const { return width >= m_breakpoint; }
    // The width of each listing column.
    double columnWidth(double width) const;
    // Where `count` items go in `width`; dividers run as tall as `boundsHeight` on a wide page
    // when one is given, else as the arrangement itself.
    Arrangement arrange(double width, std::size_t count, const HeightAt& heightAt,
                        std::optional<double> boundsHeight = std::nullopt) const;

    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override { return {0, 0}; }
    void setGeometry(const QRect& rect) override;

private:
    HeightAt itemHeights() const;

    double m_why;
    double m_gap;
    double m_breakpoint;
};

} // namespace tallisk
