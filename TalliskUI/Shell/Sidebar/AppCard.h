#pragma once

#include "Motion/EasedSwitch.h"
#include "Records/Store.h"
#include "Navigation/SwitcherList.h"
#include "Sidebar/SwitcherPanel.h"
#include "Theme/Palette.h"

#include <QAbstractButton>

#include <optional>
#include <string>

class QFrame;

namespace tallisk {

// The raised card at the top of the sidebar: the icon, name and stage of the product on screen
// ("Add an App" when there is none), which opens the app switcher beside the sidebar. Its outline
// is the rule colour at rest, ink at 28 % while hovered and ink while the switcher is open, easing
// out over 0.12 s. Every switcher action closes the switcher before the sidebar acts.
class AppCard final : public QAbstractButton {
public:
    static constexpr double kCornerRadius = 11;
    static constexpr double kIconSize = 34;

    struct Info {
        std::string name;
        std::string stage; // the stage line under the name
        Store store = Store::appStore;
        std::string storeID;
        bool operator==(const Info&) const = default;
    };

    AppCard(std::optional<Info> info, SwitcherPanel::Content switcher, SidebarActions actions,
            bool startsOpen, const IconSource* icons = nullptr, QWidget* parent = nullptr);
    ~AppCard() override;

    const std::optional<Info>& info() const { return m_info; }
    bool isOpen() const { return m_open; }
    void setOpen(bool open);
    bool hovering() const { return m_hover->isOn(); }
    // The outline's colour now, the eases included.
    QColor outline() const;
    // The switcher while it is open; null otherwise.
    SwitcherPanel* switcher() const { return m_panel; }
    // The window that holds the open switcher; null otherwise.
    QWidget* popover() const;

    // Whether the card keeps room for a stage line of two lines under a name of one (it does
    // unless told otherwise); a sidebar short of room lets it take only what its lines need.
    void setKeepsStageRoom(bool keeps);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SwitcherPanel::Actions closingActions();

    std::optional<Info> m_info;
    SwitcherPanel::Content m_switcher;
    SidebarActions m_actions;
    const IconSource* m_icons = nullptr;
    bool m_startsOpen;
    bool m_open = false;
    EasedSwitch* m_hover;
    EasedSwitch* m_openEase;
    QFrame* m_popover = nullptr;
    SwitcherPanel* m_panel = nullptr;
    QWidget* m_nameLine = nullptr;
    QWidget* m_stageLine = nullptr;
    int m_roomyHeight = 0;
    int m_snugHeight = 0;
};

} // namespace tallisk
