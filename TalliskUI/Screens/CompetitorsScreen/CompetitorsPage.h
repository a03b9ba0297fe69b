#pragma once

#include "RecentChangesPanel/RecentChangesPanel.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>

namespace tallisk {

class AppModel;
class CompetitorsScreen;
struct MeasuredCompetitors;

// The competitors page in the window: the view over the window model's competitors of the app on
// screen, built anew when that read model changes and told in place when following moves on. Its
// actions go to the window model: following, stopping a run, the apps page, a competitor's whole
// history. The page area shows it only once the read model belongs to the page's app.
class CompetitorsPage final : public QWidget {
public:
    explicit CompetitorsPage(AppModel& model, QWidget* parent = nullptr);

    // The view shown; null while the model holds no competitors of the app on screen.
    CompetitorsScreen* screen() const { return m_screen; }

private:
    void rebuild();
    void refreshFollow();
    QCoro::Task<> readHistory(TrackedApp app, RecentChangesPanel::HistoryDone done);

    AppModel& m_model;
    CompetitorsScreen* m_screen = nullptr;
    // The read model the screen shows: a screen is kept while the model holds that same one.
    std::shared_ptr<const MeasuredCompetitors> m_shown;
};

} // namespace tallisk
