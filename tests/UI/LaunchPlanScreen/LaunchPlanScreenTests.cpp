/*
 * Tests the launch plan from the sheet that creates it to the page that shows it, along with its
 * cells and the two editors that open from its steps. Screens get plans built by planWith or
 * measuredPlan and callbacks from recording, which note actions and saved briefs and answer saves
 * and links with a failure. In the sheet tests the test and the widget share one PlanAppForm, so a
 * change made on either side counts for both. Several checks compare geometry, which is settled
 * only after the widgets are shown and their events processed.
 */
#include "LaunchPlanScreen/LaunchPlanCells.h"
#include "Controls/OutlineButton.h"
#include "LaunchPlanScreen/LaunchPlanEditors.h"
#include "LaunchPlanScreen/LaunchPlanScreen.h"
#include "PlanAppSheet/PlanAppSheet.h"

#include "AppModel/AppModel.h"
#include "LaunchPlanScreen/LaunchPlanPage.h"
#include "Pages/PageSwitch.h"

#include "Controls/ChoiceChip.h"
#include "Controls/InkButton.h"
#include "Controls/TextLinkButton.h"
#include "Pages/PlanApp/PlanAppForm.h"
#include "Strings/Language.h"
#include "Theme/Palette.h"
#include "Theme/SelectableText.h"
#include "Theme/SheetPlacement.h"
#include "Theme/ToneLabel.h"
#include "Working/OutcomeLine.h"

#include "Model/Support/ModelDataFolder.h"
#include "Model/Support/VirtualModelClock.h"
#include "UI/Support/Render.h"
#include "UI/Support/VirtualAnimationClock.h"
#include "UI/Support/TypedChildren.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>

namespace tallisk {
namespace {

// Collects the text of every label below the widget, then of every selectable text, at any depth.
// Visibility is not checked, so hidden text counts too, and the order is by kind rather than by
// place; callers therefore ask whether or how often a text occurs, not where.
QStringList shownPlanTexts(const QWidget& widget)
{
    QStringList texts;
    for (const auto* label : widget.findChildren<QLabel*>())
        texts << label->text();
    for (const auto* text : testing::typedChildren<SelectableText>(widget))
        texts << text->text();
    return texts;
}

// Builds a plan with the given number of rows, all in us, with phrase ids and keywords counting
// from 1: planWith(7) ends in id 7 and "keyword 7". No brief or reading is set, so tests add what
// they need.
LaunchPlanModel planWith(int rows)
{
    LaunchPlanModel model;
    // A store id with the draft- prefix belongs to an app not linked yet: the link step then has a
    // button, which is gone once a test puts com.fit.life here.
    model.app = TrackedApp{3, Store::googlePlay, "draft-5f3a9c1e", "Fit Life", true, std::nullopt};
    model.keywords = rows;
    model.countries = {"us"};
    for (int i = 0; i < rows; ++i) {
        LaunchKeyword row;
        row.phraseID = i + 1;
        row.keyword = "keyword " + std::to_string(i + 1);
        row.country = "us";
        model.rows.push_back(row);
    }
    return model;
}

// Both vectors are captured by reference, so they must outlive the screen that holds these
// callbacks.
LaunchPlanActions recording(std::vector<LaunchStepLine::Action>& performed,
                            std::vector<std::string>& saved)
{
    LaunchPlanActions actions;
    actions.perform = [&performed](LaunchStepLine::Action action) { performed.push_back(action); };
    actions.saveBrief = [&saved](std::string text) -> QCoro::Task<ActionOutcome> {
        saved.push_back(text);
        co_return ActionOutcome{"Couldn’t save: the disk is full.", false};
    };
    actions.link = [](std::string) -> QCoro::Task<ActionOutcome> {
        co_return ActionOutcome{"Paste an App Store or Google Play link, an App Store ID or a "
                                "package name.",
                                false};
    };
    return actions;
}

// Planning an app on a data folder opens its launch plan, which the page area shows once the
// plan is read: the brief as the first step's words and a row per phrase and country.
TEST(LaunchPlanPage, aCreatedPlanOpensOnItsLaunchPlan)
{
    auto data = std::make_shared<testing::ModelDataFolder>();
    AppModel::Services services;
    services.runtime = data;
    const auto clock = std::make_shared<testing::VirtualModelClock>();
    services.clock = clock;
    AppModel model(std::move(services));
    QCoro::waitFor(model.refresh());
    testing::settleModel();
    PageSwitch area(model);

    model.planApp({});
    const auto form = model.planSheet();
    ASSERT_NE(form, nullptr);
    form->setName(" Fit Life ");
    form->setBrief("  Small evening routines for people who sleep badly.\n");
    form->setStore(Store::googlePlay);
    // The form may start with countries already chosen. Toggling a chosen one takes it out, so the
    // loop ends with an empty list and the plan gets just the two countries toggled after it.
    while (!form->countries().empty())
        form->toggle(form->countries().front());
    form->toggle("US");
    form->toggle("fr");
    // A comma and a line break both separate keywords, and the second spelling is the same phrase
    // as the first once case and repeated spaces are ignored. That leaves two phrases, which in
    // two countries make four rows.
    form->setKeywords("habit tracker, Habit  Tracker\nsleep");
    const auto outcome = QCoro::waitFor(model.createPlan(form));
    ASSERT_TRUE(outcome.succeeded) << outcome.message;
    testing::settleModel();

    const auto* page = dynamic_cast<const LaunchPlanPage*>(area.shown());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->screen(), nullptr);
    const auto& screen = *page->screen();
    EXPECT_TRUE(screen.model().app.storeID.starts_with("draft-"));
    const auto texts = shownPlanTexts(screen);
    EXPECT_TRUE(texts.contains("Fit Life"));
    EXPECT_EQ(screen.steps()[0]->step().detail,
              "Small evening routines for people who sleep badly.");
    ASSERT_NE(screen.table(), nullptr);
    EXPECT_EQ(screen.table()->shownRows(), 4);
    EXPECT_TRUE(texts.contains("habit tracker"));
    EXPECT_TRUE(texts.contains("France"));
    // The notice of the plan goes after its time.
    clock->advance(std::chrono::seconds(5));
    // The five seconds are virtual, so nothing waits; settling lets the work that was due by then
    // run before the notice is read.
    testing::settleModel();
    EXPECT_EQ(model.notice(), std::nullopt);
}

TEST(LaunchPlanScreen, showsTheStepsAndSixKeywordRowsUntilShowAll)
{
    std::vector<LaunchStepLine::Action> performed;
    std::vector<std::string> saved;
    LaunchPlanScreen screen(planWith(7), recording(performed, saved), false);
    screen.resize(1200, 900);
    screen.show();
    const auto texts = shownPlanTexts(screen);
    EXPECT_TRUE(texts.contains("Fit Life"));
    // Either count passes, so this fixes the total of four steps and that at most one is done.
    EXPECT_TRUE(texts.contains("0 of 4 done") || texts.contains("1 of 4 done"));
    ASSERT_EQ(screen.steps().size(), 4u);
    EXPECT_EQ(screen.table()->shownRows(), 6);
    ASSERT_NE(screen.toggle(), nullptr);
    EXPECT_EQ(screen.toggle()->text(), "Show All 7");
    screen.toggle()->click();
    EXPECT_EQ(screen.table()->shownRows(), 7);
    EXPECT_EQ(screen.toggle()->text(), "Show Less");

    // Keywords and the listing hand their action on; the first open step is emphasised.
    screen.steps()[1]->button()->click();
    screen.steps()[2]->button()->click();
    EXPECT_EQ(performed,
              (std::vector<LaunchStepLine::Action>{LaunchStepLine::Action::findMore,
                                                   LaunchStepLine::Action::writeListing}));
    EXPECT_NE(dynamic_cast<InkButton*>(screen.steps()[0]->button()), nullptr);
}

TEST(LaunchPlanScreen, sixRowsNeedNoToggleAndNoRowsShowTheNote)
{
    std::vector<LaunchStepLine::Action> performed;
    std::vector<std::string> saved;
    LaunchPlanScreen six(planWith(6), recording(performed, saved), false);
    // Six rows are the limit itself: all of them show, so there is nothing to toggle. With seven,
    // one row is held back and the button appears.
    EXPECT_EQ(six.toggle(), nullptr);
    EXPECT_EQ(six.table()->shownRows(), 6);
    LaunchPlanScreen none(planWith(0), recording(performed, saved), false);
    EXPECT_EQ(none.table(), nullptr);
    EXPECT_NE(none.emptyNote(), nullptr);
}

TEST(LaunchPlanScreen, aLinkedAppOffersNoLinkButton)
{
    std::vector<LaunchStepLine::Action> performed;
    std::vector<std::string> saved;
    auto plan = planWith(1);
    plan.app.storeID = "com.fit.life";
    LaunchPlanScreen screen(plan, recording(performed, saved), false);
    EXPECT_EQ(screen.steps()[3]->button(), nullptr);
}

// A plan whose rows carry readings: a popularity estimate, a difficulty and small apps.
LaunchPlanModel measuredPlan()
{
    auto plan = planWith(3);
    for (auto& row : plan.rows) {
        // Each row gets the same figures, so the test can count their texts: "very high" and "1
        // under 100 ratings" belong to three rows, "~71" to the two that keep their estimate.
        PopularityFigure figure;
        figure.kind = PopularityFigure::Kind::estimate;
        figure.estimateValue.value = 71;
        row.popularity = figure;
        Competition competition;
        competition.medianReviews = 12400;
        competition.known = 9;
        competition.level = Competition::Level::veryHigh;
        row.competition = competition;
        row.smallApps = 1;
        row.known = 10;
        row.smallAppIDs = {"com.example.one"};
    }
    // Long enough to wrap in a narrow column, which gives the check for cut text something to
    // measure.
    plan.rows[0].keyword = "a habit tracker for people who sleep badly and wake early";
    plan.rows[1].popularity.reset();
    return plan;
}

TEST(LaunchPlanScreen, drawsEachRowsMetersAndSmallAppsAndFitsThemWhenNarrow)
{
    std::vector<LaunchStepLine::Action> performed;
    std::vector<std::string> saved;
    for (const int width : {1180, 560}) {
        LaunchPlanScreen screen(measuredPlan(), recording(performed, saved), false);
        screen.resize(width, 1400);
        screen.show();
        QApplication::processEvents();
        const auto texts = shownPlanTexts(screen);
        EXPECT_GE(texts.count("~71"), 2) << width;
        EXPECT_GE(texts.count("very high"), 3) << width;
        EXPECT_TRUE(texts.contains("not measured yet")) << width;
        EXPECT_GE(texts.count("1 under 100 ratings"), 3) << width;
        EXPECT_EQ(screen.table()->compact(), width < screen.table()->wideWidth()) << width;
        // No text of the table is cut short of the lines it needs (up to its line cap).
        for (const auto* label : screen.table()->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty()) continue;
            // A label needs the height for its present width, but no more than its maximum height,
            // which caps the lines. Where this gives nothing positive, the size hint is the
            // measure instead.
            const int needed =
                std::min(label->heightForWidth(label->width()), label->maximumHeight());
            EXPECT_GE(label->height(), needed > 0 ? needed : label->sizeHint().height())
                << width << " " << label->text().toStdString();
        }
        for (const auto* text : testing::typedChildren<SelectableText>(*screen.table())) {
            EXPECT_GE(text->height(), text->heightForWidth(text->width()))
                << width << " " << text->text().toStdString();
        }
    }
    LaunchPlanScreen narrow(measuredPlan(), recording(performed, saved), false);
    narrow.resize(560, 1400);
    narrow.show();
    QApplication::processEvents();
    // The check inside the loop would also pass if the threshold fell below 560; this one makes
    // sure that the narrow run covers the compact form.
    EXPECT_TRUE(narrow.table()->compact());
}

TEST(LaunchPlanScreen, aLongBriefShowsFourLinesEndingInAnEllipsisAndTheEditorOpensAbove)
{
    std::vector<LaunchStepLine::Action> performed;
    std::vector<std::string> saved;
    auto plan = planWith(1);
    std::string brief;
    // The sentence with its space has 51 characters, so twelve of them make 612, more than four
    // lines hold at this width.
    for (int i = 0; i < 12; ++i)
        brief += "Small evening routines for people who sleep badly. ";
    plan.brief = AppBrief{3, brief, {}};
    LaunchPlanScreen screen(plan, recording(performed, saved), false);
    screen.resize(1000, 900);
    // Room above the steps on the screen.
    screen.move(0, 500);
    screen.show();
    QApplication::processEvents();
    auto* step = screen.steps()[0];
    const QString shown = step->shownDetail();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_LT(shown.size(), QString::fromStdString(brief).trimmed().size());

    step->button()->click();
    ASSERT_NE(step->briefEditor(), nullptr);
    // The editor gets the whole brief, trailing space included; filled from the shortened text, it
    // would lose the rest on saving.
    EXPECT_EQ(step->briefEditor()->editor().toPlainText().toStdString(), brief);
    // Its bottom edge points at Edit, just above it.
    const QPoint top = step->button()->mapToGlobal(QPoint(0, 0));
    // Both sides are in screen coordinates: the button's corner is mapped to them, and the
    // popover's geometry is compared as it stands. Its bottom edge may lie at most 8 points above
    // the button's top.
    EXPECT_LE(step->briefEditor()->geometry().bottom(), top.y());
    EXPECT_GE(step->briefEditor()->geometry().bottom(), top.y() - 8);
}

// The link field is wider than its button: from a button near the screen's right edge it slides
// left so that its sentence and its Link button show whole, still above the button.
TEST(LaunchPlanScreen, theLinkPopoverStaysInsideTheScreenFromAButtonNearItsRightEdge)
{
    std::vector<LaunchStepLine::Action> performed;
    std::vector<std::string> saved;
    LaunchPlanScreen screen(planWith(1), recording(performed, saved), false);
    screen.resize(900, 700);
    screen.show();
    QApplication::processEvents();
    auto* step = screen.steps()[3];
    ASSERT_NE(step->button(), nullptr);
    const QRect room = step->button()->screen()->availableGeometry();
    // The window stands so that the button ends 40 points before the screen's right edge, 300
    // points below its top.
    const QPoint button = step->button()->mapTo(&screen, QPoint(0, 0));
    // QRect::right() is the last point inside, hence the + 1. On a screen 1,920 wide, with a
    // button 100 wide that sits 700 into the window, x is 1919 + 1 - 40 - 100 - 700 = 1080, and
    // the button ends at 1,880, 40 short of the edge.
    screen.move(room.right() + 1 - 40 - step->button()->width() - button.x(),
                room.top() + 300 - button.y());
    QApplication::processEvents();

    step->button()->click();
    ASSERT_NE(step->linkField(), nullptr);
    const QRect field = step->linkField()->geometry();
    // A field no wider than this would fit from the button's left edge without sliding, and the
    // checks below would show nothing.
    EXPECT_GT(field.width(), 40 + step->button()->width());
    EXPECT_TRUE(room.contains(field))
        << field.x() << "," << field.y() << " " << field.width() << "x" << field.height();
    // The field slides only as far as it must, so its right edge lies on the screen's.
    EXPECT_EQ(field.right(), room.right());
    EXPECT_LE(field.bottom(), step->button()->mapToGlobal(QPoint(0, 0)).y());
}

// A plan read within 0.15 s never shows the placeholder: it stays clear that long, then fades in.
TEST(LaunchPlanCells, thePlaceholderWaitsBeforeFadingIn)
{
    testing::VirtualAnimationClock clock;
    LaunchPlanSkeleton skeleton;
    skeleton.resize(800, 600);
    skeleton.show();
    clock.advance(0);
    EXPECT_DOUBLE_EQ(skeleton.opacity(), 0);
    clock.advance(140);
    EXPECT_DOUBLE_EQ(skeleton.opacity(), 0);
    // The steps add up to 140, 220 and 420 ms. At 140 the wait of 150 is not over, at 220 the fade
    // is under way and by 420 it has finished, so it takes more than 70 ms and at most 270.
    clock.advance(80);
    EXPECT_GT(skeleton.opacity(), 0);
    EXPECT_LT(skeleton.opacity(), 1);
    clock.advance(200);
    EXPECT_DOUBLE_EQ(skeleton.opacity(), 1);
}

TEST(LaunchPlanCells, theMarkerStaysOnTheTrack)
{
    const QSizeF size(84, 12);
    EXPECT_DOUBLE_EQ(DorrelTrack::marker(0, size).left(), 0);
    // The marker's left edge stops 2 short of the track's 84, which keeps the marker on it; a
    // value above 1 is held to 1 and lands in the same place.
    EXPECT_DOUBLE_EQ(DorrelTrack::marker(1, size).left(), 82);
    EXPECT_DOUBLE_EQ(DorrelTrack::marker(1.5, size).left(), 82);

    // Without a figure the cell has a hatch, 84 wide, or 24 when the second argument is true. With
    // a figure, that same argument leaves out the track.
    EXPECT_EQ(DorrelCell(std::nullopt, false).hatch()->width(), 84);
    EXPECT_EQ(DorrelCell(std::nullopt, true).hatch()->width(), 24);
    LaunchDorrel dorrel{42, 0.42, "~42", std::nullopt, "help", Hue::signal};
    EXPECT_NE(DorrelCell(dorrel, false).track(), nullptr);
    EXPECT_EQ(DorrelCell(dorrel, true).track(), nullptr);

    LaunchKeywordLine line;
    line.small = "ratings not read yet";
    EXPECT_TRUE(
        SmallAppsCell(line, Store::googlePlay, false).toolTip().contains("ratings not read yet"));
    line.smallIDs = {"a", "b", "c"};
    EXPECT_EQ(SmallAppsCell(line, Store::googlePlay, true).icons().size(), 3u);
}

TEST(LaunchPlanEditors, aBriefCountsTrimmedCharactersAndAFailedSaveStaysOpen)
{
    std::vector<std::string> sent;
    bool closed = false;
    BriefEditor editor(
        "",
        [&sent](std::string text) -> QCoro::Task<ActionOutcome> {
            sent.push_back(text);
            co_return ActionOutcome{"Couldn’t save: the disk is full.", false};
        },
        [&closed] { closed = true; });
    // Seven characters are typed, but white space at the ends is not counted, which leaves 3.
    editor.editor().setPlainText("  abc \n");
    EXPECT_EQ(editor.counter().text(), "3/500");
    EXPECT_TRUE(editor.saveButton().isEnabled());
    editor.editor().setPlainText(" \n ");
    EXPECT_FALSE(editor.saveButton().isEnabled());
    // One over the limit: the field still takes the text, the counter shows the excess in the loss
    // colour and saving is blocked.
    editor.editor().setPlainText(QString(501, u'x'));
    EXPECT_EQ(editor.counter().text(), "501/500");
    EXPECT_EQ(editor.counter().tone(), Palette::loss);
    EXPECT_FALSE(editor.saveButton().isEnabled());
    // The typed length is 502 and the trimmed length 500, so the limit applies to the trimmed
    // text. The text sent below still has its two spaces, as the editor does not trim what it
    // passes on.
    editor.editor().setPlainText(QString(500, u'x') + "  ");
    EXPECT_TRUE(editor.saveButton().isEnabled());
    editor.save();
    QApplication::processEvents();
    EXPECT_EQ(sent, (std::vector<std::string>{std::string(500, 'x') + "  "}));
    // After a failure the close callback is not called, so the editor stays with its text and
    // shows the message in an outcome line.
    EXPECT_FALSE(closed);
    EXPECT_FALSE(editor.outcome()->succeeded);
    EXPECT_FALSE(testing::typedChildren<OutcomeLine>(editor).empty());
}

TEST(LaunchPlanEditors, blankLinkTextStartsNothing)
{
    int calls = 0;
    LinkField field(
        [&calls](std::string) -> QCoro::Task<ActionOutcome> {
            ++calls;
            co_return ActionOutcome{"com.fit.life is now linked.", true};
        },
        [] {});
    field.field().setText("   ");
    EXPECT_FALSE(field.linkButton().isEnabled());
    // Called directly, past the disabled button, since run() has to check for blank text itself.
    field.run();
    EXPECT_EQ(calls, 0);
    field.field().setText("com.fit.life");
    field.run();
    QApplication::processEvents();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(field.outcome()->succeeded);
}

TEST(PlanAppSheet, createIsDisabledWithTheRefusalAsItsHelpAndAFailureShowsInTheFooter)
{
    // The name is filled in and US becomes the one chosen country, so the missing brief is what
    // keeps create disabled at first.
    auto form = std::make_shared<PlanAppForm>(PlanPrefill{"Fit", {}, Store::appStore, {}},
                                              std::string("US"));
    int creates = 0;
    bool cancelled = false;
    PlanAppSheet sheet(
        form,
        [&creates]() -> QCoro::Task<ActionOutcome> {
            ++creates;
            co_return ActionOutcome{"Couldn’t add it: the database is locked.", false};
        },
        [&cancelled] { cancelled = true; });
    EXPECT_FALSE(sheet.createButton().isEnabled());
    EXPECT_TRUE(sheet.createButton().toolTip().contains(
        "Say what the app does: the agent writes the listing from it."));

    sheet.briefField().setPlainText(QString(501, u'x'));
    EXPECT_EQ(sheet.counter().text(), "501/500");
    EXPECT_EQ(sheet.counter().tone(), Palette::loss);
    EXPECT_FALSE(sheet.createButton().isEnabled());
    sheet.briefField().setPlainText(QString(500, u'x'));
    EXPECT_TRUE(sheet.createButton().isEnabled());

    sheet.storeChips()[1]->click();
    EXPECT_EQ(form->store(), Store::googlePlay);
    ASSERT_EQ(sheet.countryChips().size(), 1u);
    // The one country is already chosen, so this click takes it out and the tooltip's refusal is
    // now about countries. Toggling fr on the form below makes it valid again.
    sheet.countryChips()[0]->click();
    EXPECT_TRUE(sheet.createButton().toolTip().contains("Choose at least one country."));
    form->toggle("fr");

    // A create under way is the only guard against a second one.
    form->setCreating(true);
    sheet.run();
    EXPECT_EQ(creates, 0);
    form->setCreating(false);
    sheet.run();
    QApplication::processEvents();
    EXPECT_EQ(creates, 1);
    // The creating mark must come off after a failure too, or the next try would be held back as a
    // second create. The message stays in the form as refused and shows in the outcome line.
    EXPECT_FALSE(form->creating());
    EXPECT_EQ(form->refused(), "Couldn’t add it: the database is locked.");
    EXPECT_NE(sheet.outcomeLine(), nullptr);
    sheet.cancelButton().click();
    EXPECT_TRUE(cancelled);
}

TEST(PlanAppSheet, returnPressesCreateInAValidFormAndNothingWhileItRuns)
{
    auto form = std::make_shared<PlanAppForm>(PlanPrefill{"Fit", {}, Store::appStore, {}},
                                              std::string("US"));
    form->setBrief("Small evening routines.");
    int creates = 0;
    PlanAppSheet sheet(
        form,
        [&creates]() -> QCoro::Task<ActionOutcome> {
            ++creates;
            co_return ActionOutcome{"Fit planned: 0 keywords measured from today.", true};
        },
        [] {});
    sheet.show();
    QApplication::processEvents();
    // Sends the key straight to the widget, so the test does not depend on which widget has the
    // focus. sendEvent returns only once the press has been handled.
    const auto pressReturn = [](QWidget& target) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&target, &press);
    };
    form->setCreating(true);
    pressReturn(sheet.keywordsField());
    EXPECT_EQ(creates, 0);
    form->setCreating(false);
    // Return in the keywords goes to the sheet: no new line, one create.
    pressReturn(sheet.keywordsField());
    QApplication::processEvents();
    EXPECT_EQ(creates, 1);
    EXPECT_EQ(sheet.keywordsField().toPlainText(), QString());
    // The close callback does nothing here and the form is still valid after the first create, so
    // Return in the name field creates once more.
    pressReturn(sheet.nameField());
    QApplication::processEvents();
    EXPECT_EQ(creates, 2);
}

// The darkest pixel of a widget's area in a picture of its window: a text's own colour.
QColor darkestIn(const QImage& image, const QWidget& widget, const QWidget& window)
{
    // The widget's place in the window is used directly as a place in the picture, so the picture
    // must show the whole window at one pixel per point.
    const QRect area(widget.mapTo(&window, QPoint(0, 0)), widget.size());
    // Starting from white and looking for darker pixels suits a light appearance only; on a dark
    // one the background itself would win.
    QColor darkest = Qt::white;
    // QRect's bottom and right are the last row and column inside, hence <= in both loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.lightness() < darkest.lightness()) darkest = pixel;
        }
    }
    return darkest;
}

TEST(PlanAppSheet, anEmptyFormShowsBothPlaceholdersWholeAndInThePlaceholderColour)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    auto form =
        std::make_shared<PlanAppForm>(PlanPrefill{"", {}, Store::appStore, {}}, std::string("US"));
    PlanAppSheet sheet(
        form, []() -> QCoro::Task<ActionOutcome> { co_return {}; }, [] {});
    EXPECT_EQ(sheet.width(), PlanAppSheet::kWidth);
    const QImage picture = testing::render(sheet, sheet.size(), Appearance::light);

    // The brief's placeholder wraps inside its box: every line of it is there, none past the edge.
    auto& placeholder = static_cast<QLabel&>(sheet.briefPlaceholder());
    const QRect inBox(placeholder.mapTo(&sheet.briefBox(), QPoint(0, 0)), placeholder.size());
    EXPECT_TRUE(QRect(QPoint(0, 0), sheet.briefBox().size()).contains(inBox));
    EXPECT_TRUE(placeholder.wordWrap());
    EXPECT_GE(placeholder.height(), placeholder.heightForWidth(placeholder.width()));

    // The keywords' placeholder is graphite, as the name's is; typed keywords are ink.
    const QColor graphite = Palette::graphite.resolve(Appearance::light);
    // The edges of the letters blend with the background, so only the darkest pixel comes near the
    // pure colour, and the 24 allows for what difference remains.
    EXPECT_TRUE(testing::near(darkestIn(picture, sheet.keywordsField(), sheet), graphite, 24));
    EXPECT_TRUE(testing::near(darkestIn(picture, sheet.nameField(), sheet), graphite, 24));
    sheet.keywordsField().setPlainText("habit tracker");
    const QImage typed = testing::render(sheet, sheet.size(), Appearance::light);
    EXPECT_TRUE(testing::near(darkestIn(typed, sheet.keywordsField(), sheet),
                              Palette::ink.resolve(Appearance::light), 24));
}

// A window with a menu bar and a toolbar above its content, as the main window has.
struct SheetWindow {
    explicit SheetWindow(QSize size)
    {
        window.menuBar()->addMenu("File");
        window.addToolBar("Tools")->addAction("Export");
        window.setCentralWidget(new QWidget);
        window.resize(size);
        window.show();
        QApplication::processEvents();
    }
    QRect content() const { return SheetPlacement::contentArea(window); }
    QMainWindow window;
};

TEST(PlanAppSheet, standsCentredOnTheWindowsContentAndScrollsItsFormInAShortWindow)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    auto form =
        std::make_shared<PlanAppForm>(PlanPrefill{"", {}, Store::appStore, {}}, std::string("US"));
    for (const QSize size : {QSize(1440, 900), QSize(1120, 680)}) {
        SCOPED_TRACE(size.height());
        SheetWindow shell(size);
        // The form is shared and outlives each pass, while the window and the sheet are built anew
        // for each size.
        auto* sheet = new PlanAppSheet(
            form, []() -> QCoro::Task<ActionOutcome> { co_return {}; }, [] {}, &shell.window);
        sheet->setWindowModality(Qt::WindowModal);
        // open() returns at once, where exec() would hold the test in an event loop of its own.
        sheet->open();
        QApplication::processEvents();
        const QRect content = shell.content();
        const QRect frame = sheet->geometry();
        // The content area shrunk by the margin on all four sides must still hold the sheet, which
        // keeps it clear of the menu bar, the toolbar and the window's edges.
        EXPECT_TRUE(content
                        .adjusted(SheetPlacement::kMargin, SheetPlacement::kMargin,
                                  -SheetPlacement::kMargin, -SheetPlacement::kMargin)
                        .contains(frame));
        EXPECT_NEAR(frame.center().x(), content.center().x(), 1);
        EXPECT_NEAR(frame.center().y(), content.center().y(), 1);
        EXPECT_EQ(frame.width(), PlanAppSheet::kWidth);
        const bool short_ = size.height() < 800;
        // In the short window the form scrolls inside the sheet; in the tall one all of it shows.
        EXPECT_EQ(sheet->scroll().verticalScrollBar()->maximum() > 0, short_);
        // Create stays in sight below the form, scrolled or not.
        for (const bool scrolled : {false, true}) {
            // The second pass scrolls to the end. In the tall window the maximum is 0, so nothing
            // moves and the same checks simply repeat.
            if (scrolled)
                sheet->scroll().verticalScrollBar()->setValue(
                    sheet->scroll().verticalScrollBar()->maximum());
            QApplication::processEvents();
            const QRect create(sheet->createButton().mapTo(sheet, QPoint(0, 0)),
                               sheet->createButton().size());
            EXPECT_TRUE(sheet->rect().contains(create)) << scrolled;
            EXPECT_GE(create.top(), sheet->scroll().geometry().bottom()) << scrolled;
        }
        // Deleted while its parent window still exists, as shell goes out of scope at the end of
        // the pass.
        delete sheet;
    }
}

} // namespace
} // namespace tallisk
