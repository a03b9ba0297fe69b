/*
 * Checks the onboarding window's view over a real OnboardingModel whose owner, clock and data come
 * from test supports. ViewRig builds these from the bottom up and returns once the flow stands at
 * the welcome step. The tests then drive the model or click in the footer and look at the page,
 * the scale and the footer, which must agree on the step. Page positions are read in the view's
 * own coordinates, and slides are stepped with a virtual animation clock.
 */
#include "OnboardingWindow/OnboardingView.h"

#include "Controls/OutlineButton.h"
#include "Controls/QuietButton.h"
#include "Motion/OnboardingStill.h"
#include "Pages/Onboarding/OnboardingModel.h"
#include "OnboardingWindow/OnboardingFooter.h"
#include "OnboardingWindow/OnboardingMotion.h"
#include "OnboardingWindow/StepScale.h"
#include "OnboardingWindow/WelcomeStep.h"
#include "UI/Support/Render.h"
#include "UI/Support/VirtualAnimationClock.h"

#include "Model/Support/EventPump.h"
#include "Model/Support/FakeOnboardingOwner.h"
#include "Model/Support/LoopbackModelWorld.h"
#include "Model/Support/VirtualModelClock.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <chrono>

namespace tallisk {
namespace {

using testing::FakeOnboardingOwner;
using testing::LoopbackModelCore;
using testing::LoopbackModelRuntime;
using testing::VirtualModelClock;
using ViewStep = OnboardingStep;

// A first-run model over an empty database, begun at the welcome step, and its window.
struct ViewRig {
    std::shared_ptr<LoopbackModelCore> parts = std::make_shared<LoopbackModelCore>();
    std::shared_ptr<VirtualModelClock> clock = std::make_shared<VirtualModelClock>();
    std::shared_ptr<FakeOnboardingOwner> owner = std::make_shared<FakeOnboardingOwner>();
    std::unique_ptr<OnboardingModel> model;
    // Built on a reference to the model, so it has to be created after it and destroyed before it.
    std::unique_ptr<OnboardingView> view;

    // The order matters: the database is opened before the runtime over it is made, and the owner
    // has its data and clock before the model is given the owner. `still` is handed to the view,
    // which then shows its page without a scroll area.
    explicit ViewRig(bool still)
    {
        parts->open();
        owner->data = std::make_shared<LoopbackModelRuntime>(parts);
        owner->waits = clock;
        model = std::make_unique<OnboardingModel>(owner, "us");
        // Waits for the coroutine to finish while events keep running, so the view is made over a
        // model that has noted its data.
        QCoro::waitFor(model->noteData());
        view = std::make_unique<OnboardingView>(*model, still);
        view->resize(1400, 800);
        view->show();
        // The result is not looked at: if the step is not reached in time, the expectations of the
        // test itself fail.
        runUntil([this] { return model->flow().step() == ViewStep::welcome; });
    }
    ViewRig(const ViewRig&) = delete;
    ViewRig& operator=(const ViewRig&) = delete;
    ~ViewRig()
    {
        // The view goes before the model it refers to, and the workers are settled last, once
        // nothing is left to start new work.
        view.reset();
        model.reset();
        testing::settleWorkers();
    }

    template <typename Done> bool runUntil(Done done) { return testing::pumpUntil(done); }

    // The page sits inside other widgets, so its own position would say nothing about where it
    // stands in the window.
    QRect pageInArea() const
    {
        return QRect(view->page()->mapTo(view.get(), QPoint(0, 0)), view->page()->size());
    }
};

TEST(OnboardingView, appearingBeginsTheFlowAtTheWelcomePage)
{
    ViewRig rig(false);
    EXPECT_EQ(rig.view->shownStep(), ViewStep::welcome);
    EXPECT_NE(dynamic_cast<WelcomeStep*>(rig.view->page()), nullptr);
    EXPECT_EQ(rig.view->scale().current(), ViewStep::welcome);
    EXPECT_FALSE(rig.view->footer().showsBack());
}

// At 1400 wide the margin is (1400 - 1080) / 2 = 160, and with 32 of padding the page starts at
// 192 and is 1080 - 64 = 1016 wide. At 900 there is no margin left: it starts at 32 and is 836
// wide.
TEST(OnboardingView, centresAPageOf1080WithItsPaddingOnAWideWindow)
{
    ViewRig rig(true);
    EXPECT_EQ(rig.view->scrollArea(), nullptr);
    EXPECT_TRUE(Motion::onboardingStill(*rig.view->page()));
    EXPECT_EQ(rig.pageInArea().left(), (1400 - 1080) / 2 + 32);
    EXPECT_EQ(rig.pageInArea().width(), 1016);

    rig.view->resize(900, 800);
    // The new size reaches the page through layout events, so these have to run before it is
    // measured.
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.pageInArea().left(), 32);
    EXPECT_EQ(rig.pageInArea().width(), 900 - 64);
}

TEST(OnboardingView, scrollsThePageUnlessHoldingStill)
{
    ViewRig rig(false);
    QScrollArea* scroll = rig.view->scrollArea();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_FALSE(Motion::onboardingStill(*rig.view->page()));
    // A window too short for the page scrolls it.
    rig.view->resize(1100, 420);
    QCoreApplication::processEvents();
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
}

// Forward, the page starts 40 to the right of its resting place, at 232 rather than 192; back, it
// starts 40 to the left, at 152. The slide takes 500 ms, after which the leaving page is gone.
TEST(OnboardingView, slidesTheNextPageInFromTheRightAndTheLastFromTheLeft)
{
    testing::VirtualAnimationClock animations;
    ViewRig rig(true);
    rig.model->primary();
    ASSERT_EQ(rig.view->shownStep(), ViewStep::app);
    // Advancing by nothing puts the slide at its first frame, where the offset is still whole.
    animations.advance(0);
    ASSERT_NE(rig.view->leavingPage(), nullptr);
    EXPECT_EQ(rig.pageInArea().left(), (1400 - 1080) / 2 + 32 + 40);
    animations.advance(500);
    EXPECT_EQ(rig.view->leavingPage(), nullptr);
    EXPECT_EQ(rig.pageInArea().left(), (1400 - 1080) / 2 + 32);
    EXPECT_EQ(rig.view->scale().current(), ViewStep::app);
    EXPECT_TRUE(rig.view->footer().showsBack());

    rig.view->footer().backButton().click();
    ASSERT_EQ(rig.view->shownStep(), ViewStep::welcome);
    animations.advance(0);
    EXPECT_EQ(rig.pageInArea().left(), (1400 - 1080) / 2 + 32 - 40);
    EXPECT_DOUBLE_EQ(rig.view->leavingStrength(), 1);
    animations.advance(250);
    // Halfway through the 500 ms, the leaving page has lost as much strength as the page curve has
    // gained.
    EXPECT_NEAR(rig.view->leavingStrength(),
                1 - OnboardingMotion::pageCurve().valueForProgress(0.5), 0.02);
    animations.advance(250);
    EXPECT_EQ(rig.view->leavingPage(), nullptr);
}

// With the setting in force the new page is in place at the first frame: no offset, no leaving
// page, and a scale that is not moving.
TEST(OnboardingView, replacesThePageAtOnceWithReduceMotion)
{
    const testing::ScopedReduceMotion reduce(true);
    testing::VirtualAnimationClock animations;
    ViewRig rig(true);
    rig.model->primary();
    animations.advance(0);
    EXPECT_EQ(rig.view->shownStep(), ViewStep::app);
    EXPECT_EQ(rig.view->leavingPage(), nullptr);
    EXPECT_EQ(rig.pageInArea().left(), (1400 - 1080) / 2 + 32);
    EXPECT_FALSE(rig.view->scale().isMoving());
}

// The click goes through the footer's callback to the model, which must both end the flow and stop
// being shown.
TEST(OnboardingView, setUpLaterLeavesTheFlowForLater)
{
    ViewRig rig(true);
    rig.view->footer().setUpLaterButton().click();
    EXPECT_TRUE(rig.model->flow().isDone());
    EXPECT_FALSE(rig.model->isShown());
}

} // namespace
} // namespace tallisk
