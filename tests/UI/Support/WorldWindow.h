#pragma once

#include "Pages/PageSwitch.h"
#include "Platform/FilePreferences.h"
#include "Strings/Language.h"
#include "Window/RootView.h"

#include "Model/Support/LoopbackModelWorld.h"
#include "Support/TemporaryFolder.h"
#include "UI/Support/VirtualAnimationClock.h"

#include <QApplication>

#include <memory>
#include <utility>
#include <vector>

namespace tallisk::testing {

// The program's window over a loopback world's model, in English: the page area is the real page
// switch, the animations run on a virtual clock and the preferences live in a folder of their own.
class WorldWindow {
public:
    explicit WorldWindow(std::shared_ptr<PageModelFactory> pageModels = nullptr)
        : world(true, std::move(pageModels))
    {
    }
    WorldWindow(const WorldWindow&) = delete;
    WorldWindow& operator=(const WorldWindow&) = delete;
    ~WorldWindow() { window.reset(); }

    // Shows the window at 1440 by 900 on the products of `apps`, the first of them chosen.
    void showWindow(const std::vector<TrackedApp>& apps)
    {
        AppModel& model = *world.model;
        model.setProducts(groupProducts(apps));
        model.setLastProductID(model.products().front().id);
        RootView::Parts parts;
        parts.page = [](const ScreenContext& context, QWidget* parent) -> QWidget* {
            return new PageSwitch(context, parent);
        };
        parts.clock = world.modelClock;
        window = std::make_unique<RootView>(model, preferences, Environment{}, std::move(parts));
        window->resize(1440, 900);
        window->show();
        QApplication::processEvents();
    }

    const Strings::ScopedLanguage english{UILanguage::en};
    VirtualAnimationClock animations;
    LoopbackModelWorld world;
    TemporaryFolder folder;
    std::shared_ptr<FilePreferences> preferences =
        std::make_shared<FilePreferences>(folder / "preferences.json");
    std::unique_ptr<RootView> window;
};

} // namespace tallisk::testing
