#pragma once

#include "Motion/EasedSwitch.h"

#include <QAbstractButton>

namespace tallisk {

class PhIcon;

// A row that opens something on click: the caller's content, then a trailing chevron (graphite,
// brighter while hovered), on a rounded wash of ink at 5 % while hovered and 9 % while pressed.
// The wash reaches 12 points beyond the content on either side: the row's own frame is the wash,
// and the content sits 12 points in from it. A disabled row shows no wash and a dim chevron; the
// pointing hand shows over an enabled one. Hover changes ease out over 0.12 s.
class OpenRow final : public QAbstractButton {
public:
    static constexpr int kHorizontalPadding = 12;
    static constexpr int kVerticalPadding = 8;
    static constexpr double kCornerRadius = 8;
    static constexpr double kHoverWash = 0.05;
    static constexpr double kPressedWash = 0.09;
    static constexpr double kRestingChevron = 0.55;

    explicit OpenRow(bool chevron, QWidget* parent = nullptr);

    // Takes ownership of the row's content; it fills the row up to the chevron.
    void setContent(QWidget* content);
    bool hovering() const { return m_hover->isOn(); }
    // The wash's opacity the row's state calls for, and the chevron's.
    double wash() const;
    double chevronOpacity() const;
    // How far the hover has eased in, 0 to 1.
    double hoverProgress() const { return m_hover->level(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setHovering(bool hovering);

    QWidget* m_content = nullptr;
    PhIcon* m_chevron = nullptr;
    EasedSwitch* m_hover;
};

} // namespace tallisk
