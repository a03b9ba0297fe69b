#pragma once

#include <QFont>
#include <QString>

#include <cstddef>
#include <cstdint>

class QPainter;
class QPointF;

namespace tallisk {

// A rank with its raised ordinal suffix ("1st", "1er"), set as one run: the digits in the numeral
// face at the size asked for, the suffix smaller and lifted.
struct OrdinalText {
    QString number;
    QString suffix;
    QFont numberFont;
    QFont suffixFont;
    // How far the suffix's baseline sits above the number's, in points.
    double raise = 0;

    double width() const;
    // Draws the run with the number's baseline starting at `origin`.
    void draw(QPainter& painter, const QPointF& origin) const;
};

// The interface's fonts. Sizes are in points, one point being one device-independent pixel, as
// every geometry constant of the views is.
namespace Typeface {

// The system font of every text that names no face.
inline constexpr const char* kSystemFamily = "Inter";
// The three faces cut from the Archivo variable font at build time (see TalliskUI/Fonts).
inline constexpr const char* kEngravedFamily = "Archivo Engraved";
inline constexpr const char* kTitleFamily = "Archivo Title";
inline constexpr const char* kNumeralFamily = "Archivo Numeral";

// Registers the bundled fonts with the process and makes Inter the application font. Call it on
// the main thread before the first window exists; later calls do nothing. A font file that is
// missing or unreadable is skipped: text then falls back to the platform's faces.
void registerBundledFonts();
// The file names registered on the first call, for diagnostics and tests.
QStringList registeredFiles();

// Small labels: wide (width axis 125), weight 500.
QFont engraved(double size);
// Headings: weight 660, normal width.
QFont title(double size);
// Figures: narrow (width axis 72), weight 600, every digit the same width.
QFont numeral(double size);
// The system font at a size and weight.
QFont system(double size, QFont::Weight weight = QFont::Normal);

// Any registered family at a size in points, sized as the faces above are.
QFont sized(const QString& family, double size);

// The face of the variable font with these axis values, for canvases that set their own text. Only
// the three cut faces exist in a static build: axis values other than theirs get the nearest one.
QFont archivo(double size, double weight, double width, bool tabular);

OrdinalText ordinal(std::int64_t rank, double size);

// How many (face, size) pairs the face cache holds.
std::size_t cachedFaceCount();

} // namespace Typeface

} // namespace tallisk
