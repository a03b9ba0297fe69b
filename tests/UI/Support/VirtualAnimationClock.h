#pragma once

#include <QAnimationDriver>
#include <QCoreApplication>

namespace tallisk::testing {

// Drives every Qt animation of the process on virtual time while it exists: animations move only
// when the test advances the clock, so a curve can be read at exact moments.
class VirtualAnimationClock final : public QAnimationDriver {
public:
    VirtualAnimationClock() { install(); }
    VirtualAnimationClock(const VirtualAnimationClock&) = delete;
    VirtualAnimationClock& operator=(const VirtualAnimationClock&) = delete;
    ~VirtualAnimationClock() override { uninstall(); }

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
    qint64 m_now = 0;
};

} // namespace tallisk::testing
