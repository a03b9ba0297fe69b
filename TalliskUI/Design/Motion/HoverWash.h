#pragma once

#include "Motion/EasedSwitch.h"

#include <QObject>

class QWidget;

namespace tallisk {

// Washes a hovered row or card in the signal wash, a rounded rectangle of the content's own frame
// fading in and out over 0.14 s, and pushes the pointing hand onto the cursor stack while the
// pointer is inside (popped on leaving, so nested washes unwind in order). Draws behind the
// content, which must leave its background unfilled.
class HoverWash final : public QObject {
public:
    static HoverWash* apply(QWidget& content, double cornerRadius);

    bool hovering() const { return m_fade->isOn(); }
    // 0 to 1: the wash's current strength.
    double washOpacity() const { return m_fade->level(); }
    double cornerRadius() const { return m_cornerRadius; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HoverWash(QWidget& content, double cornerRadius);
    void setHovering(bool hovering);

    QWidget& m_content;
    double m_cornerRadius;
    EasedSwitch* m_fade;
};

} // namespace tallisk
