#include "Window/RootView.h"

#include "Pages/Onboarding/OnboardingModel.h"
#include "Platform/FilePreferences.h"

#include "Model/Support/ModelDataFolder.h"
#include "Model/Support/VirtualModelClock.h"
#include "Support/TemporaryFolder.h"

#include <QApplication>
#include <QLabel>
#include <QSplitter>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

namespace tallisk {
namespace {

// On an empty data folder the first-run window stands in for the main window, toolbar and all,
// and the main window comes back once the user puts the setting up off.
TEST(RootViewOnboarding, standsInForTheWindowUntilPutOff)
{
    auto data = std::make_shared<testing::ModelDataFolder>();
    auto clock = std::make_shared<testing::VirtualModelClock>();
    AppModel::Services services;
    services.runtime = data;
    services.clock = clock;
    AppModel model(std::move(services));
    testing::TemporaryFolder folder;
    const auto preferences = std::make_shared<FilePreferences>(folder / "preferences.json");
    RootView::Parts parts;
    parts.page = [](QWidget* parent) { return new QWidget(parent); };
    parts.clock = clock;
    int made = 0;
    parts.onboarding = [&made](QWidget* parent) -> QWidget* {
        ++made;
        return new QLabel(QStringLiteral("first run"), parent);
    };
    auto owned = std::make_unique<RootView>(model, preferences, Environment{}, std::move(parts));
    RootView& window = *owned;
    window.resize(window.minimumSizeHint());
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.onboarding(), nullptr);

    QCoro::waitFor(model.onboarding().noteData());
    ASSERT_TRUE(model.onboarding().isShown());
    ASSERT_NE(window.onboarding(), nullptr);
    EXPECT_TRUE(window.onboarding()->isVisible());
    EXPECT_FALSE(window.split().isVisible());
    EXPECT_FALSE(window.findChild<QToolBar*>()->isVisible());

    model.onboarding().setUpLater();
    QApplication::processEvents();
    EXPECT_EQ(window.onboarding(), nullptr);
    EXPECT_TRUE(window.split().isVisible());
    EXPECT_TRUE(window.findChild<QToolBar*>()->isVisible());
    EXPECT_EQ(made, 1);
    // The window's refresh loop waits on the clock: it ends once the window has gone.
    owned.reset();
    clock->advance(std::chrono::hours(24));
    testing::settleModel();
}

} // namespace
} // namespace tallisk
