#pragma once

#include <QAnimationDriver>
#include <QBasicTimer>

namespace tallisk {

// The picture tool's time, so that two pictures of one view are the same whenever they are
// taken. While it exists, every Qt animation of the process moves on by ten seconds a frame, far
// longer than any entrance, fade, draw-in or spring lasts, so each shows its end from its first
// frame on; and the turning views (spinners, rings, turning glyphs) stand still at the angle of
// the frame clock's first moment. Main thread only, one at a time, outliving no QApplication.
class StillClock final : public QAnimationDriver {
public:
    StillClock();
    StillClock(const StillClock&) = delete;
    StillClock& operator=(const StillClock&) = delete;
    ~StillClock() override;

    qint64 elapsed() const override { return m_elapsed; }

    // The frame clock's reading while a still clock is in force, in seconds.
    static constexpr double kFrameSeconds = 0;
    // How far the animations move on at each frame, in milliseconds. Qt counts an animation's
    // time in an int of milliseconds: a looping one reaches that limit after nearly an hour of
    // frames at this step, far beyond the minute a picture may take.
    static constexpr qint64 kStepMilliseconds = 10'000;

protected:
    void start() override;
    void stop() override;
    void timerEvent(QTimerEvent* event) override;

private:
    QBasicTimer m_frames;
    qint64 m_elapsed = 0;
};

} // namespace tallisk
