#include "Window/RootView.h"

#include "Controls/CountryChooser.h"
#include "Controls/FocusMark.h"
#include "Controls/OutlineButton.h"
#include "Countries/OnboardingCountries.h"
#include "FirstRun/KeywordTracking.h"
#include "OnboardingWindow/AppStep.h"
#include "OnboardingWindow/CountriesStep.h"
#include "OnboardingWindow/KeywordsStep.h"
#include "OnboardingWindow/OnboardingFooter.h"
#include "OnboardingWindow/OnboardingView.h"
#include "OnboardingWindow/StepViews.h"
#include "OnboardingWindow/WelcomeStep.h"
#include "Theme/Palette.h"
#include "UI/OnboardingWindow/FirstRunWindow.h"
#include "UI/OnboardingWindow/StepPageViews.h"
#include "UI/Support/Render.h"
#include "Working/PointingHand.h"

#include "Support/RunKit.h"
#include "Support/StepsRig.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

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
                                                    FocusMark::kOutset, FocusMark::kOutset) +
                                        FocusMark::roomOf(*marked));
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

// The controls Tab stops at from `from` on, one press after the other, until it comes back to
// where it began.
std::vector<QWidget*> tabOrder(QWidget& from, const FocusMark& mark)
{
    std::vector<QWidget*> order;
    QWidget* at = &from;
    for (int press = 0; press < 64; ++press) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(at, &tab);
        QApplication::processEvents();
        at = QApplication::focusWidget();
        if (at == nullptr || at == &from ||
            std::find(order.begin(), order.end(), at) != order.end())
            break;
        order.push_back(at);
        // The ring stands around each control the keys reach (a frameless field's box).
        QWidget* marked = mark.marked();
        EXPECT_TRUE(marked == at || (marked != nullptr && marked->isAncestorOf(at)))
            << at->metaObject()->className();
    }
    return order;
}

// A first-run window opened at each step in turn over an empty database: Tab goes through every
// control of the step's page that a mouse can use, top to bottom and left panel before right, then
// the footer's, and comes round again; Backtab goes the same way back.
TEST(FirstRunKeyboard, tabGoesThroughEveryControlOfEachStepInReadingOrder)
{
    const testing::ScopedReduceMotion still(true);
    for (const auto step :
         {OnboardingStep::welcome, OnboardingStep::app, OnboardingStep::countries,
          OnboardingStep::keywords, OnboardingStep::competitors, OnboardingStep::measure}) {
        SCOPED_TRACE(int(step));
        testing::StepsRig rig;
        const TrackedApp puddle = rig.track(Store::appStore, "111111", "Puddle: Rain Radar");
        // Past the keywords step, the keyword is tracked and an app stands ahead on it.
        if (step == OnboardingStep::competitors || step == OnboardingStep::measure) {
            OnboardingSetup::track({"rain radar"}, {"fr"}, {puddle}, {}, rig.today(), rig.db());
            rig.store->scripted.script(Store::appStore, "rain radar", "fr",
                                       {SearchResult::page(testing::pageOf({"201", "111111"}),
                                                           std::nullopt, std::nullopt)});
        }
        rig.openAt(step);
        OnboardingView view(*rig.model, false);
        view.resize(1120, 728);
        view.show();
        view.activateWindow();
        ASSERT_TRUE(rig.runUntil([&] { return view.shownStep() == step && view.page(); }));
        // The countries step reads the app's store pages one by one: the page holds still once
        // the reading waits before its next country.
        if (step == OnboardingStep::countries) {
            ASSERT_TRUE(rig.runUntil([&] { return rig.clock->pendingWaits() > 0; }));
        }
        if (step == OnboardingStep::competitors) {
            ASSERT_TRUE(
                rig.runUntil([&] { return !rig.model->discovering() && rig.model->asked() > 0; }));
        }
        // The keywords step fills in as the store suggests and checks: it holds still once
        // every candidate is checked.
        if (step == OnboardingStep::keywords) {
            using Suggesting = OnboardingModel::Suggesting;
            ASSERT_TRUE(rig.runUntil([&] {
                const auto& model = *rig.model;
                return (model.suggesting() == Suggesting::answered ||
                        model.suggesting() == Suggesting::silent) &&
                       !model.listing().empty() &&
                       model.checks().size() == model.listing().size() + model.suggested().size();
            }));
        }
        testing::settle();

        OnboardingFooter& footer = view.footer();
        auto visibleStops = [](QWidget& root) {
            auto stops = StepViews::tabStops(root);
            std::erase_if(stops, [](const QWidget* stop) { return !stop->isVisible(); });
            return stops;
        };
        const auto pageStops = visibleStops(*view.page());
        const auto footerStops = visibleStops(footer);
        ASSERT_FALSE(footerStops.empty());
        std::vector<QWidget*> expected = pageStops;
        expected.insert(expected.end(), footerStops.begin(), footerStops.end());

        QWidget* last = footerStops.back();
        last->setFocus(Qt::TabFocusReason);
        auto order = tabOrder(*last, view.focusMark());
        order.insert(order.begin(), last);
        std::rotate(order.begin(), order.begin() + 1, order.end());
        EXPECT_EQ(order, expected);

        // Backtab from the first control of the page lands on the footer's last.
        if (!pageStops.empty()) {
            pageStops.front()->setFocus(Qt::TabFocusReason);
            QKeyEvent backtab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
            QApplication::sendEvent(pageStops.front(), &backtab);
            EXPECT_EQ(QApplication::focusWidget(), last);
        }

        if (step == OnboardingStep::keywords) {
            // Every keyword chip is a stop, and Space ticks the one the focus stands on.
            auto* keywords = dynamic_cast<KeywordsStep*>(view.page());
            ASSERT_NE(keywords, nullptr);
            ASSERT_FALSE(keywords->chips().empty());
            for (const auto& [key, chip] : keywords->chips())
                EXPECT_NE(std::find(pageStops.begin(), pageStops.end(), chip), pageStops.end())
                    << key;
            const auto [key, chip] = keywords->chips().back();
            const bool ticked = chip->values().chosen;
            chip->setFocus(Qt::TabFocusReason);
            QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QApplication::sendEvent(chip, &space);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier,
                              QStringLiteral(" "));
            QApplication::sendEvent(chip, &release);
            testing::settle();
            ChoiceChip* again = keywords->chip(key);
            ASSERT_NE(again, nullptr);
            EXPECT_NE(again->values().chosen, ticked);
            EXPECT_EQ(QApplication::focusWidget(), again);
        }

        if (step == OnboardingStep::countries) {
            // The chooser, the bulk button and every chip's close button are among the stops,
            // after the suggestion's chip and in the panel's order.
            auto* countries = dynamic_cast<CountriesStep*>(view.page());
            ASSERT_NE(countries, nullptr);
            std::vector<QWidget*> measured;
            for (auto* chip : countries->measuredChips())
                measured.push_back(chip->closeButton());
            measured.push_back(&countries->chooser().faceButton());
            measured.push_back(&countries->bulkButton());
            std::vector<QWidget*> shown;
            for (QWidget* stop : pageStops)
                if (std::find(measured.begin(), measured.end(), stop) != measured.end())
                    shown.push_back(stop);
            EXPECT_EQ(shown, measured);
            ASSERT_FALSE(countries->suggestionChips().empty());
            EXPECT_EQ(pageStops.front(), countries->suggestionChips().front());

            // The model changes while the keys stand on "Add a Country" (a country's reading
            // landing does the same): the panel is built anew, and the focus and its ring stay on
            // the chooser.
            const QPointer<QWidget> face = &countries->chooser().faceButton();
            face->setFocus(Qt::TabFocusReason);
            rig.model->addCountry("de");
            testing::settle();
            EXPECT_NE(face.data(), &countries->chooser().faceButton());
            EXPECT_EQ(QApplication::focusWidget(), &countries->chooser().faceButton());
            EXPECT_EQ(view.focusMark().marked(), &countries->chooser().faceButton());

            // Space on the bulk button adds every country; the focus stays on it once the
            // panel is rebuilt.
            countries->bulkButton().setFocus(Qt::TabFocusReason);
            QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QApplication::sendEvent(&countries->bulkButton(), &space);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier,
                              QStringLiteral(" "));
            QApplication::sendEvent(&countries->bulkButton(), &release);
            testing::settle();
            EXPECT_EQ(rig.model->countries().size(), OnboardingCountries::all().size());
            EXPECT_EQ(QApplication::focusWidget(), &countries->bulkButton());
            EXPECT_EQ(view.focusMark().marked(), &countries->bulkButton());
            // While a page rebuilds, the focus waits on the page itself, which shows no ring.
            countries->setFocus(Qt::OtherFocusReason);
            EXPECT_EQ(view.focusMark().marked(), nullptr);
        }
    }
}

} // namespace
} // namespace tallisk
