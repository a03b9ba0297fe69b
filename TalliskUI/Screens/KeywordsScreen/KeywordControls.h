#pragma once

#include "KeywordSwitches/KeywordSwitches.h"
#include "Navigation/KeywordFilter.h"
#include "ReadModels/Overview.h"
#include "Records/Store.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QLineEdit;
class QScrollArea;

namespace tallisk {

class ToneLabel;

namespace KeywordControlValues {

// How many rows each of the four fixed tabs would list: the rows in view (country and tag
// applied), whatever the search text and the filter chosen.
FilterTabs::Counts counts(const std::vector<KeywordRow>& inCountry);
// The fifth tab, for a rank band chosen on another page: its filter and its label with the count
// of rows in view in that band. None unless the filter is a band.
std::optional<std::pair<KeywordFilter, QString>>
segmentTab(const KeywordFilter& filter, const std::vector<KeywordRow>& inCountry, Store store);

} // namespace KeywordControlValues

// The control bar of the keywords page: the filter tabs with their counts, the country menu
// (with two countries or more), the search field and, when the grid can show, the switch between
// list and grid. It shows the first of three arrangements that fits its width: all on one row;
// tabs and menu over search and switch; tabs alone (scrolling sideways) over the rest.
class KeywordControls final : public QWidget {
public:
    struct Actions {
        std::function<void(const KeywordFilter&)> filter;
        std::function<void(std::optional<std::string>)> country;
        std::function<void(const QString&)> query;
        std::function<void(KeywordsLayout)> layout;
    };

    // `countries`: the codes in menu order; `layout`: none hides the switch.
    KeywordControls(std::vector<std::string> countries, std::optional<KeywordsLayout> layout,
                    Actions actions, QWidget* parent = nullptr);

    // The tabs again, with the filter chosen, the counts and the band tab.
    void setTabs(const KeywordFilter& filter, const FilterTabs::Counts& counts,
                 std::optional<std::pair<KeywordFilter, QString>> segment);
    // The country in view (none: all of them), as the menu's label reads it.
    void setCountry(const std::optional<std::string>& country);
    void setLayoutChoice(KeywordsLayout layout);

    FilterTabs& tabs() const { return *m_tabs; }
    // None with fewer than two countries.
    QWidget* countryMenu() const { return m_menu; }
    QString countryLabel() const;
    QLineEdit& search() const { return *m_search; }
    LayoutSwitch* layoutSwitch() const { return m_switch; }
    // Which arrangement shows: 1, 2 or 3.
    int arrangement() const { return m_arrangement; }
    // The menu's entries: "All Countries" and one per country, in order.
    QStringList menuEntries() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int arrangementFor(int width) const;
    void place();

    Actions m_actions;
    std::vector<std::string> m_countries;
    QScrollArea* m_tabsBox = nullptr;
    FilterTabs* m_tabs = nullptr;
    QWidget* m_menu = nullptr;
    ToneLabel* m_menuText = nullptr;
    QWidget* m_searchBox = nullptr;
    QLineEdit* m_search = nullptr;
    LayoutSwitch* m_switch = nullptr;
    int m_arrangement = 1;
};

} // namespace tallisk
