#include "Window/RootView.h"

#include "Controls/FocusMark.h"
#include "OnboardingWindow/AppStep.h"
#include "OnboardingWindow/OnboardingView.h"
#include "OnboardingWindow/WelcomeStep.h"
#include "Theme/Palette.h"
#include "UI/OnboardingWindow/FirstRunWindow.h"
#include "UI/Support/Render.h"
#include "Controls/OutlineButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <set>

namespace tallisk {
namespace {

using testing::FirstRunWindow;

// What the window shows at a point, in points.
QColor shownAt(QWidget& window, QPoint at)
{
    const QImage image = window.grab().toImage();
    return image.pixelColor(at * image.devicePixelRatio());
}

// Tab after Tab through one step, every control the focus reaches shows the ring around it (or
// around the box of a frameless field): ink at 75 % over what lies beneath, in the appearance in
// force. Answers how many controls the focus reached.
int tabThrough(FirstRunWindow& rig, Appearance appearance)
{
    OnboardingView& view = *rig.onboarding();
    QWidget& window = *rig.window;
    std::set<QWidget*> reached;
    for (int press = 0; press < 16; ++press) {
        QWidget* from = QApplication::focusWidget() ? QApplication::focusWidget() : &view;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(from, &tab);
        QApplication::processEvents();
        QWidget* focused = QApplication::focusWidget();
        if (focused == nullptr || !view.isAncestorOf(focused)) continue;
        if (!reached.insert(focused).second) break;
        SCOPED_TRACE(focused->metaObject()->className());
        QWidget* marked = view.focusMark().marked();
        QWidget* ring = view.focusMark().ring();
        EXPECT_TRUE(marked == focused || (marked && marked->isAncestorOf(focused)));
        if (ring == nullptr || marked == nullptr) {
            ADD_FAILURE() << "no focus mark";
            continue;
        }
        const QRect around(marked->mapTo(ring->parentWidget(), QPoint()), marked->size());
        EXPECT_EQ(ring->geometry(), around.adjusted(-FocusMark::kOutset, -FocusMark::kOutset,
                                                    FocusMark::kOutset, FocusMark::kOutset));
        // The middle of the ring's top edge, with and without the ring.
        const QPoint at = ring->mapTo(&window, QPoint(ring->width() / 2, 1));
        const QColor with = shownAt(window, at);
        ring->hide();
        const QColor without = shownAt(window, at);
        ring->show();
        EXPECT_TRUE(testing::near(
            with, testing::over(Palette::ink.resolve(appearance), FocusMark::kInkOpacity, without),
            12));
    }
    return int(reached.size());
}

TEST(FirstRunKeyboard, everyControlTheTabKeyReachesShowsTheFocusInEitherAppearance)
{
    const testing::ScopedReduceMotion still(true);
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        SCOPED_TRACE(appearance == Appearance::dark ? "dark" : "light");
        FirstRunWindow rig(
            QSize(1280, 820),
            Environment{{"TALLISK_APPEARANCE", appearance == Appearance::dark ? "dark" : "light"}});
        rig.window->activateWindow();
        ASSERT_TRUE(rig.runUntil([&] { return rig.page<WelcomeStep>() != nullptr; }));
        EXPECT_GE(tabThrough(rig, appearance), 2);

        ASSERT_TRUE(rig.next(OnboardingStep::app));
        ASSERT_TRUE(rig.runUntil([&] { return rig.page<AppStep>() != nullptr; }));
        EXPECT_GE(tabThrough(rig, appearance), 3);

        // A click gives a button the focus without the ring; a field keeps it.
        auto& back = rig.onboarding()->footer().backButton();
        rig.page<AppStep>()->field().setFocus(Qt::TabFocusReason);
        back.setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(back.hasFocus());
        EXPECT_EQ(rig.onboarding()->focusMark().marked(), nullptr);
        rig.page<AppStep>()->field().setFocus(Qt::MouseFocusReason);
        EXPECT_NE(rig.onboarding()->focusMark().marked(), nullptr);
    }
    applyAppearance(Appearance::light);
}

// The window opens with a control focused and no ring: the ring waits for the keyboard. A focus
// the program moves (a step or a sheet changing) shows it after a key press, not after a click.
TEST(FirstRunKeyboard, theRingWaitsForTheKeyboardBeforeItMarksAButton)
{
    FirstRunWindow rig;
    rig.window->activateWindow();
    ASSERT_TRUE(rig.runUntil([&] { return rig.page<WelcomeStep>() != nullptr; }));
    QWidget* opened = QApplication::focusWidget();
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(qobject_cast<QLineEdit*>(opened), nullptr);
    const FocusMark& mark = rig.onboarding()->focusMark();
    EXPECT_EQ(mark.marked(), nullptr);

    ASSERT_TRUE(rig.next(OnboardingStep::app));
    ASSERT_TRUE(rig.runUntil([&] { return rig.page<AppStep>() != nullptr; }));
    auto& back = rig.onboarding()->footer().backButton();
    auto& field = rig.page<AppStep>()->field();
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(&field, &shift);
    back.setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(mark.marked(), &back);

    field.setFocus(Qt::TabFocusReason);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&field, &press);
    back.setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(back.hasFocus());
    EXPECT_EQ(mark.marked(), nullptr);
}

} // namespace
} // namespace tallisk
