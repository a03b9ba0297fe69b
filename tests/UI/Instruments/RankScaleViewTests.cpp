/*
 * Tests the rank scale, which sets ranked keywords as needles on a logarithmic ruler, gathers the
 * unranked ones in a block on its right and counts both in segment buttons. Geometry, timing, hit
 * testing and bubble shapes are computed without showing a widget; the rest is checked by sending
 * mouse events, moving a virtual clock and sampling rendered pixels. Many figures follow from a
 * view 1000 points wide: the scale ends at 814, the block starts at 840, and the baseline lies at
 * 128. A needle's head stands 38 points above it, plus 12 for each level.
 */
#include "Instruments/InstrumentText.h"
#include "Instruments/NeedleField.h"
#include "Instruments/RankScaleView.h"
#include "Instruments/SegmentButton.h"

#include "Strings/Language.h"
#include "Theme/QtText.h"
#include "UI/Support/Pointer.h"
#include "UI/Support/Render.h"
#include "UI/Support/VirtualAnimationClock.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tallisk {
namespace {

using testing::near;

// Three ranked keywords (2nd with a big climb, 12th, 80th) and two without a rank.
RankScaleModel rankScaleSample(std::int64_t unranked = 2)
{
    RankScaleModel model;
    model.cap = 250;
    model.needles = {{11, "alpha", "fr", 2, 5},
                     {12, "beta", "fr", 12, std::nullopt},
                     {13, "gamma", "us", 80, -1}};
    // Only the number of unranked entries matters here, so they stay default-built. The reasons
    // and the last count below use the same number, which keeps the model consistent; with zero
    // there is no reason entry at all.
    model.unranked.resize(std::size_t(unranked));
    if (unranked > 0) model.reasons = {{RankScaleModel::Reason::corrected, unranked}};
    // Ranks 2, 12 and 80 give one keyword to each of three segments. The view has five, so one of
    // them has no entry here.
    model.counts = {{RankSegment::topThree, 1},
                    {RankSegment::toFifty, 1},
                    {RankSegment::beyond, 1},
                    {RankSegment::notRanked, unranked}};
    return model;
}

// `x` is a fraction of the scale's length, from 0 to 1, and `level` the step of height on which
// the head stands.
ScaleLayout::Needle scaleNeedleAt(std::int64_t id, double x, int level)
{
    ScaleLayout::Needle needle;
    needle.id = id;
    needle.keyword = "kw";
    needle.x = x;
    needle.level = level;
    return needle;
}

// How far the darkest of the three pixels around x stands from the background: a thin line
// straddling two pixels still marks one of them by half its contrast.
int rankScaleContrast(const QImage& image, double x, int y, const QColor& background)
{
    int most = 0;
    for (int dx = -1; dx <= 1; ++dx) {
        const QColor pixel = image.pixelColor(int(std::floor(x)) + dx, y);
        // The largest difference in a single channel counts, so a tick that differs from the paper
        // mainly in one colour is still noticed.
        most = std::max({most, std::abs(pixel.red() - background.red()),
                         std::abs(pixel.green() - background.green()),
                         std::abs(pixel.blue() - background.blue())});
    }
    return most;
}

// The move comes before the click because the ruler takes its target from the pointer's last
// position. Events go straight to the widget, in its own coordinates.
void rankScaleClick(QWidget& widget, QPointF at)
{
    QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
    testing::click(widget, at);
}

class RankScaleViewTest : public ::testing::Test {
protected:
    // Held as a member, so English is set before each test's body and stays until the test ends.
    const Strings::ScopedLanguage english{UILanguage::en};
};

TEST(ScaleGeometry, keepsTheBlockBetween130And200PointsWide)
{
    struct GeometryCase {
        double width;
        double zone;
        double span;
    };
    // The span is the width less the block and 36 points of margins: 1000 − 160 − 36 = 804. At 700
    // and 1500 the block is held at its limits of 130 and 200. At 150 the sum would be −16, so the
    // span is raised to 1, which keeps it positive.
    for (const GeometryCase& c : {GeometryCase{700, 130, 534}, GeometryCase{1000, 160, 804},
                                  GeometryCase{1500, 200, 1264}, GeometryCase{150, 130, 1}}) {
        const ScaleGeometry geometry{c.width};
        EXPECT_DOUBLE_EQ(geometry.zoneWidth(), c.zone) << c.width;
        EXPECT_DOUBLE_EQ(geometry.span(), c.span) << c.width;
        EXPECT_DOUBLE_EQ(NeedleField::scaleLength(c.width), c.span) << c.width;
    }
    EXPECT_DOUBLE_EQ(ScaleGeometry{1000}.zoneStart(), 840);
    // With a length of 804 the scale starts at 10 and ends 26 points before the block.
    EXPECT_DOUBLE_EQ(ScaleGeometry{1000}.scaleEnd(), 814);
    EXPECT_DOUBLE_EQ(NeedleField::scaleLength(800), 634);
}

TEST(NeedleField, revealTimingAndGrowth)
{
    // The whole reveal is 0.35 s plus one stagger for each needle after the first. Staggers add up
    // to at most 0.1 s: 11 needles take ten steps of 0.01, 21 needles twenty steps of 0.005. No
    // needles at all count like one, so nothing is subtracted below zero.
    for (const auto& [count, stagger, seconds] :
         {std::tuple{0u, 0.01, 0.35}, std::tuple{1u, 0.01, 0.35}, std::tuple{6u, 0.01, 0.40},
          std::tuple{11u, 0.01, 0.45}, std::tuple{21u, 0.005, 0.45}}) {
        EXPECT_DOUBLE_EQ(NeedleField::staggerSeconds(count), stagger) << count;
        EXPECT_NEAR(NeedleField::revealSeconds(count), seconds, 1e-12) << count;
    }
    // The ends are exact. The spring's formula only approaches 1, so full progress has to give 1
    // by itself for needles to stand exactly at their height.
    EXPECT_EQ(NeedleField::growth(0, 3, 0), 0);
    EXPECT_EQ(NeedleField::growth(2, 3, 1), 1);
    // Three needles: 0.37 s in all; at progress 0.5 the third started 0.02 s after the first.
    const double omega = 2 * std::numbers::pi / 0.35;
    // Half of 0.37 s is 0.185 s, less the third needle's delay of two staggers. The critically
    // damped spring has then covered about 0.795 of its way.
    const double t = 0.185 - 0.02;
    EXPECT_NEAR(NeedleField::growth(2, 3, 0.5), 1 - (1 + omega * t) * std::exp(-omega * t), 1e-9);
}

TEST(NeedleField, vectorArithmeticPadsTheShorterSide)
{
    EXPECT_EQ((NeedleVector{{1, 2}} + NeedleVector{{3}}), (NeedleVector{{4, 2}}));
    EXPECT_EQ((NeedleVector{{1}} - NeedleVector{{0.5, 2}}), (NeedleVector{{0.5, -2}}));
    // The zero vector has to work with any length, since it cannot know how many needles there
    // are; padding gives it that.
    EXPECT_EQ((NeedleVector::zero() + NeedleVector{{1, 2}}), (NeedleVector{{1, 2}}));
    NeedleVector v{{3, 4}};
    EXPECT_EQ(v.magnitudeSquared(), 25);
    v.scale(2);
    EXPECT_EQ(v, (NeedleVector{{6, 8}}));

    ScaleLayout layout;
    layout.needles.resize(2);
    layout.needles[0] = scaleNeedleAt(5, 0.25, 2);
    layout.needles[1] = scaleNeedleAt(3, 0.75, 1);
    // Ids come out in ascending order, whatever the order of the needles in the layout.
    EXPECT_EQ(NeedleField::idsOf(layout), (std::vector<std::int64_t>{3, 5}));
    // Each id takes two places, x and then level, in the order of the ids passed. Id 9 is not in
    // the layout and gets zeros, so the length still depends on the ids alone.
    EXPECT_EQ(NeedleField::vector(layout, {3, 5, 9}), (NeedleVector{{0.75, 1, 0.25, 2, 0, 0}}));
}

TEST(NeedleField, bubbleArrowsStayAwayFromTheCorners)
{
    const QRectF body(100, 50, 80, 40);
    // A side arrow aimed far above the bubble is held 10 points below its top.
    const auto path =
        NeedleField::bubblePath(body, NeedleField::Pointing{NeedleField::Side::left, 0});
    // The body's left edge is at 100 and its top at 50, so the aim of 0 is held at 60. The arrow
    // covers x = 96 at that height, but no longer 8 points further up.
    EXPECT_TRUE(path.contains(QPointF(96, 60)));
    EXPECT_FALSE(path.contains(QPointF(96, 52)));
    // 140 is the middle of the bottom edge, far from both corners, so the arrow stands just where
    // it was aimed.
    const auto down =
        NeedleField::bubblePath(body, NeedleField::Pointing{NeedleField::Side::down, 140});
    EXPECT_TRUE(down.contains(QPointF(140, 93)));
    EXPECT_FALSE(NeedleField::bubblePath(body, std::nullopt).contains(QPointF(140, 93)));
}

// Three reasons in French, in the narrowest block and a wide one, on a scale of 250 and of 30:
// the title and every reason show, the count of each still at its start.
TEST(RankScaleView, theNotRankedBlockKeepsEveryReason)
{
    using Reason = RankScaleModel::Reason;
    for (const UILanguage language : {UILanguage::en, UILanguage::fr}) {
        // The layout stores finished sentences, so the language has to be set before it is built.
        const Strings::ScopedLanguage scoped(language);
        for (const std::int64_t cap : {250, 30}) {
            RankScaleModel model = rankScaleSample(0);
            model.cap = cap;
            // 44 is the sum of the three reasons, 28 + 12 + 4, so the title and the lines agree.
            model.unranked.resize(44);
            model.reasons = {
                {Reason::notInFirst, 28}, {Reason::corrected, 12}, {Reason::suspect, 4}};
            const ScaleLayout layout(model);
            ASSERT_EQ(layout.unrankedLines.size(), 3u);
            for (const double width : {700.0, 1000.0, 1400.0}) {
                const QStringList texts =
                    RankScaleView::unrankedTexts(layout, ScaleGeometry{width});
                ASSERT_EQ(texts.size(), 4) << width;
                EXPECT_EQ(texts[0], toQString(layout.unrankedTitle));
                for (std::size_t i = 0; i < 3; ++i) {
                    const QString whole = toQString(layout.unrankedLines[i]);
                    // The part up to the colon has to survive; the wording after it may be
                    // shortened to fit the block.
                    const QString count = whole.left(whole.indexOf(QLatin1Char(':')) + 1);
                    EXPECT_TRUE(texts[qsizetype(i) + 1].startsWith(count))
                        << texts[qsizetype(i) + 1].toStdString() << " at " << width;
                }
            }
        }
    }
}

TEST_F(RankScaleViewTest, hoverFindsTheNearestNeedleOrTheBlock)
{
    const ScaleLayout layout(rankScaleSample());
    const ScaleGeometry geometry{1000};
    const double x12 = geometry.xOf(layout.needles[1].x);
    // The 12th stands at level 1, so its head is at 128 − 50 = 78.
    const double head12 = 128 - (38 + 12 * layout.needles[1].level);
    using Hover = RankScaleView::Hover;
    // A needle is caught up to 14 points to the side, with the limit included; half a point more
    // misses.
    EXPECT_EQ(RankScaleView::hoverAt(layout, geometry, {x12 + 14, head12}), (Hover{12, false}));
    EXPECT_EQ(RankScaleView::hoverAt(layout, geometry, {x12 + 14.5, head12}), Hover{});
    // This point is more than 50 points below the head, so the stem counts as well. Under the
    // baseline the reach ends just before 6 points.
    EXPECT_EQ(RankScaleView::hoverAt(layout, geometry, {x12, 128 + 5.9}), (Hover{12, false}));
    EXPECT_EQ(RankScaleView::hoverAt(layout, geometry, {x12, 128 + 6}), Hover{});
    // The block answers above the baseline only: 80 hits it, and 130 at the same x does not.
    EXPECT_EQ(RankScaleView::hoverAt(layout, geometry, {900, 80}), (Hover{std::nullopt, true}));
    EXPECT_EQ(RankScaleView::hoverAt(layout, geometry, {900, 130}), Hover{});

    // No keyword without a rank: the block is not a target.
    const ScaleLayout ranked(rankScaleSample(0));
    EXPECT_EQ(RankScaleView::hoverAt(ranked, geometry, {900, 80}), Hover{});

    // Two needles at one spot and level: the earlier wins the tie.
    ScaleLayout twins;
    twins.needles.resize(2);
    twins.needles[0] = scaleNeedleAt(7, 0.5, 0);
    twins.needles[1] = scaleNeedleAt(4, 0.5, 0);
    // The ids are 7 and 4 in that order, so the result shows that the place in the layout decides,
    // not the smaller id.
    EXPECT_EQ(RankScaleView::hoverAt(twins, geometry, {geometry.xOf(0.5), 90}).pointer, 7);
}

TEST_F(RankScaleViewTest, drawsTicksOnTheLogRulerTheBandAndTheHatchedBlock)
{
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        // The two closing ones start the view fully risen and fully shown, so it can be rendered
        // without running an animation.
        RankScaleView view(rankScaleSample(), {}, {}, std::nullopt, 1, 1);
        const QImage image = testing::render(view, QSize(1000, 300), appearance);
        const ScaleGeometry geometry{1000};
        const QColor paper = Palette::paper.resolve(appearance);
        const auto at = [&](std::int64_t rank) {
            // The position is the logarithm of the rank over that of the cap, so rank 1 falls at 0
            // and rank 250 at 1.
            return geometry.xOf(RankScaleModel::position(double(rank), 250));
        };
        // Major ticks (10, 100) reach 8 points under the line, minor ones (4, 40) 5.
        for (const std::int64_t rank : {10, 100}) {
            EXPECT_GE(rankScaleContrast(image, at(rank), 134, paper), 60) << rank;
        }
        // Both rows are sampled to tell the kinds apart: at 131 a minor tick is still there, and
        // at 134 it has ended, one point after its reach of 133.
        for (const std::int64_t rank : {4, 40}) {
            EXPECT_GE(rankScaleContrast(image, at(rank), 131, paper), 40) << rank;
            EXPECT_LT(rankScaleContrast(image, at(rank), 134, paper), 10) << rank;
        }
        // The band runs to rank 10.5 (0.4259).
        EXPECT_EQ(image.pixelColor(int(geometry.xOf(0.40)), 120),
                  Palette::signalWash.resolve(appearance));
        EXPECT_EQ(image.pixelColor(int(geometry.xOf(0.48)), 120), paper);
        // Hatching in the block's corner, away from its text box.
        int hatched = 0;
        // A hatch leaves gaps, so a run of 35 pixels is counted instead of one point being tested.
        // It starts 5 points inside the block, clear of its outline.
        for (int x = 845; x < 880; ++x)
            hatched += testing::nearColour(image.pixelColor(x, 120),
                                           Palette::hatch.resolve(appearance), 30);
        EXPECT_GT(hatched, 3);
    }

    // With every keyword ranked the block is only a dashed outline.
    RankScaleView ranked(rankScaleSample(0), {}, {}, std::nullopt, 1, 1);
    const QImage image = testing::render(ranked, QSize(1000, 300), Appearance::light);
    int hatched = 0;
    for (int x = 845; x < 880; ++x)
        hatched += testing::nearColour(image.pixelColor(x, 120),
                                       Palette::hatch.resolve(Appearance::light), 10);
    EXPECT_EQ(hatched, 0);
}

TEST_F(RankScaleViewTest, needlesRiseInAStaggeredSweepOnVirtualTime)
{
    // The clock is created before the view, so the view's animations run on virtual time from
    // their first frame.
    testing::VirtualAnimationClock clock;
    RankScaleView view(rankScaleSample(), {}, {});
    view.resize(1000, 300);
    view.show();
    // Advancing by nothing still delivers a first frame, with the needles at height zero on the
    // baseline.
    clock.advance(0);
    const NeedleField& field = view.field();
    EXPECT_EQ(field.needleTop(11), 128);
    EXPECT_EQ(view.shown(), 1);
    // Three needles: 0.37 s in all, each starting 0.01 s after the one before.
    clock.advance(100);
    const double omega = 2 * std::numbers::pi / 0.35;
    const auto spring = [omega](double t) { return 1 - (1 + omega * t) * std::exp(-omega * t); };
    // The first needle has no delay. After 0.1 s it has covered about 0.54 of its 38 points, so
    // its top is near 107.6.
    EXPECT_NEAR(*field.needleTop(11), 128 - spring(0.1) * 38, 0.6);
    // The third needle started 0.02 s later, so 0.08 s count for it, and its full height at level
    // 2 is 62.
    EXPECT_NEAR(*field.needleTop(13), 128 - spring(0.08) * (38 + 12 * 2), 0.6);
    // At 400 ms the 370 ms reveal is over, and the heights must be exact from here on.
    clock.advance(300);
    EXPECT_EQ(view.risen(), 1);
    EXPECT_EQ(field.needleTop(11), 90);
    EXPECT_EQ(field.needleTop(13), 128 - 62);

    // A standing scale draws its stems: the 12th stands in ink at level 1.
    const QImage image = testing::render(view, QSize(1000, 300), Appearance::light);
    const double x12 = ScaleGeometry{1000}.xOf(view.scaleLayout().needles[1].x);
    const QColor paper = Palette::paper.resolve(Appearance::light);
    // The head is at 78, so row 100 crosses the stem and row 70 lies above it.
    EXPECT_GE(rankScaleContrast(image, x12, 100, paper), 60);
    EXPECT_LT(rankScaleContrast(image, x12, 70, paper), 10); // above its head
}

TEST_F(RankScaleViewTest, reduceMotionAndAtOnceStandTheNeedlesAtOnce)
{
    testing::VirtualAnimationClock clock;
    {
        const testing::ScopedReduceMotion reduce(true);
        RankScaleView view(rankScaleSample(), {}, {});
        view.resize(1000, 300);
        view.show();
        clock.advance(0);
        // Reduced motion drops the rise but keeps a short fade: the needles have their full height
        // while the layer is still partly transparent.
        EXPECT_EQ(view.risen(), 1);
        EXPECT_EQ(view.field().needleTop(11), 90);
        EXPECT_LT(view.shown(), 1); // the layer fades in, standing
        clock.advance(200);
        EXPECT_EQ(view.shown(), 1);
    }
    QWidget host;
    // The setting is made on the parent before the view exists, and the view has to pick it up
    // from there. Its own start values of 0 would otherwise ask for a full reveal.
    Motion::setRevealsAtOnce(host, true);
    // The host owns the view and deletes it, so the view is allocated with new and not on the
    // stack.
    auto* view = new RankScaleView(rankScaleSample(), {}, {}, std::nullopt, 0, 0, &host);
    host.resize(1000, 300);
    host.show();
    clock.advance(0);
    EXPECT_EQ(view->risen(), 1);
    EXPECT_EQ(view->shown(), 1);
}

TEST_F(RankScaleViewTest, clicksOpenTheNeedleTheBlockOrTheSegment)
{
    std::vector<std::int64_t> opened;
    std::vector<RankSegment> segments;
    RankScaleView view(
        rankScaleSample(), [&](std::int64_t id) { opened.push_back(id); },
        [&](RankSegment segment) { segments.push_back(segment); }, std::nullopt, 1, 1);
    view.resize(1000, 300);
    view.show();
    QWidget& ruler = view.ruler();
    const double x12 = ScaleGeometry{1000}.xOf(view.scaleLayout().needles[1].x);
    // The needle's head is at 78, two points above the click.
    rankScaleClick(ruler, {x12, 80});
    EXPECT_EQ(view.pointer(), 12);
    EXPECT_EQ(ruler.cursor().shape(), Qt::PointingHandCursor);
    rankScaleClick(ruler, {900, 60});
    EXPECT_TRUE(view.onBlock());
    EXPECT_FALSE(view.pointer());
    rankScaleClick(ruler, {400, 160}); // under the baseline: nothing
    // Checked after all three clicks, so each list must hold exactly one entry: a click that
    // reached both targets, or the one under the baseline, would show up here.
    EXPECT_EQ(opened, (std::vector<std::int64_t>{12}));
    EXPECT_EQ(segments, (std::vector<RankSegment>{RankSegment::notRanked}));

    // Five segments in one row at this width; the third opens 11 to 50.
    ASSERT_EQ(view.segmentButtons().size(), 5u);
    EXPECT_EQ(view.columns(), 5);
    SegmentButton& third = *view.segmentButtons()[2];
    EXPECT_EQ(third.accessibleName(), "11 to 50: 1 keyword. Opens it in Keywords.");
    rankScaleClick(third, {10, 10});
    EXPECT_EQ(segments.back(), RankSegment::toFifty);
}

TEST_F(RankScaleViewTest, hoverBubbleNamesTheKeywordAndFlipsAtTheEdges)
{
    // The 12 is the id of the needle hovered from the start, so the bubble is there without a
    // mouse event.
    RankScaleView view(rankScaleSample(), {}, {}, 12, 1, 1);
    view.resize(1000, 300);
    view.show();
    const auto bubble = view.field().hoverBubble();
    ASSERT_TRUE(bubble);
    ASSERT_TRUE(bubble->pointing);
    EXPECT_EQ(bubble->pointing->side, NeedleField::Side::down);
    const double x12 = ScaleGeometry{1000}.xOf(view.scaleLayout().needles[1].x);
    // For an arrow that points down, `at` is an x coordinate; for the side arrows it is a y
    // coordinate.
    EXPECT_DOUBLE_EQ(bubble->pointing->at, x12);
    // The bubble ends at least 11 points above the needle's head at 78, so no lower than 67.
    EXPECT_LE(bubble->rect.bottom(), 128 - 50 - 6 - 5 + 1e-9);

    const QImage image = testing::render(view, QSize(1000, 300), Appearance::dark);
    // Three points from the left edge at half height the bubble's fill shows, clear of its text.
    EXPECT_EQ(image.pixelColor(int(bubble->rect.left() + 3), int(bubble->rect.center().y())),
              Palette::ink.resolve(Appearance::dark));

    // Eight keywords at the last rank: the first shares its spot with four others, so its
    // bubble of four lines finds no room above, and a wide one has no room on the right.
    RankScaleModel crowded;
    crowded.cap = 250;
    for (std::int64_t id = 1; id <= 8; ++id)
        crowded.needles.push_back({id, "a keyword with a rather long name", "fr", 250, {}});
    RankScaleView edge(crowded, {}, {}, 1, 1, 1);
    edge.resize(1000, 90);
    edge.show();
    const auto side = edge.field().hoverBubble();
    ASSERT_TRUE(side);
    EXPECT_EQ(side->pointing->side, NeedleField::Side::right);
    // The last rank stands at the end of the scale, 814, so the bubble on its left has to stop at
    // 804 or before.
    EXPECT_LE(side->rect.right(), ScaleGeometry{1000}.xOf(1) - 10 + 1e-9);
}

TEST_F(RankScaleViewTest, newRanksGlideTheSameNeedlesAndRollTheCounts)
{
    testing::VirtualAnimationClock clock;
    RankScaleView view(rankScaleSample(), {}, {}, std::nullopt, 1, 1);
    view.resize(1000, 300);
    view.show();
    auto moved = rankScaleSample();
    // Only the rank changes and the ids stay the same. That is what lets the old and the new
    // positions be paired and animated.
    moved.needles[1].rank = 40; // the 12th falls to 40th
    moved.counts[RankSegment::toFifty] = 4;
    // Values come in pairs of x and level by ascending id, so index 2 is the x of keyword 12.
    const double from = view.field().values().values[2];
    view.setModel(moved);
    clock.advance(0);
    // Setting the model must not jump: the first frame still has the old position and the old
    // count.
    EXPECT_DOUBLE_EQ(view.field().values().values[2], from);
    EXPECT_EQ(view.countTexts()[2], "1");
    clock.advance(150);
    const double midway = view.field().values().values[2];
    const double to = RankScaleModel::position(40, 250);
    // The needle travels from about 0.45, rank 12, to about 0.67, rank 40, and is caught strictly
    // between the two.
    EXPECT_GT(midway, from);
    EXPECT_LT(midway, to);
    clock.advance(Motion::springMilliseconds());
    EXPECT_NEAR(view.field().values().values[2], to, 1e-3);
    EXPECT_EQ(view.countTexts()[2], "4");

    // Another set of keywords stands at once in its places.
    auto other = rankScaleSample();
    // Without the third keyword the vector is two values shorter and its ids differ, so there is
    // no glide; the check below runs without moving the clock.
    other.needles.pop_back();
    view.setModel(other);
    EXPECT_EQ(view.field().values(), NeedleField::vector(view.scaleLayout(), {11, 12}));
}

TEST_F(RankScaleViewTest, theBlockBubbleListsEveryReasonFlushRight)
{
    RankScaleView view(rankScaleSample(), {}, {}, std::nullopt, 1, 1);
    view.resize(1000, 300);
    view.show();
    QMouseEvent move(QEvent::MouseMove, QPointF(900, 60), QPointF(900, 60), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // The ruler handles the pointer, so the event goes to it and not to the view around it.
    QApplication::sendEvent(&view.ruler(), &move);
    ASSERT_TRUE(view.onBlock());
    // The field's own bubble is for needles only; the one for the block is separate and is seen
    // here through its pixels.
    EXPECT_FALSE(view.field().hoverBubble());
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const QImage image = testing::render(view, QSize(1000, 300), appearance);
        // Its top at 34, its right edge the canvas's, filled in ink.
        EXPECT_EQ(image.pixelColor(997, 45), Palette::ink.resolve(appearance));
        EXPECT_NE(image.pixelColor(997, 32), Palette::ink.resolve(appearance));
    }
}

TEST(NeedleField, drawsNothingFromAVectorOfTheWrongLength)
{
    ScaleLayout layout;
    layout.needles = {scaleNeedleAt(1, 0.5, 0)};
    NeedleField field;
    field.resize(800, 174);
    field.setScale(layout, {1});
    // One needle needs two values, x and level. With three the pairing cannot be trusted, so
    // neither the needle nor its bubble is drawn.
    field.setValues(NeedleVector{{0.5, 0, 0.7}});
    field.setHovered(1);
    EXPECT_FALSE(field.needleTop(1));
    EXPECT_FALSE(field.hoverBubble());
    field.setValues(NeedleField::vector(layout, {1}));
    // With the right length the same needle appears at once, at level 0: 128 − 38 = 90.
    EXPECT_EQ(field.needleTop(1), 90);
    EXPECT_TRUE(field.hoverBubble());
    // An id the layout lacks is not drawn.
    field.setScale(layout, {2});
    // The length is right for one id this time, so the missing needle alone is the reason for
    // drawing nothing.
    field.setValues(NeedleVector{{0.5, 0}});
    EXPECT_FALSE(field.needleTop(2));
}

TEST_F(RankScaleViewTest, narrowScalesPutTheSegmentsTwoToARow)
{
    // The limit belongs to the wide form: 560 points already hold all five in one row.
    EXPECT_EQ(RankScaleView::columnsFor(559, 5), 2);
    EXPECT_EQ(RankScaleView::columnsFor(560, 5), 5);
    RankScaleView view(rankScaleSample(), {}, {}, std::nullopt, 1, 1);
    view.resize(500, 400);
    view.show();
    EXPECT_EQ(view.columns(), 2);
    view.resize(900, 400);
    // The columns follow a resize of a view that is already shown, not just its first size.
    EXPECT_EQ(view.columns(), 5);
}

TEST(RankScaleViewFrench, upperCasesTheCaptionsInFrench)
{
    const Strings::ScopedLanguage french{UILanguage::fr};
    RankScaleView view(rankScaleSample(), {}, {}, std::nullopt, 1, 1);
    const QImage image = testing::render(view, QSize(1000, 300), Appearance::light);
    // The French scale caption is longer than the English one: it starts further left.
    const auto leftmostCaption = [](const QImage& picture) {
        const QColor graphite = Palette::graphite.resolve(Appearance::light);
        // Columns are scanned from the left, so the first hit is the caption's left edge. If
        // nothing matches, the end of the scale is returned.
        for (int x = 0; x < 814; ++x)
            for (int y = 160; y < 176; ++y)
                if (testing::nearColour(picture.pixelColor(x, y), graphite, 40)) return x;
        return 814;
    };
    const int frenchStart = leftmostCaption(image);
    // This scope lies inside the French one and is left first, so the languages are restored in
    // the right order. The second view is built only after the switch.
    const Strings::ScopedLanguage english{UILanguage::en};
    RankScaleView englishView(rankScaleSample(), {}, {}, std::nullopt, 1, 1);
    const int englishStart =
        leftmostCaption(testing::render(englishView, QSize(1000, 300), Appearance::light));
    EXPECT_LT(frenchStart, englishStart);
    EXPECT_EQ(upperInLanguage(QStringLiteral("Place, échelle logarithmique")),
              QStringLiteral("PLACE, ÉCHELLE LOGARITHMIQUE"));
}

TEST(RankScaleViewCaption, theScaleCaptionStandsClearOfTheSegmentTitles)
{
    for (const UILanguage language : {UILanguage::en, UILanguage::fr}) {
        const Strings::ScopedLanguage scoped{language};
        // The scale's width on the overview in windows of 1120×728, 1366×768 and 1440×900.
        for (const int width : {760, 1010, 1060}) {
            RankScaleView view(rankScaleSample(), {}, {}, std::nullopt, 1, 1);
            view.resize(width, 400);
            view.show();
            // Pending layout work has to finish first, since the positions below are read from the
            // placed widgets.
            QApplication::processEvents();
            const QWidget& ruler = view.ruler();
            const QRectF caption =
                RankScaleView::scaleCaptionRect(ScaleGeometry{double(ruler.width())});
            EXPECT_LE(caption.bottom() + RankScaleView::kCaptionClearance, ruler.height()) << width;
            // The caption is given in the ruler's coordinates and the labels belong to other
            // widgets, so both are brought into the view's coordinates before they are compared.
            const QRectF placed = caption.translated(ruler.mapTo(&view, QPoint()));
            int titles = 0;
            for (const SegmentButton* button : view.segmentButtons())
                for (const QLabel* label : button->findChildren<QLabel*>()) {
                    ++titles;
                    const QRectF seen(label->mapTo(&view, QPoint()), label->size());
                    EXPECT_FALSE(placed.intersects(seen))
                        << width << " " << label->text().toStdString();
                }
            // Guards the loop above, which would pass without a single label to compare.
            EXPECT_GE(titles, 8);
        }
    }
}

TEST(SegmentButton, washesUnderThePointerAndDarkensWhilePressed)
{
    testing::VirtualAnimationClock clock;
    SegmentButton button;
    button.setLabel(new QWidget);
    button.resize(120, 60);
    button.show();
    EXPECT_EQ(button.washOpacity(), 0);
    // Real pointer movement is not available here, so the enter event that starts the hover wash
    // is built by hand.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&button, &enter);
    clock.advance(200);
    EXPECT_DOUBLE_EQ(button.washOpacity(), SegmentButton::kHoverOpacity);
    const QImage hovered = testing::render(button, QSize(120, 60), Appearance::light);
    // The point is near the top edge, in the middle of the width: 0.04 of ink over paper is the
    // hover wash alone.
    EXPECT_TRUE(near(hovered.pixelColor(60, 2),
                     testing::over(Palette::ink.resolve(Appearance::light), 0.04,
                                   Palette::paper.resolve(Appearance::light)),
                     2));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(60, 30), QPointF(60, 30), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &press);
    clock.advance(400);
    // Pressed while hovered: the darker wash alone, not the two added.
    EXPECT_NEAR(button.washOpacity(), SegmentButton::kPressedOpacity, 1e-4);
    EXPECT_NEAR(button.scaleNow(), SegmentButton::kPressedScale, 1e-4);
    const QImage image = testing::render(button, QSize(120, 60), Appearance::light);
    // Ink at 0.08 is expected; adding the hover wash to the pressed one would give about 0.12.
    EXPECT_TRUE(near(image.pixelColor(60, 2),
                     testing::over(Palette::ink.resolve(Appearance::light), 0.08,
                                   Palette::paper.resolve(Appearance::light)),
                     3));
    // A disabled button looks the same.
    button.setEnabled(false);
    EXPECT_NEAR(button.washOpacity(), SegmentButton::kPressedOpacity, 1e-4);
}

} // namespace
} // namespace tallisk
