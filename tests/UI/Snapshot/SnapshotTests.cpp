/*
 * Checks the Snapshot functions on small windows built in each test: the text tree of the widgets,
 * the scrolling of the main document, the two ways to picture a window and the active look. layers
 * renders a window that was never shown, while composited needs it on screen and fails otherwise.
 * Pictures are checked by their size in pixels and the colour of a single point, and failures by
 * both their case and their text.
 */
#include "Snapshot/Snapshot.h"

#include "Theme/Panel.h"
#include "UI/Support/Render.h"

#include <QLabel>
#include <QScrollBar>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

TEST(Snapshot, theViewTreeListsEveryWidgetDepthFirstWithSizesTablesAndTexts)
{
    QWidget window;
    window.resize(400, 300);
    // The panel brings its shadow along as a sibling in the window, not a child, so both stand at
    // the same indent. It is 12 points larger on each side: 200x100 becomes 224x124.
    auto* panel = new Panel(0, &window);
    panel->setGeometry(0, 0, 200, 100);
    auto* title = new QLabel(QStringLiteral("Keywords"), panel);
    title->setGeometry(0, 0, 120, 17);
    // A label without text still gets its pair of quotes, which keeps it distinct from a widget
    // that has no text to show.
    auto* empty = new QLabel(panel);
    empty->setGeometry(0, 20, 50, 10);
    auto* broken = new QLabel(QStringLiteral("two\nlines"), &window);
    broken->setGeometry(0, 120, 60, 30);
    auto* table = new QTableView(&window);
    table->setGeometry(0, 160, 300, 100);
    QStandardItemModel model(40, 2);
    table->setModel(&model);
    window.show();

    const QStringList lines = Snapshot::viewTree(window);
    // Fatal, because the checks below index into the list.
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines[0], "QWidget 400x300");
    // The card's shadow lies under it, larger by the blur: our own classes show their own names.
    EXPECT_EQ(lines[1], "  PanelShadow 224x124");
    EXPECT_EQ(lines[2], "  Panel 200x100");
    EXPECT_EQ(lines[3], QStringLiteral("    QLabel 120x17 \u00ABKeywords\u00BB"));
    EXPECT_EQ(lines[4], QStringLiteral("    QLabel 50x10 \u00AB\u00BB"));
    // The line break is kept as it is, so one entry of the list can span two lines of text.
    EXPECT_EQ(lines[5], QStringLiteral("  QLabel 60x30 \u00ABtwo\nlines\u00BB"));
    EXPECT_EQ(lines[6], "  QTableView 300x100 rows=40");
    // The table's own parts come below it, one level deeper.
    ASSERT_GE(lines.size(), 8);
    EXPECT_TRUE(lines[7].startsWith("    ")) << lines[7].toStdString();
}

// A window with a scroll area of `visible` points showing a document `document` points high.
struct ScrollScene {
    QWidget window;
    // Built from the member above, so window has to stay declared first. The window owns the area
    // and deletes it.
    QScrollArea* area = new QScrollArea(&window);

    // Without a frame or a horizontal bar the viewport is exactly `visible` points high, so the
    // largest offset is document minus visible.
    ScrollScene(int visible, int document)
    {
        window.resize(400, visible);
        area->setGeometry(0, 0, 400, visible);
        area->setFrameShape(QFrame::NoFrame);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* page = new QWidget;
        page->setFixedSize(380, document);
        area->setWidget(page);
        window.show();
    }

    int offset() const { return area->verticalScrollBar()->value(); }
};

TEST(Snapshot, scrollsTheDocumentToTheOffsetClampedToWhatItCanScroll)
{
    ScrollScene scene(700, 2000);
    Snapshot::scroll(scene.window, 300);
    EXPECT_EQ(scene.offset(), 300);
    Snapshot::scroll(scene.window, -40);
    EXPECT_EQ(scene.offset(), 0);
    Snapshot::scroll(scene.window, 5000);
    // 2000 points of document less 700 visible leave 1300 as the furthest offset.
    EXPECT_EQ(scene.offset(), 1300);
}

TEST(Snapshot, aDocumentAtMostOnePointTallerIsNotScrolled)
{
    // One point could be scrolled here, so plain clamping would give 1; the expected 0 shows that
    // such a document is left alone.
    ScrollScene scene(700, 701);
    Snapshot::scroll(scene.window, 300);
    EXPECT_EQ(scene.offset(), 0);
}

TEST(Snapshot, theLargestScrollAreaIsScrolledAndTheFirstAmongEquals)
{
    QWidget window;
    window.resize(800, 400);
    std::vector<QScrollArea*> areas;
    // The second and third are equal at 300x300, so only their order can decide between them.
    for (const QRect& frame :
         {QRect(0, 0, 200, 200), QRect(200, 0, 300, 300), QRect(500, 0, 300, 300)}) {
        auto* area = new QScrollArea(&window);
        area->setGeometry(frame);
        auto* page = new QWidget;
        page->setFixedSize(100, 3000);
        area->setWidget(page);
        areas.push_back(area);
    }
    window.show();
    Snapshot::scroll(window, 500);
    EXPECT_EQ(areas[0]->verticalScrollBar()->value(), 0);
    EXPECT_EQ(areas[1]->verticalScrollBar()->value(), 500);
    EXPECT_EQ(areas[2]->verticalScrollBar()->value(), 0);

    // A larger page kept hidden under the one on screen is left as it is.
    areas[1]->hide();
    areas[2]->hide();
    auto* hidden = new QWidget(&window);
    hidden->setGeometry(0, 0, 800, 400);
    auto* kept = new QScrollArea(hidden);
    kept->setGeometry(0, 0, 800, 400);
    auto* page = new QWidget;
    page->setFixedSize(100, 3000);
    kept->setWidget(page);
    // Only the parent is hidden explicitly, so visibility has to be judged through the ancestors.
    // Of the areas still visible, the 200x200 one is the largest left.
    hidden->hide();
    Snapshot::scroll(window, 700);
    EXPECT_EQ(areas[0]->verticalScrollBar()->value(), 700);
    EXPECT_EQ(kept->verticalScrollBar()->value(), 0);
}

TEST(Snapshot, layersRenderTheWindowAtTheScaleAsked)
{
    QWidget window;
    window.setPalette(qtPalette(Appearance::dark));
    window.setAutoFillBackground(true);
    window.resize(590, 436);
    const QImage image = Snapshot::layers(window, 2.0);
    EXPECT_EQ(image.size(), QSize(1180, 872));
    // This point lies outside 590x436, so it has the right colour only if the drawing is scaled
    // along with the image.
    EXPECT_EQ(image.pixelColor(1000, 800), testing::hex(0x111418));
    EXPECT_EQ(Snapshot::layers(window).size(), QSize(590, 436));
}

TEST(Snapshot, anEmptyWindowHasNoBitmapContext)
{
    QWidget window;
    window.resize(0, 0);
    try {
        Snapshot::layers(window, 2.0);
        FAIL() << "an empty window rendered";
    } catch (const Snapshot::Failure& failure) {
        EXPECT_EQ(failure.failureCase(), Snapshot::Failure::Case::noContext);
        EXPECT_STREQ(failure.what(), "no bitmap context");
    }
}

TEST(Snapshot, aWindowThatIsNotShownCannotBeCapturedFromTheScreen)
{
    QWidget window;
    window.resize(300, 200);
    try {
        Snapshot::composited(window);
        FAIL() << "a hidden window was captured";
    } catch (const Snapshot::Failure& failure) {
        EXPECT_EQ(failure.failureCase(), Snapshot::Failure::Case::windowNotShared);
        EXPECT_STREQ(failure.what(), "the window is not in the process's shareable content");
    }
}

TEST(Snapshot, aShownWindowIsCapturedAsTheScreenShowsIt)
{
    QWidget window;
    window.setPalette(qtPalette(Appearance::light));
    window.setAutoFillBackground(true);
    window.resize(300, 200);
    window.show();
    // Lets the pending show and paint events run before the capture.
    QApplication::processEvents();
    const QImage image = Snapshot::composited(window);
    EXPECT_EQ(image.size(), QSize(300, 200) * window.devicePixelRatio());
    EXPECT_EQ(image.pixelColor(150, 100), testing::hex(0xF4F6F6));
}

TEST(Snapshot, looksActiveDrawsTheInactiveStateAsTheActiveOne)
{
    QWidget window;
    QPalette palette = qtPalette(Appearance::light);
    // Makes the two groups differ on purpose; if they were equal from the start, the check would
    // pass without looksActive doing anything.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::gray);
    window.setPalette(palette);
    window.resize(300, 200);
    window.show();
    Snapshot::looksActive(window);
    EXPECT_EQ(window.palette().color(QPalette::Inactive, QPalette::Highlight),
              window.palette().color(QPalette::Active, QPalette::Highlight));
}

} // namespace
} // namespace tallisk
