#pragma once

#include "Pages/Niche/NicheMap.h"

#include <QFont>
#include <QStringList>

#include <string_view>
#include <vector>

class QPainter;
class QWidget;

namespace tallisk {

// Widths of texts for the map's layout, measured with the font itself.
namespace NicheTextWidth {
// Rounded up to the next whole point.
double width(std::string_view text, const QFont& font);
} // namespace NicheTextWidth

// The still parts of the niche map, painted in one pass: grid, the two zones with their legends,
// the ticks of the searches still waiting, the axes, their figures and their titles.
namespace NicheMapDrawing {
// The side title as it fits `room` points of the map's height: the caption font, smaller (down to
// 7 points) when the title is longer than the room, then over two lines at 7 points, each cut at
// its end only if it still is too long.
struct SideTitle {
    QStringList lines;
    QFont font;
};
SideTitle sideTitle(const QString& title, double room);
// `colours` resolves the palette in the appearance `painter` draws for.
void draw(const NicheMap::Geometry& geometry, const std::vector<NicheMap::ZoneLabel>& legends,
          const std::vector<double>& pending, QPainter& painter, const QWidget& colours);
} // namespace NicheMapDrawing

} // namespace tallisk
