#pragma once

#include "Layouts/ItemListLayout.h"

#include <QRectF>

#include <functional>
#include <optional>
#include <vector>

namespace tallisk {

// The niche page's two columns: the map and the openings side by side, the first `ratio` times as
// wide as the second and `spacing` apart, from `breakpoint` wide up; under it, the map on top and
// the openings `spacing` below. Any other number of items stacks them with no gap at all. Hidden
// widgets count like shown ones, so the arrangement never depends on what a panel shows.
class NicheColumns final : public ItemListLayout {
public:
    // The width assumed when nothing bounds the layout.
    static constexpr double kOpenWidth = 1000;

    NicheColumns(double spacing, double ratio, double breakpoint, QWidget* parent = nullptr);

    // The height of an item at a width, or the item's own ideal height when it has none.
    using HeightAt = std::function<double(int item, double width)>;

    struct Measured {
        double width = 0;
        double height = 0;
    };

    bool twoColumns(double width, int count) const { return count == 2 && width >= m_breakpoint; }
    // The two columns' widths at `width`: the gap taken off (never below 0), the first share taken
    // to the nearest whole point, a half away from zero, the second the rest.
    std::pair<double, double> columnWidths(double width) const;
    // The size for a proposed width (none: `kOpenWidth`).
    Measured measure(std::optional<double> width, int count, const HeightAt& heightAt) const;
    // Each item's frame from the layout's top-left corner at `width`.
    std::vector<QRectF> frames(double width, double height, int count,
                               const HeightAt& heightAt) const;

    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override { return {0, 0}; }
    void setGeometry(const QRect& rect) override;

private:
    double itemHeight(int item, double width) const;

    double m_spacing;
    double m_ratio;
    double m_breakpoint;
};

} // namespace tallisk
