/*
 * Looks up icon glyphs in a table and draws them as characters of an icon font. A glyph's
 * enumerator value is its row in the table, so names and code points are read by index, and the
 * reverse searches lead back from a name or code point to a glyph. Glyphs::draw puts one glyph on
 * a painter; image wraps the same drawing in an icon engine and keeps the icon for later requests.
 */
#include "Glyphs/Ph.h"

#include "Theme/Typeface.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace tallisk {

namespace {

struct GlyphRow {
    std::string_view name;
    // The package's own name ("arrow-square-out"), kept for diagnostics.
    std::string_view packageName;
    std::uint32_t codePoint;
};

// Row order carries two rules: row i belongs to the glyph of value i, and names ascend, because
// named() searches them by halves.
constexpr GlyphRow kGlyphRows[] = {
#include "Glyphs/PhTable.inc"
};

struct OldName {
    std::string_view name;
    Ph glyph;
};

// The aliases of the enumeration, by name: the enumeration itself cannot list them.
constexpr OldName kOldNames[] = {
#include "Glyphs/PhOldNames.inc"
};

constexpr std::size_t kGlyphCount = std::size(kGlyphRows);

const std::array<Ph, kGlyphCount>& allCases()
{
    // Built once and kept for the program's life, so the span that all() hands out stays valid.
    static const auto cases = [] {
        std::array<Ph, kGlyphCount> made{};
        for (std::size_t i = 0; i < kGlyphCount; ++i)
            made[i] = static_cast<Ph>(i);
        return made;
    }();
    return cases;
}

const std::vector<std::pair<std::uint32_t, Ph>>& byCodePoint()
{
    static const auto table = [] {
        std::vector<std::pair<std::uint32_t, Ph>> made;
        made.reserve(kGlyphCount);
        for (std::size_t i = 0; i < kGlyphCount; ++i)
            made.emplace_back(kGlyphRows[i].codePoint, static_cast<Ph>(i));
        // Pairs sort by code point and then by glyph, the order that at() relies on.
        std::sort(made.begin(), made.end());
        return made;
    }();
    return table;
}

// Draws one glyph at the icon's size, in the palette's text colour for the icon's mode.
class GlyphEngine final : public QIconEngine {
public:
    GlyphEngine(Ph glyph, double size, PhWeight weight)
        : m_glyph(glyph), m_size(size), m_weight(weight)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        const QPalette palette = QApplication::palette();
        painter->save();
        painter->setPen(palette.color(
            mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active, QPalette::WindowText));
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::TextAntialiasing);
        // The glyph's square is `size`; a larger rectangle gets it scaled up, centred.
        const double side = std::min(rect.width(), rect.height());
        // A glyph of size 16 in a 32 by 24 rectangle gets side 24, scale 1.5 and a shift of 4 to
        // the right.
        const double scale = side / m_size;
        painter->translate(rect.x() + (rect.width() - side) / 2,
                           rect.y() + (rect.height() - side) / 2);
        painter->scale(scale, scale);
        Glyphs::draw(*painter, m_glyph, QPointF(0, 0), m_size, m_weight);
        painter->restore();
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // Rounded up, the size is the most that is offered: 15.5 asked for 32 by 12 gives 16 by
        // 12.
        const int side = static_cast<int>(std::ceil(m_size));
        return size.boundedTo(QSize(side, side));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // A new pixmap's contents are undefined; without the fill, stray pixels could show around
        // the glyph.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new GlyphEngine(m_glyph, m_size, m_weight); }
    QString key() const override { return QStringLiteral("tallisk-glyph"); }

private:
    Ph m_glyph;
    double m_size;
    PhWeight m_weight;
};

using ImageKey = std::tuple<std::uint16_t, double, PhWeight>;

std::map<ImageKey, QIcon>& drawn()
{
    // Nothing here removes an entry, so each distinct glyph, size and weight asked for stays in
    // memory. There is no lock, so calls must come from one thread.
    static std::map<ImageKey, QIcon> made;
    return made;
}

} // namespace

namespace Glyphs {

std::span<const Ph> all()
{
    return allCases();
}

std::string_view name(Ph glyph)
{
    // No range check: the glyph must be one that has a row.
    return kGlyphRows[static_cast<std::size_t>(glyph)].name;
}

std::uint32_t codePoint(Ph glyph)
{
    return kGlyphRows[static_cast<std::size_t>(glyph)].codePoint;
}

std::optional<Ph> at(std::uint32_t codePoint)
{
    const auto& table = byCodePoint();
    // The lowest glyph value in the key makes the search land on the first of several glyphs
    // sharing a code point: of (5, 2) and (5, 7), it finds (5, 2).
    const auto found =
        std::lower_bound(table.begin(), table.end(), std::pair{codePoint, static_cast<Ph>(0)});
    if (found == table.end() || found->first != codePoint) return std::nullopt;
    return found->second;
}

std::optional<Ph> named(std::string_view name)
{
    const auto* end = std::end(kGlyphRows);
    const auto* found = std::lower_bound(
        std::begin(kGlyphRows), end, name,
        [](const GlyphRow& row, std::string_view wanted) { return row.name < wanted; });
    if (found != end && found->name == name) return static_cast<Ph>(found - std::begin(kGlyphRows));
    // Old names are tried after the current ones, one by one, so their list needs no order.
    for (const OldName& old : kOldNames) {
        if (old.name == name) return old.glyph;
    }
    return std::nullopt;
}

QString family(PhWeight weight)
{
    switch (weight) {
    case PhWeight::regular:
        return QStringLiteral("Phosphor");
    case PhWeight::bold:
        return QStringLiteral("Phosphor-Bold");
    case PhWeight::fill:
        return QStringLiteral("Phosphor-Fill");
    }
    return QStringLiteral("Phosphor");
}

bool draw(QPainter& painter, Ph glyph, const QPointF& origin, double size, PhWeight weight)
{
    const QString wanted = family(weight);
    const QFont font = Typeface::sized(wanted, size);
    // Qt would draw a missing glyph from whatever font has one: only the icon font's own counts.
    if (QFontInfo(font).family() != wanted) return false;
    const QFontMetricsF metrics(font);
    const char32_t code = codePoint(glyph);
    if (!metrics.inFontUcs4(code)) return false;
    painter.save();
    painter.setFont(font);
    // The baseline sits the font's descent above the square's bottom: at origin 0, size 16 and
    // descent 2, it is at 14. The pen is the caller's and gives the glyph its colour.
    painter.drawText(QPointF(origin.x(), origin.y() + size - metrics.descent()),
                     QString::fromUcs4(&code, 1));
    painter.restore();
    return true;
}

QIcon image(Ph glyph, double size, PhWeight weight)
{
    // 0 and -0 make one key.
    const ImageKey key{static_cast<std::uint16_t>(glyph), size == 0 ? 0.0 : size, weight};
    auto& made = drawn();
    if (const auto found = made.find(key); found != made.end()) return found->second;
    // The icon owns the engine; the map's copy and the returned ones share it.
    QIcon icon(new GlyphEngine(glyph, size, weight));
    made.emplace(key, icon);
    return icon;
}

} // namespace Glyphs

} // namespace tallisk
