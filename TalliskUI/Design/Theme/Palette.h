#pragma once

#include "Records/Hue.h"

#include <QColor>
#include <QPalette>

#include <cstdint>

class QWidget;

namespace tallisk {

enum class Appearance { light, dark };

// One colour of the interface as its two 0xRRGGBB values, for the light and the dark appearance.
// Never transparent: a view that needs a lighter stroke or a wash applies an opacity itself.
struct Tone {
    std::uint32_t light = 0;
    std::uint32_t dark = 0;

    QColor resolve(Appearance appearance) const;
    bool operator==(const Tone&) const = default;
};

// The fourteen semantic colours. Views keep the tone, not a QColor, and resolve it for the
// appearance of whatever draws it, so switching the appearance recolours every view in place.
namespace Palette {

constexpr Tone dynamic(std::uint32_t light, std::uint32_t dark)
{
    return Tone{light, dark};
}

inline constexpr Tone paper = dynamic(0xF4F6F6, 0x111418);
inline constexpr Tone surface = dynamic(0xFFFFFF, 0x181C21);
inline constexpr Tone sidebar = dynamic(0xEDF0F1, 0x0D1013);
inline constexpr Tone ink = dynamic(0x0F1318, 0xECEFF1);
inline constexpr Tone graphite = dynamic(0x5E6770, 0x98A2AB);
inline constexpr Tone rule = dynamic(0xD9DEE2, 0x262B31);
inline constexpr Tone signal = dynamic(0x2847F0, 0x8FA0FF);
inline constexpr Tone signalWash = dynamic(0xE9EDFE, 0x1B2142);
inline constexpr Tone gain = dynamic(0x18794E, 0x4CB782);
inline constexpr Tone loss = dynamic(0xB4321F, 0xE2735E);
inline constexpr Tone amber = dynamic(0xA86B12, 0xD9A13B);
inline constexpr Tone amberInk = dynamic(0x8A5508, 0xD9A13B);
inline constexpr Tone amberWash = dynamic(0xFBF4E8, 0x2E2516);
inline constexpr Tone hatch = dynamic(0xC9CED3, 0x353C43);

} // namespace Palette

Tone toneOf(Hue hue);

// The Qt palette of an appearance: window in paper, bases in surface, text in ink, and so on. It
// is also how a widget knows its appearance: see `appearanceOf`.
QPalette qtPalette(Appearance appearance);
// The appearance a widget is drawn in, read from the palette it inherits: a window (or a single
// view rendered offscreen) forced into one appearance carries that appearance's palette.
Appearance appearanceOf(const QWidget& widget);
QColor resolve(const Tone& tone, const QWidget& widget);
// The colour with its opacity multiplied by `opacity` (0 to 1), for drawing that fades in or out.
QColor faded(QColor colour, double opacity);
// Switches the whole application to an appearance; every widget repaints in its new colours.
void applyAppearance(Appearance appearance);

} // namespace tallisk
