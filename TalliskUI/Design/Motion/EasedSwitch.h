#pragma once

#include <QEasingCurve>
#include <QObject>

#include <functional>

class QVariantAnimation;

namespace tallisk {

// A state that is on or off, drawn as a level easing from 0 to 1 and back: a hover, a focus.
// Turning it mid-way starts from the level reached; with reduced motion the level jumps.
// `changed` runs whenever the level moves, for the owner to repaint.
class EasedSwitch final : public QObject {
public:
    EasedSwitch(QObject& owner, int milliseconds, const QEasingCurve& curve,
                std::function<void()> changed);

    bool isOn() const { return m_on; }
    // 0 to 1.
    double level() const { return m_level; }
    bool isMoving() const;

    // False when it already was so, and nothing moves.
    bool set(bool on);
    // Takes the state at once, without easing: for a view that starts in it.
    void jump(bool on);

private:
    std::function<void()> m_changed;
    QVariantAnimation* m_ease;
    bool m_on = false;
    double m_level = 0;
};

} // namespace tallisk
