#include "Window/RootView.h"

#include "AppModel/PageModels.h"
#include "Controls/FocusMark.h"
#include "Controls/InkButton.h"
#include "Navigation/SidebarLayout.h"
#include "Records/ReviewsStatus.h"
#include "Records/StoreReview.h"
#include "ReviewsScreen/ReviewComposer.h"
#include "ReviewsScreen/ReviewListModel.h"
#include "ReviewsScreen/ReviewListView.h"
#include "ReviewsScreen/ReviewsPage.h"
#include "ReviewsScreen/ReviewsScreen.h"
#include "Sidebar/Sidebar.h"
#include "Sidebar/SidebarContent.h"
#include "Sidebar/SidebarRow.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Reviews.h"
#include "Theme/QtText.h"
#include "Working/OutcomeLine.h"

#include "Model/Support/LoopbackModelWorld.h"
#include "Support/RunKit.h"
#include "UI/OnboardingWindow/StepPageViews.h"
#include "UI/Support/WorldWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using namespace std::chrono_literals;

// The program's window, its pages and their page models over a data folder of one App Store app
// of the user's, "Snapfix", with sixty reviews read today and no App Store Connect key.
class ReviewsWindow : public testing::WorldWindow {
public:
    ReviewsWindow() : WorldWindow(std::make_shared<LivePageModelFactory>())
    {
        auto& db = world.db();
        const auto now = std::chrono::system_clock::now();
        testing::RunScenario scenario(db);
        app = scenario.ownApp(Store::appStore, "1460391725", "Snapfix");
        std::vector<StoreReview> reviews;
        for (int i = 1; i <= 60; ++i) {
            StoreReview review;
            review.id = "r" + std::to_string(i);
            review.rating = 1 + i % 5;
            review.title = "Title " + std::to_string(i);
            review.body = "The app is fine, though the reminders come late now and then.";
            review.author = "ana";
            review.date = now - std::chrono::hours(i);
            review.country = "us";
            reviews.push_back(std::move(review));
        }
        db.saveReviews(reviews, *app.id, now);
        db.setReviewsStatus(ReviewsStatus::read(now), *app.id, now);

        showWindow({app});
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }

    // The reviews page's view while it is on screen; null otherwise.
    ReviewsScreen* screen() const
    {
        const auto* page = testing::childOf<ReviewsPage>(*window);
        return page == nullptr ? nullptr : page->screen();
    }
    QScrollArea& scroll() const { return *screen()->findChild<QScrollArea*>(); }
    QScrollBar& bar() const { return *scroll().verticalScrollBar(); }

    // Opens a page with a click on its row in the sidebar.
    void open(SidebarLayout::Item item)
    {
        SidebarRow* row = window->sidebar().content().row(item);
        ASSERT_NE(row, nullptr);
        QTest::mouseClick(row, Qt::LeftButton);
    }

    // Waits for the reviews page to show its first twenty reviews, laid out, its entrance over.
    void waitForReviews()
    {
        // A read on a worker of a sanitized build on a busy machine can take seconds.
        world.runUntil(
            [&] {
                return screen() != nullptr && screen()->showMore() != nullptr &&
                       screen()->list().list().rowCount() == ReviewsScreen::kShownAtFirst &&
                       bar().maximum() > 0;
            },
            30s);
        animations.advance(1000);
    }

    // Scrolls the page so that the row lies a little under the top of the view, as the wheel
    // leaves it; answers the scroll bar's value.
    int bringNearTop(int row)
    {
        ReviewListView& list = screen()->list();
        bar().setValue(bar().value() + viewed(list, list.rowRect(row)).top() - 40);
        QApplication::processEvents();
        return bar().value();
    }

    // Where a part of the page lies in the scroll view's viewport.
    QRect viewed(const QWidget& widget, const QRect& rect) const
    {
        return rect.translated(widget.mapTo(scroll().viewport(), QPoint(0, 0)));
    }

    // Begins a reply to `row` with a click on its Reply and the keys of `reply`, leaves for the
    // overview and comes back: the page built again finds the composer open with its draft. The
    // composer then comes before the "Show 40 More" button in the keyboard's order, so a focus
    // handed on from it would take the view down to that button. Answers the scroll bar's value
    // once the row is near the top again.
    int replyAcrossAVisit(int row, const QString& reply)
    {
        using Item = SidebarLayout::Item;
        open(Item::reviews);
        waitForReviews();
        if (screen() == nullptr) return -1;
        bringNearTop(row);
        ReviewListView* list = &screen()->list();
        const QRect replyPart = list->drawing(row)->partRect(ReviewPart::reply);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          replyPart.center() + list->rowRect(row).topLeft());
        if (list->composer() == nullptr) return -1;
        QTest::keyClicks(&list->composer()->editor()->field(), reply);

        open(Item::overview);
        world.runUntil([&] { return screen() == nullptr; });
        open(Item::reviews);
        waitForReviews();
        if (screen() == nullptr) return -1;
        return bringNearTop(row);
    }

    TrackedApp app;
};

// A reply begun on the tenth review, left for another page and sent on coming back, cannot go
// without an App Store Connect key: the page stays where it stood, with the review, the error
// and the kept draft in view.
TEST(ReviewReply, aReplyThatCannotGoLeavesTheWindowsReviewsPageWhereItStood)
{
    ReviewsWindow reviews;
    constexpr int answered = 9;
    const QString reply = QStringLiteral("Thanks, the reminders are fixed in 2.1.");
    const int place = reviews.replyAcrossAVisit(answered, reply);
    ASSERT_GT(place, 0);
    ASSERT_LT(place, reviews.bar().maximum());
    ReviewListView* list = &reviews.screen()->list();
    ReviewComposer* composer = list->composer();
    ASSERT_NE(composer, nullptr);
    ASSERT_EQ(composer->editor()->text(), reply);

    QTest::mouseClick(composer->sendButton(), Qt::LeftButton);
    QMessageBox* box = composer->confirmation();
    ASSERT_NE(box, nullptr);
    QAbstractButton* send = nullptr;
    for (QAbstractButton* button : box->buttons())
        if (button->text() == toQString(Strings::Reviews::send())) send = button;
    ASSERT_NE(send, nullptr);
    QTest::mouseClick(send, Qt::LeftButton);
    // The box has gone; the desktop gives the window back its activation.
    QApplication::processEvents();
    reviews.window->activateWindow();
    reviews.world.runUntil(
        [&] {
            return QApplication::activeWindow() == reviews.window.get() &&
                   list->composer() != nullptr && list->composer()->error() != nullptr;
        },
        30s);
    QApplication::processEvents();

    EXPECT_EQ(reviews.bar().value(), place) << "of " << reviews.bar().maximum();
    composer = list->composer();
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(composer->review().id, "r10");
    EXPECT_EQ(composer->editor()->text(), reply);
    ASSERT_NE(composer->error(), nullptr);
    EXPECT_TRUE(composer->error()->message().text().startsWith(
        QStringLiteral("Add an App Store Connect key")))
        << composer->error()->message().text().toStdString();
    const QRect view = reviews.scroll().viewport()->rect();
    const QRect row = reviews.viewed(*list, list->rowRect(answered));
    EXPECT_TRUE(view.contains(row.topLeft())) << row.top();
    const QRect error = reviews.viewed(*composer->error(), composer->error()->rect());
    EXPECT_TRUE(view.contains(error)) << error.top();
    const QRect editor = reviews.viewed(*composer->editor(), composer->editor()->rect());
    EXPECT_TRUE(view.contains(editor)) << editor.top();
}

// Cancel on a reply kept across a visit closes it where it is: the page stays where it stood,
// with the review in view, and the rows below close up under it.
TEST(ReviewReply, aReplyCancelledLeavesTheWindowsReviewsPageWhereItStood)
{
    ReviewsWindow reviews;
    constexpr int answered = 9;
    const int place = reviews.replyAcrossAVisit(answered, QStringLiteral("Thanks, fixed in 2.1."));
    ASSERT_GT(place, 0);
    ASSERT_LT(place, reviews.bar().maximum());
    ReviewListView& list = reviews.screen()->list();
    ASSERT_NE(list.composer(), nullptr);

    QTest::mouseClick(list.composer()->cancelButton(), Qt::LeftButton);
    QApplication::processEvents();

    EXPECT_EQ(list.composer(), nullptr);
    EXPECT_EQ(reviews.bar().value(), place) << "of " << reviews.bar().maximum();
    const QRect row = reviews.viewed(list, list.rowRect(answered));
    EXPECT_TRUE(reviews.scroll().viewport()->rect().contains(row.topLeft())) << row.top();
    EXPECT_EQ(list.rowRect(answered + 1).top(), list.rowRect(answered).bottom() + 1);
    EXPECT_EQ(list.height(), list.rowRect(list.list().rowCount() - 1).bottom() + 1);
}

// Whether the whole of a control, its focus ring around it, shows in the page's view.
bool inView(const ReviewsWindow& reviews, const QWidget& control)
{
    const QRect ringed = reviews.viewed(control, control.rect())
                             .adjusted(-FocusMark::kOutset, -FocusMark::kOutset, FocusMark::kOutset,
                                       FocusMark::kOutset);
    return reviews.scroll().viewport()->rect().contains(ringed);
}

// The composer of the last review shown, opened by the keyboard at the bottom of the page in a
// window of 1120 by 728: each control the Tab key reaches comes into view, ringed, as does the
// Reply the composer hands the keyboard back to when Space presses Cancel; the next Tab goes on
// to "Show 40 More" below it, also in view.
TEST(ReviewReply, theKeyboardsWayThroughAComposerAtThePagesBottomStaysInView)
{
    ReviewsWindow reviews;
    reviews.window->resize(1120, 728);
    reviews.open(SidebarLayout::Item::reviews);
    reviews.waitForReviews();
    ASSERT_NE(reviews.screen(), nullptr);
    ReviewListView* list = &reviews.screen()->list();
    const int last = ReviewsScreen::kShownAtFirst - 1;
    // The page scrolled so that the last review's Reply stands at the view's bottom edge.
    const QRect reply =
        list->drawing(last)->partRect(ReviewPart::reply).translated(list->rowRect(last).topLeft());
    reviews.bar().setValue(reviews.bar().value() + reviews.viewed(*list, reply).bottom() -
                           reviews.scroll().viewport()->height() + 4);
    QApplication::processEvents();
    const auto press = [&](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QApplication::processEvents();
    };
    // Backtab from "Show 40 More" stands on that Reply; Space opens its composer.
    reviews.screen()->showMore()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Backtab);
    ASSERT_EQ(list->keyed(), (ReviewListView::Stop{last, ReviewPart::reply}));
    press(Qt::Key_Space);
    ReviewComposer* composer = list->composer();
    ASSERT_NE(composer, nullptr);
    QPlainTextEdit& editor = composer->editor()->field();
    ASSERT_EQ(QApplication::focusWidget(), &editor);
    EXPECT_TRUE(inView(reviews, *composer->editor())) << "the editor";
    QTest::keyClicks(&editor, "Thanks, fixed in 2.1.");

    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), composer->cancelButton());
    EXPECT_TRUE(inView(reviews, *composer->cancelButton())) << "Cancel";
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), composer->sendButton());
    EXPECT_TRUE(inView(reviews, *composer->sendButton())) << "Send Reply";
    press(Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), composer->cancelButton());
    EXPECT_TRUE(inView(reviews, *composer->cancelButton())) << "Cancel again";

    // Cancel goes; the keyboard is back on the Reply that opened the composer, ringed in view.
    press(Qt::Key_Space);
    reviews.animations.advance(1000);
    QApplication::processEvents();
    EXPECT_EQ(list->composer(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(list->keyed(), (ReviewListView::Stop{last, ReviewPart::reply}));
    const QRect ring = reviews.viewed(*list, list->keyedRing());
    EXPECT_FALSE(ring.isEmpty());
    EXPECT_TRUE(reviews.scroll().viewport()->rect().contains(ring)) << ring.top();

    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), reviews.screen()->showMore());
    EXPECT_TRUE(inView(reviews, *reviews.screen()->showMore())) << "Show 40 More";
}

} // namespace
} // namespace tallisk
