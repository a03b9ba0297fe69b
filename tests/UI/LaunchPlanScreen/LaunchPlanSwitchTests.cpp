#include "AppModel/AppModel.h"
#include "LaunchPlanScreen/LaunchPlanPage.h"
#include "LaunchPlanScreen/LaunchPlanScreen.h"
#include "Motion/AppSwitchFade.h"
#include "Pages/PageSwitch.h"
#include "Pages/PlanApp/PlanAppForm.h"
#include "Platform/FilePreferences.h"
#include "Theme/Palette.h"
#include "Window/RootView.h"

#include "Model/Support/ModelDataFolder.h"
#include "Model/Support/VirtualModelClock.h"
#include "Support/TemporaryFolder.h"
#include "UI/Support/Render.h"
#include "UI/Support/VirtualAnimationClock.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace tallisk {
namespace {

// How much of an area is drawn in ink: the page's title and texts, not a blank page.
int inkedPixels(const QImage& image, const QRect& area)
{
    const QColor ink = Palette::ink.resolve(Appearance::light);
    int inked = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (testing::nearColour(image.pixelColor(x, y), ink, 30)) ++inked;
    return inked;
}

// Switching between a released app and a planned one in the window, over and over: the launch
// plan shows whole every time, whenever its plan is read against the fade.
TEST(LaunchPlanSwitch, thePlannedAppShowsItsLaunchPlanEveryTime)
{
    testing::VirtualAnimationClock animations;
    auto data = std::make_shared<testing::ModelDataFolder>();
    data->app(Store::appStore, "100", "Habits", true);
    AppModel::Services services;
    services.runtime = data;
    const auto clock = std::make_shared<testing::VirtualModelClock>();
    services.clock = clock;
    AppModel model(std::move(services));
    QCoro::waitFor(model.refresh());
    testing::settleModel();

    model.planApp({});
    const auto form = model.planSheet();
    ASSERT_NE(form, nullptr);
    form->setName("Fit Life");
    form->setBrief("Small evening routines.");
    form->setStore(Store::appStore);
    form->setKeywords("sleep");
    ASSERT_TRUE(QCoro::waitFor(model.createPlan(form)).succeeded);
    testing::settleModel();
    const auto planned = model.shownProduct();
    ASSERT_TRUE(planned.has_value());
    std::string released;
    for (const Product& product : model.products())
        if (product.id != planned->id) released = product.id;
    ASSERT_FALSE(released.empty());

    testing::TemporaryFolder folder;
    const auto preferences = std::make_shared<FilePreferences>(folder / "preferences.json");
    RootView::Parts parts;
    parts.page = [&model](QWidget* parent) -> QWidget* { return new PageSwitch(model, parent); };
    parts.clock = clock;
    auto shown = std::make_unique<RootView>(model, preferences, Environment{}, std::move(parts));
    RootView& window = *shown;
    window.setPalette(qtPalette(Appearance::light));
    window.resize(1440, 900);
    window.show();
    QApplication::processEvents();

    for (int round = 0; round < 6; ++round) {
        model.selectProduct(released);
        testing::settleModel();
        animations.advance(400);
        model.selectProduct(planned->id);
        // Half the rounds read the plan before the fade runs, half after.
        if (round % 2 == 0) testing::settleModel();
        for (int frame = 0; frame < 20; ++frame) {
            animations.advance(50);
            QApplication::processEvents();
        }
        testing::settleModel();
        animations.advance(600);
        QApplication::processEvents();

        // The widgets carry no meta-object of their own: found by their type.
        AppSwitchFade* fade = nullptr;
        for (QWidget* each : window.findChildren<QWidget*>())
            if (auto* found = dynamic_cast<AppSwitchFade*>(each)) fade = found;
        ASSERT_NE(fade, nullptr);
        EXPECT_EQ(fade->opacity(), 1) << round;
        LaunchPlanPage* page = nullptr;
        for (QWidget* each : fade->findChildren<QWidget*>())
            if (auto* found = dynamic_cast<LaunchPlanPage*>(each)) page = found;
        ASSERT_NE(page, nullptr) << round;
        ASSERT_NE(page->screen(), nullptr) << round;
        EXPECT_TRUE(page->screen()->isVisible()) << round;
        const QImage picture = window.grab().toImage();
        const QRect area(fade->mapTo(&window, QPoint(0, 0)), QSize(fade->width(), 200));
        EXPECT_GT(inkedPixels(picture.scaled(window.size()), area), 200) << round;
    }
    // Waits still pending hold the clock; ending them lets the clock and their tasks go.
    shown.reset();
    clock->advance(std::chrono::hours(24));
    testing::settleModel();
}

} // namespace
} // namespace tallisk
