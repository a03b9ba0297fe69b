#pragma once

#include <QAbstractButton>
#include <QPushButton>

class QGraphicsOpacityEffect;

namespace tallisk {

// The pointing hand over everything clickable that is not a standard control, only while it is
// enabled. Inactive content leaves the pointer to the platform rather than forcing the arrow.
namespace PointingHand {

void apply(QWidget& widget, bool active);
// Keeps the hand in step with the widget's enabled state from now on.
void followEnabled(QWidget& widget);

} // namespace PointingHand

// A button whose label is whatever the caller lays into it: no padding, background, font or
// colour of its own. It dims to 70 % while pressed, at once, and shows the hand when enabled.
class PlainHandButton final : public QAbstractButton {
public:
    static constexpr double kPressedOpacity = 0.7;

    explicit PlainHandButton(QWidget* parent = nullptr);

    // Takes ownership of the label; it fills the button.
    void setLabel(QWidget* label);
    // 0.7 while pressed, 1 otherwise.
    double labelOpacity() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* m_label = nullptr;
    QGraphicsOpacityEffect* m_dim = nullptr;
};

// The platform's default push button, with the hand while enabled.
class HandButton final : public QPushButton {
public:
    explicit HandButton(const QString& text, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
};

} // namespace tallisk
