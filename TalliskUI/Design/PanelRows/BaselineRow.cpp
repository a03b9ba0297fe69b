/*
 * Lays out child widgets by hand, without a QLayout. The add methods turn each widget or spacer
 * into an item, and arrange() computes a frame and a baseline for each of them at a given width.
 * The height and baseline queries and place() go through arrange(), so the height a parent is told
 * matches what the children get. Only place() moves children; it runs on a resize and when a child
 * asks for a new layout. Hidden widgets take neither width nor spacing.
 */
#include "PanelRows/BaselineRow.h"

#include "Glyphs/PhIcon.h"
#include "Theme/WrappedText.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace tallisk {

// Half the height the font leaves over lies above the text, then comes the ascent: a label 20 high
// with a font height of 16 and an ascent of 12 gives 2 + 12 = 14.
double BaselineRow::labelBaseline(const QLabel& label, int height)
{
    const QFontMetricsF metrics(label.font());
    return (height - metrics.height()) / 2 + metrics.ascent();
}

BaselineRow::BaselineRow(int spacing, QWidget* parent) : QWidget(parent), m_spacing(spacing)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void BaselineRow::setMargins(QMargins margins)
{
    m_margins = margins;
    updateGeometry();
}

void BaselineRow::add(Item item)
{
    // The row becomes the parent and so the owner. setParent leaves a widget hidden, and arrange()
    // skips hidden ones, hence the show(); it also shows a widget that was hidden before it was
    // added. The item keeps a plain pointer, so the widget must live as long as the row.
    if (item.widget != nullptr) {
        item.widget->setParent(this);
        item.widget->show();
    }
    m_items.push_back(item);
    updateGeometry();
}

void BaselineRow::addFixed(QWidget* item, double baseline)
{
    add({.kind = Kind::fixed, .widget = item, .baseline = baseline});
}

void BaselineRow::addLabel(QLabel* label)
{
    add({.kind = Kind::label, .widget = label});
}

void BaselineRow::addText(WrappedText* text, bool fills)
{
    add({.kind = fills ? Kind::fillingText : Kind::text, .widget = text});
}

// The callback runs in every arrangement where the item is not hidden, also when only a height is
// asked for. It must not be empty, and what it captures must outlive the row.
void BaselineRow::addFilling(QWidget* item, std::function<double()> baseline)
{
    add({.kind = Kind::filling, .widget = item, .baselineOf = std::move(baseline)});
}

void BaselineRow::addGlyph(PhIcon* icon, double frameWidth, double drop)
{
    add({.kind = Kind::glyph, .widget = icon, .frameWidth = frameWidth, .drop = drop});
}

void BaselineRow::addSpacer(int minimum)
{
    add({.kind = Kind::spacer, .minimum = minimum});
}

bool BaselineRow::flexible(const Item& item) const
{
    return item.kind == Kind::spacer || item.kind == Kind::fillingText ||
           item.kind == Kind::filling;
}

// The cast holds because only addText() makes items of the two text kinds. For a filling text this
// is the one-line width, which counts in sizeHint() but not in arrange().
int BaselineRow::idealWidth(const Item& item) const
{
    switch (item.kind) {
    case Kind::spacer:
        return item.minimum;
    case Kind::glyph:
        return static_cast<int>(std::ceil(item.frameWidth));
    case Kind::fillingText:
    case Kind::text:
        return static_cast<WrappedText*>(item.widget)->idealWidth();
    case Kind::fixed:
    case Kind::label:
    case Kind::filling:
        break;
    }
    return item.widget->sizeHint().width();
}

int BaselineRow::heightAt(const Item& item, int width) const
{
    switch (item.kind) {
    case Kind::spacer:
        return 0;
    case Kind::glyph:
        return static_cast<int>(std::ceil(static_cast<PhIcon*>(item.widget)->glyphSize()));
    case Kind::fillingText:
    case Kind::text:
    case Kind::filling:
        return item.widget->hasHeightForWidth() ? item.widget->heightForWidth(width)
                                                : item.widget->sizeHint().height();
    case Kind::fixed:
    case Kind::label:
        break;
    }
    return item.widget->sizeHint().height();
}

double BaselineRow::baselineOf(const Item& item, int width) const
{
    switch (item.kind) {
    case Kind::spacer:
        return 0;
    case Kind::glyph:
        // The baseline lies `drop` above the glyph's bottom edge: a glyph of 15 with a drop of 3
        // has it 12 below its top.
        return static_cast<PhIcon*>(item.widget)->glyphSize() - item.drop;
    case Kind::fillingText:
    case Kind::text:
        return static_cast<WrappedText*>(item.widget)->firstBaseline();
    case Kind::filling:
        return item.baselineOf();
    case Kind::label:
        return labelBaseline(*static_cast<QLabel*>(item.widget), heightAt(item, width));
    case Kind::fixed:
        break;
    }
    return item.baseline;
}

// Works in three passes: widths, then the common baseline, then frames. The result has one entry
// per item, in the same order; a hidden item keeps an empty frame so that the indices still match.
std::vector<BaselineRow::Placed> BaselineRow::arrange(int width, int* height) const
{
    std::vector<Placed> placed(m_items.size());
    std::vector<int> widths(m_items.size());
    int gaps = 0;
    int taken = 0;
    int flexibleCount = 0;
    bool first = true;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const Item& item = m_items[i];
        // isHidden() rather than !isVisible(): children of a window not yet on screen are not
        // visible, but they must be measured all the same.
        if (item.widget != nullptr && item.widget->isHidden()) continue;
        if (!first) gaps += m_spacing;
        first = false;
        widths[i] = flexible(item) ? item.minimum : idealWidth(item);
        taken += widths[i];
        if (flexible(item)) ++flexibleCount;
    }
    const int inner = width - m_margins.left() - m_margins.right();
    // When the row is too narrow nothing is left to share: flexible items stay at their minimum
    // and the others keep their ideal width, even past the right edge.
    const int left = std::max(0, inner - gaps - taken);
    // Whole points are shared out, and the remainder goes one point at a time. With 145 left for a
    // filling text (minimum 0) and then a spacer (minimum 5), the share is 72 and the rest 1, so
    // they get 73 and 77.
    int share = flexibleCount > 0 ? left / flexibleCount : 0;
    int rest = flexibleCount > 0 ? left - share * flexibleCount : 0;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (!flexible(m_items[i])) continue;
        widths[i] += share + (rest > 0 ? 1 : 0);
        if (rest > 0) --rest;
    }

    // The lowest baseline wins, so no item starts above the top margin: with baselines at 12 and
    // 15 the line is 15 and the tops are 3 and 0.
    double line = 0;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const Item& item = m_items[i];
        if (item.kind == Kind::spacer || (item.widget != nullptr && item.widget->isHidden()))
            continue;
        placed[i].baseline = baselineOf(item, widths[i]);
        line = std::max(line, placed[i].baseline);
    }
    int x = m_margins.left();
    int bottom = 0;
    first = true;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const Item& item = m_items[i];
        if (item.widget != nullptr && item.widget->isHidden()) continue;
        if (!first) x += m_spacing;
        first = false;
        // Tops are rounded to whole points, so an item's baseline may miss the line by up to half
        // a point.
        const int top = static_cast<int>(std::lround(line - placed[i].baseline));
        const int h = heightAt(item, widths[i]);
        placed[i].frame = QRect(x, m_margins.top() + top, widths[i], h);
        bottom = std::max(bottom, top + h);
        x += widths[i];
    }
    if (height != nullptr) *height = m_margins.top() + bottom + m_margins.bottom();
    return placed;
}

// Answers with the first visible item that is not a spacer, including the rounding of its top: on
// a line of 15, a baseline of 11.6 gets the top 3 and gives 14.6 plus the top margin. A row
// without such an item answers its top margin.
double BaselineRow::baseline(int width) const
{
    int height = 0;
    const auto placed = arrange(width, &height);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].kind != Kind::spacer && m_items[i].widget != nullptr &&
            !m_items[i].widget->isHidden())
            return placed[i].frame.top() + placed[i].baseline;
    }
    return m_margins.top();
}

int BaselineRow::heightForWidth(int width) const
{
    int height = 0;
    arrange(width, &height);
    return height;
}

QSize BaselineRow::sizeHint() const
{
    int width = m_margins.left() + m_margins.right();
    bool first = true;
    for (const Item& item : m_items) {
        if (item.widget != nullptr && item.widget->isHidden()) continue;
        if (!first) width += m_spacing;
        first = false;
        width += idealWidth(item);
    }
    return {width, heightForWidth(width)};
}

QSize BaselineRow::minimumSizeHint() const
{
    int width = m_margins.left() + m_margins.right();
    bool first = true;
    for (const Item& item : m_items) {
        if (item.widget != nullptr && item.widget->isHidden()) continue;
        if (!first) width += m_spacing;
        first = false;
        width += flexible(item) ? item.minimum : idealWidth(item);
    }
    // The height is taken at the ideal width. At the minimum width a filling text would have no
    // width at all to wrap in.
    return {width, heightForWidth(sizeHint().width())};
}

bool BaselineRow::event(QEvent* event)
{
    // A child's new size hint (a label's longer text) arrives as a layout request: the row has
    // no layout of its own to take it.
    if (event->type() == QEvent::LayoutRequest) {
        // The children are placed at once because the row's own size may stay the same, and then
        // no resize follows. updateGeometry() tells the parent that the hints may have changed.
        place();
        updateGeometry();
    }
    return QWidget::event(event);
}

void BaselineRow::resizeEvent(QResizeEvent*)
{
    place();
}

void BaselineRow::place()
{
    const auto placed = arrange(width(), nullptr);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const Item& item = m_items[i];
        if (item.widget == nullptr || item.widget->isHidden()) continue;
        QRect frame = placed[i].frame;
        if (item.kind == Kind::glyph) {
            // The glyph's square, centred across its frame.
            const int side = frame.height();
            // The frame is as tall as the glyph, so its height serves as the side. In a frame 20
            // wide, a glyph of 15 moves right by 5 / 2 = 2 whole points.
            frame = QRect(frame.left() + (frame.width() - side) / 2, frame.top(), side, side);
        }
        item.widget->setGeometry(frame);
    }
}

} // namespace tallisk
