/*
 * Keeps one StoreHistoryScreen in step with the app model. Each relevant change runs rebuild,
 * which compares the history, outcome and reading with those of the last build and stops if all
 * are equal. Otherwise it retires the old screen and makes a new one, whose read and stop buttons
 * call back into the model.
 */
#include "StoreHistoryScreen/StoreHistoryPage.h"

#include "AppModel/AppModel.h"
#include "PageInputs/PageInputs.h"
#include "ReadModels/StoreHistory.h"
#include "StoreHistoryScreen/StoreHistoryScreen.h"

#include <QVBoxLayout>

namespace tallisk {

StoreHistoryPage::StoreHistoryPage(AppModel& model, QWidget* parent)
    : QWidget(parent), m_model(model)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    rebuild();
    connect(&model, &AppModel::changed, this, [this](AppModel::Prop prop) {
        if (prop == AppModel::Prop::storeHistoryRead || prop == AppModel::Prop::archiveOutcome ||
            prop == AppModel::Prop::archiveReading)
            rebuild();
    });
}

void StoreHistoryPage::rebuild()
{
    const auto history = m_model.storeHistory();
    const auto outcome = PageInputs::archiveOutcome(m_model);
    // Only the reading of this page's app shows here; another app's is named by a notice.
    auto reading = m_model.archiveReading();
    if (reading && (!history || history->app.id != reading->appID)) reading.reset();
    // The history is compared by pointer, not by content: a new read model with equal values still
    // gives a new screen.
    if (m_screen != nullptr && history.shared() == m_shown && outcome == m_outcome &&
        reading == m_reading)
        return;
    if (m_screen != nullptr) {
        // Later: the press of the screen's own read or stop button may be what rebuilds it.
        layout()->removeWidget(m_screen);
        // deleteLater leaves the widget alive until the event loop runs, so it is hidden at once.
        m_screen->hide();
        m_screen->deleteLater();
    }
    m_screen = nullptr;
    m_shown = history.shared();
    m_outcome = outcome;
    m_reading = reading;
    // The page stays empty here with m_screen null, and that null lets the next call past the
    // early return.
    if (!history) return;
    ArchiveControls controls;
    if (outcome) controls.outcome = ArchiveControls::Outcome{outcome->message, outcome->succeeded};
    if (reading) controls.reading = ArchiveControls::Reading{reading->done, reading->total};
    controls.read = [this] { m_model.readArchiveNow(); };
    controls.stop = [this] { m_model.stopArchive(); };
    m_screen = new StoreHistoryScreen(*history, true, std::move(controls), this);
    layout()->addWidget(m_screen);
}

} // namespace tallisk
