#pragma once

#include "NextSteps/NextStep.h"

#include "Screen/ScreenContext.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace tallisk {

class AppModel;
class Preferences;
class OverviewScreen;
struct CategoryChartsCard;
struct OverviewModel;
struct OverviewTrends;
struct TodayModel;

// The day page's overview over the window model: builds the screen from the page's inputs once
// the today and overview reads of the page's app are both in, builds it again when one of the
// reads behind it changes, changes only its next steps when the to-do report moves, and sends the
// screen's actions to the window model.
class OverviewPage final : public QWidget {
public:
    // Its choices are remembered in the context's preferences.
    explicit OverviewPage(const ScreenContext& context, QWidget* parent = nullptr);
    // Without preferences: its choices last as long as the page.
    explicit OverviewPage(AppModel& model, QWidget* parent = nullptr);

    OverviewScreen* screen() const { return m_screen; }

private:
    void rebuild();

    AppModel& m_model;
    Preferences* m_preferences = nullptr;
    const IconSource* m_icons = nullptr;
    OverviewScreen* m_screen = nullptr;
    std::shared_ptr<const TodayModel> m_today;
    std::shared_ptr<const OverviewModel> m_overview;
    std::shared_ptr<const OverviewTrends> m_trends;
    std::shared_ptr<const CategoryChartsCard> m_charts;
    std::vector<NextStep> m_steps;
};

} // namespace tallisk
