#pragma once

#include "Records/AppearanceChoice.h"

#include <QWidget>

#include <array>
#include <functional>

class QAbstractButton;
class QVariantAnimation;

namespace tallisk {

// The three-way switch of the window's appearance (follow the system, light, dark): a glyph per
// choice in a tinted capsule, the chosen one filled in ink on a raised pill that slides to a new
// choice over 0.28 s (at once with reduce motion). 96 × 28 points. Choosing calls `onChoose`; the
// caller keeps the choice and applies it.
class AppearanceSwitch final : public QWidget {
public:
    static constexpr int kSegmentWidth = 30;
    static constexpr int kSegmentHeight = 22;
    static constexpr int kPadding = 3;
    static constexpr int kSlideMilliseconds = 280;

    explicit AppearanceSwitch(AppearanceChoice choice, QWidget* parent = nullptr);

    void setOnChoose(std::function<void(AppearanceChoice)> onChoose);
    AppearanceChoice choice() const { return m_choice; }
    // Shows `choice` as chosen, sliding the pill there.
    void setChoice(AppearanceChoice choice);
    // The pill's left edge, in points from the switch's left edge.
    double pillX() const { return m_pillX; }
    QAbstractButton& segment(AppearanceChoice choice) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static double segmentX(AppearanceChoice choice);

    AppearanceChoice m_choice;
    double m_pillX;
    std::array<QAbstractButton*, 3> m_segments{};
    QVariantAnimation* m_slide;
    std::function<void(AppearanceChoice)> m_onChoose;
};

} // namespace tallisk
