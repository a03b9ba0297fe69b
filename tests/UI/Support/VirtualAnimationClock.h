#pragma once

#include "Motion/Motion.h"

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QVariantAnimation>

namespace tallisk::testing {

// Drives every Qt animation of the process on virtual time while it exists: animations move only
// when the test advances the clock, so a curve can be read at exact moments. It is the frame clock
// of the turning views too, reading `startSeconds` past the reference date at first.
class VirtualAnimationClock final : public QAnimationDriver {
public:
    explicit VirtualAnimationClock(double startSeconds = 0) : m_start(startSeconds)
    {
        install();
        Motion::setFrameClock([this] { return m_start + double(m_now) / 1000; });
        // Qt's animation timer reads the wall clock whenever no driver runs, and an animation
        // started within 50 ms of its last tick inherits the gap as elapsed time. A looping
        // animation keeps this driver running for the clock's life, so time is virtual only;
        // the first tick absorbs whatever gap the tests before left.
        m_keepRunning.setStartValue(0.0);
        m_keepRunning.setEndValue(1.0);
        m_keepRunning.setDuration(1000);
        m_keepRunning.setLoopCount(-1);
        m_keepRunning.start();
        advance(0);
    }
    VirtualAnimationClock(const VirtualAnimationClock&) = delete;
    VirtualAnimationClock& operator=(const VirtualAnimationClock&) = delete;
    ~VirtualAnimationClock() override
    {
        m_keepRunning.stop();
        Motion::setFrameClock({});
        uninstall();
    }

    qint64 elapsed() const override { return m_now; }

    // Qt starts and stops animations through queued calls: they run first, at the current time.
    void advance(qint64 milliseconds)
    {
        QCoreApplication::processEvents();
        m_now += milliseconds;
        QAnimationDriver::advance();
        QCoreApplication::processEvents();
    }

private:
    double m_start;
    qint64 m_now = 0;
    QVariantAnimation m_keepRunning;
};

} // namespace tallisk::testing
