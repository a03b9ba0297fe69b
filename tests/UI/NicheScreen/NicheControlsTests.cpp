/*
 * Checks the screen on which a category of a store is picked, read and turned into a plan, from
 * the arithmetic of its columns to the loading of the whole page. Tests of the controls seed a
 * reading in a real database, load a NicheModel from it and build the widgets on the loaded model;
 * a reading seeded after the load would not be seen. Day and time are fixed, so whether a reading
 * is today's does not depend on when the tests run. The lists, store field and map title are
 * tested alone, with closures that record what they hand on.
 */
#include "Agent/Runtime.h"
#include "Controls/CharterField.h"
#include "Controls/InkButton.h"
#include "Niches/NicheFinder.h"
#include "NicheScreen/NicheColumns.h"
#include "NicheScreen/NicheControls.h"
#include "NicheScreen/NicheGallery.h"
#include "NicheScreen/NicheMapDrawing.h"
#include "NicheScreen/NicheRunLines.h"
#include "NicheScreen/NicheScreen.h"
#include "NicheScreen/NicheSearchList.h"
#include "NicheScreen/NicheSelectButtons.h"
#include "NicheScreen/NicheStoreSegments.h"
#include "Controls/OutlineButton.h"
#include "Pages/Niche/NicheModel.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Language.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/WrappedText.h"
#include "Working/PointingHand.h"

#include "Model/Support/EventPump.h"
#include "Model/Support/ModelDataFolder.h"
#include "UI/Support/Render.h"
#include "UI/Support/VirtualAnimationClock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>

#include <qcoro/qcorotask.h>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using End = NicheFinder::Run::End;

const auto kControlsNow = std::chrono::system_clock::time_point(490'000h);
// Seeded readings carry this day and the model is told that it is today. The two must agree for a
// reading to count as today's.
const Day kControlsDay{2026, 12, 18};
constexpr int kHealthGenre = 6013;

// ---- The two columns ----

struct ColumnsCase {
    const char* name;
    // Empty when the parent proposes no width; the measured width is then the one all later steps
    // use.
    std::optional<double> width;
    bool two;
    // Both column widths are read only when `two` is true, so the stacked case leaves them at 0.
    double left;
    double right;
};

class NicheColumnsWidths : public ::testing::TestWithParam<ColumnsCase> {};

TEST_P(NicheColumnsWidths, sharesTheWidthAfterTheGapFromTheBreakpointUp)
{
    const NicheColumns columns(16, 1.35, 860);
    const auto& each = GetParam();
    // The heights do not depend on the width, so differences in the total come from the
    // arrangement alone.
    const auto heightAt = [](int item, double) { return item == 0 ? 300.0 : 200.0; };
    const auto measured = columns.measure(each.width, 2, heightAt);
    EXPECT_EQ(columns.twoColumns(measured.width, 2), each.two);
    if (each.two) {
        EXPECT_EQ(columns.columnWidths(measured.width), std::make_pair(each.left, each.right));
        // Side by side, the taller item sets the height. The second asked for 200 but its frame is
        // stretched to the full 300.
        EXPECT_DOUBLE_EQ(measured.height, 300);
        const auto frames = columns.frames(measured.width, 300, 2, heightAt);
        EXPECT_EQ(frames[1], QRectF(each.left + 16, 0, each.right, 300));
    } else {
        // Stacked, the map on top and the openings 16 points under it.
        EXPECT_DOUBLE_EQ(measured.height, 516);
        const auto frames = columns.frames(measured.width, 516, 2, heightAt);
        // The second item starts at 300 + 16 = 316 and keeps its own height of 200, which makes up
        // the total of 516.
        EXPECT_EQ(frames[1], QRectF(0, 316, measured.width, 200));
    }
}

// The gap of 16 comes off first and the rest is shared 1.35 to 1. For 1,000 that leaves 984, and
// 984 × 1.35 / 2.35 = 565.3 gives 565 on the left and 419 on the right. With no width proposed the
// result is the same as for 1,000, and 859.5 shows that the breakpoint is not reached by rounding
// up.
INSTANTIATE_TEST_SUITE_P(Cases, NicheColumnsWidths,
                         ::testing::Values(ColumnsCase{"atTheBreakpoint", 860, true, 485, 359},
                                           ColumnsCase{"justUnder", 859.5, false, 0, 0},
                                           ColumnsCase{"thousand", 1000, true, 565, 419},
                                           ColumnsCase{"widestPage", 1256, true, 712, 528},
                                           ColumnsCase{"noWidthProposed", std::nullopt, true, 565,
                                                       419}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NicheColumns, stacksOneOrThreeItemsWithoutAGap)
{
    const NicheColumns columns(16, 1.35, 860);
    const auto heightAt = [](int, double) { return 100.0; };
    // The width is well above the breakpoint, yet one or three items are stacked: the columns are
    // meant for exactly two. Without a gap three items of 100 make 300, and the third starts at
    // 200.
    EXPECT_DOUBLE_EQ(columns.measure(1200.0, 1, heightAt).height, 100);
    EXPECT_DOUBLE_EQ(columns.measure(1200.0, 3, heightAt).height, 300);
    EXPECT_EQ(columns.frames(1200, 300, 3, heightAt)[2], QRectF(0, 200, 1200, 100));
}

// ---- The controls ----

// A niche model over a real data folder, its day fixed.
struct ControlsWorld {
    const Strings::ScopedLanguage english{UILanguage::en};
    // Shared, because a model made from services() may still need the folder after this struct has
    // let go of it.
    std::shared_ptr<testing::ModelDataFolder> data = std::make_shared<testing::ModelDataFolder>();

    NicheModel::Services services()
    {
        NicheModel::Services made;
        // These are plain pointers into the data folder. They stay valid because `keep` below
        // holds a share in the folder for as long as the services exist.
        made.db = &data->db();
        made.fetcher = &data->core().fetcher();
        made.search = &data->core().search();
        made.sleeper = &data->core().sleeper();
        made.today = [] { return kControlsDay; };
        made.now = [] { return kControlsNow; };
        made.keep = data;
        return made;
    }

    // A saved reading of Health & Fitness in the US today, with two measured searches.
    void seed(std::optional<End> end)
    {
        auto& db = data->db();
        // The lookup gives an optional, which is used here without a check because this store,
        // country and category are known to exist.
        const auto niche = NicheFinder::niche(Store::appStore, "us", kHealthGenre);
        const auto run = db.startNicheRun(*niche, kControlsDay, kControlsNow);
        db.saveNicheCandidates({{"sleep sounds", NicheFinder::Source::names, 4},
                                {"white noise", NicheFinder::Source::names, 2}},
                               run.id, 120);
        // The ordinals 0 and 1 stand for the two candidates in the order they were saved, so the
        // candidates have to be saved first.
        for (int ordinal = 0; ordinal < 2; ++ordinal) {
            db.saveNicheSearch(run.id, ordinal, std::nullopt, {},
                               NicheFinder::Facts{12, 10, 3, 100, 4.5}, kControlsNow);
            db.saveNichePopularity(run.id, ordinal, 60, true, 50 - ordinal);
        }
        // Without an end the run stays open in the database. With one, it is closed five minutes
        // after it began.
        if (end) db.endNicheRun(run.id, *end, kControlsNow + 5min);
    }

    std::unique_ptr<NicheModel> loaded()
    {
        auto model = std::make_unique<NicheModel>(services(), "us");
        // waitFor() runs the event loop until the load is done, so callers get a model that has
        // already read what was seeded.
        QCoro::waitFor(model->load());
        return model;
    }
};

// One row of the table below: how today's reading ended, and what the button must then say and
// allow.
struct ReadCase {
    const char* name;
    std::optional<End> end; // none: nothing saved
    const char* label;
    bool enabled;
    const char* help;
};

class NicheReadButton : public ::testing::TestWithParam<ReadCase> {};

TEST_P(NicheReadButton, followsTodaysReadingOfThePickedNiche)
{
    ControlsWorld world;
    const auto& each = GetParam();
    // Seeding comes before loading. No category is picked by hand in this test, so in the seeded
    // cases it comes from the saved reading.
    if (each.end) world.seed(*each.end);
    auto model = world.loaded();
    NicheControls controls(*model, [] {});
    EXPECT_EQ(controls.readButton().text(), each.label);
    // What the button draws says the same.
    const auto* drawn = qobject_cast<const QLabel*>(controls.readButton().label());
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->text(), each.label);
    EXPECT_EQ(controls.readButton().isEnabled(), each.enabled);
    // The expected help goes through the same conversion as the tool tip, so the words are
    // compared and not the way they are wrapped for display.
    EXPECT_EQ(controls.readButton().toolTip(), plainToolTip(each.help));
}

// A reading that was stopped or went offline can be continued the same day. One that finished or
// was blocked closes the day, and both show the plain label on a disabled button; only the help
// tells them apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, NicheReadButton,
    ::testing::Values(
        ReadCase{"noCategory", std::nullopt, "Read the Category", false, "Pick a category first."},
        ReadCase{"stoppedToday", End::stopped, "Continue", true,
                 "Reads the category’s charts, then searches each phrase once at the store’s "
                 "pace: a few minutes."},
        ReadCase{"offlineToday", End::offline, "Continue", true,
                 "Reads the category’s charts, then searches each phrase once at the store’s "
                 "pace: a few minutes."},
        ReadCase{"finishedToday", End::finished, "Read the Category", false,
                 "Read today: one reading a day for each country and category."},
        ReadCase{"blockedToday", End::blocked, "Read the Category", false,
                 "The App Store asked to slow down today: no more searches until tomorrow, so "
                 "your daily measurement keeps its pace. What was searched is kept."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NicheControls, aCategoryInACountryWithoutTheAppStoreCannotBeReadButNeedsNoPick)
{
    ControlsWorld world;
    auto model = world.loaded();
    QCoro::waitFor(model->choose(kHealthGenre));
    // The category is chosen first and the country after it, so the choice of a category must
    // survive a change of country.
    QCoro::waitFor(model->choose(std::string("aq")));
    NicheControls controls(*model, [] {});
    EXPECT_FALSE(controls.readButton().isEnabled());
    // The button is disabled for the country's sake, so its help explains the reading as usual
    // instead of asking for a category that is already picked.
    EXPECT_EQ(controls.readButton().toolTip(),
              plainToolTip("Reads the category’s charts, then searches each phrase once at the "
                           "store’s pace: a few minutes."));
}

TEST(NicheControls, lockTheFieldsAndShowProgressWhileAReadingRuns)
{
    ControlsWorld world;
    world.seed(End::finished);
    auto model = world.loaded();
    NicheControls controls(*model, [] {});
    EXPECT_TRUE(controls.lastReading().has_value());
    EXPECT_EQ(controls.progressLine(), nullptr);

    // No event is handled between this call and the checks, so the controls have to follow the
    // start of a reading at once.
    model->start();
    const QString running = plainToolTip("A category is being read: Stop it to pick another.");
    EXPECT_FALSE(controls.countryButton().isEnabled());
    EXPECT_FALSE(controls.categoryButton().isEnabled());
    EXPECT_EQ(controls.countryButton().toolTip(), running);
    EXPECT_EQ(controls.categoryButton().toolTip(), running);
    EXPECT_EQ(controls.readButton().toolTip(), running);
    EXPECT_FALSE(controls.readButton().isEnabled());
    // The line about the last reading gives way to the progress line, so the two are not there
    // together.
    EXPECT_FALSE(controls.lastReading().has_value());
    ASSERT_NE(controls.progressLine(), nullptr);
    EXPECT_EQ(controls.progressLine()->phase().text(), "Reading the category’s charts…");
    // A disabled field does not open.
    controls.categoryButton().open();
    EXPECT_FALSE(controls.categoryButton().isOpen());

    // Waits for the run to end, after which the fields must open again and get back their usual
    // help without being rebuilt.
    QCoro::waitFor(model->finished());
    EXPECT_EQ(controls.progressLine(), nullptr);
    EXPECT_TRUE(controls.countryButton().isEnabled());
    EXPECT_EQ(controls.countryButton().toolTip(), plainToolTip("Country"));
    EXPECT_TRUE(controls.lastReading().has_value());
}

TEST(NicheControls, moveTheLastReadingUnderTheFieldsThenGiveEachARow)
{
    // The arguments after the width are sizes to be fitted, and the same ones are used throughout.
    // 662 is the least width that still takes two rows, since 661 already needs three.
    EXPECT_EQ(NicheControls::arrangementFor(1000, 500, 150), NicheControls::Arrangement::oneRow);
    EXPECT_EQ(NicheControls::arrangementFor(893, 500, 150), NicheControls::Arrangement::twoRows);
    EXPECT_EQ(NicheControls::arrangementFor(662, 500, 150), NicheControls::Arrangement::twoRows);
    EXPECT_EQ(NicheControls::arrangementFor(661, 500, 150), NicheControls::Arrangement::threeRows);

    ControlsWorld world;
    world.seed(End::finished);
    auto model = world.loaded();
    NicheControls controls(*model, [] {});
    // No layout manages the controls here, so the test has to give them the height that belongs to
    // the width.
    controls.resize(1256, controls.heightForWidth(1256));
    controls.show();
    // Lets the show and resize events through before the arrangement is read.
    QApplication::processEvents();
    EXPECT_EQ(controls.arrangement(), NicheControls::Arrangement::oneRow);
    const int oneRowHeight = controls.height();
    controls.resize(420, controls.heightForWidth(420));
    QApplication::processEvents();
    EXPECT_EQ(controls.arrangement(), NicheControls::Arrangement::threeRows);
    EXPECT_GT(controls.height(), oneRowHeight);
    // The store field gives up its names before the fields leave the panel.
    EXPECT_FALSE(controls.storeField().showsNames());
}

// ---- The select buttons and their lists ----

TEST(NicheSelectButtons, drawPromptsInGraphiteAndFadeWhenDisabled)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    std::vector<int> picked;
    NicheCategoryButton category(std::nullopt, true, [&](int genre) { picked.push_back(genre); });
    EXPECT_EQ(category.text(), "Choose a Category");
    EXPECT_EQ(category.textTone(), Palette::graphite);
    // With nothing picked there is no value to read out, so the description must be empty and not
    // repeat the prompt.
    EXPECT_EQ(category.accessibleDescription(), QString());
    NicheCountryButton country("us", true, {});
    EXPECT_EQ(country.textTone(), Palette::ink);
    // Disabled, the whole field fades: its darkest ink grows lighter.
    const auto darkest = [&] {
        // Takes the lowest lightness of all pixels, from 0 to 255, so the result does not depend
        // on where the font puts its strokes.
        const QImage image = testing::render(country, country.size(), Appearance::light);
        int least = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                least = std::min(least, image.pixelColor(x, y).lightness());
        return least;
    };
    const int enabled = darkest();
    country.setEnabled(false);
    // A rise of more than 60 steps is a fade one can see, beyond what rendering alone might vary.
    EXPECT_GT(darkest(), enabled + 60);

    // Picking the value already chosen closes the list and hands it on all the same.
    NicheCategoryButton chosen(kHealthGenre, true, [&](int genre) { picked.push_back(genre); });
    chosen.open();
    ASSERT_NE(chosen.list(), nullptr);
    // Rows are found by id, which for a category is its number written as text.
    chosen.list()->rowOf(std::to_string(kHealthGenre))->click();
    // The list of picks is shared with the first button, which was never opened, so the single
    // entry proves that the pick was handed on exactly once.
    EXPECT_EQ(picked, std::vector<int>{kHealthGenre});
    EXPECT_FALSE(chosen.isOpen());
}

TEST(NicheSelectButtons, darkenTheirBorderUnderThePointerOnlyWhileEnabled)
{
    // Turns motion on whatever the machine's own setting is, as the fade is to be followed on the
    // virtual clock.
    const testing::ScopedReduceMotion moving(false);
    testing::VirtualAnimationClock clock;
    NicheCountryButton country("us", true, {});
    country.show();
    const QColor rule = Palette::rule.resolve(appearanceOf(country));
    const QColor hovered = faded(Palette::ink.resolve(appearanceOf(country)), 0.45);
    EXPECT_TRUE(testing::near(country.borderColour(), rule));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&country, &enter);
    clock.advance(130);
    EXPECT_TRUE(testing::near(country.borderColour(), hovered));
    country.setEnabled(false);
    // The clock is not moved after disabling, so the border must fall back at once and not fade
    // out, though the pointer is still over the field.
    EXPECT_TRUE(testing::near(country.borderColour(), rule));
}

TEST(NicheSearchList, keepsTheArrowsWithTheFieldOnAnEmptyList)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    std::vector<std::string> picked;
    NicheSearchList list(
        "Search", "Nothing.",
        [](const std::string&) { return std::vector<NicheSearchList::Item>{}; }, std::nullopt,
        [&](const std::string& id) { picked.push_back(id); });
    list.show();
    EXPECT_EQ(list.emptyText(), "Nothing.");
    // The answer `ignored` tells the caller that the list had no use for the key, which leaves it
    // to the text field.
    EXPECT_EQ(list.move(1, list.shown()), NicheSearchList::KeyAnswer::ignored);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&list.field(), &down);
    EXPECT_EQ(list.highlighted(), std::nullopt);
    // With nothing highlighted there is no id to hand on, so submitting must not call the closure
    // at all.
    list.submit();
    EXPECT_TRUE(picked.empty());
}

TEST(NicheSearchList, movesWithoutWrappingAndPicksTheHighlightTheQueryHid)
{
    std::vector<std::string> picked;
    const auto items = [](const std::string& query) {
        std::vector<NicheSearchList::Item> all{{"a", "Alpha"}, {"b", "Beta"}, {"c", "Gamma"}};
        // The match is a plain search that minds the case: “eta” leaves Beta alone, and an empty
        // query keeps all three.
        std::erase_if(all,
                      [&](const auto& item) { return item.text.find(query) == std::string::npos; });
        return all;
    };
    NicheSearchList list("Search", "Nothing.", items, std::nullopt,
                         [&](const std::string& id) { picked.push_back(id); });
    const auto key = [&](Qt::Key which) {
        QKeyEvent press(QEvent::KeyPress, which, Qt::NoModifier);
        // Keys go to the text field, as they do when someone types, and the list has to pick the
        // arrows out there.
        QApplication::sendEvent(&list.field(), &press);
        return list.highlighted().value_or("");
    };
    EXPECT_EQ(key(Qt::Key_Up), "a");
    // At either end a further step stays put: Up on the first entry keeps “a”, and Down on the
    // last keeps “c”.
    EXPECT_EQ(key(Qt::Key_Up), "a");
    EXPECT_EQ(key(Qt::Key_Down), "b");
    EXPECT_EQ(key(Qt::Key_Down), "c");
    EXPECT_EQ(key(Qt::Key_Down), "c");

    list.field().setText("eta");
    ASSERT_EQ(list.shown().size(), 1u);
    // The highlight is still on “c”, though the query now shows Beta alone. Submitting hands on
    // the highlighted entry and not the one in view.
    list.submit();
    EXPECT_EQ(picked, std::vector<std::string>{"c"});
    // A highlight that is not among the shown entries gives no place to step from, so Down goes to
    // the first entry shown.
    EXPECT_EQ(key(Qt::Key_Down), "b");
}

TEST(NicheSearchList, scrollsTheChosenEntryOfALongListToTheMiddle)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // Productivity sorts far down the categories, under the kinds of games.
    NicheCategoryButton category(6007, true, [](int) {});
    category.open();
    // The rows have their final places only after the layout has run, so the scroll position is
    // read after the events.
    QApplication::processEvents();
    NicheSearchList* list = category.list();
    ASSERT_NE(list, nullptr);
    QWidget* row = list->rowOf("6007");
    ASSERT_NE(row, nullptr);
    QScrollArea& scroller = list->scroller();
    EXPECT_GT(scroller.verticalScrollBar()->value(), 0);
    // The row's centre is put into the viewport's coordinates, where the middle is half the
    // height; 14 points either way are allowed.
    const QPoint centre = row->mapTo(scroller.viewport(), row->rect().center());
    EXPECT_NEAR(centre.y(), scroller.viewport()->height() / 2, 14);
    EXPECT_TRUE(dynamic_cast<QAbstractButton*>(row)->isChecked());
}

// ---- The store field and the run lines ----

TEST(NicheStoreSegments, closesTheNoteBeforeFindingKeywords)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // Starts as true, so the false expected below can come only from the closure having run with
    // the note closed.
    bool noteOpenWhenFound = true;
    // The closure is made before the object it asks about exists, so it goes through this pointer,
    // which is set before anything is clicked.
    NicheStoreSegments* segments = nullptr;
    NicheStoreSegments made([&] { noteOpenWhenFound = segments->reasonOpen(); });
    segments = &made;
    made.resize(made.sizeHint());
    made.show();
    EXPECT_TRUE(made.showsNames());
    // A click on Google Play opens a note with the reason instead of choosing the store, and the
    // note has a button of its own.
    made.googlePlay().click();
    ASSERT_NE(made.note(), nullptr);
    made.note()->findButton().click();
    EXPECT_FALSE(noteOpenWhenFound);
    EXPECT_FALSE(made.reasonOpen());

    made.resize(made.minimumSizeHint());
    EXPECT_FALSE(made.showsNames());
    // The names are gone from view at the least width, so the accessible name has to carry them.
    EXPECT_EQ(made.googlePlay().accessibleName(), "Google Play");
}

TEST(NicheRunLines, keepAStubOfProgressAndColourAStoppingLine)
{
    NicheProgressBar bar(0);
    bar.resize(200, 4);
    // Nothing has been done yet, but the fill does not shrink below 4 points, here the bar's own
    // height. The pixel at x 2 lies in that stub and the one at x 100 in the bare track.
    EXPECT_DOUBLE_EQ(bar.drawnFill(), 4);
    const QImage image = testing::render(bar, {200, 4}, Appearance::light);
    EXPECT_TRUE(testing::near(image.pixelColor(2, 2), Palette::ink.resolve(Appearance::light)));
    EXPECT_TRUE(testing::near(image.pixelColor(100, 2), Palette::rule.resolve(Appearance::light)));

    // The same line takes its tone from the hue it is given, so an ending that is a loss stands
    // out from an ordinary stop.
    NicheEndingLine loss({"Slow down.", Hue::loss});
    EXPECT_EQ(loss.text().tone(), Palette::loss);
    NicheEndingLine info({"Stopped.", Hue::graphite});
    EXPECT_EQ(info.text().tone(), Palette::graphite);
}

// ---- The map's side title ----

TEST(NicheMapDrawing, fitsThePopularityTitleIntoAShortMap)
{
    const QString title = QStringLiteral("POPULARITÉ : À QUEL POINT ON LA CHERCHE");
    const auto roomy = NicheMapDrawing::sideTitle(title, 1000);
    EXPECT_EQ(roomy.lines, QStringList{title});
    // The later lengths are shares of this measured width, so the test holds for whatever font the
    // machine supplies.
    const double full = QFontMetricsF(roomy.font).horizontalAdvance(title);
    const auto widest = [](const NicheMapDrawing::SideTitle& side) {
        double most = 0;
        for (const QString& line : side.lines)
            most = std::max(most, QFontMetricsF(side.font).horizontalAdvance(line));
        return most;
    };
    // A little short: the same words on one line, smaller.
    const auto smaller = NicheMapDrawing::sideTitle(title, full * 0.9);
    EXPECT_EQ(smaller.lines, QStringList{title});
    EXPECT_LT(smaller.font.pointSizeF(), roomy.font.pointSizeF());
    EXPECT_LE(widest(smaller), full * 0.9);
    // Far too short: every word kept, over two lines.
    const auto twoLines = NicheMapDrawing::sideTitle(title, full * 0.55);
    ASSERT_EQ(twoLines.lines.size(), 2);
    // Joining the lines with a space gives back the title, which proves that the break replaced a
    // space and no word was lost.
    EXPECT_EQ(twoLines.lines.join(QLatin1Char(' ')), title);
    EXPECT_LE(widest(twoLines), full * 0.55);
    // Shorter still, each line is cut at its end.
    const auto cut = NicheMapDrawing::sideTitle(title, 60);
    EXPECT_TRUE(cut.lines.back().endsWith(QChar(0x2026)));
    // The ellipsis counts towards the width, so the cut line including it must fit into the 60
    // points.
    EXPECT_LE(widest(cut), 60);
}

// ---- The page ----

TEST(NicheScreen, showsIdeasOnlyWithAReadingAndPlansOnlyTicks)
{
    ControlsWorld world;
    auto empty = world.loaded();
    int plans = 0;
    NicheScreen bare(
        *empty, [&](const NichePlanRequest&) { ++plans; }, [] {}, false);
    EXPECT_EQ(bare.ideasPanel(), nullptr);
    // Without a reading there are no ticked phrases, so asking for a plan must be harmless and
    // call nothing.
    bare.planChosen();
    EXPECT_EQ(plans, 0);

    auto model = sampleNicheModel(true);
    // Empty until the closure runs, which tells a request that was never made from one without
    // phrases.
    std::optional<NichePlanRequest> asked;
    NicheScreen page(
        *model, [&](const NichePlanRequest& request) { asked = request; }, [] {}, true);
    EXPECT_NE(page.ideasPanel(), nullptr);
    page.planChosen();
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->phrases, model->chosenPhrases());
    EXPECT_EQ(asked->genre, 6013);
}

TEST(NicheScreen, loadsTheModelTheFirstTimeItIsShown)
{
    ControlsWorld world;
    world.seed(End::finished);
    // Built directly instead of through loaded(), which would already have loaded it. It starts on
    // France so that the change of country below can be seen.
    NicheModel model(world.services(), "fr");
    NicheScreen page(model, {}, {}, true);
    // Building the page must not load anything by itself; showing it does.
    EXPECT_FALSE(model.loaded());
    page.show();
    QCoro::waitFor(model.finished());
    // The reading lands through the event loop; under a busy machine that can take seconds.
    testing::pumpUntil([&] { return model.loaded(); });
    EXPECT_TRUE(model.loaded());
    // Loading moves the model to the country of the saved reading, in place of the one it was made
    // with.
    EXPECT_EQ(model.country(), "us");
    EXPECT_NE(page.ideasPanel(), nullptr);
}

} // namespace
} // namespace tallisk
