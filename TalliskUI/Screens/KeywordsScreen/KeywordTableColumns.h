#pragma once

#include "Layouts/ItemListLayout.h"

#include <QRectF>
#include <QSizeF>

#include <array>
#include <span>
#include <vector>

namespace tallisk {

// The one column geometry of the keyword table: keyword, country, position, change, best,
// popularity, difficulty and the chevron. The header and every row place their cells through it
// from the width alone, so titles stand over their cells at any width. Wide rows use the full
// widths; below 1,012 points the compact ones, with the keyword column taking what is left (down
// to nothing: past that, the fixed columns run off the right edge rather than squeeze).
namespace KeywordTableColumns {

inline constexpr int kColumnCount = 8;
// Widths of columns 2 to 8, in points.
inline constexpr std::array<double, 7> full{150, 120, 96, 70, 120, 140, 12};
inline constexpr std::array<double, 7> compact{32, 96, 68, 72, 100, 100, 12};
inline constexpr double spacing = 12;
inline constexpr double compactSpacing = 8;
// The least keyword column the full form keeps.
inline constexpr double keywordMin = 220;
// The width a row is measured at when its parent leaves the width open.
inline constexpr double openWidth = 1000;

struct Widths {
    double keyword = 0;
    std::array<double, 7> others{};
    double spacing = 0;
    bool compact = false;

    // The eight widths in column order.
    std::array<double, kColumnCount> all() const;
    // Where each column starts, from 0.
    std::array<double, kColumnCount> starts() const;

    bool operator==(const Widths&) const = default;
};

// The columns of a row `width` points wide (the padding on either side already taken off).
Widths widths(double width);

// Where the cells of a row go within `bounds`: each at its column's left edge and centred
// vertically, given its height at its column's width. Only as many cells as there are columns.
std::vector<QRectF> frames(const QRectF& bounds, std::span<const double> heights);
// The height of a row: its tallest cell, 0 without cells.
double height(std::span<const double> heights);

} // namespace KeywordTableColumns

// The header row's layout (and any row built of widgets): its first eight widgets in the table's
// columns, each offered its column's width and centred vertically; a ninth is neither measured
// nor placed. It takes the whole width it is offered; its height is its tallest cell's.
class KeywordColumnsLayout final : public ItemListLayout {
public:
    explicit KeywordColumnsLayout(QWidget* parent = nullptr);
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    std::vector<double> heightsAt(double width) const;
};

// How a keyword row reacts to the pointer: an ink tint over the whole row, stronger while it is
// pressed than while the pointer is over it, at once (no easing).
namespace TableRowStyle {

inline constexpr double kPressedOpacity = 0.06;
inline constexpr double kHoverOpacity = 0.03;

// The tint's opacity: 0.06 pressed (hovered or not), 0.03 hovered, 0 otherwise.
double tint(bool pressed, bool hovering);

} // namespace TableRowStyle

} // namespace tallisk
