#pragma once

#include "Motion/Motion.h"

#include <QAnimationDriver>
#include <QCoreApplication>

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
    }
    VirtualAnimationClock(const VirtualAnimationClock&) = delete;
    VirtualAnimationClock& operator=(const VirtualAnimationClock&) = delete;
    ~VirtualAnimationClock() override
    {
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
};

} // namespace tallisk::testing
