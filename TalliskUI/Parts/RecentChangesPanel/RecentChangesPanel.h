#pragma once

#include "Controls/ButtonBase.h"
#include "Measurement/RivalChanges.h"
#include "Remembered/RememberedFlag.h"
#include "RecentChangesPanel/RivalHistorySheet.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace tallisk {

class IconSource;
class PhIcon;
class Preferences;

// One followed competitor among the histories of the recent-changes panel: its icon, name and
// number of changes in 30 days, and a caret; washed and outlined in ink while hovered. A click
// opens its history.
class HistoryChip final : public ButtonBase {
public:
    HistoryChip(const TrackedApp& app, std::int64_t count, const IconSource* icons = nullptr,
                QWidget* parent = nullptr);

    const TrackedApp& app() const { return m_app; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TrackedApp m_app;
    PhIcon* m_caret;
};

// What the followed competitors of one store changed in their listings in the last 30 days, one
// row per change (the first six unless "show all" is on), then a chip per followed app (the first
// six unless its own "show all" is on) that opens the app's whole history in a sheet. Both
// choices are remembered under their keys. It is the content of a panel, which its host lays
// around it; it shows what it is given and is rebuilt for new changes.
class RecentChangesPanel final : public QWidget {
public:
    static constexpr std::size_t kShownRows = 6;
    static constexpr std::size_t kShownApps = 6;
    static constexpr int kChipsPerLine = 3;
    static constexpr const char* kShowsAllKey = "competitors.changes.showsAll";
    static constexpr const char* kHistoriesShowAllKey = "competitors.histories.showsAll";

    // Reads the whole history of one competitor and hands it to `done` on the main thread, or
    // none when the read failed: the sheet then shows the changes the panel holds.
    using HistoryDone = std::function<void(std::optional<std::vector<RivalChange>>)>;
    using HistoryReader = std::function<void(const TrackedApp& app, HistoryDone done)>;

    // Without `preferences` both choices start off and last as long as the panel. Without
    // `readHistory` a history shows the changes of `changes` alone.
    RecentChangesPanel(RivalChanges changes, Preferences* preferences,
                       HistoryReader readHistory = {}, const IconSource* icons = nullptr,
                       QWidget* parent = nullptr);
    ~RecentChangesPanel() override;

    const RivalChanges& changes() const { return m_changes; }
    // The changes listed and the apps with a chip, as shown now.
    std::vector<RivalChange> rows() const;
    std::vector<TrackedApp> apps() const;
    bool showsAll() const { return m_showsAll.on(); }
    bool historiesShowAll() const { return m_historiesShowAll.on(); }
    void setShowsAll(bool on);
    void setHistoriesShowAll(bool on);

    // Opens the history of one followed app, as a click on its row or chip does.
    void open(const TrackedApp& app);
    // The app whose history is open; none while no sheet is.
    std::optional<TrackedApp> opened() const;
    RivalHistoryDialog* sheet() const { return m_sheet; }

private:
    void build();
    void rebuildSoon();
    QWidget* histories(QWidget* parent);
    void present(const TrackedApp& app, std::vector<RivalChange> timeline);

    RivalChanges m_changes;
    RememberedFlag m_showsAll;
    RememberedFlag m_historiesShowAll;
    HistoryReader m_readHistory;
    const IconSource* m_icons = nullptr;
    QWidget* m_body = nullptr;
    QPointer<RivalHistoryDialog> m_sheet;
    std::optional<TrackedApp> m_opening;
};

} // namespace tallisk
