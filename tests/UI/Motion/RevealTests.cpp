/*
 * Checks how blocks enter a page, how a row lights up under the pointer and how a drawing plays
 * itself in, by reading progress values and pixels at chosen moments. Tests of movement step a
 * virtual clock by milliseconds and compare the state with the easing curve; tests with motion
 * reduced expect the end state without any waiting. The clock or the motion setting is created
 * before the widgets, so it is in force when an animation is set up. The cursor stack belongs to
 * the whole application, so the hover tests send a leave for each enter.
 */
#include "Motion/Reveal.h"

#include "Motion/DrawProgress.h"
#include "Motion/HoverWash.h"
#include "Motion/Motion.h"
#include "UI/Support/Render.h"
#include "UI/Support/VirtualAnimationClock.h"

#include <QEnterEvent>
#include <QPaintEvent>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace tallisk {
namespace {

using testing::hex;
using testing::near;
using testing::over;

// Expected pixels are worked out from these two colours: over(kBlue, p, kPaper) is the block at
// opacity p on the page.
const QColor kBlue(0x28, 0x47, 0xF0);
const QColor kPaper = hex(0xF4F6F6);

// One opaque colour fills the whole rectangle, so a single sampled pixel tells both how far the
// fade is and whether the block covers that spot.
class RevealBlock final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), kBlue); }
};

using ReduceMotion = testing::ScopedReduceMotion;

// A page with one 100×40 block at (20, 20) entering with a reveal.
struct RevealScene {
    QWidget page;
    // The page owns the block as its Qt parent, so the raw pointer is good for as long as the
    // scene lives.
    RevealBlock* block = new RevealBlock(&page);
    Reveal* reveal = nullptr;

    // The delay is in seconds while the clock steps in milliseconds: 0.3 here is 300 on the clock.
    explicit RevealScene(double delay)
    {
        block->setGeometry(20, 20, 100, 40);
        reveal = Reveal::apply(*block, delay);
        page.resize(140, 80);
    }

    QImage picture() { return testing::render(page, QSize(140, 80), Appearance::light); }
};

TEST(Reveal, entersFromTenPointsLowAndTransparentAlongTheCurve)
{
    testing::VirtualAnimationClock clock;
    RevealScene scene(0);
    scene.page.show();
    // No time passes in this step, so the values below are those of the very start: opacity 0 and
    // the full 10 points of offset.
    clock.advance(0);
    EXPECT_TRUE(scene.reveal->drawing());
    EXPECT_DOUBLE_EQ(scene.reveal->opacity(), 0);
    EXPECT_DOUBLE_EQ(scene.reveal->offset(), 10);
    EXPECT_EQ(scene.picture().pixelColor(70, 40), kPaper);

    // A tenth of the way in time the curve is already far along: faded to its value and drawn
    // a few points low, so the block's first rows show the page and its foot hangs below.
    clock.advance(42);
    // The entrance lasts 420 ms, so 42 ms is 0.1 of its time. The expected value comes from the
    // curve itself, so a change of easing does not break the test.
    const double early = Motion::easing().valueForProgress(0.1);
    EXPECT_NEAR(scene.reveal->progress(), early, 0.01);
    // The offset is what is left of the 10 points: a progress of 0.3 would leave 7.
    EXPECT_NEAR(scene.reveal->offset(), 10 * (1 - early), 0.1);
    const QImage middle = scene.picture();
    EXPECT_TRUE(near(middle.pixelColor(70, 40), over(kBlue, early, kPaper), 3));
    // Row 20 is the block's own first row, bare while the block is drawn lower. Its last row at
    // rest is 59, so colour at row 61 can come only from the part hanging below.
    EXPECT_EQ(middle.pixelColor(70, 20), kPaper);
    EXPECT_TRUE(near(middle.pixelColor(70, 61), over(kBlue, early, kPaper), 3));

    clock.advance(420 - 42);
    EXPECT_DOUBLE_EQ(scene.reveal->progress(), 1);
    // In place, the block is painted as though it had never entered.
    EXPECT_EQ(scene.block->graphicsEffect(), nullptr);
    EXPECT_FALSE(scene.reveal->drawing());
    const QImage done = scene.picture();
    EXPECT_EQ(done.pixelColor(70, 20), kBlue);
    EXPECT_EQ(done.pixelColor(70, 59), kBlue);
    EXPECT_EQ(done.pixelColor(70, 61), kPaper);
    // The lift is drawn only: the block never left its place in the layout.
    EXPECT_EQ(scene.block->geometry(), QRect(20, 20, 100, 40));
}

TEST(Reveal, waitsForItsDelayBeforeEntering)
{
    testing::VirtualAnimationClock clock;
    RevealScene scene(0.3);
    scene.page.show();
    // This stops 10 ms short of the delay, where progress must still be exactly 0.
    clock.advance(290);
    EXPECT_DOUBLE_EQ(scene.reveal->progress(), 0);
    // The clock now stands at 520 ms, 220 past the delay and a little over half of 420; the
    // tolerance of 0.03 takes up the difference from 0.5.
    clock.advance(20 + 210);
    EXPECT_NEAR(scene.reveal->progress(), Motion::easing().valueForProgress(0.5), 0.03);
    clock.advance(300);
    EXPECT_DOUBLE_EQ(scene.reveal->progress(), 1);
}

TEST(Reveal, showsInPlaceFromTheFirstFrameWhenMotionIsReduced)
{
    const ReduceMotion reduce(true);
    testing::VirtualAnimationClock clock;
    RevealScene scene(0.3);
    // The block is complete before the page is even shown, so the delay of 0.3 s is dropped along
    // with the movement.
    EXPECT_DOUBLE_EQ(scene.reveal->progress(), 1);
    scene.page.show();
    clock.advance(0);
    EXPECT_DOUBLE_EQ(scene.reveal->progress(), 1);
    EXPECT_EQ(scene.picture().pixelColor(70, 20), kBlue);
    // Nothing stands between the block and its painting, at any moment.
    EXPECT_EQ(scene.block->graphicsEffect(), nullptr);
    EXPECT_FALSE(scene.reveal->drawing());
    // The reveal is still found from its block, so the lookup must not depend on a graphics effect
    // being set.
    EXPECT_EQ(Reveal::of(*scene.block), scene.reveal);
}

// A block 2,000 points tall in bands of 100, each of its own colour.
class BandedBlock final : public QWidget {
public:
    using QWidget::QWidget;
    // Neighbouring bands get clearly different hues: band 10 has 370 % 360 = 10 and band 11 has
    // 407 % 360 = 47.
    static QColor band(int y) { return QColor::fromHsv((y / 100) * 37 % 360, 200, 220); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        const QRect area = event->rect();
        // Painting starts at the band that holds the first exposed row, so an area from 1,050
        // begins at 1,000, and stops with the band that holds the last one. QRect::bottom() is
        // itself inside the area, hence the <=.
        for (int top = area.top() / 100 * 100; top <= area.bottom(); top += 100)
            painter.fillRect(QRect(0, top, width(), 100), band(top));
    }
};

// A tall block scrolled a thousand points up in a short page: what enters is the part in view,
// faded and lifted like the rest would be, never another part of the block.
TEST(Reveal, aTallBlockEntersWhereItIsSeen)
{
    testing::VirtualAnimationClock clock;
    QWidget page;
    auto* block = new BandedBlock(&page);
    // With its top at -1,000 the block shows its row 1,000 at the top of the page, and its band
    // edge at 1,100 rests at page row 100.
    block->setGeometry(20, -1000, 100, 2000);
    Reveal* reveal = Reveal::apply(*block, 0);
    page.resize(140, 200);
    page.show();
    clock.advance(0);
    clock.advance(42);
    const double early = reveal->progress();
    // The pixel checks mean something only in the middle of the fade: near 0 the bands could not
    // be told from the page, and at 1 there would be no offset.
    ASSERT_GT(early, 0.2);
    ASSERT_LT(early, 1);
    const QImage middle = testing::render(page, QSize(140, 200), Appearance::light);
    // The edge between the bands at 1,000 and 1,100 points is drawn `offset` points low.
    const int edge = 100 + static_cast<int>(std::ceil(reveal->offset()));
    EXPECT_TRUE(near(middle.pixelColor(70, 50), over(BandedBlock::band(1000), early, kPaper), 3));
    // Samples keep clear of the row where a fractional offset may blend two bands. With an offset
    // of 6.3 the edge is taken as 107, and rows 105 and 108 are read while the blend falls in row
    // 106.
    EXPECT_TRUE(
        near(middle.pixelColor(70, edge - 2), over(BandedBlock::band(1000), early, kPaper), 3));
    EXPECT_TRUE(
        near(middle.pixelColor(70, edge + 1), over(BandedBlock::band(1100), early, kPaper), 3));
    EXPECT_TRUE(near(middle.pixelColor(70, 199), over(BandedBlock::band(1100), early, kPaper), 3));
    EXPECT_EQ(middle.pixelColor(10, 50), kPaper);
}

// A square of one colour that counts its paintings.
class CountedSquare final : public QWidget {
public:
    CountedSquare(QColor colour, QWidget* parent) : QWidget(parent), colour(colour) {}
    QColor colour;
    // Lets a test tell a widget that was painted again from one whose earlier picture was reused.
    int paintings = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paintings;
        QPainter(this).fillRect(rect(), colour);
    }
};

// A control inside an entering block that repaints itself mid-fade is pictured again alone, and
// the window shows it faded like the rest, its neighbour untouched.
TEST(Reveal, aControlThatRepaintsMidFadeIsPicturedAgainAlone)
{
    testing::VirtualAnimationClock clock;
    QWidget page;
    // The pixels are later taken from the real window, so the page has to paint the paper colour
    // itself.
    page.setAutoFillBackground(true);
    page.setPalette(QPalette(kPaper));
    auto* block = new QWidget(&page);
    block->setGeometry(20, 20, 200, 60);
    auto* left = new CountedSquare(kBlue, block);
    left->setGeometry(0, 0, 100, 60);
    auto* right = new CountedSquare(kBlue, block);
    right->setGeometry(100, 0, 100, 60);
    Reveal* reveal = Reveal::apply(*block, 0);
    page.resize(240, 100);
    page.show();
    clock.advance(0);
    clock.advance(120);
    const double shown = reveal->progress();
    ASSERT_GT(shown, 0.2);
    ASSERT_LT(shown, 1);
    // Paintings still pending are let through first, so that the count below starts from a settled
    // state.
    QApplication::processEvents();
    const int before = left->paintings;

    right->colour = hex(0xE5484D);
    // Setting the colour schedules nothing by itself; update() asks for the repaint, and the event
    // loop then delivers it.
    right->update();
    QApplication::processEvents();

    EXPECT_EQ(left->paintings, before);
    // The window's own pixels are grabbed because rendering the page again would paint both
    // squares afresh and hide whether the change had reached the window.
    const QImage window = page.screen()->grabWindow(page.winId()).toImage();
    // This is the middle row of the 60-point block, moved down by the offset; x 70 and x 170 are
    // the middles of the two squares.
    const int y = 20 + 30 + static_cast<int>(std::ceil(reveal->offset()));
    EXPECT_TRUE(near(window.pixelColor(70, y), over(kBlue, shown, kPaper), 3));
    EXPECT_TRUE(near(window.pixelColor(170, y), over(hex(0xE5484D), shown, kPaper), 3));
}

TEST(Reveal, showsAtOnceInASubtreeThatRevealsAtOnce)
{
    testing::VirtualAnimationClock clock;
    QWidget page;
    // The flag is set on the parent before the reveal is applied, and the block then starts at
    // progress 1 although motion is not reduced here.
    Motion::setRevealsAtOnce(page, true);
    auto* block = new RevealBlock(&page);
    Reveal* reveal = Reveal::apply(*block, 0);
    EXPECT_DOUBLE_EQ(reveal->progress(), 1);
    page.show();
    EXPECT_TRUE(reveal->shown());
    EXPECT_DOUBLE_EQ(reveal->progress(), 1);
}

TEST(HoverWash, fadesTheWashInAndOutAndPutsTheCursorStackBack)
{
    testing::VirtualAnimationClock clock;
    QWidget page;
    auto* row = new QWidget(&page);
    row->setGeometry(10, 10, 100, 30);
    HoverWash* wash = HoverWash::apply(*row, 8);
    page.resize(120, 50);
    page.show();

    // The three positions are local, window and global. The row sits at (10, 10), so its local (5,
    // 5) is (15, 15) in the page.
    QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
    QApplication::sendEvent(row, &enter);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    clock.advance(0);
    clock.advance(70);
    // The wash takes 140 ms each way, so 70 ms is half its time.
    EXPECT_NEAR(wash->washOpacity(), Motion::easing().valueForProgress(0.5), 0.01);
    clock.advance(70);
    EXPECT_DOUBLE_EQ(wash->washOpacity(), 1);

    const QImage washed = testing::render(page, QSize(120, 50), Appearance::light);
    EXPECT_EQ(washed.pixelColor(60, 25), hex(0xE9EDFE));
    // Rounded corners of radius 8: the very corner stays the page's.
    EXPECT_TRUE(near(washed.pixelColor(10, 10), kPaper, 6));
    const QImage dark = testing::render(page, QSize(120, 50), Appearance::dark);
    EXPECT_EQ(dark.pixelColor(60, 25), hex(0x1B2142));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(row, &leave);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    clock.advance(0);
    clock.advance(140);
    EXPECT_DOUBLE_EQ(wash->washOpacity(), 0);
    EXPECT_EQ(testing::render(page, QSize(120, 50), Appearance::light).pixelColor(60, 25), kPaper);
}

TEST(HoverWash, nestedWashesUnwindTheCursorStackInOrder)
{
    const ReduceMotion reduce(true);
    QWidget card;
    auto* row = new QWidget(&card);
    HoverWash* outer = HoverWash::apply(card, 12);
    HoverWash* inner = HoverWash::apply(*row, 8);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QEvent leave(QEvent::Leave);

    QApplication::sendEvent(&card, &enter);
    QApplication::sendEvent(row, &enter);
    EXPECT_TRUE(outer->hovering());
    EXPECT_TRUE(inner->hovering());
    // Leaving the row takes back the row's cursor alone; the card is still hovered, so the hand
    // must remain until the card is left too.
    QApplication::sendEvent(row, &leave);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    QApplication::sendEvent(&card, &leave);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_DOUBLE_EQ(outer->washOpacity(), 0);
}

TEST(HoverWash, aSquareWashCoversTheContentsFrameExactly)
{
    const ReduceMotion reduce(true);
    QWidget page;
    auto* row = new QWidget(&page);
    row->setGeometry(10, 10, 100, 30);
    HoverWash::apply(*row, 0);
    QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
    QApplication::sendEvent(row, &enter);
    const QImage image = testing::render(page, QSize(120, 50), Appearance::light);
    EXPECT_EQ(image.pixelColor(10, 10), hex(0xE9EDFE));
    // The row's last pixel is (10 + 100 - 1, 10 + 30 - 1) = (109, 39), and (110, 40) is already
    // page. With radius 0 the corners are washed as well.
    EXPECT_EQ(image.pixelColor(109, 39), hex(0xE9EDFE));
    EXPECT_EQ(image.pixelColor(9, 10), kPaper);
    EXPECT_EQ(image.pixelColor(110, 40), kPaper);
    // Takes the hand cursor off the application's stack again, where it would otherwise outlast
    // this test.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(row, &leave);
}

TEST(DrawProgress, drawsFromNothingAfterItsDelayAndAgainOnEachAppearance)
{
    testing::VirtualAnimationClock clock;
    // Declared before the view because its closure holds a reference to this vector and must not
    // outlive it.
    std::vector<double> drawn;
    DrawProgress view(1.0, 0.3, [&drawn](QPainter&, const QRectF&, double progress) {
        drawn.push_back(progress);
    });
    view.resize(50, 10);
    view.show();
    clock.advance(0);
    clock.advance(250);
    EXPECT_DOUBLE_EQ(view.progress(), 0);
    // The clock reaches 800 ms: 300 of delay, then 500 of the drawing's 1,000.
    clock.advance(50 + 500);
    EXPECT_NEAR(view.progress(), Motion::easing().valueForProgress(0.5), 0.01);
    clock.advance(600);
    EXPECT_DOUBLE_EQ(view.progress(), 1);

    view.hide();
    // A new appearance starts over from 0 with its delay ahead, even though the drawing had been
    // complete.
    view.show();
    EXPECT_DOUBLE_EQ(view.progress(), 0);
    QImage image(50, 10, QImage::Format_ARGB32_Premultiplied);
    view.render(&image);
    ASSERT_FALSE(drawn.empty());
    EXPECT_DOUBLE_EQ(drawn.back(), 0);
}

TEST(DrawProgress, isCompleteFromTheFirstFrameWhenMotionIsReduced)
{
    const ReduceMotion reduce(true);
    // A value no progress takes, so the check also fails if the closure was never called.
    double seen = -1;
    DrawProgress view(1.0, 0.3,
                      [&seen](QPainter&, const QRectF&, double progress) { seen = progress; });
    QImage image(50, 10, QImage::Format_ARGB32_Premultiplied);
    view.resize(50, 10);
    view.show();
    view.render(&image);
    EXPECT_DOUBLE_EQ(seen, 1);
}

} // namespace
} // namespace tallisk
