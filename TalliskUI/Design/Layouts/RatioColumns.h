#pragma once

#include "Layouts/ItemListLayout.h"

#include <QRectF>

#include <vector>

namespace tallisk {

// Columns sharing a width by ratios, `spacing` apart, each as tall as its own content. Three
// columns on a width below `twoColumnsBelow` become two, the third set under the first at the
// first one's width: a page's brief, its proposal, and its preview that moves down when narrow.
// Columns beyond the ratios count as 1; ratios summing to 1 or less are fractions of the width
// and leave the rest empty. Hidden widgets take no column.
class RatioColumns final : public ItemListLayout {
public:
    // The width the layout asks for when nothing bounds it.
    static constexpr double kOpenWidth = 1000;

    RatioColumns(std::vector<double> ratios, double spacing, double twoColumnsBelow,
                 QWidget* parent = nullptr);

    // `count` columns sharing `width` by `ratios`: the free width (never below 0, gaps taken
    // off) times each ratio over the ratios' sum, or over 1 when they sum to less.
    static std::vector<double> shares(const std::vector<double>& ratios, double spacing,
                                      double width, int count);

    std::vector<double> widths(double width, int count) const;
    // The width each of `count` columns is measured and placed at.
    std::vector<double> columnWidths(double width, int count) const;
    // Each column's frame from the layout's top-left corner, given the columns' heights at their
    // widths.
    std::vector<QRectF> frames(double width, const std::vector<double>& heights) const;
    // The lowest bottom edge of the frames; 0 without columns.
    double height(double width, const std::vector<double>& heights) const;

    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override { return {0, 0}; }
    void setGeometry(const QRect& rect) override;

private:
    bool threeBecomeTwo(double width, std::size_t count) const;
    std::vector<QLayoutItem*> shownItems() const;
    std::vector<double> heightsAt(const std::vector<QLayoutItem*>& items, double width) const;

    std::vector<double> m_ratios;
    double m_spacing;
    double m_twoColumnsBelow;
};

} // namespace tallisk
