/*
 * Turns sizes in device-independent pixels into fonts, with makeFont() as the common path. The
 * three named faces go through cached(), which shares fonts under a mutex, while system(), sized()
 * and archivo() build a new font per call. registerBundledFonts() has to run before text is set in
 * the bundled families, and its flag and file list have no lock. OrdinalText joins two numeral
 * fonts into one run.
 */
#include "Theme/Typeface.h"

#include "Strings/Language.h"
#include "Strings/TextHelpers.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

namespace tallisk {

namespace {

constexpr const char* kFontFolder = ":/fonts";

struct Face {
    const char* family;
    double weight;
    double width;
    bool tabular;
};

constexpr Face kEngraved{Typeface::kEngravedFamily, 500, 125, false};
constexpr Face kTitle{Typeface::kTitleFamily, 660, 100, false};
constexpr Face kNumeral{Typeface::kNumeralFamily, 600, 72, true};
constexpr std::array kFaces{kEngraved, kTitle, kNumeral};

// Holds no family: two faces alike in weight, width and tabular would share an entry. Those in
// kFaces differ in weight, and a new face must differ in one of the three.
struct Key {
    double size = 0;
    double weight = 0;
    double width = 0;
    bool tabular = false;

    // 0 and -0 compare equal here, so they share one entry.
    bool operator<(const Key& other) const
    {
        return std::tie(size, weight, width, tabular) <
               std::tie(other.size, other.weight, other.width, other.tabular);
    }
};

bool g_registered = false;
QStringList g_registeredFiles;

std::mutex g_cacheMutex;
// Callers hold g_cacheMutex for as long as they use the returned map.
std::map<Key, QFont>& cache()
{
    static std::map<Key, QFont> made;
    return made;
}

// Qt sizes fonts in typographic points of 1/72 inch through the screen's logical resolution; the
// views' points are device-independent pixels.
double typographicPoints(double size)
{
    // Stands in while there is no application or no screen to ask.
    double dpi = 96;
    if (QGuiApplication::instance() != nullptr && QGuiApplication::primaryScreen() != nullptr) {
        dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    }
    // At 96 dpi a size of 13 becomes 9.75 typographic points.
    return size * 72.0 / dpi;
}

QFont makeFont(const char* family, double size)
{
    QFont font(QString::fromLatin1(family));
    // Qt wants a point size above zero, so a size of 0 or less is raised to a tiny one.
    font.setPointSizeF(std::max(typographicPoints(size), 0.01));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

QFont cached(const Face& face, double size)
{
    const Key key{size, face.weight, face.width, face.tabular};
    {
        std::lock_guard lock(g_cacheMutex);
        if (const auto found = cache().find(key); found != cache().end()) return found->second;
    }
    // The font is made outside the lock. Two threads may then both miss and make the same one; the
    // second store just replaces the first with its equal.
    QFont font = makeFont(face.family, size);
    std::lock_guard lock(g_cacheMutex);
    cache()[key] = font;
    return font;
}

} // namespace

double OrdinalText::width() const
{
    return QFontMetricsF(numberFont).horizontalAdvance(number) +
           QFontMetricsF(suffixFont).horizontalAdvance(suffix);
}

void OrdinalText::draw(QPainter& painter, const QPointF& origin) const
{
    painter.save();
    painter.setFont(numberFont);
    painter.drawText(origin, number);
    const double advance = QFontMetricsF(numberFont).horizontalAdvance(number);
    painter.setFont(suffixFont);
    // The y axis points down, so subtracting the raise lifts the suffix.
    painter.drawText(QPointF(origin.x() + advance, origin.y() - raise), suffix);
    painter.restore();
}

namespace Typeface {

void registerBundledFonts()
{
    if (g_registered) return;
    g_registered = true;
    const QDir folder(QString::fromLatin1(kFontFolder));
    // Sorting by name gives registeredFiles() a stable order.
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        if (QFontDatabase::addApplicationFont(folder.filePath(name)) >= 0) {
            g_registeredFiles.append(name);
        }
    }
    // Comes after the loop so that the family is registered by the time the application font asks
    // for it.
    if (QGuiApplication::instance() != nullptr) QGuiApplication::setFont(system(13));
}

QStringList registeredFiles()
{
    return g_registeredFiles;
}

QFont engraved(double size)
{
    return cached(kEngraved, size);
}

QFont title(double size)
{
    return cached(kTitle, size);
}

QFont numeral(double size)
{
    return cached(kNumeral, size);
}

QFont system(double size, QFont::Weight weight)
{
    QFont font = makeFont(kSystemFamily, size);
    font.setWeight(weight);
    return font;
}

QFont sized(const QString& family, double size)
{
    return makeFont(family.toUtf8().constData(), size);
}

// Adds up the scaled gaps in weight and width, plus 1 where the tabular flag differs, and takes
// the smallest sum; a tie keeps the earlier face. Weight 600, width 100, not tabular scores about
// 0.52 for kEngraved, 0.075 for kTitle and 1.44 for kNumeral, so kTitle is taken.
QFont archivo(double size, double weight, double width, bool tabular)
{
    const Face* best = &kFaces.front();
    double bestDistance = INFINITY;
    for (const Face& face : kFaces) {
        const double distance = std::abs(face.weight - weight) / 800 +
                                std::abs(face.width - width) / 63 +
                                (face.tabular == tabular ? 0 : 1);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &face;
        }
    }
    return makeFont(best->family, size);
}

OrdinalText ordinal(std::int64_t rank, double size)
{
    // A size of 20 gives a suffix of 12.4, raised by 13.72 - 6.52, about 7.2.
    const double suffixSize = 0.62 * size;
    return OrdinalText{QString::number(rank),
                       QString::fromStdString(std::string(Strings::ordinalSuffix(rank))),
                       numeral(size), numeral(suffixSize), 0.686 * size - 0.526 * suffixSize};
}

std::size_t cachedFaceCount()
{
    std::lock_guard lock(g_cacheMutex);
    return cache().size();
}

} // namespace Typeface

} // namespace tallisk
