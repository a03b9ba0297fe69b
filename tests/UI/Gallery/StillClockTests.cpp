#include "StillClock.h"

#include "Motion/Motion.h"
#include "Working/Spinner.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace tallisk {
namespace {

// A picture taken at any moment shows each animation at its end and every spinner at one angle;
// the program's own clocks come back once the picture's is gone.
TEST(StillClock, settlesEveryAnimationAtItsFirstFrameAndHoldsTheTurningViews)
{
    QWidget owner;
    Spinner spinner(20);
    std::vector<double> seen;
    {
        const StillClock still;
        // Longer, and later, than any motion of the window.
        Motion::animate(owner, 2, 5000, [&seen](double progress) { seen.push_back(progress); });
        const double angle = spinner.angle();
        // Far beyond the few frames it takes, so that a slow machine never fails it.
        const QDeadlineTimer deadline(10'000);
        while (seen.back() < 1 && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(seen.back(), 1);
        for (const double progress : seen)
            EXPECT_TRUE(progress == 0 || progress == 1) << progress;
        EXPECT_EQ(spinner.angle(), angle);
        EXPECT_EQ(Motion::frameSeconds(), StillClock::kFrameSeconds);
    }
    // Seconds since 2001 on the system clock again.
    EXPECT_GT(Motion::frameSeconds(), 7e8);
}

} // namespace
} // namespace tallisk
