#pragma once

#include "Screen/ScreenContext.h"

#include <QWidget>

#include <memory>

namespace tallisk {

class AppModel;
class Preferences;
class NameWatchScreen;
struct NameWatchDetail;

// The name-watch page in the window: the page view over the window model's detail of the app on
// the page, built anew when that detail changes and told in place when following moves on. Its
// actions go to the window model: back, follow, dismiss and the settings page. The page area shows
// it only once the detail is the page's pair of apps.
class NameWatchDetailPage final : public QWidget {
public:
    // Its choices are remembered in the context's preferences.
    explicit NameWatchDetailPage(const ScreenContext& context, QWidget* parent = nullptr);
    // Without preferences: its choices last as long as the page.
    explicit NameWatchDetailPage(AppModel& model, QWidget* parent = nullptr);

    // The view shown; null while the model holds no detail for the page.
    NameWatchScreen* screen() const { return m_screen; }

private:
    void rebuild();
    void refreshFollow();

    AppModel& m_model;
    Preferences* m_preferences = nullptr;
    const IconSource* m_icons = nullptr;
    NameWatchScreen* m_screen = nullptr;
    // The detail the screen shows: a screen is kept while the model holds that same one.
    std::shared_ptr<const NameWatchDetail> m_shown;
};

} // namespace tallisk
