#pragma once

#include "Layouts/ItemListLayout.h"

#include <QRectF>
#include <QSizeF>

#include <optional>
#include <span>
#include <vector>

namespace tallisk {

// Lays its items out like words in a paragraph: each at its natural size, left to right,
// `spacing` apart, a new line whenever the next item would pass the right edge (an item wider
// than the whole width stands alone on its line: one whose height follows its width, such as a
// flow of its own, is given the line's width and wraps within it, any other overflows; no line is
// ever left empty).
// Items of one line share its vertical centre, or its top edge once `setTopAligned`; lines are
// `lineSpacing` apart, or `spacing` when none is given. Hidden widgets take no place. Its height
// follows its width, so a parent gives it the lines it needs; its size hint is everything on one
// line.
class FlowLayout final : public ItemListLayout {
public:
    // Where the items go, relative to the layout's top-left corner, and the size they take.
    struct Arrangement {
        std::vector<QRectF> frames;
        QSizeF size;
    };

    explicit FlowLayout(double spacing, std::optional<double> lineSpacing = std::nullopt,
                        QWidget* parent = nullptr);

    // Items of these natural sizes within `width`; without a width, on one line. The width
    // answered is `width` when one is given, else the line's right edge.
    static Arrangement arrange(std::span<const QSizeF> sizes, std::optional<double> width,
                               double spacing, double lineSpacing, bool topAligned = false);

    double itemSpacing() const { return m_spacing; }
    double lineSpacing() const { return m_lineSpacing.value_or(m_spacing); }
    // Shorter items sit at the top of their line rather than on its centre.
    void setTopAligned(bool topAligned) { m_topAligned = topAligned; }

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    // As wide as the widest item (at its least, for one that wraps) and as tall as the tallest.
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    std::vector<QLayoutItem*> shownItems() const;
    Arrangement arrangeWithin(std::optional<double> width) const;

    double m_spacing;
    std::optional<double> m_lineSpacing;
    bool m_topAligned = false;
};

} // namespace tallisk
