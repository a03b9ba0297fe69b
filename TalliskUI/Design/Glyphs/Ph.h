#pragma once

#include <QIcon>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

class QPainter;
class QPointF;

namespace tallisk {

// The pictograms of the interface: one case per glyph of the bundled icon font, in the order of
// their names (code unit by code unit, so a capital sorts before any small letter). The cases are
// generated at build time from the font package's own list of names and code points; a name that
// the language reserves ends in "_" (`union_`, `export_`). Old names of renamed glyphs follow as
// aliases of the present ones (`Ph::activity == Ph::pulse`), with no case of their own.
enum class Ph : std::uint16_t {
#include "Glyphs/PhCases.inc"
};

// The three weights of the icon font, each a font family of its own.
enum class PhWeight { regular, bold, fill };
inline constexpr std::array kAllPhWeights{PhWeight::regular, PhWeight::bold, PhWeight::fill};

namespace Glyphs {

// Every case, in order.
std::span<const Ph> all();
// The glyph's name in lower camel case ("arrowSquareOut"), as the case is named.
std::string_view name(Ph glyph);
// The code point at which the font places the glyph.
std::uint32_t codePoint(Ph glyph);
// The glyph at a code point; none for a code point that holds no glyph.
std::optional<Ph> at(std::uint32_t codePoint);
// The glyph of a name: the camel-case name of a case or an old name; none for an unknown name.
std::optional<Ph> named(std::string_view name);

// The font family of a weight: "Phosphor", "Phosphor-Bold", "Phosphor-Fill".
QString family(PhWeight weight);

// Draws the glyph in the square of side `size` whose top-left corner is `origin`, in the painter's
// pen colour: the font's em square is the square and its baseline stands one descent above the
// bottom edge. Draws nothing and answers false when the weight's font is not registered.
bool draw(QPainter& painter, Ph glyph, const QPointF& origin, double size, PhWeight weight);

// The glyph as an icon of `size` points, drawn afresh at whatever resolution it is asked for (no
// bitmap is kept) in the text colour of the application's palette, or its disabled text colour
// for a disabled icon: the counterpart of a template image, for menus, pickers and legends. One
// icon per (glyph, size, weight) for the life of the process. Main thread only.
QIcon image(Ph glyph, double size, PhWeight weight);

} // namespace Glyphs

} // namespace tallisk
