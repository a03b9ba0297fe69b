/*
 * Places two items side by side in unequal columns when the layout is wide enough, and stacks the
 * items otherwise. The arithmetic sits in measure and frames, which take item heights through a
 * callback; heightForWidth, sizeHint and setGeometry feed them the real items through itemHeight.
 * Sizing and placing both branch on twoColumns, so a change to one has to be matched in the other,
 * or the height asked for no longer fits the frames.
 */
#include "NicheScreen/NicheColumns.h"

#include <algorithm>
#include <cmath>

namespace tallisk {

NicheColumns::NicheColumns(double spacing, double ratio, double breakpoint, QWidget* parent)
    : ItemListLayout(parent), m_spacing(spacing), m_ratio(ratio), m_breakpoint(breakpoint)
{
}

std::pair<double, double> NicheColumns::columnWidths(double width) const
{
    // At width 1000 with spacing 20 and ratio 1.5, 980 is shared out: 588 to the first column and
    // the remaining 392 to the second, so rounding loses nothing.
    const double available = std::max(0.0, width - m_spacing);
    // std::round takes halves away from zero.
    const double first = std::round(available * m_ratio / (m_ratio + 1));
    return {first, available - first};
}

NicheColumns::Measured NicheColumns::measure(std::optional<double> proposed, int count,
                                             const HeightAt& heightAt) const
{
    const double width = proposed.value_or(kOpenWidth);
    if (twoColumns(width, count)) {
        const auto [left, right] = columnWidths(width);
        return {width, std::max(heightAt(0, left), heightAt(1, right))};
    }
    double height = 0;
    for (int item = 0; item < count; ++item)
        height += heightAt(item, width);
    if (count == 2) height += m_spacing;
    return {width, height};
}

std::vector<QRectF> NicheColumns::frames(double width, double height, int count,
                                         const HeightAt& heightAt) const
{
    std::vector<QRectF> placed;
    if (twoColumns(width, count)) {
        const auto [left, right] = columnWidths(width);
        // Both columns get the layout's full height, so the shorter item is stretched to match the
        // taller.
        placed.emplace_back(0, 0, left, height);
        placed.emplace_back(left + m_spacing, 0, right, height);
        return placed;
    }
    const double gap = count == 2 ? m_spacing : 0;
    double y = 0;
    for (int item = 0; item < count; ++item) {
        const double itemHeight = heightAt(item, width);
        placed.emplace_back(0, y, width, itemHeight);
        y += itemHeight + gap;
    }
    return placed;
}

double NicheColumns::itemHeight(int item, double width) const
{
    QLayoutItem* each = items()[std::size_t(item)];
    // Floored as setGeometry floors the frame's width, so the height is asked for at the width the
    // item is then given.
    const int at = int(std::floor(width));
    return each->hasHeightForWidth() ? each->heightForWidth(at) : each->sizeHint().height();
}

int NicheColumns::heightForWidth(int width) const
{
    const auto heightAt = [this](int item, double at) { return itemHeight(item, at); };
    return int(std::ceil(measure(double(width), count(), heightAt).height));
}

QSize NicheColumns::sizeHint() const
{
    const auto heightAt = [this](int item, double at) { return itemHeight(item, at); };
    const auto size = measure(std::nullopt, count(), heightAt);
    return {int(size.width), int(std::ceil(size.height))};
}

void NicheColumns::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const auto heightAt = [this](int item, double at) { return itemHeight(item, at); };
    const auto placed = frames(rect.width(), rect.height(), count(), heightAt);
    for (std::size_t at = 0; at < placed.size(); ++at) {
        const QRectF frame = placed[at].translated(rect.topLeft());
        // Height rounds up because a fraction rounded down could cut off an item's last row.
        items()[at]->setGeometry(
            QRect(int(std::lround(frame.left())), int(std::lround(frame.top())),
                  int(std::floor(frame.width())), int(std::ceil(frame.height()))));
    }
}

} // namespace tallisk
