/*
 * Paints the background of the niche map from back to front: grid, zones, legends, pending ticks,
 * axes, figures and titles. Positions come ready from the map's geometry and its legends, and text
 * goes through textAt, which turns an anchor point into a baseline. The vertical title first
 * passes through sideTitle, which shrinks, splits or cuts it to fit. Nothing is kept between
 * calls, and draw hands the painter back in the state it came in.
 */
#include "NicheScreen/NicheMapDrawing.h"

#include "Strings/NicheScreen.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tallisk {

namespace NicheTextWidth {

double width(std::string_view text, const QFont& font)
{
    // A text 41.2 wide gives 42, so a box laid out with this width is not narrower than its text.
    return std::ceil(QFontMetricsF(font).horizontalAdvance(toQString(text)));
}

} // namespace NicheTextWidth

namespace NicheMapDrawing {

namespace {

QFont tracked(QFont font, double spacing)
{
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

QFont captionFont()
{
    return tracked(Typeface::engraved(9), 0.9);
}

QPen dashed(const QColor& colour)
{
    // Flat caps keep dashes at 4 and gaps at 3; square caps would add half a line width to each
    // end, giving 5 and 2.
    QPen pen(colour, 1, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    // Qt counts dashes in line widths; the width is 1, so these are points.
    pen.setDashPattern({4, 3});
    pen.setDashOffset(0);
    return pen;
}

enum class Anchor { topLeading, topTrailing, topCentre, trailingCentre, bottomCentre, centre };

// Draws `text` so that the given point of its box sits at `at`.
void textAt(QPainter& painter, const QString& text, const QFont& font, QPointF at, Anchor anchor)
{
    // The text takes the painter's current pen, so the caller sets the colour first. The font set
    // here stays on the painter.
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(text);
    const double height = metrics.height();
    double x = at.x();
    double y = at.y();
    switch (anchor) {
    case Anchor::topLeading:
        break;
    case Anchor::topTrailing:
        x -= width;
        break;
    case Anchor::topCentre:
        x -= width / 2;
        break;
    case Anchor::trailingCentre:
        x -= width;
        y -= height / 2;
        break;
    case Anchor::bottomCentre:
        x -= width / 2;
        y -= height;
        break;
    case Anchor::centre:
        x -= width / 2;
        y -= height / 2;
        break;
    }
    painter.setFont(font);
    // drawText expects the baseline, while y is the top of the box by now, hence the added ascent.
    painter.drawText(QPointF(x, y + metrics.ascent()), text);
}

} // namespace

SideTitle sideTitle(const QString& title, double room)
{
    // The caption is 9 points; 7 is the least that stays legible.
    constexpr double kLeastScale = 7.0 / 9.0;
    const QFont caption = captionFont();
    const double full = QFontMetricsF(caption).horizontalAdvance(title);
    if (full <= room) return {{title}, caption};
    // A title 200 wide in a room of 180 scales by 0.9 to 8.1 points; in a room of 120 the ratio
    // 0.6 is raised to 7/9, which gives 7 points. A room of zero or less ends at that floor too.
    const double scale = std::max(kLeastScale, room / full);
    QFont smaller = caption;
    smaller.setPointSizeF(caption.pointSizeF() * scale);
    // Absolute spacing does not follow the font size, so it has to shrink by the same factor.
    smaller.setLetterSpacing(QFont::AbsoluteSpacing, caption.letterSpacing() * scale);
    const QFontMetricsF metrics(smaller);
    const auto fitted = [&](const QString& line) {
        return metrics.horizontalAdvance(line) <= room
                   ? line
                   : metrics.elidedText(line, Qt::ElideRight, std::max(0.0, room));
    };
    // Measured again, because glyph widths need not shrink exactly in step with the point size.
    if (metrics.horizontalAdvance(title) <= room) return {{title}, smaller};
    // Two lines, split at the space that makes the longer of them shortest.
    const QStringList words = title.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A single word has no space to split at. Returning here also ensures that the loop below runs
    // and fills both entries of `best`.
    if (words.size() < 2) return {{fitted(title)}, smaller};
    QStringList best;
    double bestWidth = INFINITY;
    for (qsizetype cut = 1; cut < words.size(); ++cut) {
        const QString first = words.mid(0, cut).join(QLatin1Char(' '));
        const QString second = words.mid(cut).join(QLatin1Char(' '));
        const double width =
            std::max(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second));
        // For words 30, 50 and 40 wide with spaces of 5, the first cut gives 30 and 95, the second
        // 85 and 40, so the second wins. On a tie the earlier cut stays.
        if (width < bestWidth) {
            bestWidth = width;
            best = {first, second};
        }
    }
    return {{fitted(best[0]), fitted(best[1])}, smaller};
}

void draw(const NicheMap::Geometry& geometry, const std::vector<NicheMap::ZoneLabel>& legends,
          const std::vector<double>& pending, QPainter& painter, const QWidget& colours)
{
    const NicheRect& plot = geometry.plot;
    const double bottom = plot.maxY();
    const double right = plot.maxX();
    const QColor rule = resolve(Palette::rule, colours);
    const QColor graphite = resolve(Palette::graphite, colours);
    const QColor signal = resolve(Palette::signal, colours);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);

    QPainterPath grid;
    for (double x : geometry.gridX()) {
        grid.moveTo(x, plot.y);
        grid.lineTo(x, bottom);
    }
    // The plot's top edge gets a line besides the geometry's own rows; the bottom edge is drawn
    // later as an axis.
    std::vector<double> rows{plot.y};
    for (double y : geometry.gridY())
        rows.push_back(y);
    for (double y : rows) {
        grid.moveTo(plot.x, y);
        grid.lineTo(right, y);
    }
    painter.setPen(QPen(rule, 1));
    painter.drawPath(grid);

    // Both zones fill the upper half, one the left 40% and one the right 40%. In a plot 600 wide
    // they span 0 to 240 and 360 to 600, leaving 120 between them.
    const double zoneHeight = 0.5 * plot.height;
    const QRectF open(plot.x, plot.y, 0.4 * plot.width, zoneHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(resolve(Palette::signalWash, colours));
    painter.drawRoundedRect(open, 6, 6);
    // The wash must be cleared before the outlines, or it would cover itself again here and fill
    // the second zone as well.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(dashed(signal));
    painter.drawRoundedRect(open, 6, 6);
    QColor crowdedStroke = graphite;
    // Scaling the colour's own alpha, rather than setting 0.8, keeps any translucency the palette
    // gives it.
    crowdedStroke.setAlphaF(float(0.8 * crowdedStroke.alphaF()));
    painter.setPen(dashed(crowdedStroke));
    painter.drawRoundedRect(QRectF(plot.x + 0.6 * plot.width, plot.y, 0.4 * plot.width, zoneHeight),
                            6, 6);

    const QFont caption = captionFont();
    const QFont figures = Typeface::numeral(11);
    for (const NicheMap::ZoneLabel& legend : legends) {
        // A trailing legend hangs from its frame's right edge, so its title and note both end
        // there whatever their widths.
        const double x = legend.trailing ? legend.frame.maxX() : legend.frame.x;
        const Anchor anchor = legend.trailing ? Anchor::topTrailing : Anchor::topLeading;
        painter.setPen(legend.zone == NicheMap::Zone::openGround ? signal : graphite);
        textAt(painter, toQString(legend.title).toUpper(), caption, {x, legend.frame.y + 2},
               anchor);
        textAt(painter, toQString(legend.note), figures, {x, legend.frame.y + 15}, anchor);
    }

    if (!pending.empty()) {
        QPainterPath ticks;
        for (double x : pending) {
            // Each tick is 7 long and stops 2 above the bottom edge, clear of the axis line.
            ticks.moveTo(x, bottom - 9);
            ticks.lineTo(x, bottom - 2);
        }
        QColor tick = graphite;
        tick.setAlphaF(float(0.55 * tick.alphaF()));
        painter.setPen(QPen(tick, 1.2));
        painter.drawPath(ticks);
    }

    // One path joins the two axes at the corner, and drawing it after the grid keeps the ink on
    // top.
    QPainterPath axes;
    axes.moveTo(plot.x, plot.y);
    axes.lineTo(plot.x, bottom);
    axes.lineTo(right, bottom);
    painter.setPen(QPen(resolve(Palette::ink, colours), 1.2));
    painter.drawPath(axes);

    // This pen also colours both axis titles below.
    painter.setPen(graphite);
    for (const NicheMap::Tick& tick : geometry.xTicks())
        textAt(painter, toQString(tick.text()), figures, {tick.position, bottom + 5},
               Anchor::topCentre);
    for (const NicheMap::Tick& tick : geometry.yTicks())
        textAt(painter, toQString(tick.text()), figures, {plot.x - 8, tick.position},
               Anchor::trailingCentre);

    textAt(painter, toQString(Strings::NicheScreen::difficultyAxis()).toUpper(), caption,
           {plot.midX(), geometry.height - 2}, Anchor::bottomCentre);
    // Centred on the plot, the title may reach as far as the nearer edge of the map on each side.
    const double room = 2 * std::min(plot.midY(), geometry.height - plot.midY());
    // With the plot's middle at 130 on a map 300 high, the room is 2 × 130 = 260, since the upper
    // side is nearer.
    const SideTitle side =
        sideTitle(toQString(Strings::NicheScreen::popularityAxis()).toUpper(), room);
    painter.save();
    // Moving before turning makes the title's centre the pivot; in the other order the offsets
    // would run along the turned axes.
    painter.translate(9, plot.midY());
    painter.rotate(-90);
    // Turned, the lines stack rightwards around the title's centre.
    const double lineHeight = QFontMetricsF(side.font).height();
    // One line gets offset 0; two get minus and plus half a line height, so the pair stays
    // centred.
    for (qsizetype line = 0; line < side.lines.size(); ++line)
        textAt(painter, side.lines[line], side.font,
               {0, (double(line) - double(side.lines.size() - 1) / 2) * lineHeight},
               Anchor::centre);
    painter.restore();

    painter.restore();
}

} // namespace NicheMapDrawing

} // namespace tallisk
