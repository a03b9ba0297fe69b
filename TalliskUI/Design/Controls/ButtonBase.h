#pragma once

#include <QAbstractButton>

namespace tallisk {

class EasedSwitch;

// What every drawn button of the design system shares: the pointer's hover as a level that eases
// in and out through the motion kit (or jumps, for a button without animation), the pointing hand
// while the button can be pressed, a fixed size policy and a minimum size equal to its size hint.
// A button says when it points and when it takes a hover by overriding `points` and `hoverable`,
// and calls `refreshPointing` when their answers change for a reason other than enabling.
class ButtonBase : public QAbstractButton {
public:
    enum class Hover { eased, instant };

    // The pointer is over the button and the button takes a hover.
    bool hovering() const;
    // 0 at rest, 1 hovered: how far the hover look has come.
    double hoverLevel() const;

    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    explicit ButtonBase(QWidget* parent = nullptr, Hover hover = Hover::eased);

    // Whether the pointing hand shows; by default while the button is enabled.
    virtual bool points() const { return isEnabled(); }
    // Whether the pointer's entry starts the hover look; by default always.
    virtual bool hoverable() const { return true; }
    // Applies `points` again, and drops the hover when the button no longer takes one.
    void refreshPointing();

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setHovering(bool hovering);

    EasedSwitch* m_eased = nullptr; // none for an instant hover
    bool m_hovering = false;
};

} // namespace tallisk
