/*
 * Checks the icon glyphs from the lookup table up to the widgets that show them. The table tests
 * compare names, code points and enum order with the font package's own JSON and with a few known
 * rows. The drawing tests render glyphs into small images and judge them by counting covered
 * pixels or weighing where the ink lies, so they do not depend on exact rasterisation. The turning
 * icon runs on a virtual clock, which lets the test state exact angles.
 */
#include "Glyphs/Ph.h"
#include "Glyphs/PhIcon.h"

#include "Records/JSONCoding.h"
#include "Support/JSONValue.h"
#include "UI/Support/Render.h"
#include "UI/Support/VirtualAnimationClock.h"

#include <QLabel>
#include <QLayout>
#include <QPainter>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tallisk {
namespace {

using testing::hex;
using testing::near;

// Turns a package name into the form the table uses: each hyphen is dropped and raises the next
// letter, so "arrow-square-out" becomes "arrowSquareOut". Spaces are skipped without raising
// anything. The cast to unsigned char is needed because std::toupper is undefined for negative
// values.
std::string glyphCamelName(const std::string& packageName)
{
    std::string camel;
    bool capital = false;
    for (const char c : packageName) {
        if (c == ' ') continue;
        if (c == '-') {
            capital = true;
            continue;
        }
        camel += capital ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        capital = false;
    }
    return camel;
}

TEST(Glyphs, theTableHoldsEveryNameOfTheFontPackageAtItsCodePoint)
{
    std::ifstream in(std::string(TALLISK_GLYPH_PACKAGE_DIR) +
                     "/package/src/regular/selection.json");
    ASSERT_TRUE(in) << "the icon font package is unpacked by the build";
    std::ostringstream text;
    text << in.rdbuf();
    const auto icons = parseJSON(text.str()).at("icons");
    // The loop below only walks from the package to the table, so it would miss a glyph that the
    // table has and the package lacks. Equal sizes close that gap.
    ASSERT_EQ(Glyphs::all().size(), icons.size());
    for (const auto& icon : icons) {
        const auto& properties = icon.at("properties");
        const auto code = properties.at("code").get<std::uint32_t>();
        // The name property can hold several names separated by commas. Splitting leaves any space
        // after a comma at the front of the next name, and glyphCamelName drops it.
        std::istringstream names(properties.at("name").get<std::string>());
        // A renamed glyph lists its present name first, then its old one.
        for (std::string name; std::getline(names, name, ',');) {
            const auto glyph = Glyphs::named(glyphCamelName(name));
            ASSERT_TRUE(glyph.has_value()) << name;
            EXPECT_EQ(Glyphs::codePoint(*glyph), code) << name;
        }
    }
}

// One known row of the table, tying together the four ways to address a glyph: its enumerator, its
// name, its code point and its position, which must equal the enumerator's numeric value.
struct TellingGlyph {
    Ph glyph;
    const char* name;
    std::uint32_t codePoint;
    std::size_t index;
};

// The package holds one name more than the rows' first index list: from `plus` on, the indices
// are one higher; the names and code points stand.
TEST(Glyphs, ordersCasesByCamelCaseNameWithCapitalsFirst)
{
    // The order is that of plain character codes, where capitals sort before small letters:
    // airTrafficControl (3) precedes airplane (4) because 'T' is less than 'p'. The row for union_
    // takes its index from the enumerator itself, so it pins the name, the code point and the
    // round trip but no fixed position. Its enumerator has a trailing underscore because union is
    // a C++ keyword, yet its name is "union".
    for (const TellingGlyph& row :
         {TellingGlyph{Ph::acorn, "acorn", 0xEB9A, 0},
          TellingGlyph{Ph::addressBook, "addressBook", 0xE6F8, 1},
          TellingGlyph{Ph::addressBookTabs, "addressBookTabs", 0xEE4E, 2},
          TellingGlyph{Ph::airTrafficControl, "airTrafficControl", 0xECD8, 3},
          TellingGlyph{Ph::airplane, "airplane", 0xE002, 4},
          TellingGlyph{Ph::arrowsClockwise, "arrowsClockwise", 0xE094, 118},
          TellingGlyph{Ph::check, "check", 0xE182, 352},
          TellingGlyph{Ph::handDeposit, "handDeposit", 0xEE82, 732},
          TellingGlyph{Ph::plus, "plus", 0xE3D4, 1092},
          TellingGlyph{Ph::pulse, "pulse", 0xE000, 1111},
          TellingGlyph{Ph::question, "question", 0xE3E8, 1118},
          TellingGlyph{Ph::warningCircle, "warningCircle", 0xE4E2, 1475},
          TellingGlyph{Ph::x, "x", 0xE4F6, 1505},
          TellingGlyph{Ph::youtubeLogo, "youtubeLogo", 0xE4FC, 1511},
          TellingGlyph{Ph::union_, "union", 0xEDBE, static_cast<std::size_t>(Ph::union_)}}) {
        EXPECT_EQ(Glyphs::name(row.glyph), row.name);
        EXPECT_EQ(Glyphs::codePoint(row.glyph), row.codePoint) << row.name;
        EXPECT_EQ(static_cast<std::size_t>(row.glyph), row.index) << row.name;
        EXPECT_EQ(Glyphs::all()[row.index], row.glyph) << row.name;
        EXPECT_EQ(Glyphs::named(row.name), row.glyph) << row.name;
    }
    EXPECT_EQ(Glyphs::all().back(), Ph::youtubeLogo);
}

TEST(Glyphs, mapsCodePointsAndOldNamesBackToThePresentGlyph)
{
    EXPECT_EQ(Glyphs::at(0xE000), Ph::pulse);
    EXPECT_EQ(Glyphs::at(0xEE82), Ph::handDeposit);
    // A gap between two assigned code points, 0xE000 for pulse and 0xE002 for airplane, must give
    // nothing rather than a neighbour.
    EXPECT_EQ(Glyphs::at(0xE001), std::nullopt);
    EXPECT_EQ(Glyphs::at(0x41), std::nullopt);
    // Old names live on in two ways: as enumerators equal to the present one, checked here, and as
    // strings that the lookup by name accepts, checked below. The lookup takes camel case only, so
    // the package's hyphenated spelling finds nothing.
    EXPECT_EQ(Ph::activity, Ph::pulse);
    EXPECT_EQ(Ph::folderNotch, Ph::folder);
    EXPECT_EQ(Ph::textBolder, Ph::textB);
    EXPECT_EQ(Glyphs::named("circleWavyCheck"), Ph::sealCheck);
    EXPECT_EQ(Glyphs::named("archiveTray"), Ph::trayArrowDown);
    EXPECT_EQ(Glyphs::named("arrow-square-out"), std::nullopt);
    EXPECT_EQ(Glyphs::named("noSuchGlyph"), std::nullopt);
}

// The glyphs the screens show must be in every weight of the shipped fonts.
TEST(Glyphs, theBundledFontsDrawTheGlyphsTheScreensShowInEveryWeight)
{
    std::vector<Ph> shown{Ph::alarm,
                          Ph::appStoreLogo,
                          Ph::arrowsClockwise,
                          Ph::bellRinging,
                          Ph::caretUpDown,
                          Ph::chartLineUp,
                          Ph::checkCircle,
                          Ph::googlePlayLogo,
                          Ph::hourglassMedium,
                          Ph::plugsConnected,
                          Ph::sealCheck,
                          Ph::trendDown,
                          Ph::trendUp,
                          Ph::warningCircle,
                          Ph::webhooksLogo,
                          Ph::wifiX,
                          Ph::x};
    // This glyph is reached by its code point instead of an enumerator, so the lookup has to be
    // asserted before the result is dereferenced.
    const auto dial = Glyphs::at(0xE628);
    ASSERT_TRUE(dial.has_value());
    shown.push_back(*dial);
    for (const PhWeight weight : kAllPhWeights) {
        for (const Ph glyph : shown) {
            // Starting from a transparent image means that any alpha found later was put there by
            // the glyph. Drawing at 16 from (2, 2) leaves a margin of 2 on every side of the 20 ×
            // 20 image.
            QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setPen(Qt::black);
            EXPECT_TRUE(Glyphs::draw(painter, glyph, QPointF(2, 2), 16, weight))
                << Glyphs::name(glyph);
            // The painter must be finished before the pixels are read back.
            painter.end();
            int covered = 0;
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 20; ++x)
                    covered += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
            // The returned flag alone would not show that ink arrived, so more than 10 pixels must
            // also be over half opaque.
            EXPECT_GT(covered, 10) << Glyphs::name(glyph);
        }
    }
}

TEST(Glyphs, makesOneImagePerGlyphSizeAndWeightDrawnAtAnyResolution)
{
    // Equal cache keys mean that the same icon was handed out again. Size, weight and glyph all
    // belong to the identity, and 0 and -0.0 must count as one size even though their bits differ.
    const QIcon first = Glyphs::image(Ph::bell, 15, PhWeight::bold);
    EXPECT_EQ(Glyphs::image(Ph::bell, 15, PhWeight::bold).cacheKey(), first.cacheKey());
    EXPECT_NE(Glyphs::image(Ph::bell, 16, PhWeight::bold).cacheKey(), first.cacheKey());
    EXPECT_NE(Glyphs::image(Ph::bell, 15, PhWeight::fill).cacheKey(), first.cacheKey());
    EXPECT_EQ(Glyphs::image(Ph::bell, 0, PhWeight::bold).cacheKey(),
              Glyphs::image(Ph::bell, -0.0, PhWeight::bold).cacheKey());

    // The icon reports its nominal 15 × 15 even when offered 64 × 64, while the pixmap requested
    // below still comes at the full 30 × 30.
    EXPECT_EQ(first.actualSize(QSize(64, 64)), QSize(15, 15));
    // Asked for twice the size, it draws the glyph afresh at that size rather than scaling pixels.
    const QImage sharp = first.pixmap(QSize(30, 30)).toImage();
    EXPECT_EQ(sharp.size(), QSize(30, 30));
    int covered = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            covered += qAlpha(sharp.pixel(x, y)) == 255 ? 1 : 0;
    EXPECT_GT(covered, 40);
}

// Covered pixels of a rendered icon: those far from the page colour.
int glyphInkCount(const QImage& image, const QColor& page)
{
    // A pixel counts as ink when it is not within a tolerance of 40 of the page colour, so faint
    // antialiased edges are left out.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += testing::nearColour(image.pixelColor(x, y), page, 40) ? 0 : 1;
    return count;
}

// Where the glyph's ink weighs, pixel centres counted.
QPointF glyphInkCentre(const QImage& image, const QColor& page)
{
    double x = 0;
    double y = 0;
    double total = 0;
    for (int row = 0; row < image.height(); ++row) {
        for (int column = 0; column < image.width(); ++column) {
            const QColor colour = image.pixelColor(column, row);
            // The weight is the difference in lightness from the page, so soft edge pixels count
            // in part and plain page pixels count as nothing. A single inked pixel in column 12
            // gives x = 12.5. Without any ink the result is (0, 0), not the image's centre.
            const double weight = std::abs(colour.lightnessF() - page.lightnessF());
            x += weight * (column + 0.5);
            y += weight * (row + 0.5);
            total += weight;
        }
    }
    return total == 0 ? QPointF() : QPointF(x / total, y / total);
}

TEST(PhIcon, drawsInTheForegroundOfItsSurroundingsOrItsOwnTone)
{
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        PhIcon icon(Ph::square, 20, PhWeight::fill);
        // The filled square's middle is solid glyph.
        QImage image = testing::render(icon, QSize(20, 20), appearance);
        EXPECT_EQ(image.pixelColor(10, 10), Palette::ink.resolve(appearance));
        // Until a tone is set the icon follows the page's ink colour; from here on its own tone
        // must win.
        icon.setTone(Palette::gain);
        image = testing::render(icon, QSize(20, 20), appearance);
        EXPECT_EQ(image.pixelColor(10, 10), Palette::gain.resolve(appearance));
        EXPECT_EQ(icon.sizeHint(), QSize(20, 20));
    }
}

TEST(TurningIcon, turnsOnceEvery1_2SecondsOnTheClockAndStandsStillWhenInactive)
{
    // 2,400 s past the reference date is a whole number of turns.
    testing::VirtualAnimationClock clock(2400);
    // Declared after the clock, so the page and the icons it owns are destroyed while the clock
    // still exists.
    QWidget page;
    auto* turning = new TurningIcon(Ph::arrowRight, 24, true, &page);
    turning->setGeometry(0, 0, 24, 24);
    page.show();
    const QColor paper = Palette::paper.resolve(Appearance::light);
    const QImage still = testing::render(page, QSize(24, 24), Appearance::light);
    ASSERT_GT(glyphInkCount(still, paper), 20);

    // A turn takes 1200 ms, so 300 ms is 300 / 1200 × 360 = 90 degrees. The still picture had to
    // be rendered before this first step, as the unturned reference.
    clock.advance(300);
    EXPECT_NEAR(turning->angle(), 90, 1e-6);
    clock.advance(300);
    EXPECT_NEAR(turning->angle(), 180, 1e-6);
    // Turned half way round, the arrow points left: the weight of its ink sits as far left of the
    // centre as it sat right of it. (Up and down, the text raster snaps the unturned baseline to
    // whole pixels, so only the horizontal balance is exact.)
    const QImage turned = testing::render(page, QSize(24, 24), Appearance::light);
    EXPECT_GT(glyphInkCentre(still, paper).x(), 12.5);
    // Half a turn about the centre of a 24-wide image sends x to 24 − x, so ink centred at 13
    // would move to 11.
    EXPECT_NEAR(glyphInkCentre(turned, paper).x(), 24 - glyphInkCentre(still, paper).x(), 0.5);

    // Another turning glyph shown later stands at the same angle.
    auto* later = new TurningIcon(Ph::arrowRight, 24, true, &page);
    // A child added to a page that is already visible stays hidden until it is shown itself.
    later->show();
    clock.advance(250);
    EXPECT_DOUBLE_EQ(later->angle(), turning->angle());

    // Inactive means angle 0, not a halt at the current angle. Reduced motion must do the same to
    // an icon that is still active.
    turning->setActive(false);
    EXPECT_EQ(turning->angle(), 0);
    {
        const testing::ScopedReduceMotion reduced(true);
        EXPECT_EQ(later->angle(), 0);
    }
}

TEST(PhLabel, showsItsTitleAsPlainTextAfterTheGlyph)
{
    PhLabel label(QStringLiteral("<b>Rival</b>"), Ph::star, 13, PhWeight::regular);
    label.resize(label.sizeHint());
    // The label is never shown here, so the layout has to be run by hand before the geometries
    // mean anything.
    label.layout()->activate();
    // A QLabel left to detect the format would read the tags as markup and show a bold word; the
    // title must keep them as characters.
    EXPECT_EQ(label.title().textFormat(), Qt::PlainText);
    EXPECT_EQ(label.title().text(), QStringLiteral("<b>Rival</b>"));
    EXPECT_LT(label.icon().geometry().right(), label.title().geometry().left());
}

} // namespace
} // namespace tallisk
