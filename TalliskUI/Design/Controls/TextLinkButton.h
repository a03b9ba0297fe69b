#pragma once

#include <QAbstractButton>

namespace tallisk {

// An action shown as underlined text, at medium weight in the size and face of its surroundings:
// the text in ink (40 % when disabled unless its job is running, 60 % while pressed), the
// underline in ink while hovered and enabled, else in graphite at 55 %. No animation. The whole
// rectangle takes clicks; the pointing hand shows while enabled. The text is plain text.
class TextLinkButton final : public QAbstractButton {
public:
    static constexpr double kDisabledOpacity = 0.4;
    static constexpr double kPressedOpacity = 0.6;
    static constexpr double kRestingUnderlineOpacity = 0.55;

    explicit TextLinkButton(const QString& text, QWidget* parent = nullptr);

    bool hovering() const { return m_hovering; }
    double textOpacity() const;
    // True when the underline is in ink, false when in graphite at 55 %.
    bool inkUnderline() const;
    // Where the underline lies: on whole pixels, so that it stays one crisp line.
    QRectF underlineRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QFont linkFont() const;

    bool m_hovering = false;
};

} // namespace tallisk
