#pragma once

#include "AppModel/AppModelState.h"
#include "Pages/Proposer/ProposerModel.h"
#include "Proposals/FactsPack.h"
#include "Proposals/Proposal.h"
#include "Proposals/ProposalLanguage.h"
#include "Records/AIQuota.h"
#include "Records/AppBrief.h"
#include "Records/TrackedApp.h"
#include "Theme/PageColumn.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QAbstractButton;
class QLabel;
class QPlainTextEdit;
class QVBoxLayout;

namespace tallisk {

class IconSource;
class OutlineButton;
class Panel;
class SearchResultRow;
class ToneLabel;
class DraftFieldBox;

// What the write-your-listing page hands to the window: saving the brief of the app on screen,
// and copying or saving the proposal shown.
struct DraftListingActions {
    std::function<QCoro::Task<ActionOutcome>(std::string text)> saveBrief;
    std::function<void()> copyAll;
    // `export` is a C++ keyword.
    std::function<void()> exportTable;
    // Where the preview's app icon comes from; none: a placeholder.
    const IconSource* icons = nullptr;

    // Saving succeeds at once without storing anything; copy and export do nothing.
    static DraftListingActions none();
};

// What the page shows of the proposer model, as plain values.
struct DraftListingState {
    std::optional<TrackedApp> app;
    std::vector<ProposalLanguage> languages;
    std::optional<ProposalLanguage> selected;
    std::set<std::string> written;
    std::optional<AppBrief> brief;
    ProposerModel::Phase phase;
    std::optional<std::string> waitNote;
    std::optional<AIQuota> quota;
    std::optional<FactsPack> pack;
    std::optional<Proposal> proposal;
    bool isStale = false;

    static DraftListingState of(const ProposerModel& model);
    // Asking is refused while the model loads or asks, and without a saved brief.
    bool cannotAsk() const;
    // The saved brief's text; empty without one.
    std::string savedBrief() const;
    // The first keyword the listing aims at, which the search preview is searched with.
    std::string query() const;
};

// The model calls the page makes: choosing a language tab and asking for a proposal (`again`
// true replaces the one shown).
struct DraftListingAsks {
    std::function<void(const ProposalLanguage&)> select;
    std::function<void(bool again)> propose;
};

// The write-your-listing page of an app not out yet: what the app does (the brief, edited and
// saved here), the language tabs, the keywords the listing aims at, the proposal with its
// characters counted and its store checks, how it shows in search, and copy, export and ask
// again. It shows the state it is given; the brief being edited, a save under way and the
// description toggle are its own and survive a new state.
class DraftListingScreen final : public QWidget {
public:
    static constexpr int kMaxWidth = kPageMaxWidth;
    static constexpr double kTwoColumnsBelow = 980;
    static constexpr int kTargets = 8;

    DraftListingScreen(DraftListingState state, DraftListingAsks asks, DraftListingActions actions,
                       bool scrolls, QWidget* parent = nullptr);

    // Shows a new state. A change of the saved brief or of the app replaces the text being
    // edited.
    void show(DraftListingState state);
    const DraftListingState& state() const { return m_state; }

    // The tabs and the brief column.
    const std::vector<QAbstractButton*>& tabs() const { return m_tabs; }
    QPlainTextEdit& editor() const { return *m_editor; }
    ToneLabel& counter() const { return *m_counter; }
    // Null while the text being edited is the saved one.
    OutlineButton* saveButton() const { return m_save; }
    // Null while no save failed.
    QWidget* outcomeLine() const { return m_outcomeLine; }
    bool briefSaving() const { return m_briefSaving; }
    const std::vector<QWidget*>& targetRows() const { return m_targetRows; }
    // The ask control's parts; null when it is not shown.
    QAbstractButton* writeIt() const { return m_writeIt; }
    QLabel* needsBrief() const { return m_needsBrief; }
    QWidget* askSpinner() const { return m_askSpinner; }

    // The proposal column's parts; null or empty when not shown.
    const std::vector<DraftFieldBox*>& fieldBoxes() const { return m_fieldBoxes; }
    QWidget* staleMark() const { return m_stale; }
    const std::vector<QWidget*>& checkRows() const { return m_checkRows; }
    QWidget* columnSpinner() const { return m_columnSpinner; }
    QLabel* failure() const { return m_failure; }
    bool showsWholeDescription() const { return m_showsWholeDescription; }

    // The preview and actions panels.
    SearchResultRow* preview() const { return m_preview; }
    QWidget* previewNote() const { return m_previewNote; }
    QAbstractButton* copyAll() const { return m_copyAll; }
    QAbstractButton* exportButton() const { return m_export; }
    QAbstractButton* writeAgain() const { return m_writeAgain; }
    QAbstractButton* prepare() const { return m_prepare; }
    QWidget* writingLine() const { return m_writingLine; }
    QWidget* footnote() const { return m_footnote; }

    // The three columns' panels: brief, proposal, and the preview with the actions.
    Panel& briefPanel() const { return *m_briefPanel; }
    Panel& proposalPanel() const { return *m_proposalPanel; }
    QWidget& sideColumn() const { return *m_side; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* page();
    QWidget* briefColumn(QWidget* parent);
    void showHeader();
    void showTabs();
    void showSaveRow();
    void showTargets();
    void showProposal();
    void showPreview();
    void showActions();
    QWidget* ask(QWidget* parent);
    void resetBrief();
    void saveBrief();
    QCoro::Task<> runSave(std::string text);
    void flipDescription();

    DraftListingState m_state;
    DraftListingAsks m_asks;
    DraftListingActions m_actions;
    bool m_briefSaving = false;
    std::optional<ActionOutcome> m_briefOutcome;
    bool m_showsWholeDescription = false;

    QWidget* m_header = nullptr;
    QWidget* m_tabRow = nullptr;
    std::vector<QAbstractButton*> m_tabs;
    QPlainTextEdit* m_editor = nullptr;
    ToneLabel* m_counter = nullptr;
    QWidget* m_saveRow = nullptr;
    OutlineButton* m_save = nullptr;
    QWidget* m_outcomeLine = nullptr;
    QWidget* m_targets = nullptr;
    std::vector<QWidget*> m_targetRows;
    QAbstractButton* m_writeIt = nullptr;
    QLabel* m_needsBrief = nullptr;
    QWidget* m_askSpinner = nullptr;

    Panel* m_briefPanel = nullptr;
    Panel* m_proposalPanel = nullptr;
    QWidget* m_side = nullptr;
    QWidget* m_proposalBody = nullptr;
    std::vector<DraftFieldBox*> m_fieldBoxes;
    QWidget* m_stale = nullptr;
    std::vector<QWidget*> m_checkRows;
    QWidget* m_columnSpinner = nullptr;
    QLabel* m_failure = nullptr;

    QWidget* m_previewBody = nullptr;
    SearchResultRow* m_preview = nullptr;
    QWidget* m_previewNote = nullptr;
    QWidget* m_actionsBody = nullptr;
    QAbstractButton* m_copyAll = nullptr;
    QAbstractButton* m_export = nullptr;
    QAbstractButton* m_writeAgain = nullptr;
    QAbstractButton* m_prepare = nullptr;
    QWidget* m_writingLine = nullptr;
    QWidget* m_footnote = nullptr;
};

} // namespace tallisk
