#pragma once

#include "Controls/ButtonBase.h"

namespace tallisk {

// A text-only action that darkens under the pointer: graphite at rest, ink while hovered or
// pressed, at once and without any fading of its own when disabled. Padded, it is set in the
// regular weight with 7 points above and below (the first-run footer, list rows); unpadded, in
// medium with no padding (inline actions beside a text). The pointing hand shows while enabled.
class QuietButton final : public ButtonBase {
public:
    static constexpr double kPadding = 7;

    // The text is shown as plain text.
    QuietButton(const QString& text, double size, bool padded, QWidget* parent = nullptr);

    bool padded() const { return m_padded; }
    // Ink while hovered or pressed, graphite otherwise.
    bool inked() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_padded;
};

} // namespace tallisk
