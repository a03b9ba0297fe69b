#pragma once

#include "Controls/ButtonBase.h"

namespace tallisk {

// The primary action: its label in paper, semibold, on a rounded rectangle of ink. The ink fades to
// 35 % when the button is disabled (unless its job is running, see `setWorking`), and lightens to
// 78 % while pressed and to 88 % while hovered; hover changes ease out over 0.12 s. The whole
// rectangle takes clicks, and the pointing hand shows while the button is enabled.
class InkButton final : public ButtonBase {
public:
    static constexpr double kCornerRadius = 7;
    static constexpr double kDisabledOpacity = 0.35;
    static constexpr double kPressedOpacity = 0.78;
    static constexpr double kHoveredOpacity = 0.88;

    // A button whose label is the text, shown as plain text.
    InkButton(const QString& text, bool compact, QWidget* parent = nullptr);

    // Takes ownership of a label of the caller's (a `WorkLabel`, say) in place of the text; it is
    // given the button's font and the paper colour.
    void setLabel(QWidget* label);
    QWidget* label() const { return m_label; }
    bool compact() const { return m_compact; }
    // The ink's opacity the button's state calls for now, and the one drawn (which trails it while
    // a hover change eases in).
    double fill() const;
    double drawnFill() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The ink's opacity for a hover drawn at `hover` (0 to 1).
    double fillAt(double hover) const;
    void recolourLabel();

    bool m_compact;
    QWidget* m_label = nullptr;
};

} // namespace tallisk
