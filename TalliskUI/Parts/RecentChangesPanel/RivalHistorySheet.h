#pragma once

#include "Records/ListingReading.h"
#include "Records/RivalChange.h"
#include "Records/TrackedApp.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;

namespace tallisk {

class IconSource;

// Everything one followed competitor changed in its listing, one block per day, newest first,
// under a line that says since when and where its listing is read. `changes` is the app's
// timeline, in the order of RivalChanges::timeline. With `scrolls` the timeline scrolls inside the
// sheet; otherwise it is laid out at full length from the top (pictures). 620 × 560 points.
class RivalHistorySheet final : public QWidget {
public:
    static constexpr int kWidth = 620;
    static constexpr int kHeight = 560;

    RivalHistorySheet(TrackedApp app, std::vector<RivalChange> changes,
                      std::optional<ListingReading> reading, std::function<void()> close,
                      bool scrolls, const IconSource* icons = nullptr, QWidget* parent = nullptr);

    const TrackedApp& app() const { return m_app; }
    // The days of the changes, newest first, each once.
    static std::vector<Day> days(const std::vector<RivalChange>& changes);
    QAbstractButton& doneButton() const { return *m_done; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* timeline(QWidget* parent);

    TrackedApp m_app;
    std::vector<RivalChange> m_changes;
    std::optional<ListingReading> m_reading;
    const IconSource* m_icons = nullptr;
    QAbstractButton* m_done = nullptr;
};

// The history sheet as the window shows it: window-modal over the page, closed by Done, Return or
// Escape. Closing it by any means runs `closed` once.
class RivalHistoryDialog final : public QDialog {
public:
    RivalHistoryDialog(TrackedApp app, std::vector<RivalChange> changes,
                       std::optional<ListingReading> reading, std::function<void()> closed,
                       const IconSource* icons, QWidget* parent);

    RivalHistorySheet& sheet() const { return *m_sheet; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    RivalHistorySheet* m_sheet;
    std::function<void()> m_closed;
};

} // namespace tallisk
