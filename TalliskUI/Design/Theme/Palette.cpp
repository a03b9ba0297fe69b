#include "Theme/Palette.h"

#include <QApplication>
#include <QEvent>
#include <QToolTip>
#include <QWidget>

namespace tallisk {

QColor Tone::resolve(Appearance appearance) const
{
    const std::uint32_t value = appearance == Appearance::dark ? dark : light;
    return QColor::fromRgb(static_cast<int>((value >> 16) & 0xFF),
                           static_cast<int>((value >> 8) & 0xFF), static_cast<int>(value & 0xFF));
}

Tone toneOf(Hue hue)
{
    switch (hue) {
    case Hue::ink:
        return Palette::ink;
    case Hue::graphite:
        return Palette::graphite;
    case Hue::gain:
        return Palette::gain;
    case Hue::loss:
        return Palette::loss;
    case Hue::amber:
        return Palette::amber;
    case Hue::amberInk:
        return Palette::amberInk;
    case Hue::signal:
        return Palette::signal;
    }
    return Palette::ink;
}

QPalette qtPalette(Appearance appearance)
{
    const auto c = [appearance](const Tone& tone) { return tone.resolve(appearance); };
    QPalette palette;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, c(Palette::paper));
        palette.setColor(group, QPalette::Base, c(Palette::surface));
        palette.setColor(group, QPalette::AlternateBase, c(Palette::paper));
        palette.setColor(group, QPalette::Button, c(Palette::surface));
        palette.setColor(group, QPalette::Highlight, c(Palette::signal));
        palette.setColor(group, QPalette::HighlightedText, c(Palette::surface));
        palette.setColor(group, QPalette::Link, c(Palette::signal));
        palette.setColor(group, QPalette::Mid, c(Palette::rule));
        palette.setColor(group, QPalette::ToolTipBase, c(Palette::surface));
        palette.setColor(group, QPalette::ToolTipText, c(Palette::ink));
        palette.setColor(group, QPalette::PlaceholderText, c(Palette::graphite));
        const QColor text = group == QPalette::Disabled ? c(Palette::graphite) : c(Palette::ink);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::ButtonText, text);
    }
    return palette;
}

Appearance appearanceOf(const QWidget& widget)
{
    return widget.palette().color(QPalette::Window) == Palette::paper.resolve(Appearance::dark)
               ? Appearance::dark
               : Appearance::light;
}

QColor resolve(const Tone& tone, const QWidget& widget)
{
    return tone.resolve(appearanceOf(widget));
}

QColor faded(QColor colour, double opacity)
{
    colour.setAlphaF(float(colour.alphaF() * opacity));
    return colour;
}

void applyAppearance(Appearance appearance)
{
    QApplication::setPalette(qtPalette(appearance));
    // Tooltips keep a palette of their own, which the application's does not reach: without it
    // the dark appearance would draw them as a white box with black text.
    QToolTip::setPalette(qtPalette(appearance));
    // Before the event loop runs, Qt leaves existing widgets on the old palette; tell each one, so
    // that a window forced into an appearance at start is recoloured in place.
    for (QWidget* widget : QApplication::allWidgets()) {
        QEvent change(QEvent::ApplicationPaletteChange);
        QApplication::sendEvent(widget, &change);
    }
}

} // namespace tallisk
