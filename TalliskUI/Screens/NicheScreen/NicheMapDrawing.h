#pragma once

#include "PageModels/NicheMap.h"

#include <QFont>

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
// `colours` resolves the palette in the appearance `painter` draws for.
void draw(const NicheMap::Geometry& geometry, const std::vector<NicheMap::ZoneLabel>& legends,
          const std::vector<double>& pending, QPainter& painter, const QWidget& colours);
} // namespace NicheMapDrawing

} // namespace tallisk
