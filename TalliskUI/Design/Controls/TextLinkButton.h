#pragma once

#include "Controls/ButtonBase.h"

namespace tallisk {

// An action shown as underlined text, at medium weight in the size and face of its surroundings:
// the text in ink (40 % when disabled unless its job is running, 60 % while pressed), the
// underline in ink while hovered and enabled, else in graphite at 55 %. No animation. The whole
// rectangle takes clicks; the pointing hand shows while enabled. The text is plain text.
class TextLinkButton final : public ButtonBase {
public:
    static constexpr double kDisabledOpacity = 0.4;
    static constexpr double kPressedOpacity = 0.6;
    static constexpr double kRestingUnderlineOpacity = 0.55;

    explicit TextLinkButton(const QString& text, QWidget* parent = nullptr);

    double textOpacity() const;
    // True when the underline is in ink, false when in graphite at 55 %.
    bool inkUnderline() const;
    // Where the underline lies: on whole pixels, so that it stays one crisp line.
    QRectF underlineRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont linkFont() const;
};

} // namespace tallisk
