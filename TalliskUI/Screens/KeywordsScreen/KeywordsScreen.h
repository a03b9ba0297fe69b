#pragma once

#include "KeywordsScreen/KeywordRowOrder.h"
#include "KeywordSwitches/KeywordSwitches.h"
#include "Navigation/KeywordFilter.h"
#include "ReadModels/Overview.h"
#include "ReadModels/Today.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QVBoxLayout;

namespace tallisk {

class KeywordControls;
class KeywordNotesModel;
class KeywordTable;
class TagFilterBar;

// The keywords page of one app on one store: every tracked keyword (one row per keyword and
// country) as a sortable, filterable table, or as the keyword-by-country grid. It shows what it is
// given and holds only its own choices (the tag, the search text, the order); the rank filter, the
// country and the layout belong to the window and come back through the setters after each
// action. The notes model, when given, is observed: a change of notes or tags redraws the marks,
// the tag bar and the rows.
class KeywordsScreen final : public QWidget {
public:
    // The keyword-by-country grid of today's read model; none while the window has no grid view,
    // which the page then treats as having no grid (table only, no layout switch).
    using MakeGrid = std::function<QWidget*(
        const TodayModel& today, std::function<void(std::int64_t)> open, QWidget* parent)>;

    struct Actions {
        std::function<void(std::int64_t phraseID)> openKeyword;
        std::function<void()> findKeywords;
        std::function<void()> connect;
        std::function<void(const KeywordFilter&)> setFilter;
        std::function<void(std::optional<std::string>)> setCountry;
        std::function<void(KeywordsLayout)> setLayout;
        MakeGrid makeGrid;
    };

    // `today`: none while today's read model of the app is not loaded (no grid then); `notes`:
    // none without a notes model (no tag filter, no marks). `scrolls`: the page sits in a
    // vertical scroll view; otherwise it takes its natural height (pictures).
    KeywordsScreen(std::shared_ptr<const OverviewModel> overview,
                   std::shared_ptr<const TodayModel> today, KeywordFilter filter,
                   std::optional<std::string> country, KeywordsLayout layout,
                   KeywordNotesModel* notes, Actions actions, bool scrolls = true,
                   QWidget* parent = nullptr);

    void setFilter(KeywordFilter filter);
    void setCountry(std::optional<std::string> country);
    void setLayoutChoice(KeywordsLayout layout);
    void setQuery(std::string query);
    void setTag(std::optional<std::string> tag);
    void chooseSort(KeywordColumn column);

    // The derived values, from the inputs and the choices held now.
    std::vector<std::string> countries() const;
    std::optional<std::string> countryInView() const;
    std::vector<KeywordRow> inCountry() const;
    std::vector<std::string> tagsHere() const;
    std::vector<KeywordRow> shown() const;
    bool showsGrid() const;

    const std::optional<std::string>& tag() const { return m_tag; }
    const KeywordSort& sort() const { return m_sort; }
    // The parts on show; null when absent.
    KeywordControls* controls() const { return m_controls; }
    TagFilterBar* tagBar() const { return m_tagBar; }
    QWidget* popularityHint() const { return m_hint; }
    KeywordTable* table() const { return m_table; }
    QWidget* grid() const { return m_grid; }
    QWidget* emptyState() const { return m_empty; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* page();
    QWidget* header(QWidget* parent);
    QWidget* emptyPanel(QWidget* parent);
    QWidget* findButton(QWidget* parent);
    const KeywordNotes* notes() const;
    void notesChanged();
    void refreshControls();
    void refreshTagBar();
    void refreshList();

    std::shared_ptr<const OverviewModel> m_overview;
    std::shared_ptr<const TodayModel> m_today;
    KeywordFilter m_filter;
    std::optional<std::string> m_country;
    KeywordsLayout m_layout;
    QPointer<KeywordNotesModel> m_notes;
    Actions m_actions;

    std::optional<std::string> m_tag;
    std::string m_query;
    KeywordSort m_sort;
    std::vector<std::string> m_tagsHere;

    QVBoxLayout* m_column = nullptr;
    KeywordControls* m_controls = nullptr;
    QWidget* m_tagSlot = nullptr;
    TagFilterBar* m_tagBar = nullptr;
    QWidget* m_hint = nullptr;
    QWidget* m_listSlot = nullptr;
    KeywordTable* m_table = nullptr;
    QWidget* m_grid = nullptr;
    QWidget* m_empty = nullptr;
};

} // namespace tallisk
