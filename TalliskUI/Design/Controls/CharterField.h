#pragma once

#include "Motion/EasedSwitch.h"

#include <QLineEdit>

namespace tallisk {

// The application's framed text field (or secure field, with the password echo mode): padded 10
// points left and right and 6 top and bottom, on paper inside a rounded rectangle of radius 7,
// with a border inside its edge of 1 point in rule, widening to 1.5 points of ink at 75 % while
// the field has the keyboard focus; the change eases out over 0.12 s and never moves the frame.
// Text in a line edit is always plain text.
class CharterField final : public QLineEdit {
public:
    static constexpr double kCornerRadius = 7;
    static constexpr int kHorizontalPadding = 10;
    static constexpr int kVerticalPadding = 6;
    static constexpr double kRestingBorder = 1;
    static constexpr double kFocusedBorder = 1.5;
    static constexpr double kFocusedInkOpacity = 0.75;

    explicit CharterField(QWidget* parent = nullptr);

    bool focused() const { return m_focus->isOn(); }
    // 0 at rest, 1 focused: how far the border has eased into its focused look.
    double focusProgress() const { return m_focus->level(); }
    double borderWidth() const;
    QColor borderColour() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void setFocused(bool focused);

    EasedSwitch* m_focus;
};

} // namespace tallisk
