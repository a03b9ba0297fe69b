/*
 * Turns a row's width into eight column widths, then into cell positions. The width picks the full
 * or the compact form, and the starts and cell frames are summed from that one result, so rows
 * given the same width line up. The layout class applies the same numbers to child widgets: it
 * first measures each at its column's width, then centres it at that height.
 */
#include "KeywordsScreen/KeywordTableColumns.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tallisk {

namespace KeywordTableColumns {

namespace {

// All but the keyword column, plus the seven gaps between eight columns: 708 + 84 = 792 in full,
// 480 + 56 = 536 compact.
double fixedPart(const std::array<double, 7>& others, double gap)
{
    return std::accumulate(others.begin(), others.end(), 0.0) + 7 * gap;
}

} // namespace

std::array<double, kColumnCount> Widths::all() const
{
    std::array<double, kColumnCount> widths{};
    widths[0] = keyword;
    std::copy(others.begin(), others.end(), widths.begin() + 1);
    return widths;
}

std::array<double, kColumnCount> Widths::starts() const
{
    std::array<double, kColumnCount> starts{};
    double x = 0;
    const auto widths = all();
    for (std::size_t i = 0; i < widths.size(); ++i) {
        starts[i] = x;
        x += widths[i] + spacing;
    }
    return starts;
}

Widths widths(double width)
{
    // A width that is no number (NaN, infinity) gets the compact form with no keyword column:
    // nothing is measured from it.
    if (std::isfinite(width)) {
        // At 1012 the spare is 1012 - 792 = 220, just enough for the full form. At 1011 it is 219,
        // so the compact form applies and the keyword gets 1011 - 536 = 475.
        const double spare = width - fixedPart(full, spacing);
        if (spare >= keywordMin) return {spare, full, spacing, false};
    }
    const double left = std::isfinite(width) ? width - fixedPart(compact, compactSpacing) : 0;
    return {std::max(left, 0.0), compact, compactSpacing, true};
}

std::vector<QRectF> frames(const QRectF& bounds, std::span<const double> heights)
{
    const Widths columns = widths(bounds.width());
    const auto all = columns.all();
    const auto starts = columns.starts();
    std::vector<QRectF> placed;
    const std::size_t count = std::min(heights.size(), all.size());
    for (std::size_t i = 0; i < count; ++i) {
        const double top = bounds.center().y() - heights[i] / 2;
        placed.emplace_back(bounds.left() + starts[i], top, all[i], heights[i]);
    }
    return placed;
}

double height(std::span<const double> heights)
{
    const std::size_t count = std::min<std::size_t>(heights.size(), kColumnCount);
    double tallest = 0;
    for (std::size_t i = 0; i < count; ++i)
        tallest = std::max(tallest, heights[i]);
    return tallest;
}

} // namespace KeywordTableColumns

KeywordColumnsLayout::KeywordColumnsLayout(QWidget* parent) : ItemListLayout(parent) {}

std::vector<double> KeywordColumnsLayout::heightsAt(double width) const
{
    const auto all = KeywordTableColumns::widths(width).all();
    std::vector<double> heights;
    const std::size_t count = std::min(items().size(), all.size());
    for (std::size_t i = 0; i < count; ++i) {
        const QLayoutItem* item = items()[i];
        // Cutting off the fraction measures a cell no wider than its column. The aligned rectangle
        // in setGeometry rounds outwards, so text gets at least the width it was measured at.
        const int columnWidth = static_cast<int>(all[i]);
        heights.push_back(item->hasHeightForWidth() ? item->heightForWidth(columnWidth)
                                                    : item->sizeHint().height());
    }
    return heights;
}

int KeywordColumnsLayout::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const double inner = width - margins.left() - margins.right();
    return static_cast<int>(std::ceil(KeywordTableColumns::height(heightsAt(inner)))) +
           margins.top() + margins.bottom();
}

QSize KeywordColumnsLayout::sizeHint() const
{
    // The open width of 1000 lies under the 1012 limit, so this measures the compact form.
    const int width = static_cast<int>(KeywordTableColumns::openWidth);
    return {width, heightForWidth(width)};
}

QSize KeywordColumnsLayout::minimumSize() const
{
    // A least width of 0 lets the row shrink freely with its window.
    return {0, heightForWidth(static_cast<int>(KeywordTableColumns::openWidth))};
}

void KeywordColumnsLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QRectF inner = QRectF(rect.marginsRemoved(contentsMargins()));
    const std::vector<QRectF> frames = KeywordTableColumns::frames(inner, heightsAt(inner.width()));
    for (std::size_t i = 0; i < frames.size(); ++i)
        items()[i]->setGeometry(frames[i].toAlignedRect());
}

namespace TableRowStyle {

double tint(bool pressed, bool hovering)
{
    // Pressed is tested first because a pressed row is usually hovered too.
    if (pressed) return kPressedOpacity;
    return hovering ? kHoverOpacity : 0;
}

} // namespace TableRowStyle

} // namespace tallisk
