/*
 * Checks the mark, an open ring with a pivot and a needle, from its geometry through the choice of
 * cut to the painted pixels. Coordinates are on a 32-unit grid centred on (16, 16), scaled to the
 * largest centred square that fits the given area. The drawing tests call the free function
 * through a helper on white; the last test goes through the widget and its palette tones.
 */
#include "Mark/MarkView.h"

#include "UI/Support/Render.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::near;

TEST(MarkGeometry, givesEachCutItsNeedleRootedInsideThePivot)
{
    const MarkGeometry small = MarkGeometry::of(MarkCut::small);
    // The root is where the needle's long edges start, to the right of the centre at x = 16. It
    // differs per cut, because the needles differ in half-height: 2 for small, 1.75 for medium and
    // 1.6 for display.
    EXPECT_NEAR(small.rootX, 19.186973485926735, 1e-12);
    ASSERT_EQ(small.needle.size(), 4u);
    EXPECT_EQ(small.needle[1], QPointF(30, 14));
    EXPECT_EQ(small.needle[3], QPointF(small.rootX, 18));
    EXPECT_FALSE(small.holeRadius.has_value());

    const MarkGeometry medium = MarkGeometry::of(MarkCut::medium);
    EXPECT_NEAR(medium.rootX, 17.570159620729022, 1e-12);
    EXPECT_NEAR(*medium.holeRadius, 0.9166666666666667, 1e-12);
    // Three points make a triangle with its tip on the centre line y = 16, where the small cut's
    // four make a bar.
    ASSERT_EQ(medium.needle.size(), 3u);
    EXPECT_EQ(medium.needle[0], QPointF(medium.rootX, 14.25));
    EXPECT_EQ(medium.needle[1], QPointF(25.625, 16));

    const MarkGeometry display = MarkGeometry::of(MarkCut::display);
    EXPECT_NEAR(display.rootX, 17.700210938256753, 1e-12);
    EXPECT_EQ(display.needle[2], QPointF(display.rootX, 17.6));
    EXPECT_EQ(display.ringWidth, medium.ringWidth);
}

TEST(MarkView, choosesItsCutFromTheSizeItIsDrawnAtUnlessOneIsGiven)
{
    // The sides stand on both sides of each threshold: small reaches up to 32, medium runs from 33
    // to 99, and display begins at 100.
    for (const auto& [side, cut] :
         {std::pair{32, MarkCut::small}, std::pair{33, MarkCut::medium},
          std::pair{99, MarkCut::medium}, std::pair{100, MarkCut::display}}) {
        MarkView view(std::nullopt, Palette::ink, Palette::signal);
        view.resize(side, side);
        EXPECT_EQ(view.drawnCut(), cut) << side;
    }
    MarkView wide(std::nullopt, Palette::ink, Palette::signal);
    wide.resize(64, 40);
    EXPECT_EQ(wide.drawnCut(), MarkCut::medium);
    // By size alone, 20 would give the small cut; a given cut wins over the size.
    MarkView given(MarkCut::display, Palette::ink, Palette::signal);
    given.resize(20, 20);
    EXPECT_EQ(given.drawnCut(), MarkCut::display);
}

QImage markPicture(QSize size, std::optional<MarkCut> cut, const QColor& ink, const QColor& signal)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The white ground stands in for the page, so a part that is left out or hollow reads as
    // white.
    image.fill(Qt::white);
    QPainter painter(&image);
    drawMark(painter, QRectF(QPointF(0, 0), size), cut, ink, signal);
    return image;
}

TEST(MarkView, drawsTheSmallCutWithAHeavyRingASolidPivotAndABar)
{
    // At 32 pixels one grid unit is one pixel, so the probes are grid coordinates. The stroke
    // covers radii 10 to 14, and pixel (16, 27) has its centre about 11.5 from the middle, well
    // inside, so exact colours can be expected.
    const QImage image = markPicture(QSize(32, 32), std::nullopt, Qt::black, Qt::red);
    // The ring: radius 12 and a 4-point stroke, open from 315° to 360° (up and to the right).
    EXPECT_EQ(image.pixelColor(16, 27), QColor(Qt::black)); // straight down
    EXPECT_EQ(image.pixelColor(4, 16), QColor(Qt::black));  // left
    EXPECT_EQ(image.pixelColor(16, 4), QColor(Qt::black));  // up
    EXPECT_EQ(image.pixelColor(25, 8), QColor(Qt::white));  // the gap
    // The bar from x ≈ 19.19 to 30 between y = 14 and 18, under the solid pivot at the centre.
    EXPECT_EQ(image.pixelColor(25, 15), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(29, 17), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(16, 16), QColor(Qt::black));
}

TEST(MarkView, givesTheLargerCutsAHollowPivotAndATaperedNeedle)
{
    // 128 by 80 takes an 80-point square (k = 2.5), centred: it starts 24 points in.
    const QImage image = markPicture(QSize(128, 80), std::nullopt, Qt::black, Qt::red);
    const auto at = [&](double x, double y) {
        return image.pixelColor(static_cast<int>(24 + x * 2.5), static_cast<int>(y * 2.5));
    };
    EXPECT_TRUE(near(at(16, 16), Qt::white, 24));           // the hole of the pivot
    EXPECT_TRUE(near(at(16, 18.1), Qt::black, 24));         // the pivot's ring
    EXPECT_TRUE(near(at(22, 16), Qt::red, 24));             // the needle
    EXPECT_TRUE(near(at(22, 14.6), Qt::white, 24));         // beside the tapered needle
    EXPECT_TRUE(near(at(16, 27), Qt::black, 24));           // the ring, radius 11
    EXPECT_EQ(image.pixelColor(10, 40), QColor(Qt::white)); // outside the square
}

TEST(MarkView, leavesOutThePartsOfATransparentColour)
{
    // Only the ink is transparent here, so the ring disappears while the needle keeps its colour;
    // the second picture does the reverse.
    const QImage needleOnly = markPicture(QSize(32, 32), MarkCut::small, Qt::transparent, Qt::red);
    EXPECT_EQ(needleOnly.pixelColor(16, 27), QColor(Qt::white));
    EXPECT_EQ(needleOnly.pixelColor(25, 15), QColor(Qt::red));
    const QImage ringOnly = markPicture(QSize(32, 32), MarkCut::small, Qt::black, Qt::transparent);
    EXPECT_EQ(ringOnly.pixelColor(16, 27), QColor(Qt::black));
    EXPECT_EQ(ringOnly.pixelColor(25, 15), QColor(Qt::white));
}

TEST(MarkView, paintsInThePaletteTonesOfEachAppearance)
{
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        MarkView view(std::nullopt, Palette::ink, Palette::signal);
        const QImage image = testing::render(view, QSize(64, 64), appearance);
        // At 64 pixels a grid unit is two pixels: (32, 54) is (16, 27) on the ring, (44, 32) is
        // (22, 16) on the needle, and the centre shows the page through the hollow pivot.
        EXPECT_EQ(image.pixelColor(32, 54), Palette::ink.resolve(appearance));
        EXPECT_EQ(image.pixelColor(44, 32), Palette::signal.resolve(appearance));
        EXPECT_TRUE(near(image.pixelColor(32, 32), Palette::paper.resolve(appearance)));
    }
}

} // namespace
} // namespace tallisk
