/*
 * Draws needles that rise one after another from a common baseline, with a bubble for the hovered
 * needle or for the unranked block. The layout gives each needle's tone, mark and texts, while a
 * separate vector holds its current place and level as two numbers per id. Keeping them apart lets
 * vectors built from the same ids be added, subtracted and scaled. The setters store their value
 * and schedule a repaint. Ids and values must match in length, two values to an id, or nothing is
 * painted. The widget lets the mouse through, so hover state comes in through the setters.
 */
#include "Instruments/NeedleField.h"

#include "Motion/Motion.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace tallisk {

namespace {

constexpr double kFullHeight = 38;
constexpr double kLevelStep = 12;
constexpr double kTextSize = 12;
constexpr double kLineGap = 2;
constexpr double kBubblePadX = 10;
constexpr double kBubblePadY = 6;
constexpr double kBubbleRadius = 8;
constexpr double kArrowHalf = 5;
constexpr double kArrowReach = 5;

// The level need not be whole, as it comes from the value vector: 0 gives 38 points, 1.5 gives 38
// + 18 = 56.
double headHeight(double level)
{
    return kFullHeight + kLevelStep * level;
}

// The shorter vector counts as padded with zeros, so an empty one acts as zero: {3, 1} minus {} is
// {3, 1}.
NeedleVector combined(const NeedleVector& a, const NeedleVector& b, double sign)
{
    NeedleVector result;
    result.values.resize(std::max(a.values.size(), b.values.size()), 0);
    for (std::size_t i = 0; i < result.values.size(); ++i) {
        const double left = i < a.values.size() ? a.values[i] : 0;
        const double right = i < b.values.size() ? b.values[i] : 0;
        result.values[i] = left + sign * right;
    }
    return result;
}

QFont bubbleFont(QFont::Weight weight)
{
    return Typeface::system(kTextSize, weight);
}

} // namespace

// One text line of a bubble: a bold part, a regular part after two spaces, and its measured size.
struct NeedleField::BubbleLines {
    struct Line {
        QString bold;
        QString regular;
        double opacity = 1;
        QSizeF size;
    };
    std::vector<Line> lines;
    QSizeF size; // of the whole bubble

    // Measures with the fonts and the two-space prefix that `draw` uses; if they differed, the
    // text would not match its box. A line wider than `maxWidth` is recorded at `maxWidth`.
    void add(QString bold, QString regular, double opacity, double maxWidth)
    {
        const QFontMetricsF strong(bubbleFont(QFont::DemiBold));
        const QFontMetricsF plain(bubbleFont(QFont::Normal));
        double width = bold.isEmpty() ? 0 : strong.horizontalAdvance(bold);
        if (!regular.isEmpty())
            width += plain.horizontalAdvance(bold.isEmpty() ? regular : "  " + regular);
        const double height = std::max(bold.isEmpty() ? 0 : strong.height(), plain.height());
        lines.push_back({std::move(bold), std::move(regular), opacity,
                         QSizeF(std::min(width, maxWidth), height)});
    }

    void measure()
    {
        double widest = 0;
        double height = 0;
        for (const Line& line : lines) {
            widest = std::max(widest, line.size.width());
            height += line.size.height();
        }
        if (!lines.empty()) height += kLineGap * double(lines.size() - 1);
        size = QSizeF(widest + 2 * kBubblePadX, height + 2 * kBubblePadY);
    }

    // `origin` is the top left of the text, so the caller adds the bubble's padding first.
    void draw(QPainter& painter, QPointF origin, const QColor& paper) const
    {
        double y = origin.y();
        for (const Line& line : lines) {
            QColor colour = paper;
            colour.setAlphaF(float(line.opacity));
            painter.setPen(colour);
            double x = origin.x();
            const QRectF box(x, y, line.size.width(), line.size.height());
            if (!line.bold.isEmpty()) {
                painter.setFont(bubbleFont(QFont::DemiBold));
                painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                                 line.bold);
                x += QFontMetricsF(painter.font()).horizontalAdvance(line.bold);
            }
            if (!line.regular.isEmpty()) {
                painter.setFont(bubbleFont(QFont::Normal));
                const QString text = line.bold.isEmpty() ? line.regular : "  " + line.regular;
                // The regular part gets what the bold part leaves of the line, which is zero when
                // the bold text fills a capped line.
                painter.drawText(QRectF(x, y, std::max(0.0, box.right() - x), box.height()),
                                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
            }
            y += line.size.height() + kLineGap;
        }
    }
};

NeedleVector NeedleVector::operator+(const NeedleVector& other) const
{
    return combined(*this, other, 1);
}

NeedleVector NeedleVector::operator-(const NeedleVector& other) const
{
    return combined(*this, other, -1);
}

NeedleVector& NeedleVector::operator+=(const NeedleVector& other)
{
    return *this = *this + other;
}

NeedleVector& NeedleVector::operator-=(const NeedleVector& other)
{
    return *this = *this - other;
}

void NeedleVector::scale(double factor)
{
    for (double& value : values)
        value *= factor;
}

double NeedleVector::magnitudeSquared() const
{
    double sum = 0;
    for (const double value : values)
        sum += value * value;
    return sum;
}

NeedleField::NeedleField(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Writes x and then level for each id, in the order of `ids`: the fourth id owns slots 6 and 7. An
// id missing from the layout gets two zeros instead of being skipped, which keeps later slots
// aligned.
NeedleVector NeedleField::vector(const ScaleLayout& layout, const std::vector<std::int64_t>& ids)
{
    std::unordered_map<std::int64_t, const ScaleLayout::Needle*> byID;
    for (const auto& needle : layout.needles)
        byID.emplace(needle.id, &needle);
    NeedleVector result;
    for (const auto id : ids) {
        const auto found = byID.find(id);
        result.values.push_back(found == byID.end() ? 0 : found->second->x);
        result.values.push_back(found == byID.end() ? 0 : double(found->second->level));
    }
    return result;
}

// Sorted, so an id's slot does not depend on the order of needles in the layout.
std::vector<std::int64_t> NeedleField::idsOf(const ScaleLayout& layout)
{
    std::vector<std::int64_t> ids;
    for (const auto& needle : layout.needles)
        ids.push_back(needle.id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Spreads the starts over a tenth of a second, with at most 0.01 between two: 5 needles use 0.01,
// 21 use 0.005. Counting at least 2 keeps the divisor above zero.
double NeedleField::staggerSeconds(std::size_t count)
{
    return std::min(0.1 / double(std::max<std::size_t>(count, 2) - 1), 0.01);
}

// The last needle's start plus 0.35 seconds for its own rise: for 21 needles, 20 * 0.005 + 0.35 =
// 0.45.
double NeedleField::revealSeconds(std::size_t count)
{
    return double(count > 0 ? count - 1 : 0) * staggerSeconds(count) + 0.35;
}

// Progress is a share of the whole reveal, turned here into seconds since this needle's start.
// With 21 needles at 0.5, order 10 has run 0.225 - 0.05 = 0.175 seconds.
double NeedleField::growth(std::size_t order, std::size_t count, double progress)
{
    // Full height is returned exactly at the end, whatever the spring's value is by then.
    if (progress >= 1) return 1;
    const double started = revealSeconds(count) * progress - double(order) * staggerSeconds(count);
    return Motion::Spring{0.35}.value(started);
}

// Takes from the width a right-hand share held between 130 and 200, a gap of 26 and the left
// margin. At 1000 wide the share is 160; at 500 it is 80, raised to 130. The result is at least 1,
// even in a tiny widget.
double NeedleField::scaleLength(double width)
{
    return std::max(1.0, width - std::clamp(0.16 * width, 130.0, 200.0) - 26 - kLeft);
}

// `side` names the edge the arrow sits on; `at` is an x for the bottom edge and a y for the other
// two. The arrow's base lies half a point inside the body, so no seam shows between them.
QPainterPath NeedleField::bubblePath(const QRectF& rect, std::optional<Pointing> pointing)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRoundedRect(rect, kBubbleRadius, kBubbleRadius);
    if (!pointing) return path;
    QPolygonF arrow;
    if (pointing->side == Side::down) {
        const double x = pointing->at;
        arrow << QPointF(x - kArrowHalf, rect.bottom() - 0.5)
              << QPointF(x + kArrowHalf, rect.bottom() - 0.5)
              << QPointF(x, rect.bottom() + kArrowReach);
    } else {
        // Keeps the arrow's middle 10 points from the top and bottom: in a body from 40 to 70, a
        // target at 35 gives 50. If the body is under 20 high, the bottom limit wins.
        const double y = std::min(std::max(pointing->at, rect.top() + 10), rect.bottom() - 10);
        const bool left = pointing->side == Side::left;
        const double base = left ? rect.left() + 0.5 : rect.right() - 0.5;
        const double tip = left ? rect.left() - kArrowReach : rect.right() + kArrowReach;
        arrow << QPointF(base, y - kArrowHalf) << QPointF(base, y + kArrowHalf) << QPointF(tip, y);
    }
    arrow << arrow.front();
    path.addPolygon(arrow);
    path.closeSubpath();
    return path;
}

// The ids name the slots of the value vector. If their number changes, `setValues` must follow
// with a vector of the new length, and until then nothing is drawn.
void NeedleField::setScale(ScaleLayout layout, std::vector<std::int64_t> ids)
{
    m_layout = std::move(layout);
    m_ids = std::move(ids);
    update();
}

void NeedleField::setValues(NeedleVector values)
{
    m_values = std::move(values);
    update();
}

void NeedleField::setProgress(double progress)
{
    m_progress = progress;
    update();
}

// An id that is not in the current ids or layout gives no bubble and no ring, so a stale one does
// no harm.
void NeedleField::setHovered(std::optional<std::int64_t> id)
{
    m_hovered = id;
    update();
}

void NeedleField::setOnBlock(bool onBlock)
{
    m_onBlock = onBlock;
    update();
}

// Applies to the needles; the bubbles are painted at full opacity.
void NeedleField::setLayerOpacity(double opacity)
{
    m_opacity = opacity;
    update();
}

// Looks the needle up twice: its place in the ids finds its level, its place in the layout sets
// when it starts to grow. None if either is absent or the values do not match the ids.
std::optional<double> NeedleField::needleTop(std::int64_t id) const
{
    if (m_values.values.size() != 2 * m_ids.size()) return std::nullopt;
    const auto k = std::find(m_ids.begin(), m_ids.end(), id);
    if (k == m_ids.end()) return std::nullopt;
    const auto order = std::find_if(m_layout.needles.begin(), m_layout.needles.end(),
                                    [id](const auto& needle) { return needle.id == id; });
    if (order == m_layout.needles.end()) return std::nullopt;
    const auto index = std::size_t(k - m_ids.begin());
    const double grown =
        growth(std::size_t(order - m_layout.needles.begin()), m_layout.needles.size(), m_progress);
    return kBaseline - grown * headHeight(m_values.values[2 * index + 1]);
}

void NeedleField::paintEvent(QPaintEvent*)
{
    if (m_values.values.size() != 2 * m_ids.size()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    drawNeedles(painter);
    // A hovered needle's bubble takes precedence over the block's. `hoverBubble` starts from these
    // same lines, so it has a value whenever they do.
    if (const auto lines = hoverLines()) {
        const auto bubble = hoverBubble();
        painter.fillPath(bubblePath(bubble->rect, bubble->pointing), resolve(Palette::ink, *this));
        lines->draw(painter, bubble->rect.topLeft() + QPointF(kBubblePadX, kBubblePadY),
                    resolve(Palette::paper, *this));
    } else if (m_onBlock) {
        drawBlockBubble(painter);
    }
}

void NeedleField::drawNeedles(QPainter& painter) const
{
    const double length = scaleLength(width());
    // Slots follow the ids but the growth order follows the layout, so each id is mapped to its
    // place there.
    std::unordered_map<std::int64_t, std::size_t> orderOf;
    for (std::size_t i = 0; i < m_layout.needles.size(); ++i)
        orderOf.emplace(m_layout.needles[i].id, i);
    painter.setOpacity(m_opacity);
    // Top-ten needles go second, so they lie on top of the others.
    for (const Hue pass : {Hue::ink, Hue::signal}) {
        for (std::size_t k = 0; k < m_ids.size(); ++k) {
            const auto found = orderOf.find(m_ids[k]);
            if (found == orderOf.end()) continue;
            const auto& needle = m_layout.needles[found->second];
            if (needle.hue != pass) continue;
            // The stored x is a share of the scale's length, so a resize moves the needles without
            // new values.
            const double x = m_values.values[2 * k] * length + kLeft;
            const double top =
                kBaseline - growth(found->second, m_layout.needles.size(), m_progress) *
                                headHeight(m_values.values[2 * k + 1]);
            const QColor colour = resolve(toneOf(needle.hue), *this);
            const bool hovered = m_hovered == needle.id;
            // Ink needles step back with a thinner, translucent stem unless hovered; signal
            // needles stay at full strength.
            const bool quiet = needle.hue == Hue::ink && !hovered;
            QColor stem = colour;
            if (quiet) stem.setAlphaF(0.75f);
            painter.setPen(QPen(stem,
                                hovered ? 2.4
                                : quiet ? 1.2
                                        : 1.6,
                                Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(x, kBaseline), QPointF(x, top));
            painter.setPen(Qt::NoPen);
            if (needle.mark) {
                QPolygonF head;
                // The triangle's points are offsets from the needle's top; `up` is subtracted
                // because y runs downwards.
                for (const auto& [across, up] : ScaleLayout::triangle(*needle.mark))
                    head << QPointF(x + across, top - up);
                painter.setBrush(resolve(
                    *needle.mark == ScaleLayout::Needle::Mark::gain ? Palette::gain : Palette::loss,
                    *this));
                painter.drawPolygon(head);
            } else {
                painter.setBrush(stem);
                painter.drawEllipse(QRectF(x - 3, top - 3, 6, 6));
            }
            if (hovered) {
                // The ring is wider around a triangle than around the dot, whose radius is 3.
                const double ring = needle.mark ? 8 : 5.5;
                painter.setBrush(Qt::NoBrush);
                painter.setPen(QPen(colour, 1.2));
                painter.drawEllipse(QPointF(x, top), ring, ring);
            }
        }
    }
    // Restored so that the bubble painted next does not take on the layer's opacity.
    painter.setOpacity(1);
}

// Lists the hovered needle, then those alongside it, then a fainter line if the layout has more.
// The id must be in both the ids and the layout, which `hoverBubble` relies on when it looks them
// up unchecked.
std::optional<NeedleField::BubbleLines> NeedleField::hoverLines() const
{
    if (!m_hovered || m_values.values.size() != 2 * m_ids.size()) return std::nullopt;
    if (std::find(m_ids.begin(), m_ids.end(), *m_hovered) == m_ids.end()) return std::nullopt;
    const auto needle = std::find_if(m_layout.needles.begin(), m_layout.needles.end(),
                                     [this](const auto& n) { return n.id == *m_hovered; });
    if (needle == m_layout.needles.end()) return std::nullopt;
    BubbleLines lines;
    const double maxWidth = width();
    lines.add(toQString(needle->keyword), toQString(needle->detail), 1, maxWidth);
    for (const auto& other : needle->alongside)
        lines.add(toQString(other.keyword), toQString(other.detail), 1, maxWidth);
    if (needle->more) lines.add({}, toQString(*needle->more), 0.7, maxWidth);
    lines.measure();
    return lines;
}

std::optional<NeedleField::Bubble> NeedleField::hoverBubble() const
{
    const auto lines = hoverLines();
    if (!lines) return std::nullopt;
    const auto index = [this](std::int64_t id) -> std::optional<std::size_t> {
        const auto k = std::find(m_ids.begin(), m_ids.end(), id);
        if (k == m_ids.end()) return std::nullopt;
        return std::size_t(k - m_ids.begin());
    };
    // The lines exist, so the hovered id is known to be in both lists and neither lookup can fail.
    const std::size_t j = *index(*m_hovered);
    const auto& needle = *std::find_if(m_layout.needles.begin(), m_layout.needles.end(),
                                       [this](const auto& n) { return n.id == *m_hovered; });
    const double W = width();
    const double H = height();
    // Bubbles stand by the full-height needle: growth does not move them.
    const double ax = m_values.values[2 * j] * scaleLength(W) + kLeft;
    const double hy = kBaseline - headHeight(m_values.values[2 * j + 1]);
    const auto& tallest = m_layout.highest(needle);
    const auto l = index(tallest.id);
    // Falls back to the hovered needle's own height when the tallest one has no slot in the
    // values.
    const double ay = l ? kBaseline - headHeight(m_values.values[2 * *l + 1]) : hy;
    // Leaves room for the head: 8 points over a triangle, 6 over a dot.
    const double tipY = ay - (tallest.mark ? 8 : 6);
    const double w = lines->size.width();
    const double h = lines->size.height();
    // Above is preferred if the bubble fits: with the tip at 60 and a height of 40, its top is at
    // 15.
    if (tipY - kArrowReach - h >= 0) {
        // Held inside the widget while the arrow still points at the needle: a 100 wide bubble for
        // x = 20 starts at 0, not -30.
        const double x = std::min(std::max(ax - w / 2, 0.0), std::max(W - w, 0.0));
        return Bubble{QRectF(x, tipY - kArrowReach - h, w, h), Pointing{Side::down, ax}};
    }
    const double y = std::min(std::max(hy - h / 2, 0.0), std::max(H - h, 0.0));
    // Otherwise it stands beside the needle, on the right if it fits: 280 + 10 + 100 fits in 400.
    // The arrow spans 5 of the 10 points between.
    if (W >= ax + 10 + w) return Bubble{QRectF(ax + 10, y, w, h), Pointing{Side::left, hy}};
    return Bubble{QRectF(ax - 10 - w, y, w, h), Pointing{Side::right, hy}};
}

void NeedleField::drawBlockBubble(QPainter& painter) const
{
    BubbleLines lines;
    // Limits the text, not the bubble: in a 500 wide widget lines stop at 300 and the bubble at
    // 320.
    const double maxWidth = 0.6 * width();
    lines.add(toQString(m_layout.unrankedTitle), {}, 1, maxWidth);
    for (const auto& line : m_layout.unrankedAll)
        lines.add({}, toQString(line), 1, maxWidth);
    lines.measure();
    // Set against the right edge; a bubble wider than the widget starts at 0 instead.
    const QRectF rect(std::max(width() - lines.size.width(), 0.0), kBandTop, lines.size.width(),
                      lines.size.height());
    painter.fillPath(bubblePath(rect, std::nullopt), resolve(Palette::ink, *this));
    lines.draw(painter, QPointF(rect.left() + kBubblePadX, rect.top() + kBubblePadY),
               resolve(Palette::paper, *this));
}

} // namespace tallisk
