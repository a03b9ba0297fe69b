#pragma once

#include "Records/AppearanceChoice.h"
#include "Sidebar/AppCard.h"
#include "Navigation/SidebarLayout.h"
#include "Navigation/SwitcherList.h"
#include "Sidebar/SwitcherPanel.h"

#include <QWidget>

#include <functional>
#include <map>
#include <optional>

class QLabel;
class QScrollArea;
class QVariantAnimation;
class QVBoxLayout;

namespace tallisk {

class AppearanceSwitch;
class SidebarRow;

// The sidebar drawn from plain values: the app card, the page rows in their runs under two group
// headings, and at the bottom the apps and settings rows, "Report a Bug" and the appearance
// switch. The lit row sits on a raised tab that slides to a newly lit row under a spring (or fades
// in, with reduce motion). It holds no model: the sidebar binder fills it and acts through the
// actions.
class SidebarContent final : public QWidget {
public:
    static constexpr int kWidth = 240;
    static constexpr double kTabRadius = 8;

    struct Values {
        SidebarLayout layout;
        std::optional<SidebarLayout::Item> lit;
        int keywordCount = 0;
        int toDoCount = 0;
        std::optional<AppCard::Info> card;
        SwitcherPanel::Content switcher;
        bool opensSwitcher = false;
        bool operator==(const Values&) const = default;
    };

    // The app card's icons come from `icons`; none: placeholders.
    SidebarContent(SidebarActions actions, const IconSource* icons = nullptr,
                   QWidget* parent = nullptr);

    void setValues(Values values);
    const Values& values() const { return m_values; }
    // Shows the stored appearance; choosing another calls `onChoose`.
    void setAppearance(AppearanceChoice choice, std::function<void(AppearanceChoice)> onChoose);

    AppCard& card() const { return *m_card; }
    // The row of an item, null when the runs do not show it.
    SidebarRow* row(SidebarLayout::Item item) const;
    SidebarRow& reportBugRow() const { return *m_reportBug; }
    AppearanceSwitch& appearanceSwitch() const { return *m_appearance; }
    // The group headings and the note as drawn, in order.
    QStringList headings() const;
    QLabel* notOutNote() const { return m_note; }
    // The tab's rectangle now (in this widget's coordinates) and its opacity; empty when no row
    // is lit.
    QRectF tabRect() const;
    double tabOpacity() const;
    // The scrolled list of page rows, between the card and the bottom block.
    QScrollArea& pages() const { return *m_pages; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildRows();
    void rebuildCard();
    void relight(std::optional<SidebarLayout::Item> previous);
    void recount();
    SidebarRow* makeRow(SidebarLayout::Item item, QWidget* parent);
    QRectF restingTab() const;
    // The list's height in a room of `room` points: all of it when every row fits, else down to
    // the last whole row.
    int wholeRowsHeight(int room) const;
    void fitPages();
    void fitColumn();

    SidebarActions m_actions;
    const IconSource* m_icons = nullptr;
    Values m_values;
    QVBoxLayout* m_column;
    QWidget* m_cardHolder;
    AppCard* m_card = nullptr;
    QWidget* m_pagesRoom;
    QScrollArea* m_pages;
    QWidget* m_bottom = nullptr;
    QWidget* m_rows = nullptr;
    QLabel* m_note = nullptr;
    std::map<SidebarLayout::Item, SidebarRow*> m_rowOf;
    SidebarRow* m_reportBug;
    AppearanceSwitch* m_appearance;
    QVariantAnimation* m_tabMove = nullptr;
    QRectF m_tabFrom;
    double m_tabProgress = 1;
    bool m_tabFades = false;
};

} // namespace tallisk
