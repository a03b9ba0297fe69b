#pragma once

#include "Controls/ButtonBase.h"
#include "Glyphs/Ph.h"

#include <optional>

namespace tallisk {

// The outlined secondary action: its text in ink, medium weight, on the surface colour inside a
// rounded rectangle with a 1-point border in the rule colour, or in ink at 45 % while hovered
// (easing over 0.12 s). The text fades to 40 % when the button is disabled, unless its job is
// running; the whole button dims to 75 % while pressed. The pointing hand shows while enabled.
class OutlineButton final : public ButtonBase {
public:
    static constexpr double kCornerRadius = 7;
    static constexpr double kPressedOpacity = 0.75;

    // The text is shown as plain text.
    OutlineButton(const QString& text, bool compact, QWidget* parent = nullptr);

    bool compact() const { return m_compact; }
    // How tall a compact button of one line stands: a face of another kind that sits beside one
    // takes the same height.
    static int compactHeight();
    // A glyph after the text, 6 points on, in the text's colour: a button that leads out of the
    // program ("See Its Listing ↗").
    void setTrailingGlyph(Ph glyph, double size);
    // Takes ownership of a label of the caller's (a `WorkLabel`, say) drawn in place of the text,
    // centred within the padding, in the button's font and ink.
    void setLabel(QWidget* label);
    QWidget* label() const { return m_label; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QMarginsF padding() const;
    // The text's colour: ink, at 40 % while disabled and not working.
    QColor textColour() const;
    // Gives the caller's label the text's colour when it has another.
    void recolourLabel();

    bool m_compact;
    std::optional<Ph> m_glyph;
    double m_glyphSize = 0;
    QWidget* m_label = nullptr;
};

} // namespace tallisk
