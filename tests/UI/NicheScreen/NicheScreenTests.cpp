/*
 * Checks the niche screen's parts by what they report and what they paint: the map and its
 * callout, the flow of chips, the motion rules, and the lists of openings and ideas. Models stand
 * on empty services, on a sample, or on an in-memory database filled with one finished reading.
 * Input arrives as events sent straight to the widgets, and model changes often need a turn of the
 * event loop before a panel shows them. Where something animates, a virtual clock made before the
 * widgets moves time on by exact steps, so no test waits for real time.
 */
#include "AI/ProposalAI.h"
#include "Controls/InkButton.h"
#include "Layouts/FlowLayout.h"
#include "Niches/NicheFinder.h"
#include "NicheScreen/NicheGallery.h"
#include "NicheScreen/NicheHeader.h"
#include "NicheScreen/NicheIdeasPanel.h"
#include "NicheScreen/NicheMapCanvas.h"
#include "NicheScreen/NicheMapPanel.h"
#include "NicheScreen/NicheMotion.h"
#include "NicheScreen/NicheOpeningsPanel.h"
#include "Pages/Niche/NicheModel.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Language.h"
#include "Strings/NicheScreen.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/WrappedText.h"

#include "UI/Support/Render.h"
#include "UI/Support/VirtualAnimationClock.h"

#include <QApplication>
#include <QGraphicsEffect>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <cmath>

#include <qcoro/qcorotask.h>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using testing::render;

// Fixed values keep the stored reading independent of the machine's clock. The model built in
// tenOpenings gets the day as today and ten minutes past this instant as now.
const auto kNicheNow = std::chrono::system_clock::time_point(490'000h);
const Day kNicheDay{2026, 12, 18};

// A phrase with 100 median ratings (difficulty 40): `popularity` 60 puts it in the open ground.
NicheFinder::Phrase nichePhrase(int ordinal, int popularity = 60, int sharedBy = 0)
{
    NicheFinder::Phrase made;
    // The ordinal comes back as the dot's id, which is what hovering and selecting report.
    made.ordinal = ordinal;
    made.term = "term " + std::to_string(ordinal);
    // Drives the dot's size: the tests below get a radius of 2.5 for 0 and the biggest dot for 16.
    made.sharedBy = sharedBy;
    made.facts = NicheFinder::Facts{12, 10, 3, 100, 4.5};
    made.popularity = popularity;
    made.popularityIsEstimate = true;
    made.score = 10;
    return made;
}

// Sends a move with no button held. sendEvent delivers before it returns, so the hover state can
// be read on the next line, and the real pointer plays no part.
void hoverCanvasAt(QWidget& widget, QPointF at)
{
    QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

// Sends the release alone, without a press, so these tests rely on the canvas selecting on
// release. The buttons still held are given as none, as Qt reports them once the last one is up.
void clickCanvasAt(QWidget& widget, QPointF at)
{
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

TEST(NicheMapCanvas, takesTheLargestRectangleOfItsRatio)
{
    // The ratio is 64 to 45. A width of 640 asks for 450 of height, which fits in 600; a height of
    // only 300 limits the width to about 426.7 instead.
    EXPECT_EQ(NicheMapCanvas::fitted({640, 600}), QSizeF(640, 450));
    EXPECT_EQ(NicheMapCanvas::fitted({640, 300}), QSizeF(300 * 64.0 / 45, 300));
    NicheMapCanvas canvas({});
    canvas.resize(640, 600);
    EXPECT_EQ(canvas.contentSize(), QSizeF(640, 450));
    EXPECT_DOUBLE_EQ(canvas.geometry().height, 450);
}

TEST(NicheMapCanvas, sizesTheCalloutAndTheEmptyBox)
{
    // A width of 100 gains 24, the 12 points of padding on each side; 300 would come to 324 and is
    // held at 284.
    EXPECT_DOUBLE_EQ(NicheMapCanvas::calloutWidth(300), 284);
    EXPECT_DOUBLE_EQ(NicheMapCanvas::calloutWidth(100), 124);
    EXPECT_DOUBLE_EQ(NicheMapCanvas::calloutHeight(3), 84);
    // The box is 40 points narrower than the plot: 380 gives 340 and 300 gives 260.
    EXPECT_DOUBLE_EQ(NicheMapCanvas::emptyWidth(380), 340);
    EXPECT_DOUBLE_EQ(NicheMapCanvas::emptyWidth(300), 260);
    // A plot under 40 points wide gets no box rather than a negative one.
    EXPECT_DOUBLE_EQ(NicheMapCanvas::emptyWidth(30), 0);
}

TEST(NicheMapCanvas, hoversADotWithinItsRadiusAndSlopAndSelectsOnlyOnAHit)
{
    std::vector<std::optional<int>> selected;
    // Records every call of the callback, so the test can tell no call at all from a call with an
    // empty selection.
    NicheMapCanvas canvas([&](std::optional<int> id) { selected.push_back(id); });
    canvas.resize(640, 450);
    canvas.show({nichePhrase(3)}, false, std::nullopt, std::nullopt);
    ASSERT_EQ(canvas.dots().size(), 1u);
    const auto& dot = canvas.dots().front();
    ASSERT_DOUBLE_EQ(dot.radius, 2.5);

    // The slop is 5 points: 2.5 of radius and 5 make 7.5, which still hits, while 8 misses and
    // clears both the hover and the callout.
    hoverCanvasAt(canvas, {dot.x + 7.5, dot.y});
    EXPECT_EQ(canvas.hovered(), 3);
    EXPECT_EQ(canvas.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(canvas.calloutFrame().isEmpty());
    hoverCanvasAt(canvas, {dot.x + 8, dot.y});
    EXPECT_EQ(canvas.hovered(), std::nullopt);
    EXPECT_TRUE(canvas.calloutFrame().isEmpty());

    // A click on bare ground does not call back, not even to clear the selection.
    clickCanvasAt(canvas, {dot.x + 40, dot.y});
    EXPECT_TRUE(selected.empty());
    // Four points each way is about 5.7 from the centre, within the 7.5 that counts as a hit.
    clickCanvasAt(canvas, {dot.x + 4, dot.y + 4});
    EXPECT_EQ(selected, (std::vector<std::optional<int>>{3}));
}

TEST(NicheMapCanvas, drawsDotsInTheirZoneColourAndRingsTheSelectedOne)
{
    testing::VirtualAnimationClock clock;
    // A new canvas for each appearance, so that the ring springs in from the start both times.
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        NicheMapCanvas canvas({});
        canvas.resize(640, 450);
        // 16 apps share it: the biggest dot, radius 8.9.
        canvas.show({nichePhrase(0, 80, 16), nichePhrase(1, 30, 16)}, false, 0, std::nullopt);
        // The ring springs in.
        clock.advance(1000);
        const QImage image = render(canvas, {640, 450}, appearance);
        // Takes no order of the two dots for granted: the one with id 0 is at one end or the
        // other.
        const auto& open =
            canvas.dots().back().id == 0 ? canvas.dots().back() : canvas.dots().front();
        EXPECT_EQ(open.zone, NicheMap::Zone::openGround);
        EXPECT_TRUE(testing::near(image.pixelColor(int(open.x), int(open.y)),
                                  Palette::signal.resolve(appearance)));
        // The ring's 1.5-point stroke lies inside radius + 4: its strongest pixel on the
        // horizontal through the dot is signal; nearer the dot the wash shows through.
        const QColor signal = Palette::signal.resolve(appearance);
        // Sums the differences of the three channels, so 0 is the same colour and 765 the furthest
        // apart.
        const auto distance = [&](const QColor& colour) {
            return std::abs(colour.red() - signal.red()) +
                   std::abs(colour.green() - signal.green()) +
                   std::abs(colour.blue() - signal.blue());
        };
        // Starts above 765, the largest distance there is, so the first pixel read replaces it.
        int strongest = 1000;
        // A 1.5-point stroke ending at radius + 4 has its middle at radius + 3.25. For the radius
        // 8.9 that is 12.15 from the centre; a pixel on either side is tried too, as rounding can
        // shift the stroke's strongest pixel.
        for (int dx = -1; dx <= 1; ++dx)
            strongest = std::min(
                strongest, distance(image.pixelColor(
                               int(std::lround(open.x + open.radius + 3.25)) + dx, int(open.y))));
        EXPECT_LT(strongest, 90);
        const QPoint gap(int(std::lround(open.x + open.radius + 1)), int(open.y));
        // One point outside the dot must be clearly another colour, or a solid disc would pass for
        // a ring.
        EXPECT_GT(distance(image.pixelColor(gap)), 150);
        EXPECT_FALSE(canvas.labels().empty());
    }
}

// The least sum of channel differences from `colour` over the pixels of `area`.
int closestTo(const QImage& image, const QRectF& area, const QColor& colour)
{
    int closest = 1000;
    // Grows the area to whole pixels and cuts it to the image. An area wholly outside leaves
    // nothing to read, and the result stays 1000, which fails the tests' upper limits.
    const QRect pixels = area.toAlignedRect().intersected(image.rect());
    // QRect's bottom and right are the last pixels inside it, hence the inclusive bounds.
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QColor at = image.pixelColor(x, y);
            closest = std::min(closest, std::abs(at.red() - colour.red()) +
                                            std::abs(at.green() - colour.green()) +
                                            std::abs(at.blue() - colour.blue()));
        }
    return closest;
}

TEST(NicheMapCanvas, writesLabelsInInkAndTheHoveredFiguresOnTheSurface)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    testing::VirtualAnimationClock clock;
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        NicheMapCanvas canvas({});
        canvas.resize(640, 450);
        canvas.show({nichePhrase(0, 80, 4)}, false, std::nullopt, std::nullopt);
        // The label fades in.
        clock.advance(1000);
        ASSERT_EQ(canvas.labels().size(), 1u);
        const NicheRect& frame = canvas.labels().front().frame;
        const QRectF labelBox(frame.x, frame.y, frame.width, frame.height);
        const QColor ink = Palette::ink.resolve(appearance);
        // Rendered before the hover, so the ink found in the label's box cannot come from the
        // callout.
        QImage image = render(canvas, {640, 450}, appearance);
        // Thin, smoothed strokes may hold no pixel of pure ink, so the closest one has only to
        // come within 90.
        EXPECT_LT(closestTo(image, labelBox, ink), 90);
        EXPECT_TRUE(canvas.calloutFrame().isEmpty());

        const auto& dot = canvas.dots().front();
        hoverCanvasAt(canvas, {dot.x + 1, dot.y});
        const QRectF callout = canvas.calloutFrame();
        ASSERT_FALSE(callout.isEmpty());
        // The callout must keep clear of the dot it describes; the square around the dot stands
        // for it here.
        EXPECT_FALSE(callout.intersects(
            QRectF(dot.x - dot.radius, dot.y - dot.radius, 2 * dot.radius, 2 * dot.radius)));
        // The earlier image shows the canvas without its callout, so it has to be drawn again
        // after the hover.
        image = render(canvas, {640, 450}, appearance);
        // Its right padding is bare surface; its title row holds ink.
        EXPECT_TRUE(
            testing::near(image.pixelColor(int(callout.right() - 6), int(callout.center().y())),
                          Palette::surface.resolve(appearance), 3));
        // The title row begins 12 points in and 8 down and is 16 high; the 24 taken off the width
        // is the padding of both sides.
        EXPECT_LT(closestTo(image,
                            QRectF(callout.x() + 12, callout.y() + 8, callout.width() - 24, 16),
                            ink),
                  90);
    }
}

TEST(NicheMapPanel, invitesTheFirstReadingUnderTheMapWhenNothingIsShown)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // With no services and no load there is no reading, which is the state a first visit shows.
    NicheModel model(NicheModel::Services{}, "us");
    NicheMapPanel panel(model);
    panel.resize(700, 620);
    panel.show();
    // Lets the show and the resize reach the canvas before its geometry is read.
    QApplication::processEvents();
    EXPECT_EQ(NicheMapPanel::emptySentence(model),
              "Pick a country and a category, then “Read the Category”: each search measured "
              "lands on this map.");
    const NicheMapCanvas& canvas = panel.canvas();
    EXPECT_TRUE(canvas.dots().empty());
    const QRectF box = canvas.emptyBox();
    ASSERT_FALSE(box.isEmpty());
    const NicheRect& plot = canvas.geometry().plot;
    EXPECT_NEAR(box.center().x(), plot.midX(), 0.5);
    // The box is centred across the plot but sits 72% of the way down it, below the middle.
    EXPECT_NEAR(box.center().y(), plot.y + plot.height * 0.72, 0.5);
    EXPECT_DOUBLE_EQ(box.width(), NicheMapCanvas::emptyWidth(plot.width));
    EXPECT_FALSE(panel.openGroundNote().has_value());
}

TEST(NicheMapCanvas, aShownReadingWithoutDotsHasNoSentence)
{
    NicheMapCanvas canvas({});
    canvas.resize(640, 450);
    canvas.show({}, false, std::nullopt, std::nullopt);
    EXPECT_TRUE(canvas.emptyBox().isEmpty());
    // With a sentence to say and no dots the box appears; in the last case a single dot is enough
    // to drop it, though the sentence is still given.
    canvas.show({}, true, std::nullopt, "waiting");
    EXPECT_FALSE(canvas.emptyBox().isEmpty());
    canvas.show({nichePhrase(0)}, true, std::nullopt, "waiting");
    EXPECT_TRUE(canvas.emptyBox().isEmpty());
}

TEST(NicheFlow, wrapsThreeChipsAtOneSixtyAndKeepsThemOnOneLineAtOneSixtyTwo)
{
    // Three chips of 50 with two gaps of 6 need 162. At 160 the third wraps to y = 26, a chip of
    // 20 and a gap of 6, which makes the whole 46 high.
    const std::vector<QSizeF> chips(3, QSizeF(50, 20));
    const auto wrapped = FlowLayout::arrange(chips, 160, 6, 6);
    EXPECT_EQ(wrapped.frames[1].topLeft(), QPointF(56, 0));
    EXPECT_EQ(wrapped.frames[2].topLeft(), QPointF(0, 26));
    EXPECT_DOUBLE_EQ(wrapped.size.height(), 46);
    // A width of exactly 162 still holds all three, so the limit itself counts as fitting.
    const auto oneLine = FlowLayout::arrange(chips, 162, 6, 6);
    EXPECT_EQ(oneLine.frames[2].topLeft(), QPointF(112, 0));
    EXPECT_DOUBLE_EQ(oneLine.size.height(), 20);

    // The chips' flow: a line as tall as its tallest chip, the others at its top.
    const std::vector<QSizeF> mixed{{50, 20}, {50, 30}};
    const auto top = FlowLayout::arrange(mixed, 200, 6, 6, true);
    EXPECT_EQ(top.frames[0], QRectF(0, 0, 50, 20));
    EXPECT_EQ(top.frames[1], QRectF(56, 0, 50, 30));
    // The width reported is the 200 offered, not the 106 the chips take; with no chips it is still
    // 200, with no height.
    EXPECT_EQ(top.size, QSizeF(200, 30));
    EXPECT_EQ(FlowLayout::arrange({}, 200, 6, 6, true).size, QSizeF(200, 0));
}

TEST(NicheMotion, everyAnimationFadesUnderReduceMotion)
{
    EXPECT_EQ(NicheMotion::fade().milliseconds, 150);
    // Passing true swaps either animation for the 150-millisecond fade; passing false keeps their
    // own lengths, the spring's being the longer.
    EXPECT_EQ(NicheMotion::choose(NicheMotion::pop(), true).milliseconds, 150);
    EXPECT_EQ(NicheMotion::choose(NicheMotion::spring(), true).milliseconds, 150);
    EXPECT_GT(NicheMotion::choose(NicheMotion::spring(), false).milliseconds,
              NicheMotion::choose(NicheMotion::pop(), false).milliseconds);
}

// The AI behind a model: three ideas on the first openings of `tenOpenings`.
class ThreeIdeas final : public ProposalAI {
public:
    std::string_view source() const override { return "scripted"; }
    // Answers at once, ignoring both the request and the stop token. The phrases name terms that
    // tenOpenings saves, so a change to those words must be made here too.
    AIReply send(const AIRequest&, std::stop_token) override
    {
        return AIReply{R"({"ideas":[{"title":"One","phrases":["word 0","word 1"],"why":"a"},)"
                       R"({"title":"Two","phrases":["word 2","word 3"],"why":"b"},)"
                       R"({"title":"Three","phrases":["word 4","word 5"],"why":"c"}]})",
                       AIUsage{}, std::nullopt, false};
    }
};

// A model showing a finished reading of ten measured openings.
std::unique_ptr<NicheModel> tenOpenings(NicheModel::Agent agent = {})
{
    // Shared, because the services take only a raw pointer to it; the copy given to keep holds the
    // database after this function returns.
    auto db = std::make_shared<TalliskDatabase>(TalliskDatabase::inMemory());
    const auto niche = NicheFinder::niche(Store::appStore, "us", 6013);
    const auto run = db->startNicheRun(*niche, kNicheDay, kNicheNow);
    std::vector<NicheFinder::Candidate> candidates;
    for (int at = 0; at < 10; ++at)
        candidates.push_back({"word " + std::to_string(at), NicheFinder::Source::names, 2});
    db->saveNicheCandidates(candidates, run.id, 120);
    for (int ordinal = 0; ordinal < 10; ++ordinal) {
        db->saveNicheSearch(run.id, ordinal, std::nullopt, {},
                            NicheFinder::Facts{12, 10, 3, 100, 4.5}, kNicheNow);
        // The last figure falls from 50 for ordinal 0 to 41 for ordinal 9, which fixes the rows'
        // order: 0 leads, and 9 lies beyond the eight the panel lists.
        db->saveNichePopularity(run.id, ordinal, 60, true, 50 - ordinal);
    }
    db->endNicheRun(run.id, NicheFinder::Run::End::finished, kNicheNow + 5min);
    NicheModel::Services services;
    services.db = db.get();
    services.today = [] { return kNicheDay; };
    services.now = [] { return kNicheNow + 10min; };
    // Left empty unless the caller gives one; without an agent the ideas panel disables its ask
    // button.
    services.agent = std::move(agent);
    services.keep = db;
    auto model = std::make_unique<NicheModel>(std::move(services), "us");
    // Waits for the load here, so a panel can be built on the returned model at once.
    QCoro::waitFor(model->load());
    return model;
}

TEST(NicheOpeningsPanel, listsEightOfTenOpeningsAndTheSelectionBeyondThem)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    auto model = tenOpenings();
    NicheOpeningsPanel panel(*model, [] {});
    ASSERT_EQ(panel.rows().size(), 8u);
    EXPECT_EQ(panel.rowViews().size(), 8u);
    // The model ticks the best three and selects the best at first.
    EXPECT_EQ(panel.count().text(), "3 chosen");
    EXPECT_TRUE(panel.planButton().isEnabled());
    EXPECT_TRUE(panel.rows().front().detail.has_value());

    // Ordinal 9 is the last of the ten. Selecting it adds a ninth row to the end, with its detail
    // open, rather than replacing one of the eight.
    model->select(9);
    QApplication::processEvents();
    ASSERT_EQ(panel.rows().size(), 9u);
    EXPECT_EQ(panel.rows().back().id, 9);
    EXPECT_TRUE(panel.rows().back().detail.has_value());
}

TEST(NicheOpeningsPanel, ticksWithoutSelectingAndMovesWithTheArrows)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    auto model = tenOpenings();
    NicheOpeningsPanel panel(*model, [] {});
    model->select(std::nullopt);
    // Walks a copy of the chosen set, since each toggle changes the model's own while the loop
    // runs.
    for (int ordinal : std::set<int>(model->chosen()))
        model->toggleChosen(ordinal);
    QApplication::processEvents();
    EXPECT_EQ(panel.count().text(), "None chosen");
    EXPECT_FALSE(panel.planButton().isEnabled());
    EXPECT_EQ(panel.planButton().toolTip(), plainToolTip("Tick the searches to plan an app with."));

    // Clicks the tick itself, not the row: the count rises to 1, while the selection stays empty.
    panel.rowViews()[1]->check().click();
    QApplication::processEvents();
    EXPECT_EQ(panel.count().text(), "1 chosen");
    EXPECT_EQ(model->selected(), std::nullopt);

    // With nothing selected, Down starts at the first row.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&panel.list(), &down);
    EXPECT_EQ(model->selected(), panel.rows().front().id);
    // Up on the first row stays there; it neither wraps to the end nor clears the selection.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(&panel.list(), &up);
    EXPECT_EQ(model->selected(), panel.rows().front().id);
}

TEST(NicheOpeningsPanel, glidesTheRowsUpWhenTheSelectedRowClosesItsDetail)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // Set here so that the machine's own setting cannot turn the glide into a plain fade.
    const testing::ScopedReduceMotion moving(false);
    testing::VirtualAnimationClock clock;
    auto model = tenOpenings();
    NicheOpeningsPanel panel(*model, [] {});
    panel.resize(440, 700);
    panel.show();
    QApplication::processEvents();
    ASSERT_TRUE(panel.rows().front().detail);
    // The second row's top while the first row's open detail still pushes it down.
    const int openTop = panel.rowViews()[1]->geometry().top();

    model->select(std::nullopt);
    QApplication::processEvents();
    // Drawn where it was, then eased up to its place under the closed first row.
    EXPECT_EQ(panel.rowViews()[1]->geometry().top(), openTop);
    // Ample time for the glide to end, so the next position read is the resting one.
    clock.advance(1000);
    QApplication::processEvents();
    const int closedTop = panel.rowViews()[1]->geometry().top();
    EXPECT_LT(closedTop, openTop);
    // QRect's bottom is the last pixel inside, so one more is the next row's top: the rows touch
    // with no gap.
    EXPECT_EQ(closedTop, panel.rowViews()[0]->geometry().bottom() + 1);

    // Selecting another row fades its detail in.
    model->select(panel.rows()[2].id);
    QApplication::processEvents();
    const QWidget* detail = panel.rowViews()[2]->detail();
    ASSERT_NE(detail, nullptr);
    // The effect is there only while the detail fades; after a second it must be gone.
    EXPECT_NE(detail->graphicsEffect(), nullptr);
    clock.advance(1000);
    EXPECT_EQ(detail->graphicsEffect(), nullptr);
}

TEST(NicheOpeningsPanel, waitsForMeasurementsWithoutAReading)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    NicheModel model(NicheModel::Services{}, "us");
    NicheOpeningsPanel panel(model, [] {});
    EXPECT_TRUE(panel.rows().empty());
    EXPECT_EQ(panel.emptyNote(), "The best openings show here as their searches are measured.");
}

TEST(NicheIdeasPanel, keptIdeasEnterSixtyMillisecondsApart)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const testing::ScopedReduceMotion moving(false);
    testing::VirtualAnimationClock clock;
    // With true the sample model brings three kept ideas, with false none, as the next test shows.
    auto model = sampleNicheModel(true);
    NicheIdeasPanel panel(*model, [](const NicheIdeaRows::Row&) {});
    ASSERT_EQ(panel.rows().size(), 3u);
    EXPECT_EQ(panel.rowViews().size(), 3u);
    EXPECT_EQ(panel.askButton()->text(), "Suggest Other Ideas");

    // Starts the entry over: the first row stands at once and the others wait for their turn.
    panel.reveal(3);
    EXPECT_EQ(panel.rowViews().size(), 1u);
    clock.advance(59);
    EXPECT_EQ(panel.rowViews().size(), 1u);
    // That makes 61 milliseconds, just past the first step of 60; the 59 before it were not
    // enough.
    clock.advance(2);
    EXPECT_EQ(panel.rowViews().size(), 2u);
    clock.advance(60);
    EXPECT_EQ(panel.rowViews().size(), 3u);
    EXPECT_EQ(panel.revealed(), 3);
    // The step after the last row, at 181 milliseconds, turns the count of 3 into kAllRows, which
    // ends the staged entry.
    clock.advance(60);
    EXPECT_EQ(panel.revealed(), NicheIdeasPanel::kAllRows);
}

TEST(NicheIdeasPanel, revealsAtOnceUnderReduceMotionAndLeadsWithoutIdeas)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const testing::ScopedReduceMotion still(true);
    auto model = sampleNicheModel(true);
    NicheIdeasPanel panel(*model, [](const NicheIdeaRows::Row&) {});
    // No clock is advanced here: under reduced motion all rows must stand as soon as the call
    // returns.
    panel.reveal(3);
    EXPECT_EQ(panel.revealed(), NicheIdeasPanel::kAllRows);
    EXPECT_EQ(panel.rowViews().size(), 3u);

    auto bare = sampleNicheModel(false);
    NicheIdeasPanel empty(*bare, [](const NicheIdeaRows::Row&) {});
    EXPECT_TRUE(empty.rowViews().empty());
    EXPECT_EQ(empty.askButton()->text(), "Suggest App Ideas");
}

TEST(NicheIdeasPanel, holdsSkeletonsWhileAskingThenBringsTheIdeasInOneByOne)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const testing::ScopedReduceMotion moving(false);
    testing::VirtualAnimationClock clock;
    // The factory ignores the wait callback it is handed and makes the scripted AI, which is
    // enough for the ask button to be enabled.
    auto model = tenOpenings([](NicheModel::OnWait) { return std::make_unique<ThreeIdeas>(); });
    NicheIdeasPanel panel(*model, [](const NicheIdeaRows::Row&) {});
    EXPECT_TRUE(panel.rowViews().empty());
    ASSERT_NE(panel.askButton(), nullptr);
    EXPECT_EQ(panel.askButton()->text(), "Suggest App Ideas");
    EXPECT_TRUE(panel.askButton()->isEnabled());
    EXPECT_EQ(panel.askButton()->toolTip(), plainToolTip(panel.askNote()));

    // A QCoro task runs on the call until it first suspends, so the waiting state can be checked
    // before the event loop turns. The task is kept and awaited further down.
    auto asking = model->suggestIdeas();
    EXPECT_EQ(panel.skeletonCount(), 3);
    // The button goes away while the agent is asked, so the test fetches it anew each time instead
    // of keeping a pointer.
    EXPECT_EQ(panel.askButton(), nullptr);
    EXPECT_EQ(panel.askNote(), "The agent is thinking… it can take a few minutes");
    EXPECT_TRUE(panel.header().note().text().isEmpty());
    QCoro::waitFor(std::move(asking));

    EXPECT_EQ(panel.skeletonCount(), 0);
    // The virtual clock has not moved while the answer came, so only the first of the three ideas
    // is in.
    ASSERT_EQ(panel.rowViews().size(), 1u);
    EXPECT_TRUE(panel.header().note().text().startsWith(
        "Written by the agent from the measurements above."));
    // The rows in already stay as they are, their entry going on, while the next come in.
    const NicheIdeaRow* first = panel.rowViews().front();
    // The rows come in at 61 and 121 milliseconds, and at 181 the entry counts as over.
    clock.advance(61);
    ASSERT_EQ(panel.rowViews().size(), 2u);
    EXPECT_EQ(panel.rowViews().front(), first);
    clock.advance(60);
    ASSERT_EQ(panel.rowViews().size(), 3u);
    EXPECT_EQ(panel.rowViews().back()->row().title, "Three");
    EXPECT_EQ(panel.askButton()->text(), "Suggest Other Ideas");
    clock.advance(60);
    EXPECT_EQ(panel.revealed(), NicheIdeasPanel::kAllRows);
    EXPECT_EQ(panel.rowViews().size(), 3u);
    // Once in, each row stands on its place, drawn directly rather than through a fading effect.
    clock.advance(1000);
    // An effect left on a row, or margins still shifted from its entry, would show here.
    for (const NicheIdeaRow* row : panel.rowViews()) {
        EXPECT_EQ(row->graphicsEffect(), nullptr);
        EXPECT_EQ(row->layout()->contentsMargins(), QMargins(0, 14, 0, 14));
    }
}

TEST(NicheIdeasPanel, disablesTheAskAndSaysWhyBesideItAndInItsTooltip)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // The openings are there to build ideas on, but no agent is given, so that alone disables the
    // button.
    auto model = tenOpenings();
    NicheIdeasPanel panel(*model, [](const NicheIdeaRows::Row&) {});
    ASSERT_NE(panel.askButton(), nullptr);
    EXPECT_FALSE(panel.askButton()->isEnabled());
    EXPECT_EQ(panel.askNote(), "The agent isn’t available here.");
    EXPECT_EQ(panel.askButton()->toolTip(), plainToolTip("The agent isn’t available here."));
    // An absent agent is told in the note and the tooltip; it is not raised as a problem.
    EXPECT_FALSE(panel.problem());
}

} // namespace
} // namespace tallisk
