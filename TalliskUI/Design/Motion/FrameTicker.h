#pragma once

#include <QObject>

class QVariantAnimation;
class QWidget;

namespace tallisk {

// Repaints a widget on every animation frame while it is shown and turning is allowed (reduce
// motion off and the ticker running), for views whose drawing follows `Motion::frameSeconds`. It
// runs on Qt's animation clock, so it costs nothing while the widget is hidden or still.
class FrameTicker final : public QObject {
public:
    explicit FrameTicker(QWidget& widget);

    void setRunning(bool running);
    bool running() const { return m_running; }
    // Whether frames are being drawn right now.
    bool ticking() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    QWidget& m_widget;
    QVariantAnimation* m_frames;
    bool m_running = true;
};

} // namespace tallisk
