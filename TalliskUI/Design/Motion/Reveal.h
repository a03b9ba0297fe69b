#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace tallisk {

// The entrance of content that first comes on screen: after `delay` seconds it fades in and rises
// 10 points into place over 0.42 s on the shared curve. The lift is drawn, not laid out, so the
// neighbours never move. Reduce motion, or a subtree that reveals at once, shows it in place from
// the first frame. Content enters once; a new widget enters again.
//
// The fade is drawn by a graphics effect that stands on the content only until the entrance ends:
// content in place is painted as if no entrance had ever been put on it, and under reduce motion
// no effect is ever installed.
class Reveal final : public QObject {
public:
    // Puts the entrance on `content` (it owns the entrance) and returns it.
    static Reveal* apply(QWidget& content, double delay);
    // The entrance put on `content`; null when none was.
    static Reveal* of(const QWidget& content);

    // 0 hidden and low, 1 shown and in place; between the two while entering.
    double progress() const { return m_progress; }
    double opacity() const { return m_progress; }
    // How far below its place the content is drawn, in points.
    double offset() const;
    bool shown() const { return m_shown; }
    // Seconds from the content's first showing to the start of its entrance.
    double delay() const { return m_delay; }
    // Whether the entrance is drawing the content: from its making until it stands in place.
    bool drawing() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Effect;

    Reveal(QWidget& content, double delay);
    void enter();
    void setProgress(double progress);

    QWidget& m_content;
    double m_delay;
    double m_progress = 0;
    bool m_shown = false;
    QPointer<Effect> m_effect;
};

} // namespace tallisk
