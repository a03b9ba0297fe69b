#include "ToDoScreen/NextStepsScreen.h"

#include "AppModel/AppModel.h"
#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Controls/TextLinkButton.h"
#include "Glyphs/PhIcon.h"
#include "Pages/NextSteps/NextStepsModel.h"
#include "Platform/FilePreferences.h"
#include "Sidebar/Sidebar.h"
#include "Theme/WrappedText.h"
#include "Working/PointingHand.h"
#include "ToDoScreen/BetterKeywordCard.h"
#include "ToDoScreen/StepLineView.h"
#include "ToDoScreen/ToDoGallery.h"
#include "ToDoScreen/ToDoPageView.h"
#include "ToDoScreen/ToDoRowView.h"

#include "Model/Support/VirtualModelClock.h"
#include "Support/TemporaryFolder.h"
#include "UI/Support/HabitsModel.h"
#include "UI/Support/VirtualAnimationClock.h"
#include "UI/Support/TypedChildren.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tallisk {
namespace {

// Filters the gallery's steps by id, so the result keeps the gallery's order and not that of keep.
// An id the gallery lacks is skipped silently and gives a shorter report; callers that go straight
// to steps.front() therefore need their id to exist there.
NextStepsReport photoLabReport(std::vector<std::string> keep)
{
    auto report = toDoGalleryReport();
    std::erase_if(report.steps, [&](const NextStep& step) {
        return std::find(keep.begin(), keep.end(), step.id) == keep.end();
    });
    return report;
}

// These must equal the gallery's step ids character for character, since photoLabReport compares
// whole strings. They are also the keys the tests pass to foldOf, toggle, choose and say.
const std::string kNear = "near|12|photo editor|put:subtitle:editor";
const std::string kBetter = "better|12|calendrier photo";
const std::string kCorrected = "corrected|12|fotoeditor|foto editor";

// The model's own waits (the notice's six seconds) on a virtual clock, all run out when the test
// ends, after the model declared below it.
struct Waits {
    std::shared_ptr<testing::VirtualModelClock> clock =
        std::make_shared<testing::VirtualModelClock>();
    // One hour is far beyond the notice's six seconds, so whatever still waits on this clock comes
    // due here.
    ~Waits() { clock->advance(std::chrono::hours(1)); }
};

// Each nested layout asks its parent again through the event loop, one level a turn.
void settle(testing::VirtualAnimationClock& clock)
{
    // Six turns cover six levels of nesting. They also add 60 to the animation clock, so an
    // animation under way moves on by that much during a settle.
    for (int turn = 0; turn < 6; ++turn)
        clock.advance(10);
}

// Returns a page by value, a snapshot of the model at this moment. Tests can alter its fields
// (tracked, count, problem) without the model knowing, and a later pageOf brings the model's own
// state back.
ToDoPage pageOf(const NextStepsModel& model)
{
    return model.page(toDoGalleryApp(), {}, {});
}

// Works in two passes, first QLabels and then WrappedText widgets, so the list is not in reading
// order and tests should look for a text rather than an index. Visibility is judged relative to
// root: a text hidden inside it is left out, while root itself need not be on screen.
QStringList labelTexts(const QWidget& root)
{
    QStringList texts;
    for (const auto* label : root.findChildren<QLabel*>())
        if (label->isVisibleTo(&root)) texts << label->text();
    for (const auto* child : root.findChildren<QWidget*>())
        if (const auto* text = dynamic_cast<const WrappedText*>(child);
            text && text->isVisibleTo(&root))
            texts << text->text();
    return texts;
}

TEST(ToDoPageView, thePhotoLabPageShowsItsStep)
{
    NextStepsModel model(photoLabReport({kNear}), {}, DismissalStore::memory(std::nullopt));
    ToDoPageView view(pageOf(model), false, {}, true);
    view.resize(900, 900);
    view.show();

    const auto texts = labelTexts(view);
    EXPECT_TRUE(texts.contains("1 thing to do for Photo Lab"));
    // An ASSERT rather than an EXPECT, because front() on an empty vector is undefined; the test
    // has to stop here if the row is missing.
    ASSERT_EQ(view.rows().size(), 1u);
    const auto* row = view.rows().front();
    EXPECT_TRUE(labelTexts(*row).contains("NEAR THE TOP 10"));
    EXPECT_TRUE(row->titleText().text().startsWith("Add “editor” to your subtitle"));
    EXPECT_FALSE(row->hasRule()); // the first row has no rule over it
    EXPECT_EQ(view.skeleton()->isVisible(), false);
}

TEST(ToDoPageView, theSkeletonStandsInUntilTheFirstReport)
{
    ToDoPage loading;
    loading.headline = "To Do";
    loading.loading = true;
    // Loading wins over the problem. The page carries both, and the text must stay hidden while
    // the skeleton stands; the same text on a loaded page further down must show.
    loading.problem = "Couldn’t read: the disk is full.";
    ToDoPageView view(loading, false, {}, true);
    view.show();
    EXPECT_TRUE(view.skeleton()->isVisible());
    EXPECT_TRUE(view.rows().empty());
    EXPECT_FALSE(labelTexts(view).contains("Couldn’t read: the disk is full."));

    NextStepsModel model(photoLabReport({kNear}), {}, DismissalStore::memory(std::nullopt));
    auto page = pageOf(model);
    page.problem = loading.problem;
    view.setPage(page);
    EXPECT_FALSE(view.skeleton()->isVisible());
    EXPECT_EQ(view.rows().size(), 1u);
    // The last good report stays under the reading problem.
    EXPECT_TRUE(labelTexts(view).contains("Couldn’t read: the disk is full."));
}

TEST(ToDoPageView, aCardWithOneCountryHasNoChoiceAndTwoUnderlineTheChosenOne)
{
    // No view receives this clock as an argument; creating it is enough to put their animations
    // under the test's control. It is declared before the view so that it is destroyed after it.
    testing::VirtualAnimationClock clock;
    auto report = photoLabReport({kBetter});
    NextStepsModel model(report, {}, DismissalStore::memory(std::nullopt));
    std::vector<std::pair<std::string, std::string>> chosen;
    ToDoActions actions;
    actions.choose = [&](const std::string& country, const std::string& card) {
        chosen.emplace_back(country, card);
    };
    ToDoPageView view(pageOf(model), false, actions, true);
    view.resize(900, 900);
    view.show();
    ASSERT_EQ(view.cards().size(), 1u);
    CountryChoice* choice = view.cards().front()->countryChoice();
    ASSERT_NE(choice, nullptr);
    ASSERT_EQ(choice->countries().size(), 2u);
    // France leads: it is ranked there.
    const QRectF france = choice->nameRect(0);
    EXPECT_DOUBLE_EQ(choice->underline().left(), france.left());
    EXPECT_DOUBLE_EQ(choice->underline().width(), france.width());

    model.choose("be", kBetter);
    // The choice pointer from before is used again after this call, so setPage has to update the
    // card in place. A card rebuilt for the same step would leave the pointer dangling and give
    // the underline nothing to slide from.
    view.setPage(pageOf(model));
    clock.advance(1000); // the underline slides over
    const QRectF belgium = choice->nameRect(1);
    EXPECT_DOUBLE_EQ(choice->underline().left(), belgium.left());
    EXPECT_EQ(view.cards().front()->card().shown.country, "be");

    // One country: its name beside the phrase, nothing to choose.
    report.steps.front().better->markets.resize(1);
    report.steps.front().countries = {"fr"};
    NextStepsModel single(report, {}, DismissalStore::memory(std::nullopt));
    ToDoPageView alone(pageOf(single), false, {}, true);
    ASSERT_EQ(alone.cards().size(), 1u);
    EXPECT_EQ(alone.cards().front()->countryChoice(), nullptr);
    // This view is never shown. The text is still found because labelTexts asks for visibility
    // relative to the card and not on the screen.
    EXPECT_TRUE(labelTexts(*alone.cards().front()).contains("France"));
}

TEST(ToDoPageView, aTrackedCardIsDisabledAndShowsItsCheck)
{
    NextStepsModel model(photoLabReport({kBetter}), {}, DismissalStore::memory(std::nullopt));
    std::vector<std::string> tracked;
    ToDoActions actions;
    actions.trackCard = [&](const NextStep& step) { tracked.push_back(step.id); };
    ToDoPageView view(pageOf(model), false, actions, true);
    view.show();
    auto* card = view.cards().front();
    EXPECT_FALSE(card->check().isVisibleTo(card));
    card->trackButton().click();
    // The click only reports the step's id. Nothing here passes it to a model, so the card changes
    // only once the page below says it is tracked.
    EXPECT_EQ(tracked, std::vector<std::string>{kBetter});

    auto page = pageOf(model);
    // Dereferencing better and taking the first card relies on the report holding the kBetter
    // step. The card pointer taken earlier must survive setPage, as the checks after it read the
    // same widget.
    page.better->cards.front().tracked = true;
    view.setPage(page);
    EXPECT_TRUE(card->check().isVisibleTo(card));
    EXPECT_FALSE(card->trackButton().isEnabled());
    EXPECT_FALSE(card->notNowButton().isEnabled());
}

TEST(ToDoFold, aFoldedItemTakesNoHeight)
{
    testing::VirtualAnimationClock clock;
    auto* content = new QLabel("content");
    content->setFixedHeight(40);
    ToDoFold fold(content);
    EXPECT_EQ(fold.heightForWidth(200), 40);
    // The height is the open height times the unfolded share: 40 × (1 − 0.5) = 20, and 0 once the
    // fold reaches 1.
    fold.setFolded(0.5);
    EXPECT_EQ(fold.heightForWidth(200), 20);
    fold.foldTo(1, false);
    clock.advance(2000);
    EXPECT_EQ(fold.heightForWidth(200), 0);
    EXPECT_DOUBLE_EQ(fold.folded(), 1);

    // With reduce motion it only fades: its height stays until it has gone.
    fold.setFolded(0);
    fold.foldTo(1, true);
    // At 75 the fade is still running and the full 40 points stay. Another 100 makes 175 in all,
    // by which time the fade is over and the height is 0, with no heights in between as the
    // sliding fold has.
    clock.advance(75);
    EXPECT_EQ(fold.heightForWidth(200), 40);
    clock.advance(100);
    EXPECT_EQ(fold.heightForWidth(200), 0);
}

TEST(ToDoFold, keepsRoomForAShadowThatClosesAsItFolds)
{
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    column->setContentsMargins(50, 50, 50, 50);
    auto* content = new QLabel("content");
    content->setFixedHeight(120);
    auto* fold = new ToDoFold(content, &host, 40);
    // The fold enters the column through its own layout item rather than addWidget, which lets the
    // place the layout gives it differ from the widget's geometry. The layout sees only the place;
    // the widget reaches past it by the shadow margin.
    column->addItem(ToDoFold::layoutItem(*fold));
    // The stretch takes the spare height, so the fold gets its own 40 points and not the rest of
    // the host.
    column->addStretch(1);
    host.resize(300, 300);
    host.show();
    // Lays the column out now, so that the geometry can be read without waiting for the event
    // loop.
    column->activate();
    const QRect place = fold->place();
    // The content keeps the room on its own edges: 40 of its 120 points are inside the place.
    EXPECT_EQ(place, QRect(50, 50, 200, 40));
    // In numbers: the host's 300 less two margins of 50 gives a place 200 wide at (50, 50). Grown
    // by 40 on each side, the fold is 280 × 120 at (10, 10), which is exactly the content's size,
    // so the content starts at (0, 0) inside it.
    EXPECT_EQ(fold->geometry(), place.adjusted(-40, -40, 40, 40));
    EXPECT_EQ(content->geometry(), QRect(0, 0, 280, 120));

    // Margin and place shrink by the same share: 40 × 0.5 = 20 for each, so the widget is 20 + 2 ×
    // 20 = 60 high. Fully folded, both are 0. If the margin stayed at 40, a folded item would
    // still cover 80 points of its neighbours.
    fold->setFolded(0.5);
    EXPECT_EQ(fold->shadowMargin(), 20);
    EXPECT_EQ(fold->geometry(), fold->place().adjusted(-20, -20, 20, 20));
    EXPECT_EQ(fold->place().height(), 20);
    fold->setFolded(1);
    EXPECT_EQ(fold->geometry().height(), 0);
}

TEST(ToDoPageView, aCardsShadowShowsWholeAndTheSectionEndsAtTheLastCard)
{
    testing::VirtualAnimationClock clock;
    // The kNear step is needed as well as the card: its row fills the "changes" section, whose top
    // the last check measures against.
    NextStepsModel model(photoLabReport({kBetter, kNear}), {},
                         DismissalStore::memory(std::nullopt));
    ToDoPageView view(pageOf(model), false, {}, true);
    view.resize(900, 1100);
    view.show();
    settle(clock);
    ASSERT_EQ(view.cards().size(), 1u);
    const BetterKeywordCard* card = view.cards().front();
    const int room = ToDoPageView::kShadowRoom;
    // The card widget includes room for its shadow on every side. Taking kShadowRoom off each edge
    // leaves the visible card, from which the sample points and the final gap are measured.
    const QRect cardRect =
        QRect(card->mapTo(&view, QPoint(0, 0)), card->size()).adjusted(room, room, -room, -room);

    // The shadow falls past the card's sides and top, where paper alone would be.
    const QImage image = view.grab().toImage();
    // A point 4 in from the page's left edge, level with the card's middle, serves as the
    // reference for bare paper. Points in view coordinates are used directly as image pixels,
    // which holds only at a device pixel ratio of 1.
    const QColor paper = image.pixelColor(4, cardRect.center().y());
    for (const QPoint& point : {QPoint(cardRect.left() - 4, cardRect.center().y()),
                                QPoint(cardRect.right() + 4, cardRect.center().y()),
                                QPoint(cardRect.center().x(), cardRect.top() - 2)})
        EXPECT_LT(image.pixelColor(point).lightness(), paper.lightness())
            << point.x() << "," << point.y();

    // The column's own spacing, 24 points, and no more, follows the last card.
    const auto* changes = view.findChild<QWidget*>("changes");
    ASSERT_NE(changes, nullptr);
    // QRect::bottom() is the last row inside the rectangle (top + height − 1), so 1 is added to
    // reach the first row below the card before the gap is taken.
    EXPECT_EQ(changes->mapTo(&view, QPoint(0, 0)).y() - (cardRect.bottom() + 1), 24);
}

TEST(ToDoPageView, entrancesSlideFadeAndScaleWithThePageAnimation)
{
    testing::VirtualAnimationClock clock;
    auto step = photoLabReport({kCorrected}).steps.front();
    const auto row = ToDoChangeRow::make(step, Day{2025, 3, 9}, true, false, false);
    struct Case {
        bool reduceMotion;
        double drop;
        int settled;
    };
    // With motion the detail starts kDetailDrop above its place, hence the negative shift, and has
    // 2000 to settle. With reduced motion the shift is 0 and only the fade runs, finished by 40 +
    // 160 = 200.
    for (const Case& each : {Case{false, -ToDoRowView::kDetailDrop, 2000}, Case{true, 0, 160}}) {
        ToDoRowView view(row, false, {}, each.reduceMotion);
        ASSERT_NE(view.detail(), nullptr);
        const auto* entrance = dynamic_cast<ToDoEntrance*>(view.detail()->graphicsEffect());
        ASSERT_NE(entrance, nullptr);
        EXPECT_DOUBLE_EQ(entrance->shift().y(), each.drop);
        EXPECT_DOUBLE_EQ(entrance->progress(), 0);
        clock.advance(40);
        EXPECT_GT(entrance->progress(), 0);
        EXPECT_LT(entrance->progress(), 1);
        clock.advance(each.settled);
        // A finished entrance takes its effect off the widget. Qt deletes an effect that its
        // widget lets go, so entrance must not be read after this point.
        EXPECT_EQ(view.detail()->graphicsEffect(), nullptr) << each.reduceMotion;
    }

    // A tracked card's check grows from half its size; a card given back lets it shrink away.
    NextStepsModel model(photoLabReport({kBetter}), {}, DismissalStore::memory(std::nullopt));
    ToDoPageView view(pageOf(model), false, {}, false);
    view.show();
    auto* card = view.cards().front();
    auto page = pageOf(model);
    page.better->cards.front().tracked = true;
    view.setPage(page);
    const auto* check = dynamic_cast<ToDoEntrance*>(card->check().graphicsEffect());
    ASSERT_NE(check, nullptr);
    EXPECT_DOUBLE_EQ(check->scale(), BetterKeywordCard::kCheckFromScale);
    clock.advance(2000);
    EXPECT_EQ(card->check().graphicsEffect(), nullptr);
    // The model was never told of the tracking, so its own page gives the card back as untracked.
    // The check has to stay visible while it shrinks and may hide only when that animation ends.
    view.setPage(pageOf(model));
    EXPECT_TRUE(card->check().isVisibleTo(card));
    clock.advance(2000);
    EXPECT_FALSE(card->check().isVisibleTo(card));

    // The headline's count rolls: one thing fewer comes down from above.
    auto fewer = pageOf(model);
    // Count and headline are changed together by hand. The fall in the count sets the direction:
    // the new headline starts kCountRoll above its place and rolls down.
    fewer.count -= 1;
    fewer.headline = "Nothing to do for Photo Lab";
    view.setPage(fewer);
    auto* headline = view.header()->findChild<QWidget*>("headline");
    ASSERT_NE(headline, nullptr);
    const auto* roll = dynamic_cast<ToDoEntrance*>(headline->graphicsEffect());
    ASSERT_NE(roll, nullptr);
    EXPECT_DOUBLE_EQ(roll->shift().y(), -ToDoPageView::kCountRoll);
}

TEST(ToDoPageView, aRowThatLeavesFoldsAwayAndTheNextBecomesFirst)
{
    testing::VirtualAnimationClock clock;
    Waits waits;
    NextStepsModel model(photoLabReport({kNear, kCorrected}), {},
                         DismissalStore::memory(std::nullopt), waits.clock);
    ToDoPageView view(pageOf(model), false, {}, false);
    view.resize(900, 900);
    view.show();
    ASSERT_EQ(view.rows().size(), 2u);
    EXPECT_EQ(view.rows()[1]->row().id, kCorrected);
    EXPECT_TRUE(view.rows()[1]->hasRule());

    // Opening a row gives it the height of its detail.
    QWidget* corrected = view.foldOf(kCorrected);
    // The height is read only after the nested layouts have agreed; read sooner, closed could hold
    // a passing value and the comparison below would mean little.
    settle(clock);
    const int closed = corrected->height();
    EXPECT_GT(closed, 0);
    model.toggle(kCorrected);
    view.setPage(pageOf(model));
    clock.advance(1000);
    settle(clock);
    // The 40 is a lower bound for the detail's height and not its exact size, so changes to the
    // detail's content do not break the test.
    EXPECT_GT(corrected->height(), closed + 40);

    model.notNow(model.report()->steps.front());
    view.setPage(pageOf(model));
    // The view still answers foldOf for a step that is leaving, although rows() no longer lists
    // it. QPointer turns null when the widget is deleted, which makes the deletion itself
    // testable.
    QPointer<QWidget> leaving = view.foldOf(kNear);
    ASSERT_TRUE(leaving);
    ASSERT_EQ(view.rows().size(), 1u);
    EXPECT_FALSE(view.rows().front()->hasRule());
    clock.advance(2000);
    // Objects passed to deleteLater wait for a DeferredDelete event, which the test has to deliver
    // itself as no event loop runs here.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(leaving);
}

TEST(ToDoPageView, theNoticeSlidesInFromTheBottom)
{
    testing::VirtualAnimationClock clock;
    Waits waits;
    // The model's waits run on their own clock, which the test never advances. The notice's six
    // seconds therefore cannot pass while the animation clock moves by more than 2000 below.
    NextStepsModel model(photoLabReport({kNear}), {}, DismissalStore::memory(std::nullopt),
                         waits.clock);
    std::vector<std::string> presses;
    ToDoActions actions;
    actions.undo = [&] { presses.push_back("undo"); };
    ToDoPageView view(pageOf(model), false, actions, false);
    view.resize(900, 700);
    view.show();
    EXPECT_EQ(view.notice(), nullptr);

    model.say(kNear, 12, "Hidden for 14 days.");
    view.setPage(pageOf(model));
    QWidget* notice = view.notice();
    ASSERT_NE(notice, nullptr);
    const QRect rest = view.noticeRest();
    EXPECT_GE(notice->y(), view.height() - 1); // starts at the bottom edge
    // Partway through the slide the notice lies strictly between its resting place and the bottom
    // edge. This tells a real slide from a jump, which checks of the two ends alone would miss.
    clock.advance(120);
    EXPECT_GT(notice->y(), rest.y());
    EXPECT_LT(notice->y(), view.height());
    clock.advance(2000);
    EXPECT_EQ(notice->geometry(), rest);
    EXPECT_LE(rest.bottom(), view.height() - ToDoPageView::kNoticeBottom + 12);
    auto* undo = testing::typedChild<TextLinkButton>(*notice);
    ASSERT_NE(undo, nullptr);
    undo->click();
    EXPECT_EQ(presses, std::vector<std::string>{"undo"});
}

// Two quick answers on the cards: the second notice replaces the first while it still enters,
// and the first one's animation must not write to the fade it had once the capsule leaves.
TEST(ToDoPageView, twoQuickAnswersOnTheCardsLeaveThePageStanding)
{
    for (const bool track : {false, true}) {
        SCOPED_TRACE(track ? "Track" : "Not Now");
        testing::VirtualAnimationClock clock;
        Waits waits;
        auto report = photoLabReport({kBetter});
        // A copy of the first step under another id and word. The ids must differ, since cards and
        // folds are matched by id.
        NextStep second = report.steps.front();
        second.id = "better|12|album photo";
        second.word = "album photo";
        report.steps.push_back(second);
        NextStepsModel model(report, {}, DismissalStore::memory(std::nullopt), waits.clock);
        StepWrites writes;
        // Answers at once, with no suspension, so tracking succeeds without any outside service.
        // The lambda captures nothing and takes the step by value, so its coroutine depends on
        // nothing that could go away first.
        writes.track = [](NextStep) -> QCoro::Task<std::optional<ActionOutcome>> {
            co_return ActionOutcome{"Tracked.", true};
        };
        ToDoActions actions;
        actions.notNow = [&](const NextStep& step) { model.notNow(step); };
        actions.trackCard = [&](const NextStep& step) {
            // The task is dropped on purpose: a QCoro task starts when called and runs on without
            // its handle. Its result reaches the page through the model's changed signal.
            static_cast<void>(model.track(step, writes, NextStepsModel::foldDelay));
        };
        ToDoPageView view(pageOf(model), false, actions, false);
        QObject::connect(&model, &NextStepsModel::changed, &view,
                         [&] { view.setPage(pageOf(model)); });
        view.resize(1120, 728);
        view.show();
        const auto shown = view.cards();
        ASSERT_EQ(shown.size(), 2u);
        // The first answer already resets the page, which may remove cards while the loop goes on.
        // QPointer lets the loop check that the second card is still there before pressing its
        // button.
        const std::vector<QPointer<BetterKeywordCard>> cards(shown.begin(), shown.end());

        for (const auto& card : cards) {
            ASSERT_TRUE(card);
            // The cast gives both branches the common base type, so one reference can stand for
            // either button.
            QAbstractButton& button =
                track ? static_cast<QAbstractButton&>(card->trackButton()) : card->notNowButton();
            button.setFocus();
            QTest::keyClick(&button, Qt::Key_Space);
            // Only 100 passes between the answers. In the test above the notice is still sliding
            // at 120, so the second answer lands during the first notice's entrance.
            clock.advance(100);
        }
        const QPointer<QWidget> notice = view.notice();
        ASSERT_TRUE(notice);
        clock.advance(2000);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // After both animations have had time to end and the deferred deletions have run, the
        // second notice must be the same live widget, at rest in its place.
        EXPECT_EQ(view.notice(), notice);
        EXPECT_EQ(notice->geometry(), view.noticeRest());
        EXPECT_TRUE(view.isVisible());
    }
}

TEST(ToDoRowView, chipsEvidenceAndButtonsFollowTheRow)
{
    auto step = photoLabReport({kCorrected}).steps.front();
    step.countries = {"de", "fr", "it", "es", "nl"};
    auto row = ToDoChangeRow::make(step, Day{2025, 3, 9}, true, false, false);
    // Five lines replace the step's own evidence so that the cut-off is known: three are shown at
    // first and the link offers all five.
    row.evidence.clear();
    for (int i = 0; i < 5; ++i)
        row.evidence.push_back(
            {std::vector<std::string>{"de"}, std::nullopt, "line " + std::to_string(i)});
    std::vector<std::string> presses;
    ToDoActions actions;
    actions.trackRow = [&](const NextStep&) { presses.push_back("track"); };
    actions.notNow = [&](const NextStep&) { presses.push_back("notNow"); };
    actions.toggle = [&](const std::string& id) { presses.push_back("toggle " + id); };
    ToDoRowView view(row, false, actions, true);
    view.show();

    // Five countries give four chips and "+1" for the rest. The tooltip still names all five, as
    // in "a, b, c, d and e", which has three commas.
    EXPECT_EQ(view.chipCount(), 4);
    ASSERT_NE(view.moreCountries(), nullptr);
    EXPECT_EQ(static_cast<QLabel*>(view.moreCountries())->text(), "+1");
    EXPECT_EQ(view.moreCountries()->toolTip().count(","), 3); // five names, "and" before the last
    ASSERT_NE(view.detail(), nullptr);
    EXPECT_EQ(view.evidenceLines().size(), 3u);
    ASSERT_NE(view.showAllLink(), nullptr);
    EXPECT_EQ(view.showAllLink()->text(), "Show All 5");
    view.showAllLink()->click();
    EXPECT_EQ(view.evidenceLines().size(), 5u);
    EXPECT_EQ(view.showAllLink()->text(), "Show Less");
    // The summary never follows an open row's title.
    EXPECT_EQ(view.titleText().text(), QString::fromStdString(row.title));

    // The buttons are expected in the order track, not now. The row only reports presses and does
    // not open or close itself, so the chevron adds one toggle and the detail stays as it was.
    for (auto* button : view.barButtons())
        button->click();
    view.chevron().click();
    EXPECT_EQ(presses, (std::vector<std::string>{"track", "notNow", "toggle " + kCorrected}));

    row.track = ToDoTrack::working();
    // Passing true leaves the row without its rule, like the first row of a page. The same view is
    // updated in place, and its first button is disabled while the track is working.
    view.setRow(row, true);
    EXPECT_FALSE(view.hasRule());
    ASSERT_FALSE(view.barButtons().empty());
    EXPECT_FALSE(view.barButtons().front()->isEnabled());
}

TEST(WeekStrip, eachDayShowsItsReading)
{
    WeekRanks week;
    week.cap = 250;
    // Four days stand against five statuses on purpose: the strip makes one cell per status, and
    // the fifth gets an empty help text instead of a date read past the end of days.
    week.days = {Day{2025, 3, 3}, Day{2025, 3, 4}, Day{2025, 3, 5}, Day{2025, 3, 6}};
    week.statuses = {ObservationStatus::measured(12), ObservationStatus::notRanked(250),
                     std::nullopt, ObservationStatus::corrected("foto editor", std::nullopt),
                     ObservationStatus::suspect("canary", 7)};
    WeekStrip strip(week);
    ASSERT_EQ(strip.cellCount(), 5);
    EXPECT_EQ(strip.cellText(0), "12");
    EXPECT_EQ(strip.cellTone(0), Palette::signal);
    EXPECT_EQ(strip.cellText(1), ">250");
    EXPECT_EQ(strip.cellTone(1), Palette::graphite);
    EXPECT_EQ(strip.cellText(2), "–");
    EXPECT_TRUE(strip.dashed(2));
    EXPECT_EQ(strip.cellText(3), "foto editor");
    EXPECT_EQ(strip.cellTone(3), Palette::amber);
    EXPECT_EQ(strip.cellText(4), "7?");
    EXPECT_EQ(strip.cellHelp(0), "3 Mar");
    EXPECT_EQ(strip.cellHelp(4), ""); // more statuses than days
}

TEST(NextStepsScreen, anotherStoresPageReplacesThePageAtOnce)
{
    testing::VirtualAnimationClock clock;
    auto app = testing::habitsModel();
    // Two apps of the Habits family, one per store. The page for app 1 can thus count only its own
    // step and has to point to the other as "1 more on Google Play".
    NextStep ios("near|1|a", NextStep::Kind::nearTop10, testing::habitsApp(1, Store::appStore), "a",
                 {"us"});
    NextStep play("near|2|b", NextStep::Kind::nearTop10, testing::habitsApp(2, Store::googlePlay),
                  "b", {"us"});
    NextStepsReport report;
    report.day = Day{2025, 3, 9};
    report.firstMeasured = Day{2025, 1, 1};
    report.steps = {ios, play};
    NextStepsModel model(report, {}, DismissalStore::memory(std::nullopt));
    app->setPage(Page::nextSteps());
    NextStepsScreen screen(*app, model, false);
    screen.resize(900, 800);
    screen.show();

    ToDoPageView* first = screen.view();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->page().appID, 1);
    ASSERT_EQ(first->page().elsewhere.size(), 1u);
    EXPECT_EQ(first->page().elsewhere.front().title, "1 more on Google Play");
    auto* link = testing::typedChild<TextLinkButton>(*first, "elsewhere");
    ASSERT_NE(link, nullptr);
    link->click();

    EXPECT_EQ(app->store(), Store::googlePlay);
    ToDoPageView* second = screen.view();
    // The first view is only compared by address from here on. The click has replaced it, so
    // nothing may be read through that pointer.
    ASSERT_NE(second, first);
    EXPECT_EQ(second->page().appID, 2);
    // Nothing of the new page is still unfolding: it stands at once.
    for (auto* row : second->rows())
        EXPECT_DOUBLE_EQ(static_cast<ToDoFold*>(row->parentWidget())->folded(), 0);
    EXPECT_EQ(second->page().headline, "1 thing to do for Habits");
}

TEST(NextStepsScreen, theSidebarCountsTheShownAppsOpenSteps)
{
    auto app = testing::habitsModel();
    NextStepsReport report;
    report.day = Day{2025, 3, 9};
    for (const auto& id : {"near|1|a", "near|1|b"})
        report.steps.emplace_back(id, NextStep::Kind::nearTop10,
                                  testing::habitsApp(1, Store::appStore), "a",
                                  std::vector<std::string>{"us"});
    app->nextSteps().install(report);
    // The folder comes before the preferences, so it is removed only after the object that uses a
    // file in it has been destroyed.
    testing::TemporaryFolder folder;
    FilePreferences preferences(folder / "preferences.json");
    Sidebar sidebar(*app, preferences, {}, {});
    EXPECT_EQ(sidebar.values().toDoCount, 2);

    // A new report is counted at once.
    report.steps.pop_back();
    // The sidebar is not rebuilt or told of the change by the test, so the new count shows that it
    // follows the app's model. Switching to Google Play then gives 0, as both steps belonged to
    // the App Store app.
    app->nextSteps().install(report);
    EXPECT_EQ(sidebar.values().toDoCount, 1);
    app->setStore(Store::googlePlay);
    EXPECT_EQ(sidebar.values().toDoCount, 0);
}

} // namespace
} // namespace tallisk
