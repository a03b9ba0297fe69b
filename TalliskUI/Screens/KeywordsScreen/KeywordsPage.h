#pragma once

#include "Remembered/RememberedText.h"
#include "Screen/ScreenContext.h"

#include <QWidget>

#include <memory>

namespace tallisk {

class AppModel;
class KeywordsScreen;
struct OverviewModel;
struct TodayModel;

// The keywords page in the window: the keywords view over the window model's overview (and
// today's read model, for the grid) of the app on screen, built anew when either read model
// changes. The rank filter and the country live in the window model, the layout in the
// preferences ("keywords.layout"); a change of any of them from elsewhere reaches the view at once.
class KeywordsPage final : public QWidget {
public:
    // The preference that holds the layout: "list" or "grid".
    static constexpr const char* kLayoutKey = "keywords.layout";

    explicit KeywordsPage(const ScreenContext& context, QWidget* parent = nullptr);
    explicit KeywordsPage(AppModel& model, QWidget* parent = nullptr);

    // The view shown; null while the model holds no overview of the app on screen.
    KeywordsScreen* screen() const { return m_screen; }

private:
    void rebuild();

    AppModel& m_model;
    RememberedText m_layout;
    KeywordsScreen* m_screen = nullptr;
    std::shared_ptr<const OverviewModel> m_overview;
    std::shared_ptr<const TodayModel> m_today;
};

} // namespace tallisk
