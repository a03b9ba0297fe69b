#pragma once

#include <QAbstractButton>

namespace tallisk {

class EasedSwitch;

// A flat cell that is a button as a whole: no chrome at rest, a faint ink wash under the pointer,
// a darker one while pressed, when it also shrinks slightly about its centre. The label fills the
// button, so the wash covers exactly the label's frame, padding included. The enabled state does
// not change the look.
class SegmentButton final : public QAbstractButton {
public:
    static constexpr double kCornerRadius = 8;
    static constexpr double kHoverOpacity = 0.04;
    static constexpr double kPressedOpacity = 0.08;
    static constexpr double kPressedScale = 0.97;

    explicit SegmentButton(QWidget* parent = nullptr);

    // Takes ownership of the label; it fills the button.
    void setLabel(QWidget* label);
    QWidget* label() const { return m_label; }

    // What the wash and the scale read now, easing included.
    double washOpacity() const;
    double scaleNow() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    class PressScale;

    QWidget* m_label = nullptr;
    EasedSwitch* m_hover;
    EasedSwitch* m_press;
    PressScale* m_scale;
};

} // namespace tallisk
