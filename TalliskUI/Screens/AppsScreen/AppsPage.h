#pragma once

#include "Screen/ScreenContext.h"

#include <QWidget>

namespace tallisk {

class AppModel;
class AppsScreen;

// The apps page in the window: the apps screen over the window model. The screen is built once,
// so what the user types stays while the model changes; its values are set again whenever the
// tracked apps, their facts or the import card's values change, and its actions go to the model.
class AppsPage final : public QWidget {
public:
    // The app icons come from the context's icon source.
    explicit AppsPage(const ScreenContext& context, QWidget* parent = nullptr);
    // Without an icon source: placeholders.
    explicit AppsPage(AppModel& model, QWidget* parent = nullptr);

    AppsScreen& screen() const { return *m_screen; }

private:
    void refresh();

    AppModel& m_model;
    const IconSource* m_icons = nullptr;
    AppsScreen* m_screen;
};

} // namespace tallisk
