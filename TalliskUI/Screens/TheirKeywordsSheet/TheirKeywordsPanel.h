#pragma once

#include "Competitors/TheirKeywords.h"

#include <QWidget>

#include <functional>
#include <vector>

class QComboBox;
class QScrollArea;
class QVBoxLayout;

namespace tallisk {

class IconSource;
class AppModel;
class PanelTitle;
class TheirKeywordsModel;

// The content of the sheet of one competitor's keywords: a fixed header (the competitor, the
// lead, the country, the action that finds, continues or follows a search, how the last search
// ended and the last track's outcome) over the scrolling list of the searches found. It shows
// what the model holds and follows its changes; each control calls the model. Without an owner
// the track buttons do nothing (pictures and view tests).
class TheirKeywordsPanel final : public QWidget {
public:
    static constexpr std::size_t kShownRows = 10;

    // The header's icon comes from `icons`; none: a placeholder.
    TheirKeywordsPanel(TheirKeywordsModel& model, AppModel* owner, std::function<void()> close,
                       const IconSource* icons = nullptr, QWidget* parent = nullptr);

    TheirKeywordsModel& model() const { return m_model; }
    bool showsAll() const { return m_showsAll; }
    void setShowsAll(bool on);
    QComboBox& countryPicker() const { return *m_picker; }
    // The text of the button or mark that stands for the action now.
    QString actionText() const;
    // The list's title (none while nothing is stored) and its lines, in the result's order.
    PanelTitle* listTitle() const { return m_listTitle; }
    const std::vector<QWidget*>& lines() const { return m_lines; }

private:
    QWidget* header();
    void refreshActions();
    void refreshList();
    QWidget* action(QWidget* parent);
    QWidget* list(QWidget* parent);
    QWidget* columns(QWidget* parent);
    QWidget* line(const TheirKeywords::Row& row, bool first, QWidget* parent);
    QWidget* trackCell(const TheirKeywords::Row& row, QWidget* parent);

    TheirKeywordsModel& m_model;
    AppModel* m_owner;
    std::function<void()> m_close;
    const IconSource* m_icons = nullptr;
    bool m_showsAll = false;
    QComboBox* m_picker = nullptr;
    QWidget* m_actionSlot = nullptr;
    QWidget* m_actions = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_listBody = nullptr;
    PanelTitle* m_listTitle = nullptr;
    std::vector<QWidget*> m_lines;
};

} // namespace tallisk
