/*
 * Renders the app icon widget and the band bar off screen and compares pixels with palette
 * colours, in the light and the dark appearance where the colours depend on it. Icon files come
 * from a temporary folder, and a first read finishes only while events are pumped, so the tests
 * wait before they look for the image. The image store behind the views is shared by the whole
 * process, which is why reads are counted from a starting value.
 */
#include "Icons/AppIconView.h"
#include "Icons/BandBar.h"
#include "Icons/IconImages.h"
#include "Icons/IconSource.h"

#include "Keeping/IconCache.h"
#include "Model/Support/EventPump.h"
#include "Support/ImageSamples.h"
#include "Support/TemporaryFolder.h"
#include "UI/Support/Render.h"

#include <QCoreApplication>

#include <fstream>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::near;
using testing::over;

TEST(AppIconView, showsTheNamesLetterWithoutAnIconCache)
{
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        // The name begins with a small accented letter and holds markup, to test capitals beyond
        // ASCII and escaping in the tooltip at once.
        AppIconView view(Store::appStore, "284882215", QStringLiteral("écho <Notes>"), 40,
                         std::nullopt);
        EXPECT_EQ(view.placeholderLetter(), QStringLiteral("É"));
        EXPECT_EQ(view.sizeHint(), QSize(40, 40));
        const QImage image = testing::render(view, QSize(40, 40), appearance);
        const QColor paper = Palette::paper.resolve(appearance);
        // The point lies near the top edge, above the square where the letter is looked for, so
        // only the wash is measured.
        EXPECT_TRUE(
            near(image.pixelColor(20, 4), over(Palette::rule.resolve(appearance), 0.55, paper)));
        // Glyph shapes differ between fonts, so this counts the pixels close to the letter's
        // colour instead of testing one: more than 10 of the 24 × 24 sampled must match.
        int letter = 0;
        for (int y = 8; y < 32; ++y)
            for (int x = 8; x < 32; ++x)
                letter += testing::nearColour(image.pixelColor(x, y),
                                              Palette::graphite.resolve(appearance), 20);
        EXPECT_GT(letter, 10);
        EXPECT_TRUE(view.toolTip().contains(QStringLiteral("&lt;Notes&gt;")));
    }
    // An empty name gives no letter. QString compares null and empty as equal, so either passes.
    EXPECT_EQ(AppIconView(Store::mac, "1", {}, 20, std::nullopt).placeholderLetter(), QString());
}

TEST(AppIconView, loadsTheIconOffTheMainThreadAndRetriesAMissingOneOnANewVersion)
{
    const testing::TemporaryFolder folder;
    const IconCache cache(folder.path());
    AppIconView view(Store::googlePlay, "com.example.notes", QStringLiteral("Notes"), 32,
                     std::nullopt);
    const QString path =
        QString::fromStdString(cache.file(Store::googlePlay, "com.example.notes").string());
    IconImages& images = IconImages::shared();
    const int readsBefore = images.reads();

    view.setIconSource(&cache, 7);
    // The miss is remembered for this path and version 7, which is what spares the second request
    // its read.
    ASSERT_TRUE(testing::pumpUntil([&] { return images.knownMissing(path, 7); }));
    EXPECT_FALSE(view.showsImage());
    // Asked again under the same version, the missing file is not read again.
    view.setIconSource(&cache, 7);
    EXPECT_EQ(images.reads(), readsBefore + 1);

    // The sample's colour is written as red, green, blue, alpha, so the render below must show 28,
    // 47, F0.
    cache.save(testing::pngImage(64, 64, 0x2847F0FF), Store::googlePlay, "com.example.notes");
    // Version 7 is already known as missing; the new version is what makes the saved file be
    // looked for.
    view.setIconSource(&cache, 8);
    ASSERT_TRUE(testing::pumpUntil([&] { return view.showsImage(); }));
    EXPECT_EQ(images.reads(), readsBefore + 2);
    const QImage image = testing::render(view, QSize(32, 32), Appearance::light);
    EXPECT_TRUE(near(image.pixelColor(16, 16), QColor(0x28, 0x47, 0xF0)));

    // A second view of the same app shares the image in memory: no read.
    AppIconView again(Store::googlePlay, "com.example.notes", QStringLiteral("Notes"), 20,
                      std::nullopt);
    // There is no pumping here: an image already in memory must show within the call itself.
    again.setIconSource(&cache, 8);
    EXPECT_TRUE(again.showsImage());
    EXPECT_EQ(images.reads(), readsBefore + 2);
}

TEST(AppIconView, followsTheIconSourceItIsBuiltOver)
{
    const testing::TemporaryFolder folder;
    IconCache cache(folder.path());
    cache.save(testing::pngImage(64, 64, 0x2847F0FF), Store::appStore, "1");
    // The views keep a pointer to the source, so it is declared before them and destroyed after
    // them.
    IconSource source;
    // Built before the window knows its cache: the placeholder, until the source is set.
    AppIconView early(&source, Store::appStore, "1", QStringLiteral("Notes"), 32, std::nullopt);
    {
        // A view gone before the source changes is not told.
        AppIconView gone(&source, Store::appStore, "1", QStringLiteral("Notes"), 32, std::nullopt);
    }
    EXPECT_FALSE(early.showsImage());
    source.set(cache, 1);
    ASSERT_TRUE(testing::pumpUntil([&] { return early.showsImage(); }));

    // Built later, as a list rebuilt on a refresh: the current source at once.
    AppIconView later(&source, Store::appStore, "1", QStringLiteral("Notes"), 20, std::nullopt);
    // The image read for `early` under version 1 serves this view too, though its size is 20
    // instead of 32.
    EXPECT_TRUE(later.showsImage());

    // The database went away: every view falls back to its placeholder.
    source.set(std::nullopt, 2);
    // Nothing is pumped after the change, so the views must drop their images before `set`
    // returns.
    EXPECT_FALSE(early.showsImage());
    EXPECT_FALSE(later.showsImage());
}

TEST(AppIconView, refusesAFileThatIsNotAnImage)
{
    const testing::TemporaryFolder folder;
    const QString path = QString::fromStdString((folder / "ios-1").string());
    {
        // The inner scope closes the stream, so the text is on disk before the load reads it.
        std::ofstream out((folder / "ios-1").string());
        out << "<html>not an icon</html>";
    }
    EXPECT_FALSE(IconImages::load(path).has_value());
    EXPECT_FALSE(IconImages::load(path + QStringLiteral("-absent")).has_value());
}

TEST(AppIconView, ringsTheIconOnePointOutsideItsEdge)
{
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        AppIconView view(Store::appStore, "1", QStringLiteral("Notes"), 40, Palette::signal);
        // Each side adds a ring of 1.5 and a gap of 1, so 40 grows by twice 2.5 to 45.
        EXPECT_EQ(view.sizeHint(), QSize(45, 45));
        EXPECT_EQ(view.iconRect(), QRectF(2.5, 2.5, 40, 40));
        const QImage image = testing::render(view, QSize(45, 45), appearance);
        const QColor paper = Palette::paper.resolve(appearance);
        // Top edge, mid-way: the ring from 0 to 1.5 (half of the second row), a gap to 2.5, then
        // the
        // icon.
        EXPECT_TRUE(near(image.pixelColor(22, 0), Palette::signal.resolve(appearance), 12));
        EXPECT_TRUE(near(image.pixelColor(22, 1),
                         over(Palette::signal.resolve(appearance), 0.5, paper), 12));
        // Inside the icon: the placeholder's wash, not the ring.
        EXPECT_TRUE(near(image.pixelColor(22, 5),
                         over(Palette::rule.resolve(appearance), 0.55, paper), 12));
    }
}

TEST(BandBar, sharesTheWidthAmongTheBandsWithAtLeastTwoPointsEach)
{
    Bands bands;
    EXPECT_TRUE(BandBar::segments(bands, 300, 1).empty());

    bands.top10 = 1;
    bands.beyond = 999;
    auto parts = BandBar::segments(bands, 300, 1);
    ASSERT_EQ(parts.size(), 2u);
    // One keyword in 1000 earns 0.3 of 300 points, less than the gap of 2 taken from it, so the
    // minimum width of 2 applies. The next segment starts after that and the gap, at 4.
    EXPECT_EQ(parts[0], (BandBar::Segment{0, 2, Palette::signal}));
    EXPECT_DOUBLE_EQ(parts[1].x, 4);
    EXPECT_DOUBLE_EQ(parts[1].width, 999 * 300.0 / 1000 - 2);
    EXPECT_EQ(parts[1].tone, Palette::graphite);

    Bands even;
    even.top10 = 1;
    even.top50 = 1;
    parts = BandBar::segments(even, 200, 0.5);
    ASSERT_EQ(parts.size(), 2u);
    // At 0.5 the two equal bands share 100 of the 200 points: 50 each less the gap of 2 gives 48,
    // and the second runs from 50 to 98.
    EXPECT_DOUBLE_EQ(parts[0].width, 48);
    EXPECT_DOUBLE_EQ(parts[1].x + parts[1].width, 98);

    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        BandBar bar(even, 0.5);
        const QImage image = testing::render(bar, QSize(200, 8), appearance);
        // The samples are the middles of the two segments, 0 to 48 and 50 to 98, and a point past
        // their end, where the paper stays bare.
        EXPECT_EQ(image.pixelColor(24, 4), Palette::signal.resolve(appearance));
        EXPECT_EQ(image.pixelColor(74, 4), Palette::ink.resolve(appearance));
        EXPECT_EQ(image.pixelColor(150, 4), Palette::paper.resolve(appearance));
    }
}

} // namespace
} // namespace tallisk
