/*
 * Connects the proposer model to the listing screen in both directions. Each change of the model
 * leads through schedule() to a fresh state for the screen, while the screen's asks go straight to
 * the model and its other actions to the callbacks given at construction.
 */
#include "ProposerScreen/DraftListingPage.h"

#include "AppModel/AppModel.h"
#include "Layouts/BareLayout.h"
#include "Pages/Proposer/ProposerModel.h"
#include "Strings/Notice.h"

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
    // Queued, so five changes in one turn give one refresh with the final values. The flag is
    // cleared before the state is read, so a change raised during the refresh can queue another.
    // With the page as context, a call still waiting is dropped when the page is destroyed.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_pending = false;
            m_screen->show(DraftListingState::of(m_model));
        },
        Qt::QueuedConnection);
}

DraftListingActions DraftListingPage::windowActions(AppModel& model)
{
    DraftListingActions actions;
    actions.saveBrief = [&model](std::string text) -> QCoro::Task<ActionOutcome> {
        // The app is looked up when the save is pressed, not when the page was built.
        const auto app = model.appOnScreen();
        if (!app) co_return ActionOutcome{std::string(Strings::Notice::noDatabase()), false};
        co_return co_await model.saveBrief(std::move(text), *app);
    };
    actions.copyAll = [&model] { model.copyListing(); };
    actions.exportTable = [&model] {
        const auto table = model.proposer().table();
        if (!table) return;
        static_cast<void>(model.save(*table));
    };
    return actions;
}

DraftListingPage* DraftListingPage::inWindow(AppModel& model, QWidget* parent)
{
    ProposerModel& proposer = model.proposer();
    auto* page = new DraftListingPage(proposer, windowActions(model), true, parent);
    // Called after the page has connected to the model, so the changes this sets off reach the
    // screen.
    static_cast<void>(proposer.show(model.appOnScreen(), true));
    return page;
}

} // namespace tallisk
