/*
 * Checks the bundled fonts through what Qt really resolves and measures: families, pixel sizes,
 * glyph coverage and advance widths. It then covers the face cache and the ordinals, whose number
 * and raised suffix are tested first as values and at the end as ink in an image. Registration and
 * the cache are shared by the whole process, so the tests compare with a state read beforehand or
 * repeat a call, rather than expect a fresh start. Ordinals depend on the current language, so
 * those tests set one for their scope.
 */
#include "Theme/Typeface.h"

#include "Strings/Language.h"
#include "UI/Support/Render.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

TEST(Typeface, registersTheBundledFontsOnceAndMakesInterTheApplicationFont)
{
    Typeface::registerBundledFonts();
    const QStringList files = Typeface::registeredFiles();
    // The comparison covers order as well as content: the names are expected sorted, with each
    // file listed once.
    EXPECT_EQ(files, (QStringList{"ArchivoEngraved.ttf", "ArchivoNumeral.ttf", "ArchivoTitle.ttf",
                                  "Inter-Bold.otf", "Inter-Medium.otf", "Inter-Regular.otf",
                                  "Inter-SemiBold.otf", "Phosphor-Bold.ttf", "Phosphor-Fill.ttf",
                                  "Phosphor.ttf"}));
    // A second call must add nothing, since callers may register again in a process that already
    // has the fonts.
    Typeface::registerBundledFonts();
    EXPECT_EQ(Typeface::registeredFiles(), files);
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), "Inter");
}

TEST(Typeface, eachFaceIsItsOwnCutNotAFallback)
{
    // QFontInfo tells the family that was matched, not the one asked for, so a missing face would
    // show here under its fallback's name.
    EXPECT_EQ(QFontInfo(Typeface::engraved(14)).family(), "Archivo Engraved");
    EXPECT_EQ(QFontInfo(Typeface::title(14)).family(), "Archivo Title");
    EXPECT_EQ(QFontInfo(Typeface::numeral(14)).family(), "Archivo Numeral");
    EXPECT_EQ(QFontInfo(Typeface::system(14)).family(), "Inter");
    // French and the rest of Europe's Latin letters are the faces' own, not a fallback's.
    for (const QFont& face : {Typeface::engraved(14), Typeface::title(14), Typeface::numeral(14)}) {
        const QFontMetricsF metrics(face);
        for (const char16_t letter : {u'é', u'œ', u'ç', u'ł', u'ő', u'ș'}) {
            EXPECT_TRUE(metrics.inFont(QChar(letter))) << face.family().toStdString();
        }
    }
}

TEST(Typeface, sizesAreInPointsOfOnePixel)
{
    // A size of 20 has to give 20 pixels whatever the screen's resolution; sizes set as
    // typographic points would scale with it.
    EXPECT_EQ(QFontInfo(Typeface::numeral(20)).pixelSize(), 20);
    EXPECT_EQ(QFontInfo(Typeface::system(13)).pixelSize(), 13);
    // Archivo's em holds an ascender of 0.878 and a descender of 0.21.
    const QFontMetricsF metrics(Typeface::title(100));
    // At size 100 the sum is (0.878 + 0.21) × 100 = 108.8; the tolerance of 3 leaves room for
    // rounded metrics.
    EXPECT_NEAR(metrics.ascent() + metrics.descent(), 108.8, 3);
}

TEST(Typeface, widthsFollowTheCutAxesAndNumeralDigitsAreTabular)
{
    // The same word at the same size in all three faces, so only the width of the cut can make the
    // difference. The 10 % margins keep rounding from passing for one.
    const QString word = QStringLiteral("MEASURED");
    const double engraved = QFontMetricsF(Typeface::engraved(40)).horizontalAdvance(word);
    const double title = QFontMetricsF(Typeface::title(40)).horizontalAdvance(word);
    const double numeral = QFontMetricsF(Typeface::numeral(40)).horizontalAdvance(word);
    EXPECT_GT(engraved, title * 1.1);
    EXPECT_LT(numeral, title * 0.9);

    // Tabular digits share one advance, so four of any digit measure the same. A proportional face
    // would usually give itself away on the narrow 1.
    const QFontMetricsF figures(Typeface::numeral(40));
    for (const QString& digits : {QStringLiteral("1111"), QStringLiteral("4444"),
                                  QStringLiteral("7777"), QStringLiteral("0000")}) {
        EXPECT_DOUBLE_EQ(figures.horizontalAdvance(digits),
                         figures.horizontalAdvance(QStringLiteral("8888")))
            << digits.toStdString();
    }
}

TEST(Typeface, facesAreCachedPerFaceAndSize)
{
    // Earlier tests may have filled the cache, so only growth is counted. The quarter sizes
    // matter: had a face been asked for at such a size before, it would add nothing.
    const std::size_t before = Typeface::cachedFaceCount();
    Typeface::numeral(14.25);
    // The repeat must find the first entry. The running total is then 1, 3 with the two other
    // faces, 4 with a new size, and 5 after the zeros.
    Typeface::numeral(14.25);
    EXPECT_EQ(Typeface::cachedFaceCount(), before + 1);
    Typeface::engraved(14.25);
    Typeface::title(14.25);
    EXPECT_EQ(Typeface::cachedFaceCount(), before + 3);
    Typeface::numeral(14.75);
    EXPECT_EQ(Typeface::cachedFaceCount(), before + 4);
    Typeface::title(0.0);
    // 0.0 and -0.0 compare equal but differ in their bits, so a key made from the raw bits would
    // store two entries; one is expected.
    Typeface::title(-0.0);
    EXPECT_EQ(Typeface::cachedFaceCount(), before + 5);
}

TEST(Typeface, archivoGivesTheCutFaceNearestTheAxesAsked)
{
    EXPECT_EQ(Typeface::archivo(12, 600, 72, true).family(), "Archivo Numeral");
    EXPECT_EQ(Typeface::archivo(12, 500, 125, false).family(), "Archivo Engraved");
    EXPECT_EQ(Typeface::archivo(12, 700, 100, false).family(), "Archivo Title");
    // A width of 80 has no cut of its own here: it is 8 away from the 72 asked above and 20 away
    // from the 100, so the numeral face answers.
    EXPECT_EQ(Typeface::archivo(12, 400, 80, true).family(), "Archivo Numeral");
}

TEST(Typeface, anOrdinalRaisesASmallerSuffixInTheNumeralFace)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const OrdinalText first = Typeface::ordinal(1, 20);
    EXPECT_EQ(first.number, "1");
    EXPECT_EQ(first.suffix, "st");
    EXPECT_EQ(first.numberFont, Typeface::numeral(20));
    // The suffix is set at 0.62 of the number's size: 20 × 0.62 = 12.4.
    EXPECT_EQ(first.suffixFont, Typeface::numeral(12.4));
    // The tight tolerance means that the raise stays a fraction, not rounded to whole pixels.
    EXPECT_NEAR(first.raise, 7.1976, 1e-9);
    EXPECT_GT(first.width(), QFontMetricsF(first.numberFont).horizontalAdvance("1"));
}

TEST(Typeface, ordinalSuffixesFollowTheLanguage)
{
    struct Case {
        UILanguage language;
        int rank;
        const char* suffix;
    };
    // English looks at the last two digits before the last one: 11, 12, 13 and 111 take "th",
    // while 21 goes back to "st". In French only 1 itself is special, so 21 takes "e".
    for (const Case& c : {Case{UILanguage::en, 11, "th"}, Case{UILanguage::en, 12, "th"},
                          Case{UILanguage::en, 13, "th"}, Case{UILanguage::en, 111, "th"},
                          Case{UILanguage::en, 21, "st"}, Case{UILanguage::en, 22, "nd"},
                          Case{UILanguage::en, 23, "rd"}, Case{UILanguage::fr, 1, "er"},
                          Case{UILanguage::fr, 2, "e"}, Case{UILanguage::fr, 21, "e"}}) {
        // Made inside the loop, so each case's language ends with its pass.
        const Strings::ScopedLanguage language(c.language);
        EXPECT_EQ(Typeface::ordinal(c.rank, 20).suffix, c.suffix) << c.rank;
    }
}

TEST(Typeface, theSuffixIsDrawnAboveTheNumbersBaseline)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const OrdinalText text = Typeface::ordinal(1, 40);
    QImage image(120, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter painter(&image);
        painter.setPen(Qt::black);
        text.draw(painter, QPointF(4, 50));
    }
    // Gives the first and last row with ink in the columns from fromX up to, not including, toX.
    // Pale edge pixels don't count, and columns without ink give the image's height and -1.
    const auto inkRows = [&image](int fromX, int toX) {
        int top = image.height();
        int bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = fromX; x < toX; ++x) {
                if (qGray(image.pixel(x, y)) < 128) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        return std::pair{top, bottom};
    };
    // The text starts at x = 4, so the number's advance from there marks the column where the
    // suffix begins.
    const int numberEnd =
        4 + static_cast<int>(QFontMetricsF(text.numberFont).horizontalAdvance("1"));
    const int numberBottom = inkRows(0, numberEnd).second;
    const int suffixBottom = inkRows(numberEnd, 120).second;
    // The baseline is at y = 50, so the last inked row of a digit standing on it is 49.
    EXPECT_NEAR(numberBottom, 49, 1);
    // Lifted by 0.36 of the size: the suffix's baseline sits about 14 pixels higher.
    EXPECT_NEAR(suffixBottom, 49 - 14, 2);
}

} // namespace
} // namespace tallisk
