#include "StillClock.h"

#include "Motion/Motion.h"

#include <QTimerEvent>

namespace tallisk {

namespace {

// About the screen's rate, like Qt's own animation timer.
constexpr int kFrameMilliseconds = 16;

} // namespace

StillClock::StillClock()
{
    install();
    Motion::setFrameClock([] { return kFrameSeconds; });
}

StillClock::~StillClock()
{
    Motion::setFrameClock({});
    uninstall();
}

void StillClock::start()
{
    // Qt reads a driver's time from its own start: it adds what went by before.
    m_elapsed = 0;
    QAnimationDriver::start();
    m_frames.start(kFrameMilliseconds, Qt::PreciseTimer, this);
}

void StillClock::stop()
{
    m_frames.stop();
    QAnimationDriver::stop();
}

void StillClock::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_frames.timerId()) {
        QAnimationDriver::timerEvent(event);
        return;
    }
    m_elapsed += kStepMilliseconds;
    advance();
}

} // namespace tallisk
