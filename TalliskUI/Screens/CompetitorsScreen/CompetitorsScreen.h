#pragma once

#include "ReadModels/MeasuredCompetitors.h"
#include "ReadModels/RatingHistory.h"
#include "RecentChangesPanel/RecentChangesPanel.h"
#include "Records/FollowState.h"
#include "Remembered/RememberedFlag.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace tallisk {

class IconSource;
class FollowButton;
class Panel;
class Preferences;

// A follow run in progress, as the page shows it.
struct FollowProgress {
    std::int64_t done = 0;
    std::int64_t total = 0;
    bool operator==(const FollowProgress&) const = default;
};

// What the competitors page is given besides the read model and today: where following stands and
// the actions the page offers. Every action defaults to nothing; without `theirKeywords` the rows
// have no keywords button.
struct CompetitorsInputs {
    FollowState followState;
    std::optional<FollowProgress> run;
    std::function<void(const FoundCompetitor&)> follow;
    std::function<void(const std::vector<FoundCompetitor>&, bool top)> followAll;
    std::function<void()> stop;
    std::function<void()> addByLink;
    bool scrolls = true;
    std::function<void(const FoundCompetitor&)> theirKeywords;
    std::map<std::string, RatingTrend> ratings; // by store id
    // Whole histories of one competitor for its sheet; none: the changes the read model holds.
    RecentChangesPanel::HistoryReader readHistory;
    // Where the app icons come from; none: placeholders.
    const IconSource* icons = nullptr;
};

// The competitors page of one tracked app: the apps found in the top 10 of its keywords on its
// store, from the day's measurements, with the buttons that follow one, the top five or every app
// met on several keywords; between the header and the list, the followed apps' listing changes.
// The list shows its first ten rows unless "show all" is on, a choice remembered for every app.
// A view of plain values: each action leaves through its input.
class CompetitorsScreen final : public QWidget {
public:
    static constexpr std::size_t kShownRows = 10;
    static constexpr std::int64_t kTopPicks = MeasuredCompetitors::topCount;
    static constexpr const char* kShowsAllKey = "competitors.showsAll";

    // Without `preferences` the list's choice starts off and lasts as long as the view.
    CompetitorsScreen(MeasuredCompetitors model, Day day, CompetitorsInputs inputs,
                      Preferences* preferences, QWidget* parent = nullptr);

    const MeasuredCompetitors& model() const { return m_model; }
    // Shows a new state of following without building the page again.
    void setFollow(FollowState state, std::optional<FollowProgress> run);

    bool showsAll() const { return m_showsAll.on(); }
    void setShowsAll(bool on);
    // The competitors listed, as shown now.
    std::vector<FoundCompetitor> rows() const;
    // The top picks and the close competitors not followed yet, in order.
    std::vector<FoundCompetitor> topToFollow() const;
    std::vector<FoundCompetitor> allToFollow() const;
    bool following(const FoundCompetitor& competitor) const;

    RecentChangesPanel* changesPanel() const { return m_changes; }
    // None when the page does not scroll.
    QScrollArea* scrollArea() const { return m_scroll; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* page();
    QWidget* header(QWidget* parent);
    QWidget* actions(QWidget* parent);
    void buildList();
    QWidget* row(const FoundCompetitor& competitor, QWidget* parent);
    void refreshFollowButtons();

    MeasuredCompetitors m_model;
    Day m_day;
    CompetitorsInputs m_inputs;
    RememberedFlag m_showsAll;
    Preferences* m_preferences;
    std::vector<FoundCompetitor> m_ranked;
    QScrollArea* m_scroll = nullptr;
    RecentChangesPanel* m_changes = nullptr;
    QWidget* m_actionsSlot = nullptr;
    QWidget* m_actions = nullptr;
    Panel* m_list = nullptr;
    QWidget* m_listBody = nullptr;                        // what the list panel shows now
    std::map<std::string, FollowButton*> m_followButtons; // by store id
};

} // namespace tallisk
