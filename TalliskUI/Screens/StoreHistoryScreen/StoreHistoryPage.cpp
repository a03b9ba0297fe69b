#include "StoreHistoryScreen/StoreHistoryPage.h"

#include "AppModel/AppModel.h"
#include "Pages/PageInputs.h"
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
        if (prop == AppModel::Prop::storeHistoryRead || prop == AppModel::Prop::archiveOutcome)
            rebuild();
    });
}

void StoreHistoryPage::rebuild()
{
    const auto history = m_model.storeHistory();
    const auto outcome = PageInputs::archiveOutcome(m_model);
    if (m_screen != nullptr && history.shared() == m_shown && outcome == m_outcome) return;
    delete m_screen;
    m_screen = nullptr;
    m_shown = history.shared();
    m_outcome = outcome;
    if (!history) return;
    // TODO: hand in the reading under way and the read and stop actions once the window model
    // reads the archive on demand; until then the page shows the pages left without a button.
    ArchiveControls controls;
    if (outcome) controls.outcome = ArchiveControls::Outcome{outcome->message, outcome->succeeded};
    m_screen = new StoreHistoryScreen(*history, true, std::move(controls), this);
    layout()->addWidget(m_screen);
}

} // namespace tallisk
