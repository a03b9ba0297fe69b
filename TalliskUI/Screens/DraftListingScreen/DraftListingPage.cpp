#include "DraftListingScreen/DraftListingPage.h"

#include "Layouts/BareLayout.h"
#include "PageModels/ProposerModel.h"

namespace tallisk {

DraftListingPage::DraftListingPage(ProposerModel& model, DraftListingActions actions, bool scrolls,
                                   QWidget* parent)
    : QWidget(parent), m_model(model)
{
    DraftListingAsks asks;
    // The model's tasks are its own: the page neither keeps nor cancels them.
    asks.select = [this](const ProposalLanguage& language) {
        static_cast<void>(m_model.select(language));
    };
    asks.propose = [this](bool again) { static_cast<void>(m_model.propose(again)); };
    m_screen = new DraftListingScreen(DraftListingState::of(model), std::move(asks),
                                      std::move(actions), scrolls, this);
    BareLayout::column(this, 0)->addWidget(m_screen);
    connect(&model, &ProposerModel::changed, this, [this] { schedule(); });
}

void DraftListingPage::schedule()
{
    if (m_pending) return;
    m_pending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_pending = false;
            m_screen->show(DraftListingState::of(m_model));
        },
        Qt::QueuedConnection);
}

} // namespace tallisk
