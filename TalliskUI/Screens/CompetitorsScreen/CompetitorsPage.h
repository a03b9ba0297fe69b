#pragma once

#include "ReadModels/RatingHistory.h"
#include "RecentChangesPanel/RecentChangesPanel.h"

#include "Screen/ScreenContext.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <map>
#include <memory>
#include <string>

namespace tallisk {

class AppModel;
class Preferences;
class CompetitorsScreen;
struct MeasuredCompetitors;

// The competitors page in the window: the view over the window model's competitors of the app on
// screen and the reviews model's rating trends, built anew when either changes and told in place
// when following moves on. Its
// actions go to the window model: following, stopping a run, the apps page, a competitor's whole
// history. The page area shows it only once the read model belongs to the page's app.
class CompetitorsPage final : public QWidget {
public:
    // Its choices are remembered in the context's preferences.
    explicit CompetitorsPage(const ScreenContext& context, QWidget* parent = nullptr);
    // Without preferences: its choices last as long as the page.
    explicit CompetitorsPage(AppModel& model, QWidget* parent = nullptr);

    // The view shown; null while the model holds no competitors of the app on screen.
    CompetitorsScreen* screen() const { return m_screen; }

private:
    void rebuild();
    void refreshFollow();
    QCoro::Task<> readHistory(TrackedApp app, RecentChangesPanel::HistoryDone done);

    AppModel& m_model;
    Preferences* m_preferences = nullptr;
    const IconSource* m_icons = nullptr;
    CompetitorsScreen* m_screen = nullptr;
    // The read model the screen shows: a screen is kept while the model holds that same one.
    std::shared_ptr<const MeasuredCompetitors> m_shown;
    // The competitors' rating trends it shows, by store id.
    std::map<std::string, RatingTrend> m_ratings;
};

} // namespace tallisk
