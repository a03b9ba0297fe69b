#pragma once

#include "Screen/ScreenContext.h"

#include <QWidget>

#include <memory>

namespace tallisk {

class AppModel;
class LaunchPlanScreen;
struct LaunchPlanModel;

// The launch plan page in the window: the screen over the window model's launch plan of the app
// on screen, built anew when that read model changes. Its steps open the keyword ideas and the
// listing pages; its editors save the brief and link the app through the model.
class LaunchPlanPage final : public QWidget {
public:
    // The app icons come from the context's icon source.
    explicit LaunchPlanPage(const ScreenContext& context, QWidget* parent = nullptr);
    // Without an icon source: placeholders.
    explicit LaunchPlanPage(AppModel& model, QWidget* parent = nullptr);

    // Null while the model holds no launch plan of the app on screen.
    LaunchPlanScreen* screen() const { return m_screen; }

private:
    void rebuild();

    AppModel& m_model;
    const IconSource* m_icons = nullptr;
    LaunchPlanScreen* m_screen = nullptr;
    std::shared_ptr<const LaunchPlanModel> m_shown;
};

} // namespace tallisk
