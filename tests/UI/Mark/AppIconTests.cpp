/*
 * Checks an application icon in three ways: as plain measures, as PNG files and as a widget on
 * screen. The file writers run in a temporary folder, and their pictures are read back and probed
 * at chosen pixels. Those pixels follow from the measures, so a change to the ratio of body to
 * icon or of mark to body can move a probe onto another part. The last test paints the icon in a
 * space that is not square.
 */
#include "Mark/AppIcon.h"

#include "Support/TemporaryFolder.h"
#include "UI/Support/Render.h"

#include <QImage>

#include <gtest/gtest.h>

#include <set>

namespace tallisk {
namespace {

namespace fs = std::filesystem;

using testing::near;

QImage readIconPicture(const fs::path& file)
{
    // A missing or undecodable file gives a null image of size 0 by 0, so a failed write shows up
    // in the size checks of the tests.
    return QImage(QString::fromStdString(file.string()));
}

struct AppIconSizeRow {
    double width;
    double side;
    double mark;
    MarkCut cut;
    double border;
};

TEST(AppIcon, laysTheMarkOnTheIconGridWithTheCutOfItsSize)
{
    // The body is 824/1024 of the width: 16 gives 12.875. The mark takes 4/7 of the body in the
    // small-cut rows (51.5 gives 29.429) and 64/99 in the others (824 gives 532.687). The border
    // is width / 512 but at least 0.5: at 128 the quotient is 0.25 and 0.5 is kept.
    for (const AppIconSizeRow& row : {AppIconSizeRow{16, 12.875, 7.357, MarkCut::small, 0.5},
                                      AppIconSizeRow{64, 51.5, 29.429, MarkCut::small, 0.5},
                                      AppIconSizeRow{128, 103, 66.586, MarkCut::medium, 0.5},
                                      AppIconSizeRow{256, 206, 133.172, MarkCut::display, 0.5},
                                      AppIconSizeRow{512, 412, 266.343, MarkCut::display, 1},
                                      AppIconSizeRow{1024, 824, 532.687, MarkCut::display, 2}}) {
        const AppIcon::Measures m = AppIcon::measures(row.width);
        EXPECT_DOUBLE_EQ(m.side, row.side) << row.width;
        EXPECT_NEAR(m.mark, row.mark, 0.001) << row.width;
        EXPECT_EQ(m.cut, row.cut) << row.width;
        EXPECT_DOUBLE_EQ(m.border, row.border) << row.width;
    }
}

TEST(AppIcon, writesTheTenFilesOfAnIconSetIntoAFolderItCreates)
{
    const testing::TemporaryFolder temporary;
    // Neither "art" nor the folder in it exists yet, so the writer has to create the parents as
    // well.
    const fs::path folder = temporary / "art" / "Ranquill.iconset";
    AppIcon::writeIconset(folder);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    // A directory is listed in no fixed order, hence the sets; comparing them whole catches an
    // extra file as well as a missing one.
    const std::set<std::string> expected{
        "icon_16x16.png",   "icon_16x16@2x.png",   "icon_32x32.png",   "icon_32x32@2x.png",
        "icon_128x128.png", "icon_128x128@2x.png", "icon_256x256.png", "icon_256x256@2x.png",
        "icon_512x512.png", "icon_512x512@2x.png"};
    EXPECT_EQ(names, expected);
    for (const auto& [file, pixels] :
         {std::pair{"icon_16x16.png", 16}, std::pair{"icon_16x16@2x.png", 32},
          std::pair{"icon_128x128@2x.png", 256}, std::pair{"icon_512x512@2x.png", 1024}}) {
        const QImage image = readIconPicture(folder / file);
        EXPECT_EQ(image.size(), QSize(pixels, pixels)) << file;
        // Transparent outside the body, paper inside it, the mark's hub in the middle.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << file;
    }
    const QImage large = readIconPicture(folder / "icon_512x512@2x.png");
    // The body spans 100 to 924 and the mark's square starts near 246, so y = 200 is bare paper
    // between the two.
    EXPECT_TRUE(near(large.pixelColor(512, 200), AppIcon::paper));
    // The display cut's needle, in cobalt, and its hollow pivot.
    EXPECT_TRUE(near(large.pixelColor(650, 512), AppIcon::cobalt));
    EXPECT_TRUE(near(large.pixelColor(512, 512), AppIcon::paper));
    // The shadow falls below the body, not above it.
    EXPECT_GT(qAlpha(large.pixel(512, 924)), qAlpha(large.pixel(512, 98)));
}

TEST(AppIcon, writesTheMarkAsTwoTransparentLayers)
{
    const testing::TemporaryFolder temporary;
    AppIcon::writeLayers(temporary.path());
    const QImage ring = readIconPicture(temporary / "ring.png");
    const QImage needle = readIconPicture(temporary / "needle.png");
    // The pixel reads below need the full size, so a wrong one ends the test here.
    ASSERT_EQ(ring.size(), QSize(1024, 1024));
    ASSERT_EQ(needle.size(), QSize(1024, 1024));
    // The mark's 661.98-point square is centred: its grid unit is 20.69 points.
    const double unit = 16384.0 / 24.75 / 32;
    const auto at = [unit](double x, double y) {
        // The margin is (1024 - 661.98) / 2, about 181, so grid point (22, 16) lands on pixel
        // (636, 512).
        const double offset = (1024 - 16384.0 / 24.75) / 2;
        return QPoint(static_cast<int>(offset + x * unit), static_cast<int>(offset + y * unit));
    };
    const QPoint onRing = at(16, 27);
    const QPoint onNeedle = at(22, 16);
    EXPECT_EQ(ring.pixelColor(onRing), QColor(Qt::black));
    // Each layer is also probed where the other one is drawn, which shows that the two parts are
    // really separated.
    EXPECT_EQ(qAlpha(ring.pixel(onNeedle)), 0);
    EXPECT_EQ(needle.pixelColor(onNeedle), QColor(Qt::black));
    EXPECT_EQ(qAlpha(needle.pixel(onRing)), 0);
    EXPECT_EQ(qAlpha(ring.pixel(5, 5)), 0);
}

TEST(AppIcon, writesTheDesktopEntrysIconIntoTheIconTheme)
{
    const testing::TemporaryFolder temporary;
    AppIcon::writeDesktopIcons(temporary.path(), "app.ranquill");
    for (const int pixels : {16, 32, 64, 128, 256, 512}) {
        const std::string size = std::to_string(pixels) + "x" + std::to_string(pixels);
        const QImage image =
            readIconPicture(temporary / "icons" / "hicolor" / size / "apps" / "app.ranquill.png");
        EXPECT_EQ(image.size(), QSize(pixels, pixels)) << size;
    }
}

TEST(AppIcon, staysSquareAndCentredInAWideSpace)
{
    AppIcon icon;
    const QImage image = testing::render(icon, QSize(300, 200), Appearance::dark);
    // The space around the icon takes the dark page tone, while the icon's own paper stays the
    // same in the dark appearance.
    const QColor page = Palette::paper.resolve(Appearance::dark);
    // A 200-point icon centred: its body spans 80.5 points either side of x = 150.
    EXPECT_TRUE(near(image.pixelColor(150, 40), AppIcon::paper));
    EXPECT_TRUE(near(image.pixelColor(80, 100), AppIcon::paper));
    EXPECT_TRUE(near(image.pixelColor(60, 100), page, 6));
    EXPECT_TRUE(near(image.pixelColor(240, 100), page, 6));
}

} // namespace
} // namespace tallisk
