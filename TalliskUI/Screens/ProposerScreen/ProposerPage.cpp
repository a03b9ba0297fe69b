/*
 * Connects the window's proposer model to one of two views, the draft listing page or the proposer
 * screen, and puts the prepare sheet over either. The user's actions go to the model as asks; the
 * model answers with its changed signal, from which the page takes a fresh snapshot for the
 * screen. Those refreshes are queued and merged, whereas the sheet is opened or closed at once
 * when the preparing state changes. The model is held by reference and must outlive the page.
 */
#include "ProposerScreen/ProposerPage.h"

#include "AppModel/AppModel.h"
#include "ProposerScreen/DraftListingPage.h"
#include "Layouts/BareLayout.h"
#include "Pages/Proposer/ProposerModel.h"
#include "ProposerScreen/ProposerScreen.h"

namespace tallisk {

namespace {

bool confirming(const ProposerModel::Preparing& preparing)
{
    using Kind = ProposerModel::Preparing::Kind;
    return preparing.kind == Kind::confirming || preparing.kind == Kind::confirmingPlay;
}

} // namespace

// Creates exactly one of m_draft and m_screen and leaves the other null, which schedule() relies
// on. The app is fixed here too, so another app on screen needs a new page.
ProposerPage::ProposerPage(ProposerModel& model, std::optional<TrackedApp> app, bool notOut,
                           DraftListingActions draft, bool scrolls, QWidget* parent)
    : QWidget(parent), m_model(model), m_app(std::move(app))
{
    auto* column = BareLayout::column(this, 0);
    if (notOut) {
        m_draft = new DraftListingPage(model, std::move(draft), scrolls, this);
        column->addWidget(m_draft);
    } else {
        ProposerAsks asks;
        // The model's tasks are its own: the page neither keeps nor cancels them.
        asks.select = [this](const ProposalLanguage& language) {
            static_cast<void>(m_model.select(language));
        };
        asks.propose = [this](bool again) { static_cast<void>(m_model.propose(again)); };
        asks.freeze = [this](ListingSlot slot, bool frozen) { m_model.setFrozen(slot, frozen); };
        asks.prepare = [this] { static_cast<void>(m_model.askPrepare()); };
        m_screen = new ProposerScreen(ProposerScreenState::of(model, m_app), std::move(asks),
                                      scrolls, this);
        column->addWidget(m_screen);
    }
    connect(&model, &ProposerModel::changed, this, [this](ProposerModel::Field field) {
        if (field == ProposerModel::Field::preparing) presentSheet();
        schedule();
    });
    // The model may already hold a plan when the page is built, and no signal would announce it
    // again.
    presentSheet();
}

// Merges a burst of changes into one refresh: if three fields change in one turn, the first queues
// the call and the other two find m_pending set. The draft page has no m_screen and is not
// refreshed from here.
void ProposerPage::schedule()
{
    if (m_pending || !m_screen) return;
    m_pending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before show(), so a change raised during the refresh queues another one
            // instead of being lost.
            m_pending = false;
            m_screen->show(ProposerScreenState::of(m_model, m_app));
        },
        Qt::QueuedConnection);
}

// Brings the sheet in line with the model and can be called at any time: it closes the sheet when
// no plan waits, opens one when a plan does, and leaves an open sheet as it is.
void ProposerPage::presentSheet()
{
    const auto& preparing = m_model.preparing();
    if (!confirming(preparing)) {
        // The model left the plan (written, cancelled, another app): the sheet goes without
        // cancelling anything.
        if (m_sheet) {
            // accept() rather than reject(), because reject() would run the cancel callback.
            m_sheet->accept();
            m_sheet->deleteLater();
        }
        return;
    }
    if (m_sheet) return;
    const std::string name = m_model.app() ? m_model.app()->displayName() : std::string();
    // Each kind reads its own plan, plan for confirming and playPlan for confirmingPlay; the other
    // one is not touched.
    auto content = preparing.kind == ProposerModel::Preparing::Kind::confirming
                       ? PrepareSheet::Content::appStore(
                             preparing.plan->versionString, preparing.plan->versionState,
                             preparing.plan->locale, preparing.plan->changes, name)
                       : PrepareSheet::Content::googlePlay(preparing.playPlan->language,
                                                           preparing.playPlan->changes, name);
    m_sheet = new PrepareSheet(
        std::move(content), [this] { static_cast<void>(m_model.confirmPrepare()); },
        [this] {
            // Closed by other means than Prepare while the plan still waits: drop it.
            if (confirming(m_model.preparing())) m_model.cancelPrepare();
        },
        this);
    connect(m_sheet, &QDialog::finished, m_sheet, &QObject::deleteLater);
    // open() returns at once, unlike exec(), so neither the constructor nor the model's signal
    // waits for the answer.
    m_sheet->open();
}

ProposerPage* ProposerPage::inWindow(AppModel& model, bool notOut, const IconSource* icons,
                                     QWidget* parent)
{
    ProposerModel& proposer = model.proposer();
    const auto app = model.appOnScreen();
    DraftListingActions draft = DraftListingPage::windowActions(model);
    draft.icons = icons;
    auto* page = new ProposerPage(proposer, app, notOut, std::move(draft), true, parent);
    // Called after the page has connected to the model, so changes made from here on reach it.
    static_cast<void>(proposer.show(app, notOut));
    return page;
}

} // namespace tallisk
