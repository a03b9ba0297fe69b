#pragma once

#include "Motion/Motion.h"
#include "Theme/Palette.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <cmath>
#include <ostream>

// Readable QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace tallisk::testing {

// Lays a widget out at `size` in an appearance and renders it at one pixel per point, as the
// offscreen pictures see it.
inline QImage render(QWidget& widget, QSize size, Appearance appearance)
{
    widget.setPalette(qtPalette(appearance));
    widget.resize(size);
    widget.ensurePolished();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(qtPalette(appearance).color(QPalette::Window));
    widget.render(&image);
    return image;
}

// The colour `top` at `opacity` over `bottom`.
inline QColor over(const QColor& top, double opacity, const QColor& bottom)
{
    const auto mix = [opacity](int a, int b) {
        return static_cast<int>(std::lround(a * opacity + b * (1 - opacity)));
    };
    return QColor(mix(top.red(), bottom.red()), mix(top.green(), bottom.green()),
                  mix(top.blue(), bottom.blue()));
}

// Colours equal within `tolerance` on each channel: antialiasing and blending round. The loops
// that count pixels ask this, which writes no message for the pixels that differ.
inline bool nearColour(const QColor& actual, const QColor& expected, int tolerance = 2)
{
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

// The same, as an assertion that names both colours when they differ.
inline ::testing::AssertionResult near(const QColor& actual, const QColor& expected,
                                       int tolerance = 2)
{
    if (nearColour(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual.name().toStdString() << " is not near " << expected.name().toStdString();
}

// Reduce motion on (or off) until the end of the scope.
class ScopedReduceMotion {
public:
    explicit ScopedReduceMotion(bool on) { Motion::setReduceMotion(on); }
    ScopedReduceMotion(const ScopedReduceMotion&) = delete;
    ScopedReduceMotion& operator=(const ScopedReduceMotion&) = delete;
    ~ScopedReduceMotion() { Motion::setReduceMotion(false); }
};

inline QColor hex(std::uint32_t value)
{
    return QColor::fromRgb(static_cast<QRgb>(value));
}

} // namespace tallisk::testing
