#pragma once

#include "Pages/Proposer/ProposerModel.h"
#include "Proposals/FactsPack.h"
#include "Proposals/Proposal.h"
#include "Proposals/ProposalLanguage.h"
#include "Records/AIQuota.h"
#include "Records/ListingSlot.h"
#include "Records/Store.h"
#include "Records/TrackedApp.h"
#include "Theme/PageColumn.h"
#include "Theme/Palette.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QAbstractButton;
class QLabel;

class QScrollArea;

namespace tallisk {

class LiveColumn;
class ProposalColumn;
class WhyColumn;

// What the proposer page shows of the proposer model, as plain values, with the app the window
// shows (which the model may not have reached yet).
struct ProposerScreenState {
    std::optional<TrackedApp> screenApp;
    std::optional<TrackedApp> app;
    std::vector<ProposalLanguage> languages;
    std::optional<ProposalLanguage> selected;
    std::optional<FactsPack> pack;
    std::optional<Proposal> proposal;
    ProposerModel::Phase phase;
    std::optional<std::string> keepNote;
    std::optional<AIQuota> quota;
    std::optional<std::string> waitNote;
    bool isReadingApp = false;
    bool isStale = false;
    std::set<ListingSlot> frozen;
    ProposerModel::Preparing preparing;

    static ProposerScreenState of(const ProposerModel& model, std::optional<TrackedApp> screenApp);
    // Asking is refused while the model loads or asks.
    bool cannotAsk() const;
    // The model's app, else the window's, else the App Store.
    Store store() const;
};

// The model calls the page makes, one per control.
struct ProposerAsks {
    std::function<void(const ProposalLanguage&)> select;
    std::function<void(bool again)> propose;
    std::function<void(ListingSlot, bool frozen)> freeze;
    std::function<void()> prepare;
};

// The proposer page of a released app: the store and app, the language tabs, and the live
// listing beside the agent's proposal and its reasons, with asking for a proposal and preparing
// it in the store console. It shows the state it is given and keeps none of its own.
class ProposerScreen final : public QWidget {
public:
    static constexpr int kMaxWidth = kPageMaxWidth;

    ProposerScreen(ProposerScreenState state, ProposerAsks asks, bool scrolls,
                   QWidget* parent = nullptr);

    void show(ProposerScreenState state);
    const ProposerScreenState& state() const { return m_state; }

    // The store and app line over the title, as written before it is upper-cased.
    static std::string eyebrow(Store store, const std::optional<std::string>& appName);
    // A tab's label: the countries joined with " + ", then " · " and the locale.
    static std::string tabLabel(const ProposalLanguage& language);

    // Null or empty when not shown.
    QLabel* eyebrowLabel() const { return m_eyebrow; }
    const std::vector<QAbstractButton*>& tabs() const { return m_tabs; }
    QLabel* sharedNote() const { return m_sharedNote; }
    QLabel* alsoShown() const { return m_alsoShown; }
    QWidget* spinner() const { return m_spinner; }
    QLabel* message() const { return m_message; }
    QLabel* failure() const { return m_failure; }
    LiveColumn* liveColumn() const { return m_live; }
    ProposalColumn* proposalColumn() const { return m_proposalColumn; }
    WhyColumn* whyColumn() const { return m_why; }
    QAbstractButton* proposeButton() const { return m_propose; }
    QAbstractButton* proposeAgain() const { return m_again; }
    QAbstractButton* another() const { return m_another; }
    QAbstractButton* prepareButton() const { return m_prepare; }
    QWidget* costLine() const { return m_cost; }
    QWidget* waitLine() const { return m_wait; }
    QWidget* outcome() const { return m_outcome; }
    // The page's scroll view; null when it does not scroll.
    QScrollArea* scrollArea() const { return m_scroll; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    QWidget* header(QWidget* parent);
    QWidget* tabRow(QWidget* parent);
    void content(QWidget* parent);
    QWidget* comparison(QWidget* parent);
    QWidget* askPanel(QWidget* parent);
    QWidget* staleBanner(const Proposal& proposal, QWidget* parent);
    QWidget* footer(const Proposal& proposal, QWidget* parent);
    QLabel* line(const std::string& text, double size, Tone tone, QWidget* parent,
                 QFont::Weight weight = QFont::Normal);
    void reset();
    // Rebuilds in place: a page made shorter for a moment (a spinner while the model reloads)
    // scrolls back to where it stood once it is long enough again.
    void keepPlace();

    ProposerScreenState m_state;
    ProposerAsks m_asks;
    QWidget* m_body = nullptr;
    QScrollArea* m_scroll = nullptr;
    // Where the page stood when it was last rebuilt, until it stands there again.
    std::optional<int> m_place;

    QLabel* m_eyebrow = nullptr;
    std::vector<QAbstractButton*> m_tabs;
    QLabel* m_sharedNote = nullptr;
    QLabel* m_alsoShown = nullptr;
    QWidget* m_spinner = nullptr;
    QLabel* m_message = nullptr;
    QLabel* m_failure = nullptr;
    LiveColumn* m_live = nullptr;
    ProposalColumn* m_proposalColumn = nullptr;
    WhyColumn* m_why = nullptr;
    QAbstractButton* m_propose = nullptr;
    QAbstractButton* m_again = nullptr;
    QAbstractButton* m_another = nullptr;
    QAbstractButton* m_prepare = nullptr;
    QWidget* m_cost = nullptr;
    QWidget* m_wait = nullptr;
    QWidget* m_outcome = nullptr;
};

} // namespace tallisk
